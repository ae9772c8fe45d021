#include "consult/TFrmCliBus.h"

#include "consult/TFrmClienteDeve.h"
#include "data/Tdtm.h"
#include "operations/ClientSearch.h"
#include "ui/ChildFrame.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/SpreadsheetExport.h"
#include "ui/Guard.h"
#include "ui/Modal.h"
#include "ui/PopupCombo.h"
#include "ui/WindowKeys.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// Shorthand for a plain-text column; only the date columns are built with their format spelled
// out.
GridColumn Text(const QString& title, const QString& field, int width, Qt::Alignment alignment = kLeft)
{
    return {title, field, ColumnFormat::Text, alignment, width};
}

// Telephones show as stored: they are kept in their normal form already,
// and a fixed mask would garble a mobile's nine digits.
QList<GridColumn> ClientColumns()
{
    return {
        Text(QStringLiteral("Nome do Cliente"), QStringLiteral("NOME"), 260),
        Text(QStringLiteral("Cpf/Cnpj"), QStringLiteral("CPF_CNPJ"), 120),
        Text(QStringLiteral("Situação"), QStringLiteral("SITUACAO_CLIENTE"), 60, kCentre),
        Text(QStringLiteral("Pendencia"), QStringLiteral("PENDENCIA"), 65, kCentre),
        {QStringLiteral("Dt Cadastro"), QStringLiteral("D_CADASTRAMENTO"), ColumnFormat::DateLong, kCentre, 85},
        Text(QStringLiteral("Fone"), QStringLiteral("FONE1"), 110),
        Text(QStringLiteral("Fax"), QStringLiteral("FONE2"), 110),
        Text(QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 150),
        Text(QStringLiteral("UF"), QStringLiteral("UF"), 35, kCentre),
        Text(QStringLiteral("Obs:"), QStringLiteral("OBS"), 250),
    };
}

// The detail columns for a client whose TIPO_CLIENTE is "F"; ShowMoreData swaps these and
// CompanyColumns into m_details before loading a row.
QList<GridColumn> PersonColumns()
{
    return {
        Text(QStringLiteral("RG"), QStringLiteral("CI"), 90),
        Text(QStringLiteral("SSP"), QStringLiteral("UF_CI"), 40, kCentre),
        Text(QStringLiteral("Naturalidade"), QStringLiteral("NATURALIDADE"), 140),
        {QStringLiteral("Dt Nascimento"), QStringLiteral("D_NASCIMENTO"), ColumnFormat::DateLong, kCentre, 95},
        Text(QStringLiteral("End Trabalho"), QStringLiteral("END_TRABALHO"), 220),
        Text(QStringLiteral("Fone Trabalho"), QStringLiteral("FONE_TRABALHO"), 110),
        Text(QStringLiteral("Nome Mãe"), QStringLiteral("NOME_MAE"), 200),
        Text(QStringLiteral("Nome Pai"), QStringLiteral("NOME_PAI"), 200),
    };
}

QList<GridColumn> CompanyColumns()
{
    return {
        Text(QStringLiteral("Insc estadual"), QStringLiteral("INSC_ESTADUAL"), 120),
        Text(QStringLiteral("Autorização"), QStringLiteral("AUTORIZACAO"), 220),
    };
}

// The references grid keeps these columns whatever the client's kind.
QList<GridColumn> ReferenceColumns()
{
    return {
        Text(QStringLiteral("Nome"), QStringLiteral("NOME"), 220),
        Text(QStringLiteral("Nome Contato"), QStringLiteral("NOME_CONTATO"), 180),
        Text(QStringLiteral("Fone"), QStringLiteral("FONE"), 110),
        Text(QStringLiteral("Confirmado"), QStringLiteral("CONFIRMAR"), 75, kCentre),
    };
}

// Columns are set once here; only m_details has them replaced later, by ShowMoreData.
Grid* MakeGrid(const QString& name, const QList<GridColumn>& columns, QWidget* parent)
{
    auto* grid = new Grid(parent);
    grid->setObjectName(name);
    grid->setColumns(columns);
    return grid;
}

}  // namespace

// build must run first, because InstallEnterAsTab and EscapePresses take the grids and the cancel
// button it creates; focus starts on the field combo, since Search needs a field chosen.
TFrmCliBus::TFrmCliBus(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCliBus"));
    setWindowTitle(QStringLiteral("Localização de Clientes"));
    setAttribute(Qt::WA_DeleteOnClose);
    MaximiseFrameWhenShown(this);
    build();
    InstallEnterAsTab(this, {m_list, m_details, m_references});
    EscapePresses(this, m_cancel);
    m_field->setFocus();
}

void TFrmCliBus::build()
{
    m_field = new PopupCombo(this);
    m_field->setObjectName(QStringLiteral("CBox_escolhe_locCad_cli"));
    m_field->addItems(
        {QStringLiteral("CPF/CNPJ"), QStringLiteral("NOME"), QStringLiteral("CIDADE"), QStringLiteral("UF")});
    // Index -1 means no field is chosen, and Search refuses to query in that state.
    m_field->setCurrentIndex(-1);
    m_field->setMinimumWidth(120);
    // The search text's length is capped at kClientSearchMaxLength.
    m_text = MakeUpper(QStringLiteral("edit_loc_cli"), kClientSearchMaxLength, this);
    m_text->setMinimumWidth(260);
    m_search = MakeButton(QStringLiteral("&Buscar"), QStringLiteral("bt_buscar"), this);
    m_all = MakeButton(QStringLiteral("&Todos"), QStringLiteral("bt_todos"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar"), this);

    m_list = MakeGrid(QStringLiteral("grid_mostra"), ClientColumns(), this);
    m_list->setToolTip(QStringLiteral("Click para mais detalhes do cliente"));
    // With a custom policy the grid emits customContextMenuRequested, which openMenu answers with
    // m_menu instead of a default menu.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menu_cliente"));
    m_debts = m_menu->addAction(QStringLiteral("Ver Débitos dos Cliente"));
    m_debts->setObjectName(QStringLiteral("mi_ver_debitos"));
    m_moreData = m_menu->addAction(QStringLiteral("Ver Mais Dados do Cliente"));
    m_moreData->setObjectName(QStringLiteral("mi_ver_dados"));
    // The export command shares the client menu, so one right-click offers debts, details and
    // export.
    AddExportCommand(m_menu, m_list, QStringLiteral("clientes.csv"));

    m_details = MakeGrid(QStringLiteral("grid_detalhes"), PersonColumns(), this);
    m_references = MakeGrid(QStringLiteral("grid_referencias"), ReferenceColumns(), this);
    m_detailsBox = new QGroupBox(QStringLiteral("Detalhes"), this);
    m_detailsBox->setObjectName(QStringLiteral("pn_detalhes"));
    (new QVBoxLayout(m_detailsBox))->addWidget(m_details);
    m_referencesBox = new QGroupBox(QStringLiteral("Referências"), this);
    m_referencesBox->setObjectName(QStringLiteral("pn_referencias"));
    (new QVBoxLayout(m_referencesBox))->addWidget(m_references);
    // The panels start hidden; only ShowMoreData shows them, and that visibility is what turns on
    // reloading as the list's row changes.
    m_detailsBox->hide();
    m_referencesBox->hide();

    auto* fieldCaption = new QLabel(QStringLiteral("Campo"), this);
    fieldCaption->setBuddy(m_field);
    auto* textCaption = new QLabel(QStringLiteral("Digite o campo"), this);
    textCaption->setBuddy(m_text);
    auto* top = new QHBoxLayout;
    top->addWidget(fieldCaption);
    top->addWidget(m_field);
    top->addSpacing(12);
    top->addWidget(textCaption);
    top->addWidget(m_text);
    for (QPushButton* b : {m_search, m_all, m_cancel})
        top->addWidget(b);
    top->addStretch();
    auto* panels = new QHBoxLayout;
    // Details take three parts of the row's width and references two.
    panels->addWidget(m_detailsBox, 3);
    panels->addWidget(m_referencesBox, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Localização de Clientes"), this), 0, Qt::AlignHCenter);
    layout->addLayout(top);
    layout->addWidget(m_list, 3);
    layout->addLayout(panels, 1);
    ChainTabOrder({m_field, m_text, m_search, m_all, m_cancel, m_list, m_details, m_references});

    // fieldChosen runs each time the combo's popup closes, even when the same field is picked
    // again, so the text and list are reset on every pick.
    connect(m_field, &PopupCombo::popupClosed, this, [this] { Guarded([&] { fieldChosen(); }); });
    connect(m_search, &QPushButton::clicked, this, [this] { Guarded([&] { Search(); }); });
    connect(m_all, &QPushButton::clicked, this, [this] { Guarded([&] { ListAll(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([&] { Cancel(); }); });
    connect(m_debts, &QAction::triggered, this, [this] { Guarded([&] { ShowDebts(); }); });
    connect(m_moreData, &QAction::triggered, this, [this] { Guarded([&] { ShowMoreData(); }); });
    // Not Guarded: openMenu only enables actions and places the menu, with no database read.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { openMenu(p); });
    // Details are reread only while the panel is visible, so moving through the list costs no
    // reads until the operator has asked for details once.
    connect(m_list, &Grid::currentRowChanged, this, [this](int row) {
        if (m_detailsBox->isVisible())
            Guarded([&] { showDetailsOf(row); });
    });
}

// Empties the list and panels before accepting; WA_DeleteOnClose then deletes the window.
void TFrmCliBus::closeEvent(QCloseEvent* event)
{
    closeList();
    hideDetails();
    event->accept();
}

// A new field makes the old text and results meaningless, so both go and focus moves to the text
// for typing.
void TFrmCliBus::fieldChosen()
{
    closeList();
    m_text->clear();
    m_text->setFocus(Qt::OtherFocusReason);
    hideDetails();
}

void TFrmCliBus::closeList() { m_list->rows()->clear(); }

void TFrmCliBus::hideDetails()
{
    m_detailsBox->hide();
    m_referencesBox->hide();
    m_details->rows()->clear();
    m_references->rows()->clear();
}

// The combo's item index is cast straight to ClientSearchField, so the combo's order (CPF/CNPJ,
// NOME, CIDADE, UF) is taken as that enum's order. With an empty text or no field, the list is
// emptied and the no-results message is shown without any query.
void TFrmCliBus::Search()
{
    hideDetails();
    const int field = m_field->currentIndex();
    if (m_text->text().isEmpty() || field < 0) {
        closeList();
        Tdtm::instance().ShowNoResultsMessage();
        return;
    }
    m_list->showPaged(
        OpenClientSearch(Tdtm::instance().dtb_kestro(), static_cast<ClientSearchField>(field), m_text->text()));
}

// After listing all, the field and text are reset, so a later Search needs a field chosen again.
void TFrmCliBus::ListAll()
{
    m_list->showPaged(OpenAllClients(Tdtm::instance().dtb_kestro()));
    hideDetails();
    m_field->setCurrentIndex(-1);
    m_text->clear();
}

// Puts the window back to its opening state: no field, no text, no list and no panels.
void TFrmCliBus::Cancel()
{
    m_text->clear();
    m_field->setCurrentIndex(-1);
    m_search->setEnabled(true);
    hideDetails();
    closeList();
}

// On an empty list both client commands are disabled, because each reads the current row's
// CD_CLIENTE; the export entry keeps whatever state AddExportCommand gave it.
void TFrmCliBus::openMenu(const QPoint& position)
{
    const bool any = m_list->rows()->rowCount() > 0;
    m_debts->setEnabled(any);
    m_moreData->setEnabled(any);
    // Not exec(): the menu is a pop-up like any other, answering the keys.
    m_menu->popup(m_list->viewport()->mapToGlobal(position));
}

// Without a current row nothing happens. TIPO_CLIENTE is trimmed before being compared: "F " gives
// the person columns, while "J" or an empty value gives the company ones. The kind is kept in
// m_detailsOfPerson, so later row changes read details of that same kind with these same columns
// until the command is chosen again.
void TFrmCliBus::ShowMoreData()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    m_detailsOfPerson = m_list->rows()->value(row, QStringLiteral("TIPO_CLIENTE")).toString().trimmed()
        == QLatin1String("F");
    m_details->setColumns(m_detailsOfPerson ? PersonColumns() : CompanyColumns());
    showDetailsOf(row);
    m_detailsBox->show();
    m_referencesBox->show();
}

// Row -1 empties both panels. Otherwise the row's CD_CLIENTE is read, and the details and
// references are fetched in one Read call, so both come from the same transaction.
void TFrmCliBus::showDetailsOf(int row)
{
    if (row < 0) {
        m_details->rows()->clear();
        m_references->rows()->clear();
        return;
    }
    const int client = m_list->rows()->value(row, QStringLiteral("CD_CLIENTE")).toInt();
    const auto [details, references] = Tdtm::instance().Read([&](fb::Transaction& tx) {
        return std::pair{ReadClientDetails(tx, client, m_detailsOfPerson), ReadClientReferences(tx, client)};
    });
    m_details->showRows(details);
    m_references->showRows(references);
}

// The client's code and listed name go to TFrmClienteDeve, which RunNewModal opens as a modal
// window over this one.
void TFrmCliBus::ShowDebts()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    const int client = m_list->rows()->value(row, QStringLiteral("CD_CLIENTE")).toInt();
    const QString name = m_list->rows()->value(row, QStringLiteral("NOME")).toString();
    RunNewModal<TFrmClienteDeve>(client, name, this);
}

}  // namespace kestro
