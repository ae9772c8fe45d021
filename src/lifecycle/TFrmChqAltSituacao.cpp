/*
 * Runs a modal dialog that moves one custody cheque to a new situation. build() creates the
 * widgets and four hidden field groups; load() reads the cheque, the situations it may take, the
 * locations and both histories; and picking in the list drives ChooseSituation. ChooseSituation
 * copies the visible group's edits into m_fields, hides every group and shows the one GroupFor
 * picks for the chosen code, filled from m_fields, so values carry over from group to group. Save
 * checks only that group, builds a SituationChangeRequest and writes it in one transaction, then
 * runs the new situation's blocking effect and accepts. A StaleCheque from the write rejects the
 * dialog and skips that effect.
 */
#include "lifecycle/TFrmChqAltSituacao.h"

#include "core/Clock.h"
#include "core/CustodyInput.h"
#include "core/Dates.h"
#include "core/SituationHistory.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "lifecycle/ChequePanel.h"
#include "lifecycle/ClientBlockingDialog.h"
#include "lifecycle/CustodyForms.h"
#include "operations/ChequeHistory.h"
#include "registries/UpperPlainTextEdit.h"
#include "ui/ControlMoves.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/ErrorHandler.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/ReturnReasonList.h"
#include "ui/WindowKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestro {

namespace {

// The number of entries the new-situation list shows before it scrolls; kLocationRowsShown is
// passed to MakeLocationList for each group's location list.
constexpr int kSituationRowsShown = 8;
constexpr int kLocationRowsShown = 10;

}  // namespace

// The public constructor opens the ordinary kind. The advanced kind is reached only through the
// protected constructor, which the advanced window uses.
TFrmChqAltSituacao::TFrmChqAltSituacao(const ChequeKey& cheque, QWidget* parent)
    : TFrmChqAltSituacao(cheque, SituationChangeKind::Ordinary, parent)
{
}

TFrmChqAltSituacao::TFrmChqAltSituacao(const ChequeKey& cheque, SituationChangeKind kind, QWidget* parent)
    : QDialog(parent)
    , m_key(cheque)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("FrmChqAltSituacao"));
    CentreOnDesktopWhenShown(this);
    setWindowTitle(QStringLiteral("Alteração de Situação de Cheques"));
    setModal(true);
    // build() must run before load(), because load fills the list, the grids, the location lists
    // and the group dates that build creates.
    build();
    load();
}

// Creates one hidden group box. Only the first-return group gets the new-deposit date, and only
// the two return groups get the alínea edit with its reason list. Fields a group lacks stay null,
// and takeFromShownGroup, putIntoGroup, datesReadable and Save test for that before use.
TFrmChqAltSituacao::Fields TFrmChqAltSituacao::makeGroup(const QString& suffix, bool hasNewDeposit, bool hasAlinea)
{
    Fields f;
    f.box = new QGroupBox(QStringLiteral("Informações"), this);
    f.box->setObjectName(QStringLiteral("grp_") + suffix);
    auto* grid = new QGridLayout(f.box);
    int row = 0;
    f.date = new DateEdit(f.box);
    f.date->setObjectName(QStringLiteral("Edit_data_") + suffix);
    AddRow(grid, row++, 0, QStringLiteral("Data"), f.date);
    if (hasNewDeposit) {
        f.newDeposit = new DateEdit(f.box);
        f.newDeposit->setObjectName(QStringLiteral("Edit_novo_deposito"));
        AddRow(grid, row++, 0, QStringLiteral("Dt. Novo Depósito"), f.newDeposit);
    }
    if (hasAlinea) {
        f.alinea = MakeUpper(QStringLiteral("Edit_alinea_") + suffix, column::CHEQUE::ALINEA, f.box);
        f.alinea->setMaximumWidth(60);
        // The reason list is given m_reasons, so the reasons must be read before any group is
        // made.
        auto* reasons = new ReturnReasonList(f.alinea, m_reasons, f.box);
        reasons->setObjectName(QStringLiteral("cmb_alinea_") + suffix);
        auto* alineaRow = new QHBoxLayout;
        alineaRow->addWidget(f.alinea);
        alineaRow->addWidget(reasons, 1);
        auto* caption = new QLabel(QStringLiteral("Alínea"), f.box);
        caption->setBuddy(f.alinea);
        grid->addWidget(caption, row, 0);
        grid->addLayout(alineaRow, row++, 1);
    }
    f.remark = new UpperPlainTextEdit(column::CHEQUE::OBS, f.box);
    f.remark->setObjectName(QStringLiteral("Edit_obs_") + suffix);
    f.remark->setMaximumHeight(60);
    AddRow(grid, row++, 0, QStringLiteral("Obs:"), f.remark);
    f.location = MakeLocationList(QStringLiteral("cmb_local_") + suffix, kLocationRowsShown, f.box);
    AddRow(grid, row++, 0, QStringLiteral("Local"), f.location);
    grid->setColumnStretch(1, 1);
    // Every group starts hidden, and only ChooseSituation shows one.
    f.box->hide();
    return f;
}

void TFrmChqAltSituacao::build()
{
    // Read first, because makeGroup and the history columns below both use m_reasons.
    m_reasons = CurrentReturnReasons();
    m_panel = new ChequePanel(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgc_situacao"));

    auto* change = new QWidget;
    change->setObjectName(QStringLiteral("ts_alteracao"));
    auto* caption = new QLabel(QStringLiteral("ESCOLHA A NOVA SITUAÇÃO DO CHEQUE"), change);
    caption->setObjectName(QStringLiteral("lb_escolha"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    auto* choice = new QGroupBox(QStringLiteral("Nova Situação"), change);
    choice->setObjectName(QStringLiteral("grp_nova_situacao"));
    m_current = new QLabel(choice);
    m_current->setObjectName(QStringLiteral("lb_situacao_atual"));
    m_current->setFont(bold);
    m_list = new QComboBox(choice);
    m_list->setObjectName(QStringLiteral("cmb_nova_situacao"));
    m_list->setMaxVisibleItems(kSituationRowsShown);
    m_list->setMinimumWidth(200);
    auto* choiceGrid = new QGridLayout(choice);
    choiceGrid->addWidget(new QLabel(QStringLiteral("Situação Atual:"), choice), 0, 0);
    choiceGrid->addWidget(m_current, 0, 1);
    AddRow(choiceGrid, 1, 0, QStringLiteral("Nova Situação"), m_list);
    choiceGrid->setColumnStretch(1, 1);

    m_deposit = makeGroup(QStringLiteral("deposito"), false, false);
    m_firstReturn = makeGroup(QStringLiteral("devolvido1"), true, true);
    m_secondReturn = makeGroup(QStringLiteral("devolvido2"), false, true);
    m_other = makeGroup(QStringLiteral("outra"), false, false);
    auto* changeLayout = new QVBoxLayout(change);
    changeLayout->addWidget(caption, 0, Qt::AlignHCenter);
    changeLayout->addWidget(choice);
    for (Fields* f : {&m_deposit, &m_firstReturn, &m_secondReturn, &m_other})
        changeLayout->addWidget(f->box);
    changeLayout->addStretch();
    m_pages->addTab(change, QStringLiteral("Alteração"));
    // The situation-history columns pass through ShowReturnReasons with the same reasons list
    // before the page is made.
    QList<GridColumn> historyColumns = SituationHistoryColumns();
    ShowReturnReasons(historyColumns, m_reasons);
    m_situationHistory = AddGridPage(m_pages, QStringLiteral("Histórico de Situação"),
                                     QStringLiteral("ts_hist_situacao"), QStringLiteral("grid_hist_situacao"),
                                     historyColumns);
    m_locationHistory = AddGridPage(m_pages, QStringLiteral("Histórico de Local"), QStringLiteral("ts_hist_local"),
                                    QStringLiteral("grid_hist_local"), LocationHistoryColumns());

    const SaveAndCancel buttons = LayOutChequeDialog(this, QStringLiteral("Alteração de Situação"), m_panel, m_pages);
    m_save = buttons.save;
    m_cancel = buttons.cancel;

    // chain lists every field in group order for ChainTabOrder and skips the null new-deposit and
    // alínea fields. composite lists the controls handed to ControlMoves: the list, each group's
    // date and location, and the single new-deposit date.
    QList<QWidget*> chain{m_list};
    QList<QWidget*> composite{m_list};
    for (Fields* f : {&m_deposit, &m_firstReturn, &m_secondReturn, &m_other}) {
        for (QWidget* w : QList<QWidget*>{f->date, f->newDeposit, f->alinea, f->remark, f->location}) {
            if (w)
                chain << w;
        }
        composite << f->date << f->location;
        if (f->newDeposit)
            composite << f->newDeposit;
    }
    chain << m_save << m_cancel;
    ChainTabOrder(chain);
    InstallEnterAsTab(this);
    EscapePresses(this, m_cancel);
    // Leaving a control does nothing. Entering the situation list runs listEntered, which may warn
    // and send focus to Cancel.
    m_moves = new ControlMoves(
        this, composite, [](const ControlMove&) {},
        [this](const ControlMove& move) {
            if (move.entered == m_list)
                listEntered();
        });

    // activated fires only when the operator picks an item, not on setCurrentIndex, so
    // ChooseSituation's own index sync does not call it again. The item data is the situation code
    // that load stored.
    connect(m_list, &QComboBox::activated, this,
            [this](int index) { Guarded([&] { ChooseSituation(m_list->itemData(index).toInt()); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([&] { Save(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 560);
}

void TFrmChqAltSituacao::load()
{
    // The cheque is read first. The situations, locations and both histories then share one read
    // transaction, and the grids are filled after it ends.
    m_cheque = ReadCustodyCheque(m_key);
    m_panel->showCheque(m_cheque);
    QList<LocationRow> locations;
    Rows situationHistory, locationHistory;
    Tdtm::instance().Read([&](fb::Transaction& tx) {
        m_situations = ReadSituations(tx);
        locations = Locations(tx);
        situationHistory = ReadSituationHistory(tx, m_key);
        locationHistory = ReadLocationHistory(tx, m_key);
    });
    m_situationHistory->showRows(situationHistory);
    m_locationHistory->showRows(locationHistory);

    // The current situation and the window's kind decide which situations SituationsOffered puts
    // in the list.
    const int previous = m_cheque.state.situation;
    m_current->setText(m_cheque.text(QStringLiteral("NOME_SITUACAO")));
    for (const SituationInfo& s : SituationsOffered(m_situations, previous, m_kind))
        m_list->addItem(s.name, s.code);
    // With nothing selected, m_shown stays None until the operator picks, and Save refuses until
    // then.
    m_list->setCurrentIndex(-1);
    for (Fields* f : {&m_deposit, &m_firstReturn, &m_secondReturn, &m_other})
        FillLocations(f->location, locations);
    // The dates of their own: the change is usually recorded the day it
    // happens.
    for (Fields* f : {&m_firstReturn, &m_secondReturn, &m_other})
        f->date->offerDate(Today());

    // m_fields starts as the cheque's stored values, so the first group shown displays them. The
    // loaded remark is also kept apart so Save can tell whether the operator changed it.
    m_fields.deposit = DateOrEmpty(m_cheque.state.deposit);
    m_fields.alinea = m_cheque.state.alinea;
    m_originalRemark = m_cheque.text(QStringLiteral("OBS"));
    m_fields.remark = m_originalRemark;
    m_fields.location = m_cheque.state.location;
}

void TFrmChqAltSituacao::showEvent(QShowEvent* event)
{
    // m_opened limits the advanced warning to the first show of the window.
    if (!m_opened) {
        m_opened = true;
        // Before the window shows, as the operator must read it first.
        if (m_kind == SituationChangeKind::Advanced) {
            Prompt::Beep();
            Prompt::Beep();
            Prompt::Warning(
                QStringLiteral("Preencha os Campos com Atenção Para Evitar Erros no Sistema!\r\rOpção Avançada!"));
        }
    }
    QDialog::showEvent(event);
}

void TFrmChqAltSituacao::listEntered()
{
    // Only a cheque whose current situation refuses ordinary changes is warned about. The advanced
    // kind warns and lets the operator go on; the ordinary kind warns and moves focus to Cancel.
    if (!RefusesOrdinaryChange(m_cheque.state.situation))
        return;
    const QString name = m_cheque.text(QStringLiteral("NOME_SITUACAO"));
    Prompt::Beep();
    if (m_kind == SituationChangeKind::Advanced) {
        Prompt::Warning(AdvancedChangeWarning(name));
        return;
    }
    Prompt::Warning(OrdinaryChangeRefusal(name));
    m_moves->moveTo(m_cancel);
}

// Maps a situation code to the group that edits it: 0 gives no group, three codes get their own
// groups, and every other code shares the Other group. For example, choosing Situation::Returned2
// shows the second-return group with its alínea.
TFrmChqAltSituacao::Group TFrmChqAltSituacao::GroupFor(int situation)
{
    switch (situation) {
    case 0:
        return Group::None;
    case Situation::InClearing:
        return Group::Deposit;
    case Situation::Returned1:
        return Group::FirstReturn;
    case Situation::Returned2:
        return Group::SecondReturn;
    default:
        return Group::Other;
    }
}

// None and Other both return m_other, so a caller never gets an invalid reference. Save and
// takeFromShownGroup test for None before relying on it.
TFrmChqAltSituacao::Fields& TFrmChqAltSituacao::fieldsOf(Group group)
{
    switch (group) {
    case Group::Deposit:
        return m_deposit;
    case Group::FirstReturn:
        return m_firstReturn;
    case Group::SecondReturn:
        return m_secondReturn;
    case Group::None:
    case Group::Other:
        break;
    }
    return m_other;
}

// Copies the shown group's edits into m_fields. The deposit group's Data becomes the deposit date,
// and the first return's new-deposit date replaces it too. The other groups' Data is read only by
// eventDateTyped. Groups without an alínea leave the alínea as it was.
void TFrmChqAltSituacao::takeFromShownGroup()
{
    if (m_shown == Group::None)
        return;
    const Fields& f = fieldsOf(m_shown);
    if (m_shown == Group::Deposit)
        m_fields.deposit = f.date->date();
    if (f.newDeposit)
        m_fields.deposit = f.newDeposit->date();
    if (f.alinea)
        m_fields.alinea = f.alinea->text();
    m_fields.remark = f.remark->toPlainText();
    m_fields.location = ChosenLocation(f.location);
}

// Fills a group from m_fields. The deposit group shows the stored deposit date when it is valid
// and otherwise offers today.
void TFrmChqAltSituacao::putIntoGroup(Group group)
{
    Fields& f = fieldsOf(group);
    // A cheque not deposited yet is usually deposited the day it is moved.
    if (group == Group::Deposit && m_fields.deposit.isValid())
        f.date->setDate(m_fields.deposit);
    else if (group == Group::Deposit)
        f.date->offerDate(Today());
    // The first return's new-deposit date shows m_fields.deposit, which ChooseSituation may have
    // emptied just before this call.
    if (f.newDeposit)
        f.newDeposit->setDate(m_fields.deposit);
    if (f.alinea)
        f.alinea->setText(m_fields.alinea);
    f.remark->setPlainText(m_fields.remark);
    ChooseLocation(f.location, m_fields.location);
}

void TFrmChqAltSituacao::ChooseSituation(int code)
{
    // The old group is read before it is hidden, so its edits survive the switch. For example, a
    // remark typed in the deposit group reappears in the first-return group.
    takeFromShownGroup();
    for (Fields* f : {&m_deposit, &m_firstReturn, &m_secondReturn, &m_other})
        f->box->hide();
    m_newSituation = code;
    // When the call comes from code rather than the list, this keeps the list on the chosen code.
    // A code that is not offered gives -1 and clears the selection.
    const int index = m_list->findData(code);
    if (m_list->currentIndex() != index)
        m_list->setCurrentIndex(index);
    // A returned cheque has no deposit until the operator types the new one.
    if (code == Situation::Returned1 && m_kind == SituationChangeKind::Ordinary)
        m_fields.deposit = QDate();
    // Code 0 leaves every group hidden and m_shown None, so Save refuses.
    m_shown = GroupFor(code);
    if (m_shown == Group::None)
        return;
    putIntoGroup(m_shown);
    fieldsOf(m_shown).box->show();
}

// The date of the change: for the deposit group, the deposit date just taken into m_fields; for
// every other group, that group's own Data.
QDate TFrmChqAltSituacao::eventDateTyped()
{
    if (m_shown == Group::Deposit)
        return m_fields.deposit;
    return fieldsOf(m_shown).date->date();
}

// Checks the shown group's Data and, for the first return, its new-deposit date. The first
// unreadable date gets the warning and the focus, and Save stops.
bool TFrmChqAltSituacao::datesReadable()
{
    const Fields& f = fieldsOf(m_shown);
    for (DateEdit* date : {f.date, f.newDeposit}) {
        if (date && !date->hasValidInput()) {
            Prompt::Warning(InvalidDateMessage());
            m_moves->moveTo(date);
            return false;
        }
    }
    return true;
}

void TFrmChqAltSituacao::Save()
{
    // No situation has been chosen yet, so there is no group to read.
    if (m_shown == Group::None) {
        Tdtm::instance().ShowFillFieldsMessage(QStringLiteral("(Data e Nova Alinea)"));
        return;
    }
    // Checked before takeFromShownGroup, so no unreadable date reaches m_fields.
    if (!datesReadable())
        return;
    takeFromShownGroup();

    // previous holds the loaded state and edited holds the values taken from the group, so
    // MissingForSituationChange can judge which fields the new situation still needs.
    SituationChangeInput input;
    input.previous.situation = m_cheque.state.situation;
    input.previous.depositDate = m_cheque.state.deposit;
    input.previous.alinea = m_cheque.state.alinea;
    input.previous.location = m_cheque.state.location;
    input.edited.situation = m_newSituation;
    input.edited.depositDate = m_fields.deposit;
    input.edited.alinea = m_fields.alinea;
    input.edited.location = m_fields.location;
    input.eventDate = eventDateTyped();
    if (const std::optional<QString> missing = MissingForSituationChange(input)) {
        Tdtm::instance().ShowFillFieldsMessage(*missing);
        return;
    }
    // A date problem sends focus back to the shown group's Data.
    if (const std::optional<QString> problem = FutureDateProblem(input.eventDate)) {
        Prompt::Warning(*problem);
        m_moves->moveTo(fieldsOf(m_shown).date);
        return;
    }
    // A location of 0 counts as none chosen.
    if (m_fields.location == 0) {
        Tdtm::instance().ShowFillFieldsMessage(QStringLiteral("(Local)"));
        m_moves->moveTo(fieldsOf(m_shown).location);
        return;
    }
    // Asked only for groups with an alínea, comparing the typed alínea with the stored one. A
    // refusal returns focus to the alínea edit.
    if (fieldsOf(m_shown).alinea && !ConfirmAlinea(m_reasons, m_fields.alinea, m_cheque.state.alinea)) {
        m_moves->moveTo(fieldsOf(m_shown).alinea);
        return;
    }

    // request.shown carries the state as loaded, alongside the new values. The remark is set only
    // when it differs from the loaded one.
    SituationChangeRequest request;
    request.shown = m_cheque.state;
    request.kind = m_kind;
    request.newSituation = m_newSituation;
    request.eventDate = input.eventDate;
    request.depositDate = m_fields.deposit;
    request.alinea = m_fields.alinea;
    request.location = m_fields.location;
    if (m_fields.remark != m_originalRemark)
        request.remark = m_fields.remark;

    SituationChangeOutcome outcome;
    // Only StaleCheque is caught here; any other failure of the write leaves Save without
    // accepting.
    try {
        outcome = Tdtm::instance().Write([&](fb::Transaction& tx) { return ChangeSituation(tx, request); });
    } catch (const StaleCheque& stale) {
        // Decided on a copy another station has since changed: nothing was
        // written, and the cheque is shown again as it is.
        ShowUnhandledError(stale);
        reject();
        return;
    }
    // The change is committed: whatever follows it, the window has done its
    // work and closes.
    Guarded([&] { RunBlockingEffect(this, m_key, outcome.situation.effect); });
    accept();
}

}  // namespace kestro
