/*
 * Enters an old cheque together with its later history: received, deposit and situation dates,
 * situation, alínea, location and litres, plus whether to block its drawer and bearer. setMode
 * runs the window in three modes. Entering enables the field panel with Save and Cancel. Saved,
 * reached by Save, lets Expenses and Settlement open their companions for the key kept in m_saved.
 * Cancelled is reached by Cancel, and Insert returns to Entering from either. Drawer, bearer and
 * bank are identified through EntryWindow as the fields are left, and clientFound offers each
 * client for blocking. Save writes the cheque and any blocking in one transaction.
 */
#include "intake/TFrmChqIncANTIGO.h"

#include "clients/TFrmcadcli2.h"
#include "core/Documents.h"
#include "core/MoneyFormat.h"
#include "core/OldStyleEntry.h"
#include "core/PaymentTerm.h"
#include "core/Session.h"
#include "core/Situations.h"
#include "core/TextRules.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "intake/ChequeGrid.h"
#include "intake/TFrmBcoCad2.h"
#include "intake/TFrmChqPasse2.h"
#include "lifecycle/TFrmChqDespDados2.h"
#include "lifecycle/TFrmChqQuitDados2.h"
#include "operations/LocationRegistry.h"
#include "operations/OldStyleEntry.h"
#include "operations/SituationRegistry.h"
#include "ui/ControlMoves.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"
#include "ui/ReturnReasonList.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace kestro {

namespace {

// A role's status label shows the first text in red for a blocked client and the second in black
// for one that is not blocked.
const QString kBlocked = QStringLiteral("»» Cliente Bloqueado ««");
const QString kReleased = QStringLiteral("»» Cliente Desbloqueado ««");

DateEdit* MakeDate(const QString& name, QWidget* parent)
{
    auto* date = new DateEdit(parent);
    date->setObjectName(name);
    KeepValueReadable(date);
    return date;
}

// A caption above its field.
QWidget* Captioned(const QString& caption, QWidget* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* label = new QLabel(caption, box);
    label->setBuddy(field);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addWidget(field);
    return box;
}

void ShowStatus(QLabel* status, const QString& text, bool red)
{
    status->setText(text);
    status->setStyleSheet(red ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

// The code of the entry a list shows, 0 when none.
int CodeOf(const QComboBox* box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

// The drop-down of "Local" shows every column of LOCAL, its code first. A
// tree view's own search starts from the first column (the code's) while no
// entry is chosen, so letters typed on the closed list chose nothing. Here
// they choose by the name, as on "Situação": keys typed in quick succession
// make one prefix, the same letter again goes to the next name that starts
// with it.
class NameSearchView final : public QTreeView {
public:
    NameSearchView(int nameColumn, QWidget* parent)
        : QTreeView(parent)
        , m_nameColumn(nameColumn)
    {
    }

    // Example with the names Bahia, Barra and Centro and none chosen. Typing b selects Bahia.
    // Typing b again within the input interval makes bb, a single repeated letter, so the search
    // starts after Bahia and selects Barra. Typing b and then a quickly makes ba, which still fits
    // Bahia, so the search starts on the current row and stays there.
    void keyboardSearch(const QString& search) override
    {
        const int rows = model() ? model()->rowCount(rootIndex()) : 0;
        if (rows == 0 || search.isEmpty())
            return;
        // Keys typed closer together than the application's keyboard input interval extend the
        // prefix; a slower key starts a new one.
        const bool goesOn = m_lastKey.isValid() && m_lastKey.elapsed() <= QApplication::keyboardInputInterval();
        m_lastKey.start();
        m_prefix = goesOn ? m_prefix + search : search;
        // A prefix made of one repeated letter, such as bbb, searches by that letter alone and
        // cycles through the names that start with it.
        const bool sameLetter = m_prefix.count(m_prefix.front()) == m_prefix.size();
        const QString wanted = sameLetter ? m_prefix.left(1) : m_prefix;
        const int current = currentIndex().isValid() ? currentIndex().row() : -1;
        // A longer prefix may still fit the current name; a letter on its own
        // looks past it.
        const int first = sameLetter || current < 0 ? current + 1 : current;
        for (int i = 0; i < rows; ++i) {
            // The row index wraps around, so after the last row the search reaches the rows above
            // its start.
            const QModelIndex index = model()->index((first + i) % rows, m_nameColumn, rootIndex());
            if (index.data().toString().startsWith(wanted, Qt::CaseInsensitive)) {
                setCurrentIndex(index);
                return;
            }
        }
    }

private:
    // The column whose text is matched; the combo box is set to show the same column.
    const int m_nameColumn;
    QString m_prefix;
    QElapsedTimer m_lastKey;
};

}  // namespace

TFrmChqIncANTIGO::TFrmChqIncANTIGO(const Session& session, QWidget* parent)
    : EntryWindow(session, parent)
{
    setObjectName(QStringLiteral("FrmChqIncANTIGO"));
    buildControls();
    InstallEnterAsTab(this, {m_grid, m_remark});
    // The date fields, the grid and both combo boxes each count as one control, and only leaving
    // is reported.
    m_moves = new ControlMoves(this, {m_due, m_received, m_deposit, m_situationDate, m_grid, m_situation, m_location},
                               [this](const ControlMove& move) { controlLeft(move); });
    // The lists are filled before StartNewCheque, which then clears their choice to none.
    fillLists();
    m_state.BankRegistrationAbandoned = false;
    StartNewCheque();
    setMode(Mode::Entering);
    focusControl(m_drawer);
}

// Moves stop before the child controls are destroyed.
TFrmChqIncANTIGO::~TFrmChqIncANTIGO() { m_moves->stop(); }

// Everything except the buttons is placed on m_panel, so setMode can enable or disable all the
// fields at once.
void TFrmChqIncANTIGO::buildControls()
{
    auto* heading = MakeHeading(QStringLiteral("Incluir Cheque Antigo"), this);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("pnl_dados"));

    buildChequeFields(m_panel, QStringLiteral("Edit_DtVencimento"), ChequeGrid::Columns::WithoutSituation);
    KeepValueReadable(m_due);
    m_received = MakeDate(QStringLiteral("edit_Dtrecebimento"), m_panel);
    m_deposit = MakeDate(QStringLiteral("edit_Dtdeposito"), m_panel);
    // The reader button is always present here, unlike on the counter.
    m_reader = MakeButton(QStringLiteral("x"), QStringLiteral("bt_pega_che_inc"), m_panel);
    m_reader->setFixedWidth(28);

    m_situation = new QComboBox(m_panel);
    m_situation->setObjectName(QStringLiteral("CBOX_SITUACAO"));
    m_situation->setMinimumWidth(180);
    m_alinea = MakeUpper(QStringLiteral("edit_alinea"), column::CHEQUE::ALINEA, m_panel);
    m_alinea->setMaximumWidth(60);
    // The reason list is bound to the alínea field it helps fill.
    m_reasons = new ReturnReasonList(m_alinea, CurrentReturnReasons(), m_panel);
    m_reasons->setObjectName(QStringLiteral("cbox_alinea"));
    m_reasons->setMinimumContentsLength(16);
    m_situationDate = MakeDate(QStringLiteral("edit_dtsituacao"), m_panel);
    m_litres = new QLineEdit(m_panel);
    m_litres->setObjectName(QStringLiteral("edit_litros"));
    m_litres->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Litres are typed as text and are checked and parsed only at save.
    m_litres->setMaxLength(12);
    m_location = new QComboBox(m_panel);
    m_location->setObjectName(QStringLiteral("cbox_local"));
    m_location->setMinimumWidth(180);

    m_plate = MaskedLineEdit::Plate(m_panel);
    m_plate->setObjectName(QStringLiteral("Edit_pla_che_inc"));
    m_remark = new QPlainTextEdit(m_panel);
    m_remark->setObjectName(QStringLiteral("Edit_obs_che_inc"));
    // Tab leaves the remark instead of going into its text.
    m_remark->setTabChangesFocus(true);
    LimitToColumn(m_remark, column::CHEQUE::OBS);
    m_remark->setMaximumHeight(60);

    m_drawerStatus = new QLabel(m_panel);
    m_drawerStatus->setObjectName(QStringLiteral("LB_sit_emi"));
    m_drawerBlock = new QCheckBox(m_panel);
    m_drawerBlock->setObjectName(QStringLiteral("Cqbox_emi"));
    m_bearerStatus = new QLabel(m_panel);
    m_bearerStatus->setObjectName(QStringLiteral("LB_sit_por"));
    m_bearerBlock = new QCheckBox(m_panel);
    m_bearerBlock->setObjectName(QStringLiteral("Cqbox_por"));

    m_insert = MakeButton(QStringLiteral("&Inserir"), QStringLiteral("Bt_inserir"), this);
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar"), this);
    m_expenses = MakeButton(QStringLiteral("&Despesas"), QStringLiteral("bt_despesas"), this);
    m_settle = MakeButton(QStringLiteral("&Quitação"), QStringLiteral("bt_quitar"), this);

    auto* cheque = new QGroupBox(QStringLiteral("Dados do Cheque"), m_panel);
    auto* chequeGrid = new QGridLayout(cheque);
    chequeGrid->addWidget(Captioned(QStringLiteral("CPF/CNPJ  Emitente"), m_drawer, cheque), 0, 0);
    chequeGrid->addWidget(Captioned(QStringLiteral("CPF/CNPJ  Portador"), m_bearer, cheque), 0, 1);
    chequeGrid->addWidget(Captioned(QStringLiteral("Valor  R$"), m_value, cheque), 0, 2);
    chequeGrid->addWidget(Captioned(QStringLiteral("Data Vencimento"), m_due, cheque), 0, 3);
    auto* gridHeader = new QHBoxLayout;
    auto* gridLabel = new QLabel(QStringLiteral("Cheque Inserido"), cheque);
    gridLabel->setBuddy(m_grid);
    gridHeader->addWidget(gridLabel);
    gridHeader->addStretch();
    gridHeader->addWidget(m_reader);
    chequeGrid->addLayout(gridHeader, 1, 0, 1, 4);
    chequeGrid->addWidget(m_grid, 2, 0, 1, 4);
    chequeGrid->addWidget(Captioned(QStringLiteral("Data Recebimento"), m_received, cheque), 3, 0);
    chequeGrid->addWidget(Captioned(QStringLiteral("Data Depósito"), m_deposit, cheque), 3, 1);

    auto* properties = new QGroupBox(QStringLiteral("Propriedades"), m_panel);
    auto* propertiesRow = new QHBoxLayout(properties);
    propertiesRow->addWidget(Captioned(QStringLiteral("Situação"), m_situation, properties));
    propertiesRow->addWidget(Captioned(QStringLiteral("Alínea"), m_alinea, properties));
    propertiesRow->addWidget(Captioned(QStringLiteral("Motivo"), m_reasons, properties));
    propertiesRow->addWidget(Captioned(QStringLiteral("Data Situação"), m_situationDate, properties));
    propertiesRow->addWidget(Captioned(QStringLiteral("Litros"), m_litres, properties));
    propertiesRow->addWidget(Captioned(QStringLiteral("Local"), m_location, properties));
    propertiesRow->addStretch();

    auto* complement = new QGroupBox(QStringLiteral("Complemento"), m_panel);
    auto* complementRow = new QHBoxLayout(complement);
    complementRow->addWidget(Captioned(QStringLiteral("Placa"), m_plate, complement));
    complementRow->addWidget(Captioned(QStringLiteral("Obs:"), m_remark, complement), 1);

    // Each block group shows a role's status above its tick box.
    const auto blockGroup = [this](const QString& title, QLabel* status, QCheckBox* box) {
        auto* group = new QGroupBox(title, m_panel);
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(status);
        layout->addWidget(box);
        return group;
    };
    auto* blocks = new QHBoxLayout;
    blocks->addWidget(blockGroup(QStringLiteral("Marque para Bloquear o Emitente"), m_drawerStatus, m_drawerBlock));
    blocks->addWidget(blockGroup(QStringLiteral("Marque Para Bloquear o Portador"), m_bearerStatus, m_bearerBlock));

    auto* panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(cheque);
    panel->addWidget(properties);
    panel->addWidget(complement);
    panel->addLayout(blocks);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_insert, m_save, m_cancel, m_expenses, m_settle})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_panel);
    layout->addLayout(buttons);
    layout->addStretch();

    ChainTabOrder({m_drawer,      m_bearer, m_value,         m_due,    m_grid,     m_received, m_deposit, m_reader,
                   m_situation,   m_alinea, m_situationDate, m_litres, m_location, m_plate,    m_remark,  m_drawerBlock,
                   m_bearerBlock, m_insert, m_save,          m_cancel, m_expenses, m_settle});

    connect(m_insert, &QPushButton::clicked, this, [this] { Guarded([&] { Insert(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([&] { Save(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([&] { CancelCheque(); }); });
    connect(m_expenses, &QPushButton::clicked, this, [this] { Guarded([&] { Expenses(); }); });
    connect(m_settle, &QPushButton::clicked, this, [this] { Guarded([&] { Settle(); }); });
    connect(m_reader, &QPushButton::clicked, this, [this] { Guarded([&] { ReadChequeWithReader(); }); });
    // textChanged, unlike textEdited, also fires on text set by code, so every change of the
    // alínea can move the location.
    connect(m_alinea, &QLineEdit::textChanged, this, [this](const QString& text) { alineaChanged(text); });
}

// The situations the old-style entry offers and every location, read once:
// small tables, unlike the clients and the cheques.
void TFrmChqIncANTIGO::fillLists()
{
    QList<SituationRow> situations;
    QList<LocationRow> locations;
    Tdtm::instance().Read([&](fb::Transaction& tx) {
        situations = Situations(tx);
        locations = Locations(tx);
    });
    // Only the situations the old-style entry offers reach the list, each with its code as item
    // data.
    const QList<int> offered = OfferedByOldStyleEntry();
    for (const SituationRow& s : std::as_const(situations)) {
        if (offered.contains(s.code))
            m_situation->addItem(s.name.trimmed(), s.code);
    }

    // The list shows each location's name; opened, every column of LOCAL.
    auto* model = new QStandardItemModel(0, 3, m_location);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("CD_LOCAL"), QStringLiteral("NOME_LOCAL"), QStringLiteral("DESCRICAO_LOCAL")});
    for (const LocationRow& l : std::as_const(locations)) {
        // The code also goes into the name item's data, because the combo box reads item data from
        // its model column, which is the name's. CodeOf and alineaChanged depend on this.
        auto* code = new QStandardItem(QString::number(l.code));
        code->setData(l.code, Qt::UserRole);
        auto* name = new QStandardItem(l.name.trimmed());
        name->setData(l.code, Qt::UserRole);
        model->appendRow({code, name, new QStandardItem(l.description.trimmed())});
    }
    constexpr int kNameColumn = 1;
    auto* view = new NameSearchView(kNameColumn, m_location);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    view->header()->setStretchLastSection(true);
    m_location->setModel(model);
    m_location->setView(view);
    m_location->setModelColumn(kNameColumn);
    view->setMinimumWidth(420);
}

// ---------------------------------------------------------------------------
// The window's states

void TFrmChqIncANTIGO::setMode(Mode mode)
{
    // Entering turns on Save and Cancel, turns off Insert and enables the panel. Saved turns on
    // Insert, Expenses and Settlement. Cancelled turns on Insert alone. In every mode other than
    // Entering the panel is disabled.
    m_mode = mode;
    const bool entering = mode == Mode::Entering;
    m_insert->setEnabled(!entering);
    m_save->setEnabled(entering);
    m_cancel->setEnabled(entering);
    m_expenses->setEnabled(mode == Mode::Saved);
    m_settle->setEnabled(mode == Mode::Saved);
    m_panel->setEnabled(entering);
}

void TFrmChqIncANTIGO::StartNewCheque()
{
    // The panel is enabled before clearing; callers then set it again through setMode for the mode
    // they choose.
    m_panel->setEnabled(true);
    for (EntryRole role : {kRoleDrawer, kRoleBearer}) {
        roleField(role)->clear();
        // Each role's block choice is cleared and its box unticked here, because ClearBlockChoice
        // leaves the tick itself alone.
        ClearBlockChoice(role);
        roleBox(role)->setChecked(false);
    }
    m_drawerCode = 0;
    m_bearerCode = 0;
    m_value->clear();
    m_due->clear();
    m_grid->startRow({});
    m_received->clear();
    m_deposit->clear();
    // Index -1 leaves situation and location unchosen, and Save counts that as missing.
    m_situation->setCurrentIndex(-1);
    m_alinea->clear();
    m_situationDate->clear();
    m_litres->clear();
    m_location->setCurrentIndex(-1);
    m_plate->clear();
    m_remark->clear();
}

void TFrmChqIncANTIGO::Insert()
{
    // Goes from Saved or Cancelled back to a blank cheque being entered.
    StartNewCheque();
    setMode(Mode::Entering);
    focusControl(m_drawer);
}

void TFrmChqIncANTIGO::CancelCheque()
{
    StartNewCheque();
    // The saved key is dropped, so Expenses and Settle find nothing.
    m_saved.reset();
    setMode(Mode::Cancelled);
    focusControl(m_insert);
}

// ---------------------------------------------------------------------------
// Leaving controls

// A saved or cancelled cheque is no longer being entered: the panel's
// fields are left by no one.
void TFrmChqIncANTIGO::controlLeft(const ControlMove& move)
{
    if (m_mode == Mode::Entering)
        EntryWindow::controlLeft(move);
}

void TFrmChqIncANTIGO::alineaChanged(const QString& alinea)
{
    // Only an alínea for which AlineaPutsChequeAtLocation1 holds picks a location; any other
    // alínea leaves the list as it was chosen.
    if (!AlineaPutsChequeAtLocation1(alinea))
        return;
    // Every row is checked, so if several rows carry kRedepositLocation, the last one stays
    // chosen.
    for (int i = 0; i < m_location->count(); ++i) {
        if (m_location->itemData(i).toInt() == kRedepositLocation)
            m_location->setCurrentIndex(i);
    }
}

// ---------------------------------------------------------------------------
// Drawer and bearer

QCheckBox* TFrmChqIncANTIGO::roleBox(EntryRole role) const
{
    return role == kRoleDrawer ? m_drawerBlock : m_bearerBlock;
}

QLabel* TFrmChqIncANTIGO::roleStatus(EntryRole role) const
{
    return role == kRoleDrawer ? m_drawerStatus : m_bearerStatus;
}

// A client who is not blocked is offered for blocking already ticked; a
// blocked one unticked, as there is nothing more to do to it.
void TFrmChqIncANTIGO::ShowBlockChoice(EntryRole role, bool blocked, const QString& name)
{
    QCheckBox* box = roleBox(role);
    box->setEnabled(true);
    box->setText(QStringLiteral(" ") + name.trimmed());
    if (blocked) {
        ShowStatus(roleStatus(role), kBlocked, true);
    } else {
        ShowStatus(roleStatus(role), kReleased, false);
        box->setChecked(true);
    }
}

void TFrmChqIncANTIGO::ClearBlockChoice(EntryRole role)
{
    QCheckBox* box = roleBox(role);
    // Disabled and without a name until a client is found; the tick is not touched here.
    box->setEnabled(false);
    box->setText({});
    roleStatus(role)->clear();
}

void TFrmChqIncANTIGO::clientFound(const Identification& id, bool)
{
    // With no role recorded, the drawer's box is used. Blocked or not, the client is shown and
    // taken, and no release is asked.
    ShowBlockChoice(m_state.CurrentRole.value_or(kRoleDrawer), id.client->isBlocked(), id.client->name);
    // The drawer's field keeps what was typed, a company's as well.
    takeClient(id.client->code);
}

// A client registered here is offered for blocking as one not blocked yet.
void TFrmChqIncANTIGO::showRegisteredClient(EntryRole role, const std::optional<ClientRecord>& client)
{
    // A registration that returns no client shows an empty name.
    ShowBlockChoice(role, false, client ? client->name : QString());
}

// After the bank, the received date comes next.
QWidget* TFrmChqIncANTIGO::controlAfterBank() const { return m_received; }

// Through the cast, each companion is given the host interface it serves: ChequeDataHost for the
// reader and bank, ClientRegistrationHost for clients.
void TFrmChqIncANTIGO::runReader() { RunNewModal<TFrmChqPasse2>(static_cast<ChequeDataHost&>(*this), this); }

void TFrmChqIncANTIGO::runBankRegistration() { RunNewModal<TFrmBcoCad2>(static_cast<ChequeDataHost&>(*this), this); }

void TFrmChqIncANTIGO::runClientRegistration()
{
    RunNewModal<TFrmcadcli2>(static_cast<ClientRegistrationHost&>(*this), this);
}

// ---------------------------------------------------------------------------
// Saving

bool TFrmChqIncANTIGO::checkDocument(QLineEdit* field)
{
    // The client of a document left wrong would be the one found before it.
    if (AcceptDocument(field->text()))
        return true;
    Prompt::Warning(kWrongDocument);
    focusControl(field);
    return false;
}

bool TFrmChqIncANTIGO::checkFields()
{
    // The checks run in order and stop at the first refusal, warning and focusing its field:
    // documents, value, the four dates, litres, plate, then remark.
    if (!checkDocument(m_drawer) || !checkDocument(m_bearer))
        return false;
    const std::optional<Money> value = Money::parse(m_value->text());
    if (!value || value->cents() <= 0) {
        Prompt::Warning(QStringLiteral("Valor Inválido! Digite o valor do cheque, por exemplo 150,00."));
        focusControl(m_value);
        return false;
    }
    const QList<std::pair<DateEdit*, QString>> dates{
        {m_due, QStringLiteral("Data de Vencimento Inválida!")},
        {m_received, QStringLiteral("Data de Recebimento Inválida!")},
        {m_deposit, QStringLiteral("Data de Depósito Inválida!")},
        {m_situationDate, QStringLiteral("Data da Situação Inválida!")},
    };
    for (const auto& [date, message] : dates) {
        // Only the first date with invalid input is reported.
        if (!date->hasValidInput()) {
            Prompt::Warning(message);
            focusControl(date);
            return false;
        }
    }
    // Litres are optional, and when typed they parse as a money amount. Example: 25,50 passes,
    // while a negative amount or one too large for numeric(9,2) is refused.
    if (!m_litres->text().trimmed().isEmpty()) {
        const std::optional<Money> litres = Money::parse(m_litres->text());
        if (!litres || litres->cents() < 0 || !litres->fitsNumeric9_2()) {
            Prompt::Warning(QStringLiteral("Litros Inválidos! Digite os litros, por exemplo 25,50."));
            focusControl(m_litres);
            return false;
        }
    }
    if (!m_plate->isBlank() && !m_plate->isComplete()) {
        Prompt::Warning(QStringLiteral("Placa Inválida! Digite a placa como ABC-1234 ou, se Mercosul, como ABC1D23."));
        focusControl(m_plate);
        return false;
    }
    // The remark's lines are joined before the column check, as they are for saving.
    if (const std::optional<QString> problem = TextColumnProblem(JoinLines(m_remark->toPlainText()),
                                                                 column::CHEQUE::OBS, QStringLiteral("Obs"))) {
        Prompt::Warning(*problem);
        focusControl(m_remark);
        return false;
    }
    return true;
}

void TFrmChqIncANTIGO::Save()
{
    m_grid->finishEditing();
    // Beyond the counter's fields, situation, situation date and location are also required here.
    const bool missing = chequeFieldsMissing() || m_situation->currentIndex() < 0 || m_situationDate->isEmpty()
        || m_location->currentIndex() < 0;
    if (missing) {
        Tdtm::instance().ShowFillFieldsMessage();
        focusControl(m_drawer);
        return;
    }
    if (!bankRegisteredForSave())
        return;
    // The situation the list shows now, whether or not it was left.
    const int situation = CodeOf(m_situation);
    // Some situations need an alínea or a deposit date. MissingForSituation names the first gap,
    // which is asked for with a beep.
    switch (MissingForSituation(situation, m_alinea->text(), m_deposit->date())) {
    case OldStyleGap::Alinea:
        Prompt::Beep();
        Prompt::Information(kTypeTheAlinea);
        focusControl(m_alinea);
        return;
    case OldStyleGap::DepositDate:
        Prompt::Beep();
        Prompt::Information(kTypeTheDepositDate);
        focusControl(m_deposit);
        return;
    case OldStyleGap::None:
        break;
    }
    if (!checkFields())
        return;
    // ConfirmAlinea may refuse the alínea against the reason list, and the operator is then sent
    // back to it.
    if (!ConfirmAlinea(m_reasons->reasons(), m_alinea->text())) {
        focusControl(m_alinea);
        return;
    }

    NewCheque cheque;
    cheque.drawer = m_drawerCode;
    cheque.bearer = m_bearerCode;
    cheque.bank = m_grid->bank().toInt();
    cheque.chequeNumber = m_grid->number().toInt();
    cheque.branch = m_grid->branch().toString().trimmed();
    cheque.account = m_grid->account().toString().trimmed();
    // checkFields has already refused a value that does not parse.
    cheque.value = *Money::parse(m_value->text());
    cheque.due = m_due->date();
    // Example: a due date of 10/03 with no received date gives a received and cash date of 10/03,
    // and the payment term is classified from those equal dates.
    cheque.received = m_received->isEmpty() ? cheque.due : m_received->date();
    cheque.cashDate = cheque.received;
    cheque.deposit = m_deposit->date();
    cheque.situation = situation;
    cheque.situationDate = m_situationDate->date();
    cheque.alinea = m_alinea->text().trimmed();
    cheque.location = CodeOf(m_location);
    // Litres stay unset when none were typed.
    if (!m_litres->text().trimmed().isEmpty())
        cheque.litres = Money::parse(m_litres->text());
    cheque.plate = m_plate->value();
    cheque.remark = JoinLines(m_remark->toPlainText()).trimmed();
    cheque.user = m_session.userCode();
    cheque.paymentTerm = ClassifyPaymentTerm(cheque.received, cheque.due);

    // The cheque and the blocking of its clients happen together or not at
    // all: a cheque the database refuses leaves every client as it was. A
    // tick counts even where its box is disabled, as it was left.
    const bool blockDrawer = m_drawerBlock->isChecked();
    const bool blockBearer = m_bearerBlock->isChecked();
    Tdtm::instance().Write([&](fb::Transaction& tx) { SaveOldStyleCheque(tx, cheque, blockDrawer, blockBearer); });

    // Once the write has returned, the status of each ticked role shows blocked.
    if (blockDrawer)
        ShowStatus(m_drawerStatus, kBlocked, true);
    if (blockBearer)
        ShowStatus(m_bearerStatus, kBlocked, true);
    // The key of the saved cheque is what Expenses and Settle work on.
    m_saved = ChequeKey{cheque.drawer, cheque.bearer, cheque.bank, cheque.chequeNumber};
    setMode(Mode::Saved);
    focusControl(m_insert);
}

void TFrmChqIncANTIGO::Expenses()
{
    // Nothing happens before a cheque is saved; the companion reaches this window through
    // CustodyHost.
    if (!m_saved)
        return;
    RunNewModal<TFrmChqDespDados2>(static_cast<CustodyHost&>(*this), this);
}

void TFrmChqIncANTIGO::Settle()
{
    if (!m_saved)
        return;
    // Settling asks first, with a reminder that every expense must be registered beforehand.
    if (!Prompt::YesNo(QStringLiteral("Cadastre Todas as Despesas do Cheque Antes de Quitá-lo!\r\r Deseja Quitar o "
                                      "Cheque Agora ? ")))
        return;
    RunNewModal<TFrmChqQuitDados2>(static_cast<CustodyHost&>(*this), this);
}

// ---------------------------------------------------------------------------

void TFrmChqIncANTIGO::closeEvent(QCloseEvent* event)
{
    // Unlike the counter, there is no discard question here: moves stop and the window closes.
    m_moves->stop();
    event->accept();
}

}  // namespace kestro
