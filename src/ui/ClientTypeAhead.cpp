#include "ui/ClientTypeAhead.h"

#include "data/Tdtm.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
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
    // After the completer's own filter, so that this one sees the keys first.
    view->installEventFilter(this);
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

void ClientTypeAhead::showList()
{
    m_completer->complete(QRect(0, 0, qMax(m_edit->width(), 560), m_edit->height()));
    fitListToRows();
}

// The completer makes its list as high as its rows alone: the headings above
// them then hide the last rows, and a single client entirely. The list is
// made as high as headings and rows together, growing away from the field.
void ClientTypeAhead::fitListToRows()
{
    auto* view = qobject_cast<QTreeView*>(m_completer->popup());
    const int rows = qMin(m_choices->rowCount(), m_completer->maxVisibleItems());
    if (!view || !view->isVisible() || rows == 0)
        return;
    int wanted = view->header()->sizeHint().height() + rows * view->sizeHintForRow(0) + 2 * view->frameWidth();
    if (view->horizontalScrollBar()->isVisible())
        wanted += view->horizontalScrollBar()->sizeHint().height();
    QRect frame = view->geometry();
    if (frame.height() >= wanted)
        return;
    const QRect screen = m_edit->screen()->availableGeometry();
    const bool below = frame.top() >= m_edit->mapToGlobal(QPoint(0, 0)).y();
    if (below)
        frame.setBottom(qMin(frame.top() + wanted - 1, screen.bottom()));
    else
        frame.setTop(qMax(frame.bottom() - wanted + 1, screen.top()));
    view->setGeometry(frame);
}

void ClientTypeAhead::enterInList(const QKeyEvent& key)
{
    QAbstractItemView* list = m_completer->popup();
    const QModelIndex marked = list->currentIndex();
    const bool chosen =
        list->selectionModel()->hasSelection() && marked.isValid() && marked.row() < m_found.size();
    hide();
    QPointer<QLineEdit> edit(m_edit);
    if (chosen) {
        const ClientChoice client = m_found.at(marked.row());
        Q_EMIT picked(client);
        if (!edit || !m_enterGoesOnAfterPick || edit->window()->focusWidget() != edit)
            return;
    }
    // Sent, not handed to the field as the completer would: the window's
    // filters see it as any Enter in the field.
    QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
    QCoreApplication::sendEvent(edit, &again);
}

bool ClientTypeAhead::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_completer->popup() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        enterInList(*key);
        return true;
    }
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
