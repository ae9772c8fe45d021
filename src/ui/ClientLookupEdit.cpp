#include "ui/ClientLookupEdit.h"

#include "core/Documents.h"
#include "data/Tdtm.h"
#include "operations/ClientRegistration.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTreeView>

namespace kestro {

ClientLookupEdit::ClientLookupEdit(QWidget* parent)
    : UpperLineEdit(parent)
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
    m_completer->setWidget(this);
    view->setColumnWidth(0, 150);

    connect(this, &QLineEdit::textEdited, this, &ClientLookupEdit::search);
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { pick(index.row()); });
}

std::optional<int> ClientLookupEdit::clientCode() const
{
    if (!m_chosen)
        return std::nullopt;
    return m_chosen->code;
}

std::optional<int> ClientLookupEdit::resolveClient()
{
    if (m_chosen)
        return m_chosen->code;
    const NormalizedDocument document = NormalizeDocument(text().trimmed());
    if (document.kind == DocumentKind::Invalid)
        return std::nullopt;
    const std::optional<ClientChoice> found = Tdtm::instance().Read([&](fb::Transaction& tx) {
        const std::optional<int> code = FindClientByDocument(tx, document.digits);
        return code ? FindClientByCode(tx, *code) : std::nullopt;
    });
    if (!found)
        return std::nullopt;
    chooseClient(*found);
    return found->code;
}

void ClientLookupEdit::chooseClient(const ClientChoice& client)
{
    m_chosen = client;
    setText(FormatCpfCnpj(client.document));
    m_completer->popup()->hide();
    Q_EMIT clientChosen(client.code);
}

void ClientLookupEdit::clearClient()
{
    m_chosen.reset();
    m_found.clear();
    m_choices->removeRows(0, m_choices->rowCount());
    m_completer->popup()->hide();
    clear();
}

QAbstractItemView* ClientLookupEdit::choicesView() const { return m_completer->popup(); }

int ClientLookupEdit::choiceCount() const { return m_choices->rowCount(); }

void ClientLookupEdit::keyPressEvent(QKeyEvent* event)
{
    // Down opens the list again for what is typed.
    if (event->key() == Qt::Key_Down && !m_completer->popup()->isVisible() && !m_found.isEmpty()) {
        m_completer->complete(QRect(0, 0, qMax(width(), 560), height()));
        return;
    }
    UpperLineEdit::keyPressEvent(event);
}

void ClientLookupEdit::search(const QString& text)
{
    m_chosen.reset();
    m_found = Tdtm::instance().Read([&](fb::Transaction& tx) { return FindClientsStartingWith(tx, text); });
    m_choices->removeRows(0, m_choices->rowCount());
    for (const ClientChoice& c : m_found) {
        auto* document = new QStandardItem(FormatCpfCnpj(c.document));
        auto* name = new QStandardItem(c.name);
        document->setEditable(false);
        name->setEditable(false);
        m_choices->appendRow({document, name});
    }
    if (m_found.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->complete(QRect(0, 0, qMax(width(), 560), height()));
}

void ClientLookupEdit::pick(int row)
{
    if (row < 0 || row >= m_found.size())
        return;
    chooseClient(m_found.at(row));
}

}  // namespace kestro
