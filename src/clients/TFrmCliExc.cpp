/*
 * Deletes a client found by its CPF/CNPJ. Search empties the window, resolves the lookup to a
 * code, shows the client's summary rows in a read-only grid and enables "&Excluir" only when rows
 * come back, keeping the code in m_client. Delete asks ClientDeletionObstacle first, confirms, and
 * then removes the client with RemoveClient; an obstacle found before the write or raised during
 * it is shown as an error. Every outcome of Delete ends in closeClient. Buttons run inside
 * Guarded, and Escape presses "&Cancelar".
 */
#include "clients/TFrmCliExc.h"

#include "core/Documents.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "operations/ClientMaintenance.h"
#include "ui/ClientLookupEdit.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestro {

namespace {

QList<GridColumn> ClientColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    GridColumn document{QStringLiteral("Cpf/Cnpj"), QStringLiteral("CPF_CNPJ")};
    document.width = 140;
    // Trailing spaces are trimmed before the stored document is formatted for display.
    document.formatter = [](const QVariant& v) { return FormatCpfCnpj(TrimmedRight(v.toString())); };
    return {
        document,
        {QStringLiteral("Nome"), QStringLiteral("NOME"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter, 300},
        {QStringLiteral("Dt Cadastro"), QStringLiteral("D_CADASTRAMENTO"), ColumnFormat::Date, centre, 85},
        {QStringLiteral("Tipo"), QStringLiteral("TIPO_CLIENTE"), ColumnFormat::Text, centre, 50},
        {QStringLiteral("Situação"), QStringLiteral("SITUACAO_CLIENTE"), ColumnFormat::Text, centre, 70},
        {QStringLiteral("Pendencia"), QStringLiteral("PENDENCIA"), ColumnFormat::Text, centre, 75},
    };
}

}  // namespace

TFrmCliExc::TFrmCliExc(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCliExc"));
    setWindowTitle(QStringLiteral("Exclusão de Clientes"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_lookup = new ClientLookupEdit(this);
    m_lookup->setObjectName(QStringLiteral("cmb_buscar"));
    m_lookup->setMaxLength(column::CLIENTE::NOME);
    m_searchButton = MakeButton(QStringLiteral("&Buscar"), QStringLiteral("bt_buscar"), this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("grid_cliente"));
    m_grid->setColumns(ClientColumns());
    // The grid only shows the client; nothing in it can be edited.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setMaximumHeight(120);
    m_delete = MakeButton(QStringLiteral("&Excluir"), QStringLiteral("bt_excluir"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar"), this);

    auto* search = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("CPF/CNPJ"), this);
    label->setBuddy(m_lookup);
    search->addWidget(label);
    search->addWidget(m_lookup, 1);
    search->addWidget(m_searchButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_delete);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Exclusão de  Clientes"), this));
    layout->addLayout(search);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    layout->addStretch();
    ChainTabOrder({m_lookup, m_searchButton, m_grid, m_delete, m_cancel});

    connect(m_searchButton, &QPushButton::clicked, this, [this] { Guarded([this] { Search(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Guarded([this] { Delete(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([this] { Cancel(); }); });
    InstallEnterAsTab(this);
    EscapePresses(this, m_cancel);
    // "&Excluir" stays disabled until a search finds a client.
    m_delete->setEnabled(false);
    m_lookup->setFocus();
}

void TFrmCliExc::closeClient()
{
    // m_client of 0 means no client is chosen; Delete returns at once in that case.
    m_client = 0;
    m_grid->rows()->clear();
    m_delete->setEnabled(false);
}

void TFrmCliExc::Search()
{
    // Emptied first, so a failed search never leaves the previous client ready to delete.
    closeClient();
    if (m_lookup->text().trimmed().isEmpty()) {
        Prompt::Information(QStringLiteral("Digite o CPF/CPNJ!"));
        m_lookup->setFocus();
        return;
    }
    const std::optional<int> code = m_lookup->resolveClient();
    // Without a code, no read is made and the empty rows lead to "not registered".
    const Rows row = code ? Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadClientSummary(tx, *code); })
                          : Rows{};
    if (row.isEmpty()) {
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Cliente Não Cadastrado!"));
        m_lookup->setFocus();
        return;
    }
    // Dereferencing code is valid here, because rows can only be non-empty when a code was found.
    m_client = *code;
    m_grid->showRows(row);
    m_delete->setEnabled(true);
    m_delete->setFocus();
}

void TFrmCliExc::Delete()
{
    if (m_client == 0)
        return;
    const int client = m_client;
    std::optional<QString> obstacle =
        Tdtm::instance().Read([&](fb::Transaction& tx) { return ClientDeletionObstacle(tx, client); });
    // The question is asked only when nothing blocks the deletion; answering no changes nothing in
    // the database.
    if (!obstacle && Prompt::YesNo(QStringLiteral("Deseja Realmente Deletar Este Cliente? "))) {
        try {
            Tdtm::instance().Write([&](fb::Transaction& tx) { RemoveClient(tx, client); });
            m_lookup->clearClient();
        } catch (const UserError& refused) {
            // Something came to name the client since the check above.
            obstacle = refused.message();
        }
    }
    // An obstacle found by the check, or one raised by RemoveClient, is shown as an error and the
    // lookup is cleared.
    if (obstacle) {
        Prompt::Error(*obstacle);
        m_lookup->clearClient();
    }
    // Removed, refused or answered no, the grid is emptied and "&Excluir" is disabled.
    closeClient();
    m_lookup->setFocus();
}

void TFrmCliExc::Cancel()
{
    // Cancel drops both the lookup's client and the one shown in the grid.
    m_lookup->clearClient();
    closeClient();
    m_lookup->setFocus();
}

}  // namespace kestro
