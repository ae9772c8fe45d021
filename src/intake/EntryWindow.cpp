/*
 * Carries drawer, bearer and bank through every cheque entry window. controlLeft dispatches on the
 * control the operator left: a document field goes through IdentifyClient and SearchClient, which
 * either hands the client to the subclass hook clientFound or offers a quick registration. The
 * client codes are kept in m_drawerCode and m_bearerCode, while m_state holds the current role,
 * document and client for the companion windows, which call back through ClientRegistered,
 * RegistrationAbandoned, BankRegistered and BankRegistrationLeft. CheckChequeBank looks the grid's
 * bank up, reports it through showBank, and opens a bank registration when the bank is unknown.
 */
#include "intake/EntryWindow.h"

#include "core/Documents.h"
#include "core/MoneyFormat.h"
#include "data/Tdtm.h"
#include "operations/BankRegistry.h"
#include "operations/ClientRegistration.h"
#include "ui/ChildFrame.h"
#include "ui/ControlMoves.h"
#include "ui/DateEdit.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Prompt.h"

#include <QLineEdit>

namespace kestro {

EntryWindow::EntryWindow(const Session& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Iserção de Cheques"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A maximised child of the main window, as the entry wants the room.
    MaximiseFrameWhenShown(this);
}

// Every field pointer stays null until this runs, so controlLeft, chequeFieldsMissing and the bank
// lookups need it to have been called first; focusControl also dereferences m_moves, which must be
// set before any focus move.
void EntryWindow::buildChequeFields(QWidget* parent, const QString& dueName, ChequeGrid::Columns columns)
{
    m_drawer = MakeUpper(QStringLiteral("Edit_cpfemi_che_inc"), kTypedDocumentLength, parent);
    m_bearer = MakeUpper(QStringLiteral("Edit_cpfpor_che_inc"), kTypedDocumentLength, parent);
    m_value = new QLineEdit(parent);
    m_value->setObjectName(QStringLiteral("Edit_valor_che_inc"));
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_value->setMaxLength(16);
    m_due = new DateEdit(parent);
    m_due->setObjectName(dueName);
    m_grid = new ChequeGrid(parent, columns);
    m_grid->setObjectName(QStringLiteral("grid_che_inc"));

    // Each time a grid column is left, over-long cheque numbers are warned about at once rather
    // than at save.
    connect(m_grid, &ChequeGrid::columnLeft, this, [this] { m_grid->warnOverlongNumbers(); });
    connect(m_grid, &ChequeGrid::leaveForward, this, [this] {
        // With no control after the grid in the tab chain, the focus simply stays on the grid.
        if (QWidget* next = NextInTabChain(this, m_grid))
            next->setFocus(Qt::TabFocusReason);
    });
}

void EntryWindow::focusControl(QWidget* control) { m_moves->moveTo(control); }

void EntryWindow::controlLeft(const ControlMove& move)
{
    QWidget* control = move.left;
    if (control == m_drawer) {
        IdentifyClient(kRoleDrawer);
    } else if (control == m_bearer) {
        IdentifyClient(kRoleBearer);
    } else if (control == m_value) {
        // Text that does not parse as money is left exactly as typed.
        if (const std::optional<Money> value = Money::parse(m_value->text()))
            m_value->setText(FormatMoneyDisplay(*value));
    } else if (control == m_grid) {
        // Editing is finished first so that bank() below reads the committed cell rather than the
        // previous value.
        m_grid->finishEditing();
        // A click on a button is the button's: "&Salvar" looks the bank up
        // itself, and "&Cancelar" must not be met by its registration.
        if (!move.isClickOnButton())
            CheckChequeBank();
        // Whatever CheckChequeBank did, the grid's own cursor returns to the bank column.
        m_grid->goToColumn(ChequeGrid::kBankColumn);
    }
}

QLineEdit* EntryWindow::roleField(EntryRole role) const { return role == kRoleDrawer ? m_drawer : m_bearer; }

bool EntryWindow::chequeFieldsMissing() const
{
    // A document field counts as filled with any text, the value only with non-blank text; the
    // grid fields must each be valid.
    return m_drawer->text().isEmpty() || m_bearer->text().isEmpty() || m_value->text().trimmed().isEmpty()
        || !m_grid->number().isValid() || !m_grid->bank().isValid() || !m_grid->account().isValid()
        || !m_grid->branch().isValid() || m_due->isEmpty();
}

// ---------------------------------------------------------------------------
// Identifying drawer and bearer

void EntryWindow::IdentifyClient(EntryRole role)
{
    // The role is set first because forgetRoleClient, ClientNotFound, takeClient and
    // ResetRoleDocument all act on the current role.
    m_state.CurrentRole = role;
    QLineEdit* field = roleField(role);
    const QString text = field->text();
    if (text.isEmpty()) {
        forgetRoleClient(role);
        return;
    }
    // A bearer identical to the drawer's text takes the drawer's code with no document check and
    // no database read.
    if (role == kRoleBearer && text == m_drawer->text()) {
        m_bearerCode = m_drawerCode;
        bearerTypedAsDrawer();
        return;
    }
    const std::optional<NormalizedDocument> document = AcceptDocument(text);
    if (!document) {
        // The text stays for the operator to mend.
        Prompt::Warning(kWrongDocument);
        focusControl(field);
        forgetRoleClient(role);
        return;
    }
    // Only digits are kept, which is what the quick registration and makeDrawerTheBearer read.
    m_state.CurrentDocument = document->digits;
    SearchClient(*document);
}

Identification EntryWindow::lookUpClient(const QString& digits)
{
    Identification id;
    // The base reads just the client; the counter's override fills the rest of Identification in
    // the same read.
    id.client = Tdtm::instance().Read([&](fb::Transaction& tx) { return FindClient(tx, digits); });
    return id;
}

void EntryWindow::SearchClient(const NormalizedDocument& document)
{
    const Identification id = lookUpClient(document.digits);
    const bool isCpf = document.kind == DocumentKind::Cpf;
    if (!id.client) {
        ClientNotFound(isCpf);
        return;
    }
    // Set only when a client is found, so after a miss CurrentClient still names the previous
    // client.
    m_state.CurrentClient = id.client->code;
    clientFound(id, isCpf);
}

void EntryWindow::ClientNotFound(bool isCpf)
{
    if (beepsAtUnknownClient())
        Prompt::Beep();
    const MessageAnswer answer = Prompt::Ask(MessageKind::Confirmation,
                                             QStringLiteral("Cliente Não Cadastrado. Cadastrar Agora?"),
                                             MessageButtons::YesCancel);
    // The shown client is forgotten before either answer is acted on; with no role yet, the
    // drawer's is.
    forgetRoleClient(m_state.CurrentRole.value_or(kRoleDrawer));
    if (answer == MessageAnswer::Yes) {
        // A CPF document opens the registration for a natural person, any other kind for a
        // company.
        m_state.QuickRegistrationKind = isCpf ? PersonKind::Natural : PersonKind::Company;
        // The registration hands the new client back (ClientRegistered) or
        // reports that none was kept (RegistrationAbandoned).
        runClientRegistration();
        return;
    }
    // Cancelled: the field is focused and emptied, so the operator types the document again.
    ResetRoleDocument(true);
}

bool EntryWindow::takeClient(int client)
{
    if (m_state.CurrentRole == kRoleBearer) {
        m_bearerCode = client;
        return false;
    }
    m_drawerCode = client;
    // A bearer typed before the drawer was identified keeps its own field and code.
    if (!m_bearer->text().isEmpty())
        return false;
    // For example, a drawer found with the bearer field empty fills the bearer too, and true tells
    // the caller both roles now hold this client.
    makeDrawerTheBearer(client);
    return true;
}

// The drawer just identified brings the cheque too: the bearer is the same
// client, its field the drawer's digits.
void EntryWindow::makeDrawerTheBearer(int client)
{
    m_bearerCode = client;
    // The bearer gets the normalised digits, not the drawer's typed text, so the later text
    // comparison with the drawer matches only if the drawer was typed as digits.
    m_bearer->setText(m_state.CurrentDocument);
    bearerTookDrawer();
}

void EntryWindow::ResetRoleDocument(bool focus)
{
    QLineEdit* field = roleField(m_state.CurrentRole.value_or(kRoleDrawer));
    if (focus)
        focusControl(field);
    field->clear();
}

// ---------------------------------------------------------------------------
// The quick client registration hands its client back here

void EntryWindow::ClientRegistered(int clientCode)
{
    m_state.CurrentClient = clientCode;
    const std::optional<ClientRecord> client = Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return ClientRecordByCode(tx, clientCode); });
    // A registered bearer leaves the drawer untouched and sends the operator on to the value.
    if (m_state.CurrentRole == kRoleBearer) {
        showRegisteredClient(kRoleBearer, client);
        m_bearerCode = clientCode;
        focusControl(m_value);
        return;
    }
    showRegisteredClient(kRoleDrawer, client);
    m_drawerCode = clientCode;
    // Unlike takeClient, a registered drawer always overwrites the bearer, even one already typed.
    makeDrawerTheBearer(clientCode);
    focusControl(m_bearer);
}

void EntryWindow::RegistrationAbandoned() { ResetRoleDocument(false); }

void EntryWindow::BringHostToFront() { BringChildWindowToFront(this); }

// ---------------------------------------------------------------------------
// The cheque's bank

int EntryWindow::ChequeBankNumber() const { return m_grid->bank().toInt(); }

void EntryWindow::ReadChequeWithReader()
{
    runReader();
    // After a cancelled reading the grid is focused, but the bank is still checked, which moves on
    // when the bank is known.
    if (m_state.ReaderCancelled)
        focusControl(m_grid);
    CheckChequeBank();
}

void EntryWindow::ChequeRead(const ReaderLine& line) { m_grid->fill(line); }

bool EntryWindow::lookUpBank(int bank)
{
    // Bank 0 means none was typed and skips the read; it shows as unknown.
    const std::optional<QString> name = bank == 0
        ? std::nullopt
        : Tdtm::instance().Read([&](fb::Transaction& tx) { return FindBankName(tx, bank); });
    showBank(bank, name);
    return name.has_value();
}

void EntryWindow::CheckChequeBank()
{
    const int bank = ChequeBankNumber();
    const bool known = lookUpBank(bank);
    // No bank typed: nothing is offered and the focus stays put.
    if (bank == 0)
        return;
    if (known) {
        focusControl(controlAfterBank());
        return;
    }
    // The original offered a single "Yes": the bank is registered now, or the
    // operator goes back to the number, which may just be mistyped.
    Prompt::ConfirmationYesOnly(QStringLiteral("Banco Não Cadastrado. Cadastrar Agora?"));
    runBankRegistration();
    // The flag is whatever the registration window left in the shared state when it closed.
    if (m_state.BankRegistrationAbandoned)
        focusBankNumber();
    else
        focusControl(controlAfterBank());
}

void EntryWindow::focusBankNumber()
{
    focusControl(m_grid);
    m_grid->goToColumn(ChequeGrid::kBankColumn);
}

bool EntryWindow::bankRegisteredForSave()
{
    const int bank = ChequeBankNumber();
    // No bank typed counts as registered here, so the save is not held back for the bank.
    if (bank == 0 || lookUpBank(bank))
        return true;
    CheckChequeBank();
    // A second lookup decides, since the registration may have been abandoned.
    return lookUpBank(bank);
}

void EntryWindow::BankRegistered()
{
    // Shows the newly stored name before moving on.
    lookUpBank(ChequeBankNumber());
    BringHostToFront();
    focusControl(controlAfterBank());
}

// Everything typed stays: the cheque waits at its bank number, to be
// corrected or its bank registered when the grid is left again.
void EntryWindow::BankRegistrationLeft() { m_state.BankRegistrationAbandoned = true; }

}  // namespace kestro
