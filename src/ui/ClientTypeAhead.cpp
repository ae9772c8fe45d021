#include "ui/ClientTypeAhead.h"

#include "data/Tdtm.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>

namespace kestro {

ClientTypeAhead::ClientTypeAhead(QLineEdit* edit, QString (*documentText)(const QString& digits))
    : QObject(edit)
    , m_edit(edit)
    , m_documentText(documentText)
    , m_completer(new QCompleter(this))
    , m_choices(new QStandardItemModel(0, 2, this))
{
    m_choices->setHorizontalHeaderLabels({QStringLiteral("CPF/CNPJ"), QStringLiteral("NOME")});
    auto* view = new QTreeView;
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->header()->setStretchLastSection(true);
    view->setObjectName(QStringLiteral("ClientLookupChoices"));
    // The list is already what the database found for the text: the
    // completer must neither filter nor sort it again.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setModel(m_choices);
    m_completer->setPopup(view);
    m_completer->setMaxVisibleItems(kClientChoicesShown);
    m_completer->setWidget(edit);
    view->setColumnWidth(0, 150);

    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_active)
            search(text);
    });
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
        if (index.row() >= 0 && index.row() < m_found.size())
            Q_EMIT picked(m_found.at(index.row()));
    });
    edit->installEventFilter(this);
}

void ClientTypeAhead::setActive(bool active)
{
    m_active = active;
    if (!active)
        clear();
}

void ClientTypeAhead::search(const QString& typed)
{
    m_found = Tdtm::instance().Read([&](fb::Transaction& tx) { return FindClientsStartingWith(tx, typed); });
    m_choices->removeRows(0, m_choices->rowCount());
    for (const ClientChoice& c : m_found) {
        auto* document = new QStandardItem(m_documentText(c.document));
        auto* name = new QStandardItem(c.name);
        document->setEditable(false);
        name->setEditable(false);
        m_choices->appendRow({document, name});
    }
    if (m_found.isEmpty()) {
        hide();
        return;
    }
    showList();
}

void ClientTypeAhead::clear()
{
    m_found.clear();
    m_choices->removeRows(0, m_choices->rowCount());
    hide();
}

void ClientTypeAhead::hide() { m_completer->popup()->hide(); }

QAbstractItemView* ClientTypeAhead::view() const { return m_completer->popup(); }

int ClientTypeAhead::count() const { return m_choices->rowCount(); }

void ClientTypeAhead::showList() { m_completer->complete(QRect(0, 0, qMax(m_edit->width(), 560), m_edit->height())); }

bool ClientTypeAhead::eventFilter(QObject* watched, QEvent* event)
{
    // Down opens the list again for what is typed.
    if (watched == m_edit && m_active && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && !m_completer->popup()->isVisible()
            && !m_found.isEmpty()) {
            showList();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kestro
