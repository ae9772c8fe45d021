/*
 * Enters cheques at the counter one at a time, and is the base of a batch entry through its
 * protected constructor and virtual hooks. ControlMoves reports each control left or entered.
 * Leaving a document field leads, through EntryWindow, to lookUpClient and clientFound, which tag
 * the client, fill the role's page and either take the client or lock the entry until the release
 * window answers with ReleaseGranted or ReleaseRefused. Role, client, consultations and released
 * clients live in m_state, shared with EntryWindow. Save checks the fields and writes the cheque
 * with its consultation marks; StartNewCheque then clears the window.
 */
#include "intake/TFrmChqInc.h"

#include "clients/TFrmcadcli1.h"
#include "core/ChequeReader.h"
#include "core/Clock.h"
#include "core/MoneyFormat.h"
#include "core/Session.h"
#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "intake/ChequeGrid.h"
#include "intake/ClientListPage.h"
#include "intake/ClientTag.h"
#include "intake/TFrmBcoCad.h"
#include "intake/TFrmChqAut.h"
#include "intake/TFrmChqBusPla.h"
#include "intake/TFrmChqMax.h"
#include "intake/TFrmChqPasse.h"
#include "ui/ControlMoves.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"
#include "ui/StatusLine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestro {

namespace {

// The counter window OpenInstance hands out. Only the public constructor sets it, so a batch entry
// built through the protected one is never registered, and only the instance it points to clears
// it.
TFrmChqInc* g_openEntry = nullptr;

QLabel* MakeLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

// Registration, clearing and first focus happen only here, after the delegated constructor, so the
// batch subclass can do them its own way. focusControl on the drawer also brings the drawer's page
// forward.
TFrmChqInc::TFrmChqInc(const Session& session, QWidget* parent)
    : TFrmChqInc(session, Variant::Counter, parent)
{
    g_openEntry = this;
    StartNewCheque();
    focusControl(m_drawer);
}

// Both constructors end here: the controls are built, Enter is turned into Tab, and ControlMoves
// is wired so that leaving a control runs controlLeft and entering one runs controlEntered.
TFrmChqInc::TFrmChqInc(const Session& session, Variant variant, QWidget* parent)
    : EntryWindow(session, parent)
    , m_variant(variant)
{
    setObjectName(QStringLiteral("FrmChqInc"));
    buildControls();
    InstallEnterAsTab(this, {m_grid});
    // The date field and the grid are made of several widgets: each counts
    // as one control.
    m_moves = new ControlMoves(
        this, {m_due, m_grid}, [this](const ControlMove& move) { controlLeft(move); },
        [this](const ControlMove& move) { controlEntered(move.entered); });
    // Read once for the window. Every new grid row in startNewRow is given this name, so a
    // situation renamed later shows only in windows opened after that.
    m_situationName = situationName();
    m_state.BankRegistrationAbandoned = false;
}

// ControlMoves is stopped first, so no further moves are reported to this window while it is torn
// down.
TFrmChqInc::~TFrmChqInc()
{
    m_moves->stop();
    if (g_openEntry == this)
        g_openEntry = nullptr;
}

TFrmChqInc* TFrmChqInc::OpenInstance() { return g_openEntry; }

// Builds every control and layout. Only the counter gets the plate search and reader buttons; they
// stay null in the batch variant, so each later use checks either the pointer or the variant.
void TFrmChqInc::buildControls()
{
    const bool counter = m_variant == Variant::Counter;
    m_heading = new QLabel(QStringLiteral("Incluir Cheque"), this);
    m_heading->setObjectName(QStringLiteral("lb_titulo_che_inc"));
    QFont f = m_heading->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    m_heading->setFont(f);

    // The grid here carries a situation column, and startNewRow hands it m_situationName for each
    // new row.
    buildChequeFields(this, QStringLiteral("d_venc_che_inc"), ChequeGrid::Columns::WithSituation);
    m_plate = MaskedLineEdit::Plate(this);
    m_plate->setObjectName(QStringLiteral("Edit_pla_che_inc"));
    auto* remark = new UpperLineEdit(this);
    remark->setObjectName(QStringLiteral("Edit_obs_che_inc"));
    LimitToColumn(remark, column::CHEQUE::OBS);
    m_remark = remark;
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_OK_che_inc"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_can_che_inc"), this);
    m_release = MakeButton(QStringLiteral("&Liberar"), QStringLiteral("bt_lib_che_inc"), this);
    // Hidden until ClientBlocked shows it; ReleaseGranted, ReleaseRefused and CancelCheque hide it
    // again.
    m_release->hide();
    if (counter) {
        m_plateSearch = MakeButton(QStringLiteral("P"), QStringLiteral("bt_placa"), this);
        m_plateSearch->setFixedWidth(28);
        m_reader = MakeButton(QStringLiteral("x"), QStringLiteral("bt_pega_che_inc"), this);
        m_reader->setFixedWidth(28);
    }
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Notmostra"));
    m_drawerPage = new ClientListPage(QStringLiteral("emitente"), m_pages);
    m_drawerPage->setObjectName(QStringLiteral("ts_emitente"));
    m_bearerPage = new ClientListPage(QStringLiteral("portador"), m_pages);
    m_bearerPage->setObjectName(QStringLiteral("ts_portador"));
    m_pages->addTab(m_drawerPage, QStringLiteral("Emitente"));
    m_pages->addTab(m_bearerPage, QStringLiteral("Portador"));
    m_drawerTag = new ClientTag(m_drawer, QStringLiteral("emi_che_inc"), this);
    m_bearerTag = new ClientTag(m_bearer, QStringLiteral("por_che_inc"), this);
    m_bankName = new QLabel(this);
    m_bankName->setObjectName(QStringLiteral("lb_nome_banco_che_inc"));
    // Plain text, so a bank name read from the database is never taken as markup.
    m_bankName->setTextFormat(Qt::PlainText);
    m_status = new StatusLine(QStringLiteral("lb_status_che_inc"), this);

    // The batch entry puts the due date among its own controls and a tick
    // box beside each document field (the columns between).
    m_fields = new QGridLayout;
    // Column step of the field grid. On the counter it is 1, so drawer, bearer and value sit in
    // columns 0, 1 and 2, with the due date in 3. In the batch it is 2, so they sit in 0, 2 and 4,
    // leaving 1 and 3 free for the tick boxes.
    const int step = counter ? 1 : 2;
    m_fields->addWidget(MakeLabel(QStringLiteral("CPF/CNPJ  Emitente"), m_drawer, this), 0, 0);
    m_fields->addWidget(MakeLabel(QStringLiteral("CPF/CNPJ  Portador"), m_bearer, this), 0, step);
    m_fields->addWidget(MakeLabel(QStringLiteral("Valor  R$"), m_value, this), 0, 2 * step);
    m_fields->addWidget(m_drawer, 1, 0);
    m_fields->addWidget(m_bearer, 1, step);
    m_fields->addWidget(m_value, 1, 2 * step);
    m_fields->addWidget(m_drawerTag, 2, 0);
    m_fields->addWidget(m_bearerTag, 2, step);
    if (counter) {
        m_fields->addWidget(MakeLabel(QStringLiteral("Data Vencimento"), m_due, this), 0, 3);
        m_fields->addWidget(m_due, 1, 3);
    }

    auto* gridHeader = new QHBoxLayout;
    gridHeader->addWidget(MakeLabel(QStringLiteral("Cheque Inserido"), m_grid, this));
    gridHeader->addSpacing(12);
    gridHeader->addWidget(m_bankName);
    gridHeader->addStretch();
    if (m_reader)
        gridHeader->addWidget(m_reader);

    auto* plateRow = new QHBoxLayout;
    plateRow->addWidget(MakeLabel(QStringLiteral("Placa"), m_plate, this));
    plateRow->addWidget(m_plate);
    if (m_plateSearch)
        plateRow->addWidget(m_plateSearch);
    plateRow->addSpacing(12);
    plateRow->addWidget(MakeLabel(QStringLiteral("Obs"), m_remark, this));
    plateRow->addWidget(m_remark, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status);
    buttons->addStretch();
    buttons->addWidget(m_release);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading, 0, Qt::AlignHCenter);
    layout->addLayout(m_fields);
    layout->addLayout(gridHeader);
    layout->addWidget(m_grid);
    layout->addLayout(plateRow);
    layout->addLayout(buttons);
    layout->addWidget(m_pages, 1);

    // The counter starts its chain at the drawer and the batch at the due date. Qt's focus chain
    // skips hidden or disabled buttons in it, such as Release before a client is blocked.
    if (counter)
        ChainTabOrder({m_drawer, m_bearer, m_value, m_due, m_grid, m_plate, m_remark, m_save, m_cancel, m_release,
                       m_plateSearch, m_pages, m_reader});
    else
        ChainTabOrder(
            {m_due, m_drawer, m_bearer, m_value, m_grid, m_plate, m_remark, m_save, m_cancel, m_release, m_pages});

    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([&] { Save(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([&] { CancelCheque(); }); });
    connect(m_release, &QPushButton::clicked, this, [this] { Guarded([&] { Release(); }); });
    if (counter) {
        connect(m_plateSearch, &QPushButton::clicked, this, [this] { Guarded([&] { SearchPlate(); }); });
        connect(m_reader, &QPushButton::clicked, this, [this] { Guarded([&] { ReadChequeWithReader(); }); });
    }
    // textEdited fires only on the operator's typing, not on setText, so the document ClientFound
    // writes back into the drawer field keeps the drawer's code.
    connect(m_drawer, &QLineEdit::textEdited, this, [this] { documentTyped(kRoleDrawer); });
    connect(m_bearer, &QLineEdit::textEdited, this, [this] { documentTyped(kRoleBearer); });
    // Typing a new value clears the saved message from the status line.
    connect(m_value, &QLineEdit::textEdited, m_status, &QLabel::clear);
}

QString TFrmChqInc::situationName()
{
    return Tdtm::instance().Read([](fb::Transaction& tx) { return SituationName(tx, 1); });
}

// ---------------------------------------------------------------------------
// Leaving and entering controls (ControlMoves tells which)

void TFrmChqInc::focusControl(QWidget* control)
{
    // The base moves the focus; the drawer's page follows whenever that focus lands on the drawer
    // field.
    EntryWindow::focusControl(control);
    if (control == m_drawer)
        selectPage(kRoleDrawer);
}

void TFrmChqInc::controlLeft(const ControlMove& move)
{
    // Leaving the due date on the counter opens the reader when the grid has no valid cheque
    // number yet. The due date's leaving is not passed on to EntryWindow.
    if (move.left == m_due) {
        if (m_reader && !m_grid->number().isValid())
            ReadChequeWithReader();
        return;
    }
    EntryWindow::controlLeft(move);
}

void TFrmChqInc::controlEntered(QWidget* control)
{
    // The bearer's page comes forward for the bearer and value fields unless the bearer repeats
    // the drawer; in that case the page already shown stays.
    if (control == m_drawer)
        selectPage(kRoleDrawer);
    else if (control == m_bearer || control == m_value)
        selectPageForBearer();
}

// An empty drawer never matches, so two empty fields do not count as the same person.
bool TFrmChqInc::bearerIsDrawer() const { return !m_drawer->text().isEmpty() && m_bearer->text() == m_drawer->text(); }

void TFrmChqInc::selectPage(EntryRole role)
{
    m_pages->setCurrentWidget(role == kRoleDrawer ? m_drawerPage : m_bearerPage);
}

void TFrmChqInc::selectPageForBearer()
{
    if (!bearerIsDrawer())
        selectPage(kRoleBearer);
}

ClientListPage* TFrmChqInc::rolePage() const
{
    return m_state.CurrentRole == kRoleBearer ? m_bearerPage : m_drawerPage;
}

ClientTag* TFrmChqInc::roleTag() const { return m_state.CurrentRole == kRoleBearer ? m_bearerTag : m_drawerTag; }

void TFrmChqInc::tagClient(const ClientRecord& client) { roleTag()->showClient(client.name, client.isBlocked()); }

void TFrmChqInc::documentTyped(EntryRole role)
{
    // What was identified belongs to the text before: a new document is
    // identified when the operator leaves it, and a save before that is
    // refused rather than given the client of the old text. An emptied field
    // changes no client (and a save is refused for the missing field).
    QLineEdit* field = roleField(role);
    if (!field->text().isEmpty())
        (role == kRoleDrawer ? m_drawerCode : m_bearerCode) = 0;
    m_status->clear();
}

// ---------------------------------------------------------------------------
// Identifying drawer and bearer

// The role's page comes forward once its field was left with a text of its
// own: any text in the drawer's, in the bearer's one other than the
// drawer's (an emptied bearer too, when a drawer was typed).
void TFrmChqInc::IdentifyClient(EntryRole role)
{
    const QString text = roleField(role)->text();
    // Taken before the base call, which may change the field's text, for instance through the
    // company document ClientFound writes back into the drawer.
    const bool ownText = role == kRoleDrawer ? !text.isEmpty() : text != m_drawer->text();
    EntryWindow::IdentifyClient(role);
    if (ownText)
        selectPage(role);
}

Identification TFrmChqInc::lookUpClient(const QString& digits)
{
    // Qualified with kestro:: so that it reaches the free identification function rather than this
    // class's IdentifyClient member.
    return Tdtm::instance().Read([&](fb::Transaction& tx) { return kestro::IdentifyClient(tx, digits); });
}

void TFrmChqInc::forgetRoleClient(EntryRole)
{
    // Acts on the current role in m_state, whatever role is passed: that role's tag and page are
    // cleared.
    roleTag()->clear();
    ClearRoleLists();
}

void TFrmChqInc::bearerTypedAsDrawer()
{
    // The bearer's tag copies the drawer's, and the current role's page is emptied.
    m_bearerTag->showSameAs(*m_drawerTag);
    ClearRoleLists();
}

void TFrmChqInc::bearerTookDrawer() { m_bearerTag->showSameAs(*m_drawerTag); }

void TFrmChqInc::clientFound(const Identification& id, bool isCpf)
{
    // Kept for AskHistoryQuestion, which needs the client's code and registration date.
    m_client = id.client;
    tagClient(*id.client);
    // Three cases. A client who is not blocked is taken. A blocked one already released for this
    // cheque is taken without asking again. Any other blocked client locks the entry until a
    // release.
    if (!id.client->isBlocked())
        ClientFound(id, isCpf);
    else if (m_state.ReleasedClients.contains(id.client->code))
        ClientReleasedBefore(id.client->code);
    else
        ClientBlocked(id);
}

void TFrmChqInc::ClientBlocked(const Identification& id)
{
    const int client = id.client->code;
    // Each blocked consultation is logged at once in its own write transaction. Its key waits in
    // m_state.Consultations with authorizer 0 until ReleaseGranted fills it in, and Save marks it
    // received together with the cheque.
    const int key = Tdtm::instance().Write(
        [&](fb::Transaction& tx) { return LogBlockedConsultation(tx, client, m_session.userCode(), Now()); });
    m_state.Consultations.append({key, 0});
    m_release->show();
    // LockEntry leaves Cancel, Release and the client pages enabled, so the operator can still
    // release the client or abandon the cheque.
    LockEntry();
    rolePage()->showLists(id.lists);  // IdentifyClient read the blocked lists
    rolePage()->setBlockedLabelShown(true);
    focusControl(m_release);
}

// A blocked client released for this cheque already, in the other role or
// in this field left once more: the release holds for the whole cheque.
// Taken as the release took it, but without touching a bearer typed since.
void TFrmChqInc::ClientReleasedBefore(int client)
{
    takeClient(client);
    LoadClientLists(client);
}

void TFrmChqInc::ClientFound(const Identification& id, bool isCpf)
{
    const int client = id.client->code;
    rolePage()->showLists(id.lists);
    // The limit check may open the limit window before the history question below.
    CheckToDepositLimit(id.counts);
    // A company drawer's field is rewritten with m_state.CurrentDocument only when that differs
    // from what was typed, and the tag is set again after the rewrite.
    if (m_state.CurrentRole == kRoleDrawer && !isCpf && rewritesCompanyDrawer()
        && m_drawer->text() != m_state.CurrentDocument) {
        m_drawer->setText(m_state.CurrentDocument);
        tagClient(*id.client);
    }
    // takeClient answers whether it filled the bearer, and that answer decides the focus below.
    const bool bearerFilled = takeClient(client);
    AskHistoryQuestion(historyQuestion(isCpf));
    // Drawer and bearer are the same person in most cheques: once the bearer
    // has been filled from the drawer, the cashier tabbing on goes straight to
    // the value (the bearer stays one Shift+Tab away).
    if (bearerFilled && m_moves->activeControl() == m_bearer)
        focusControl(m_value);
}

void TFrmChqInc::CheckToDepositLimit(const DepositCounts& counts)
{
    // Both counts stay in m_state for the limit window, which opens only when the counts reach the
    // limit.
    m_state.ToDepositCount = counts.toDeposit;
    m_state.InClearingCount = counts.inClearing;
    if (counts.reachesLimit())
        runLimitWindow();
}

QString TFrmChqInc::historyQuestion(bool isCpf) const
{
    return isCpf ? QStringLiteral("Cliente Não Emitiu Cheques Atualmente.\r\r          Fazer Busca no Histórico?")
                 : QStringLiteral("Cliente Não Emitiu Cheques Atualmente.\r\r          Fazer busca no Histórico?");
}

void TFrmChqInc::AskHistoryQuestion(const QString& question)
{
    // No question is asked without a client, or when the role's page already shows cheques.
    if (!m_client || !rolePage()->isEmpty())
        return;
    // A client registered recently has had no time to have cheques archived.
    const QDate registered = m_client->registered;
    // Example: a client registered 30 days ago gives daysTo 30, which is below 60, so no question
    // is asked. A client with no valid registration date is asked.
    if (registered.isValid() && registered.daysTo(Today()) < 60)
        return;
    Prompt::Beep();
    if (Prompt::YesNo(question))
        LoadArchiveLists(m_client->code);
}

// ---------------------------------------------------------------------------
// The client lists

void TFrmChqInc::ClearRoleLists() { rolePage()->clear(); }

void TFrmChqInc::LoadClientLists(int client)
{
    rolePage()->showLists(Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return ReadClientLists(tx, client, ClientListKind::Current); }));
}

void TFrmChqInc::LoadArchiveLists(int client)
{
    rolePage()->showLists(Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return ReadClientLists(tx, client, ClientListKind::Archive); }));
}

// ---------------------------------------------------------------------------
// Blocked clients

QList<QWidget*> TFrmChqInc::lockedControls() const
{
    // Cancel, Release and the client pages are left out of this list, so a locked window can still
    // release or abandon the cheque and show the blocked lists.
    QList<QWidget*> controls{m_drawer, m_bearer, m_value, m_due, m_grid, m_remark, m_plate, m_save};
    if (m_variant == Variant::Counter)
        controls << m_reader << m_plateSearch;
    return controls;
}

void TFrmChqInc::LockEntry() { SetEnabled(lockedControls(), false); }

void TFrmChqInc::UnlockEntry() { SetEnabled(lockedControls(), true); }

void TFrmChqInc::Release()
{
    // Cleared before the window runs. Only ReleaseGranted, called back by the release window, sets
    // it, so a refused or closed window asks nothing afterwards.
    m_releaseGranted = false;
    runReleaseWindow();
    if (m_releaseGranted)
        AskHistoryQuestion(
            QStringLiteral("Cliente Não Emitiu Cheques Atualmete.\r\r          Fazer Busca no Histórico?"));
}

void TFrmChqInc::ReleaseGranted()
{
    // The released client becomes the current role's client, and a released drawer is also made
    // the bearer.
    m_releaseGranted = true;
    m_drawerPage->setBlockedLabelShown(false);
    m_bearerPage->setBlockedLabelShown(false);
    const int client = m_state.CurrentClient;
    if (m_state.CurrentRole == kRoleDrawer) {
        m_drawerCode = client;
        makeDrawerTheBearer(client);
    } else {
        m_bearerCode = client;
    }
    // The authorizer of the release goes onto the consultation logged last, which is the one
    // ClientBlocked added for this client.
    if (!m_state.Consultations.isEmpty())
        m_state.Consultations.last().authorizer = m_state.AuthorizerCode;
    // Listed so that this client, found again in the other role or the same field, goes through
    // ClientReleasedBefore instead of a new lock.
    m_state.ReleasedClients.append(client);
    UnlockEntry();
    LoadClientLists(client);
    m_release->hide();
    // With no role recorded the drawer is assumed. Focus then goes to the bearer after a drawer,
    // and to the value after a bearer.
    const EntryRole role = m_state.CurrentRole.value_or(kRoleDrawer);
    focusControl(focusAfterRelease(role));
    selectPage(role);
}

QWidget* TFrmChqInc::focusAfterRelease(EntryRole role) const
{
    return role == kRoleDrawer ? static_cast<QWidget*>(m_bearer) : m_value;
}

void TFrmChqInc::ReleaseRefused()
{
    UnlockEntry();
    ResetRoleDocument(true);
    ClearRoleLists();
    m_release->hide();
    m_drawerPage->setBlockedLabelShown(false);
    m_bearerPage->setBlockedLabelShown(false);
    // This consultation stays unreceived; one released earlier for the other
    // role still awaits its mark.
    if (!m_state.Consultations.isEmpty())
        m_state.Consultations.removeLast();
}

// ---------------------------------------------------------------------------
// Cheque data: reader, bank, plate

void TFrmChqInc::ChequeRead(const ReaderLine& line)
{
    m_status->clear();
    EntryWindow::ChequeRead(line);
}

void TFrmChqInc::showBank(int bank, const std::optional<QString>& name)
{
    // A bank with a known name shows that name, bank 0 shows nothing, and any other number without
    // a name shows Banco Não Cadastrado.
    m_bankName->setText(name ? *name : bank == 0 ? QString() : QStringLiteral("Banco Não Cadastrado"));
}

QWidget* TFrmChqInc::controlAfterBank() const { return m_plate; }

void TFrmChqInc::SearchPlate()
{
    // A QPointer, so the delete below receives null, and does nothing, if the search window was
    // already destroyed while it ran.
    QPointer<TFrmChqBusPla> search = new TFrmChqBusPla(this, this);
    if (!m_plate->isBlank())
        search->SearchFor(m_plate->value());
    RunModal(search);
    delete search.data();
}

void TFrmChqInc::PlateSearchClosed(const QString& plate)
{
    m_plate->setText(plate);
    focusControl(m_remark);
}

// ---------------------------------------------------------------------------
// The quick client registration hands its client back here

void TFrmChqInc::showRegisteredClient(EntryRole, const std::optional<ClientRecord>& client)
{
    if (client)
        tagClient(*client);
}

// ---------------------------------------------------------------------------
// Saving and cancelling

void TFrmChqInc::Save()
{
    // Editing in the grid is finished first, so a cell still being typed counts in the checks
    // below.
    m_grid->finishEditing();
    // The checks run in order and stop at the first refusal, each focusing the field to fix:
    // missing fields, bank registration, value, due date, the subclass's own fields, then the
    // plate.
    if (hasMissingFields()) {
        Tdtm::instance().ShowFillFieldsMessage();
        focusStart();
        return;
    }
    if (!bankRegisteredForSave())
        return;
    const std::optional<Money> value = Money::parse(m_value->text());
    // Example: 0,00 parses to 0 cents and is refused, as is any text that does not parse. A blank
    // plate passes below, but a partly typed one does not.
    if (!value || value->cents() <= 0) {
        Prompt::Warning(QStringLiteral("Valor Inválido! Digite o valor do cheque, por exemplo 150,00."));
        focusControl(m_value);
        return;
    }
    if (!m_due->date().isValid()) {
        Prompt::Warning(QStringLiteral("Data de Vencimento Inválida!"));
        focusControl(m_due);
        return;
    }
    if (!checkOwnFields())
        return;
    if (!m_plate->isBlank() && !m_plate->isComplete()) {
        Prompt::Warning(QStringLiteral("Placa Inválida! Digite a placa como ABC-1234 ou, se Mercosul, como ABC1D23."));
        focusControl(m_plate);
        return;
    }

    NewCheque cheque = prepareCheque();
    cheque.drawer = m_drawerCode;
    cheque.bearer = m_bearerCode;
    cheque.bank = m_grid->bank().toInt();
    cheque.chequeNumber = m_grid->number().toInt();
    cheque.branch = m_grid->branch().toString().trimmed();
    cheque.account = m_grid->account().toString().trimmed();
    cheque.value = *value;
    cheque.due = m_due->date();
    cheque.plate = m_plate->value();
    cheque.remark = m_remark->text().trimmed();
    // Litres and payment term are derived from the cheque using the session's diesel price.
    DeriveLitresAndTerm(cheque, m_session.dieselPrice());

    ReceivedMarks marks;
    for (const EntryState::Consultation& c : std::as_const(m_state.Consultations))
        marks.consultations.append({c.key, c.authorizer});
    marks.limitConsultations = m_state.LimitConsultations;

    // Cheque and marks in one transaction: a cheque the database refuses
    // leaves the consultations unmarked and everything typed in place.
    Tdtm::instance().Write([&](fb::Transaction& tx) {
        if (m_variant == Variant::Batch)
            SaveBatchCheque(tx, cheque, marks);
        else
            SaveCheque(tx, cheque, marks);
    });

    showSaved(cheque);
    StartNewCheque();
    focusStart();
}

void TFrmChqInc::showSaved(const NewCheque& cheque)
{
    m_status->showSaved(ChequeSavedText(cheque.chequeNumber, m_drawerTag->name(),
                                        FormatMoneyAmount(cheque.value) + QStringLiteral(" salvo")));
}

bool TFrmChqInc::hasMissingFields() const { return chequeFieldsMissing(); }

NewCheque TFrmChqInc::prepareCheque() const { return PrepareNewCheque(m_session, Today()); }

void TFrmChqInc::focusStart() { focusControl(m_drawer); }

void TFrmChqInc::CancelCheque()
{
    // Unlocking first undoes any lock left by a blocked client. startNewRow also forgets the
    // consultations still awaiting their mark.
    UnlockEntry();
    StartNewCheque();
    m_release->hide();
    m_drawerPage->setBlockedLabelShown(false);
    m_bearerPage->setBlockedLabelShown(false);
    focusStart();
}

void TFrmChqInc::StartNewCheque()
{
    m_drawer->clear();
    m_bearer->clear();
    m_drawerCode = 0;
    m_bearerCode = 0;
    m_due->setDate(Today());
    startNewRow();
}

// Clears everything except the two documents, their codes and the due date, which StartNewCheque
// handles itself.
void TFrmChqInc::startNewRow()
{
    m_drawerPage->clear();
    m_bearerPage->clear();
    m_state.ForgetConsultations();
    m_value->clear();
    m_grid->startRow(m_situationName);
    m_bankName->clear();
    m_plate->clear();
    m_remark->clear();
}

// The cast chooses the host interface the companion is given: EntryHost here, and
// ClientRegistrationHost for the client registration.
void TFrmChqInc::runReleaseWindow() { RunNewModal<TFrmChqAut>(static_cast<EntryHost&>(*this), this); }

void TFrmChqInc::runLimitWindow() { RunNewModal<TFrmChqMax>(static_cast<EntryHost&>(*this), this); }

void TFrmChqInc::runReader() { RunNewModal<TFrmChqPasse>(static_cast<EntryHost&>(*this), this); }

void TFrmChqInc::runBankRegistration() { RunNewModal<TFrmBcoCad>(static_cast<EntryHost&>(*this), this); }

void TFrmChqInc::runClientRegistration()
{
    RunNewModal<TFrmcadcli1>(static_cast<ClientRegistrationHost&>(*this), this);
}

void TFrmChqInc::closeEvent(QCloseEvent* event)
{
    m_grid->finishEditing();
    // An unlocked window with no required field missing asks before closing. A locked window, with
    // Save disabled, closes without asking.
    if (m_save->isEnabled() && !hasMissingFields() && !Prompt::YesNo(QStringLiteral("Descartar o cheque não salvo?"))) {
        event->ignore();
        return;
    }
    m_moves->stop();
    UnlockEntry();
    m_drawerPage->clear();
    m_bearerPage->clear();
    event->accept();
}

}  // namespace kestro
