/*
 * Records a payment on the host's custody cheque in one of three ways chosen from the
 * settlement-type list: a first payment built from ticked items plus interest, an instalment on
 * what is still owed, or a payment by an employee. ChooseType shows one of three value groups and
 * sets m_shown, which shownDate, shownTotal, fieldsFilled and Save all branch on. m_due holds the
 * amount due for that group and is compared with the amount entered. Save builds a
 * SettlementRequest, writes it through SettleCheque and rereads the cheque in the same write
 * transaction, then hands the result to the host and closes.
 */
#include "lifecycle/TFrmChqQuitDados.h"

#include "core/Clock.h"
#include "core/CustodyInput.h"
#include "core/MoneyFormat.h"
#include "core/Session.h"
#include "data/Tdtm.h"
#include "operations/IssuedCheques.h"
#include "lifecycle/ChequePanel.h"
#include "lifecycle/CustodyForms.h"
#include "lifecycle/CustodyHost.h"
#include "operations/UserRegistry.h"
#include "ui/ControlMoves.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/ErrorHandler.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestro {

// ChooseType matches the list's text against these constants, so the items added in load must be
// exactly these strings.
const QString TFrmChqQuitDados::kByClient = QStringLiteral("PG PELO CLIENTE");
const QString TFrmChqQuitDados::kByEmployee = QStringLiteral("PG PELO FUNCIONÁRIO");

namespace {

// Creates a named DateEdit; it is used for the three payment dates, one per group.
DateEdit* Date(const QString& name, QWidget* parent)
{
    auto* date = new DateEdit(parent);
    date->setObjectName(name);
    return date;
}

}  // namespace

TFrmChqQuitDados::TFrmChqQuitDados(CustodyHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
    , m_key(host.CustodyCheque())
{
    setObjectName(QStringLiteral("FrmChqQuitDados"));
    CentreOnDesktopWhenShown(this);
    setWindowTitle(QStringLiteral("Quitação de Cheques"));
    setModal(true);
    build();
    load();
}

QGroupBox* TFrmChqQuitDados::buildFirstPayment()
{
    auto* box = new QGroupBox(QStringLiteral("Escolha os Valores"), this);
    box->setObjectName(QStringLiteral("grp_primeiro_pagamento"));
    m_tickValue = new QCheckBox(QStringLiteral("Valor"), box);
    m_tickValue->setObjectName(QStringLiteral("cb_valor"));
    m_tickCurrent = new QCheckBox(QStringLiteral("Valor Atual "), box);
    m_tickCurrent->setObjectName(QStringLiteral("cb_valor_atual"));
    m_tickExpenses = new QCheckBox(QStringLiteral("Despesas"), box);
    m_tickExpenses->setObjectName(QStringLiteral("cb_despesas"));
    m_value = MakeAmountEdit(QStringLiteral("Edit_valor"), true, box);
    m_current = MakeAmountEdit(QStringLiteral("Edit_valor_atual"), true, box);
    m_expenses = MakeAmountEdit(QStringLiteral("Edit_despesas"), true, box);
    m_subtotal = MakeAmountEdit(QStringLiteral("Edit_subtotal"), true, box);
    m_rate = new QLineEdit(box);
    m_rate->setObjectName(QStringLiteral("Edit_juros"));
    m_rate->setMaxLength(10);
    m_rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_totalText = new QLabel(box);
    m_totalText->setObjectName(QStringLiteral("lb_total_geral"));
    QFont bold = m_totalText->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_totalText->setFont(bold);
    m_firstDate = Date(QStringLiteral("Edit_data_primeiro"), box);
    m_firstTotal = MakeAmountEdit(QStringLiteral("Edit_total_primeiro"), false, box);

    auto* grid = new QGridLayout(box);
    grid->addWidget(m_tickValue, 0, 0);
    grid->addWidget(m_value, 0, 1);
    grid->addWidget(m_tickCurrent, 1, 0);
    grid->addWidget(m_current, 1, 1);
    grid->addWidget(m_tickExpenses, 2, 0);
    grid->addWidget(m_expenses, 2, 1);
    AddRow(grid, 3, 0, QStringLiteral("Sub Total "), m_subtotal);
    AddRow(grid, 4, 0, QStringLiteral("Juros"), m_rate);
    auto* totalCaption = new QLabel(QStringLiteral("TOTAL GERAL"), box);
    totalCaption->setFont(bold);
    grid->addWidget(totalCaption, 0, 2);
    grid->addWidget(m_totalText, 1, 2);
    AddRow(grid, 3, 2, QStringLiteral("Data"), m_firstDate);
    AddRow(grid, 4, 2, QStringLiteral("Total a Pagar"), m_firstTotal);
    // Each group starts hidden, and only ChooseType shows one, so none is visible until a type is
    // chosen.
    box->hide();

    // Only the operator's clicks reach itemTicked. The setChecked calls inside itemTicked and
    // ChooseType do not emit clicked, so they cause no recursion.
    for (QCheckBox* tick : {m_tickValue, m_tickCurrent, m_tickExpenses})
        connect(tick, &QCheckBox::clicked, this, [this, tick](bool on) { Guarded([&] { itemTicked(tick, on); }); });
    // textEdited fires only when the operator types, so setting the rate to "0" in ChooseType does
    // not trigger a recompute.
    connect(m_rate, &QLineEdit::textEdited, this, [this] { Guarded([&] { recompute(); }); });
    return box;
}

QGroupBox* TFrmChqQuitDados::buildInstalment()
{
    auto* box = new QGroupBox(QStringLiteral("Escolha os Valores"), this);
    box->setObjectName(QStringLiteral("grp_parcela"));
    m_owed = MakeAmountEdit(QStringLiteral("Edit_restante"), true, box);
    m_paid = MakeAmountEdit(QStringLiteral("Edit_valor_pago"), true, box);
    m_instalmentTotal = MakeAmountEdit(QStringLiteral("Edit_total_parcela"), false, box);
    m_instalmentDate = Date(QStringLiteral("Edit_data_parcela"), box);
    auto* grid = new QGridLayout(box);
    AddRow(grid, 0, 0, QStringLiteral("Restante em Débito"), m_owed);
    AddRow(grid, 1, 0, QStringLiteral("Valor Pago"), m_paid);
    AddRow(grid, 2, 0, QStringLiteral("Total a Pagar"), m_instalmentTotal);
    AddRow(grid, 3, 0, QStringLiteral("Data"), m_instalmentDate);
    box->hide();
    return box;
}

QGroupBox* TFrmChqQuitDados::buildEmployee()
{
    auto* box = new QGroupBox(QStringLiteral("Escolha os Valores"), this);
    box->setObjectName(QStringLiteral("grp_funcionario"));
    m_employee = new QComboBox(box);
    m_employee->setObjectName(QStringLiteral("cmb_funcionario"));
    m_employee->setMinimumWidth(220);
    m_employeeTotal = MakeAmountEdit(QStringLiteral("Edit_total_funcionario"), true, box);
    m_employeeDate = Date(QStringLiteral("Edit_data_funcionario"), box);
    auto* grid = new QGridLayout(box);
    AddRow(grid, 0, 0, QStringLiteral("Funcionário"), m_employee);
    AddRow(grid, 1, 0, QStringLiteral("Total a Pagar"), m_employeeTotal);
    AddRow(grid, 2, 0, QStringLiteral("Data"), m_employeeDate);
    box->hide();
    return box;
}

void TFrmChqQuitDados::build()
{
    m_panel = new ChequePanel(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgc_quitacao"));

    auto* settle = new QWidget;
    settle->setObjectName(QStringLiteral("ts_quitacao"));
    auto* caption = new QLabel(QStringLiteral("ESCOLHA A FORMA DE QUITAÇÃO DO CHEQUE"), settle);
    caption->setObjectName(QStringLiteral("lb_escolha"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    auto* options = new QGroupBox(QStringLiteral("Opções "), settle);
    options->setObjectName(QStringLiteral("grp_opcoes"));
    m_type = new QComboBox(options);
    m_type->setObjectName(QStringLiteral("cmb_tipo_quitacao"));
    m_type->setMinimumWidth(220);
    auto* optionsGrid = new QGridLayout(options);
    AddRow(optionsGrid, 0, 0, QStringLiteral("Tipo de Quitação"), m_type);
    optionsGrid->setColumnStretch(1, 1);
    m_firstGroup = buildFirstPayment();
    m_instalmentGroup = buildInstalment();
    m_employeeGroup = buildEmployee();
    auto* settleLayout = new QVBoxLayout(settle);
    settleLayout->addWidget(caption, 0, Qt::AlignHCenter);
    settleLayout->addWidget(options);
    settleLayout->addWidget(m_firstGroup);
    settleLayout->addWidget(m_instalmentGroup);
    settleLayout->addWidget(m_employeeGroup);
    settleLayout->addStretch();
    m_pages->addTab(settle, QStringLiteral("Quitação"));

    auto* consult = new QWidget;
    consult->setObjectName(QStringLiteral("ts_consulta"));
    m_owedText = new QLabel(consult);
    m_owedText->setObjectName(QStringLiteral("lb_falta"));
    m_paymentGrid = new Grid(consult);
    m_paymentGrid->setObjectName(QStringLiteral("grid_pagamentos"));
    m_paymentGrid->setColumns({
        {QStringLiteral("Data Pagamento"), QStringLiteral("DT_PAGAMENTO"), ColumnFormat::DateLong,
         Qt::AlignLeft | Qt::AlignVCenter, 120},
        {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, Qt::AlignRight | Qt::AlignVCenter, 120},
    });
    auto* consultLayout = new QVBoxLayout(consult);
    consultLayout->addWidget(m_owedText);
    consultLayout->addWidget(m_paymentGrid, 1);
    m_pages->addTab(consult, QStringLiteral("Consulta"));

    const SaveAndCancel buttons = LayOutChequeDialog(this, QStringLiteral("Quitação de Cheques"), m_panel, m_pages);
    m_save = buttons.save;
    m_cancel = buttons.cancel;

    ChainTabOrder({m_type, m_tickValue, m_tickCurrent, m_tickExpenses, m_rate, m_firstDate, m_firstTotal,
                   m_instalmentTotal, m_instalmentDate, m_employee, m_employeeDate, m_save, m_cancel});
    // In the amount to pay, and in the employee's date, Enter goes straight
    // to saving.
    InstallEnterAsTab(this, {m_firstTotal, m_instalmentTotal, m_employeeDate});
    for (QLineEdit* toSave : {m_firstTotal, m_instalmentTotal, m_employeeDate->lineEdit()})
        connect(toSave, &QLineEdit::returnPressed, this, [this] { m_moves->moveTo(m_save); });
    EscapePresses(this, m_cancel);
    // The second callback fires when focus enters a control; entering the type list runs the
    // refusal check.
    m_moves = new ControlMoves(
        this, {m_type, m_employee, m_firstDate, m_instalmentDate, m_employeeDate}, [](const ControlMove&) {},
        [this](const ControlMove& move) {
            if (move.entered == m_type)
                typeListEntered();
        });

    // activated is emitted only for the operator's choice, not for setCurrentIndex, so the index
    // sync inside ChooseType does not re-enter it.
    connect(m_type, &QComboBox::activated, this,
            [this](int index) { Guarded([&] { ChooseType(m_type->itemText(index)); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([&] { Save(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 600);
}

void TFrmChqQuitDados::load()
{
    m_cheque = ReadCustodyCheque(m_key);
    m_panel->showCheque(m_cheque);
    QList<UserRow> users;
    Tdtm::instance().Read([&](fb::Transaction& tx) {
        // Payments and the user list are read in one read transaction. The payments fill the
        // consultation grid, and the users fill the employee list.
        m_payments = ReadPayments(tx, m_key);
        users = UsersNamedFrom(tx, QString());
    });
    m_paymentGrid->showRows(m_payments.payments);
    m_owedText->setText(QStringLiteral("Falta Pagar: ") + FormatMoneyAmount(m_cheque.state.owed));

    m_type->addItem(kByClient);
    // A cheque already in settlement can only be paid by the client, so the employee option is
    // left out.
    if (m_cheque.state.situation != Situation::InSettlement)
        m_type->addItem(kByEmployee);
    // No type is preselected, so no value group shows until the operator chooses one.
    m_type->setCurrentIndex(-1);
    for (const UserRow& u : users)
        m_employee->addItem(u.name, u.code);
    m_employee->setCurrentIndex(-1);

    m_value->setText(FormatMoneyAmount(m_cheque.state.value));
    m_expenses->setText(FormatMoneyAmount(m_cheque.state.expenses));
    m_current->setText(FormatMoneyAmount(m_cheque.state.currentValue));
    // The employee pays the cheque's face value; ChooseType sets m_due to the same value.
    m_employeeTotal->setText(FormatMoneyAmount(m_cheque.state.value));
    for (DateEdit* date : {m_firstDate, m_instalmentDate, m_employeeDate})
        date->offerDate(Today());
}

void TFrmChqQuitDados::typeListEntered()
{
    // A refusal text from SettlementRefusal means this desk cannot settle the cheque in its
    // current situation. No text means the list is usable.
    const std::optional<QString> refusal = SettlementRefusal(desk(), m_cheque.state.situation,
                                                             m_cheque.text(QStringLiteral("NOME_SITUACAO")));
    if (!refusal)
        return;
    Prompt::Warning(*refusal);
    // The desk variant decides whether the choice is cleared. Focus then goes to cancel either
    // way.
    if (refusalClearsChoice())
        m_type->setCurrentIndex(-1);
    m_moves->moveTo(m_cancel);
}

void TFrmChqQuitDados::ChooseType(const QString& type)
{
    // Every call starts from nothing shown, so an unknown type text leaves m_shown at None and
    // Save then refuses for missing fields.
    for (QGroupBox* group : {m_firstGroup, m_instalmentGroup, m_employeeGroup})
        group->hide();
    m_shown = Shown::None;
    const int index = m_type->findText(type);
    if (index < 0)
        return;
    // Keeps the list in step when ChooseType is called directly with a type rather than from the
    // list.
    if (m_type->currentIndex() != index)
        m_type->setCurrentIndex(index);
    if (type == kByEmployee) {
        m_shown = Shown::Employee;
        m_due = m_cheque.state.value;
        m_employeeGroup->show();
        return;
    }
    // The payments are read again here, so the choice between instalment and first payment
    // reflects what is stored now, not what load saw.
    m_payments = Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadPayments(tx, m_key); });
    // Any amount already paid makes this an instalment on the owed balance. For example, 0 cents
    // paid leads to the first-payment group, and 1 cent or more leads to the instalment group.
    if (m_payments.paid.cents() > 0) {
        m_shown = Shown::Instalment;
        m_due = m_cheque.state.owed;
        m_owed->setText(FormatMoneyAmount(m_cheque.state.owed));
        m_paid->setText(FormatMoneyAmount(m_payments.paid));
        m_instalmentTotal->setText(FormatMoneyAmount(m_cheque.state.owed));
        m_instalmentGroup->show();
        return;
    }
    m_shown = Shown::FirstPayment;
    // What the cheque's litres cost today; saved only with the payment.
    m_currentValue = ValueOfLitres(m_cheque.value(QStringLiteral("LITROS")).value<Money>(),
                                   m_host.CustodySession().dieselPrice());
    // Without a LITROS value the priced amount is dropped. currentValueShown then falls back to
    // the cheque's stored current value, and the request carries no new one.
    if (!m_cheque.value(QStringLiteral("LITROS")).isValid())
        m_currentValue.reset();
    m_current->setText(FormatMoneyAmount(currentValueShown()));
    // The first-payment group is reset each time it is shown: no ticks, rate 0 and zero totals,
    // with m_due at 0 until an item is ticked.
    for (QCheckBox* tick : {m_tickValue, m_tickCurrent, m_tickExpenses})
        tick->setChecked(false);
    m_subtotal->setText(FormatMoneyAmount(Money()));
    m_rate->setText(QStringLiteral("0"));
    m_firstTotal->setText(FormatMoneyAmount(Money()));
    m_totalText->setText(FormatMoneyAmount(Money()));
    m_due = Money();
    m_firstGroup->show();
}

// Returns the freshly priced current value when there is one, otherwise the stored VALOR_ATUAL.
Money TFrmChqQuitDados::currentValueShown() const { return m_currentValue.value_or(m_cheque.state.currentValue); }

void TFrmChqQuitDados::itemTicked(QCheckBox* box, bool ticked)
{
    // Face value and current value are alternatives: ticking one unticks the other, while expenses
    // combine with either. For example, ticking Valor while Valor Atual is ticked leaves Valor
    // ticked, plus Despesas if it was already ticked.
    if (ticked && box == m_tickValue)
        m_tickCurrent->setChecked(false);
    if (ticked && box == m_tickCurrent)
        m_tickValue->setChecked(false);
    recompute();
}

SettlementItems TFrmChqQuitDados::tickedItems(const InterestRate& rate) const
{
    SettlementItems items;
    items.value = m_tickValue->isChecked();
    items.currentValue = m_tickCurrent->isChecked();
    items.expenses = m_tickExpenses->isChecked();
    items.rate = rate;
    return items;
}

void TFrmChqQuitDados::recompute()
{
    // A rate that is no number leaves the totals as they were; saving says why.
    const std::optional<InterestRate> rate = InterestRate::parse(m_rate->text());
    if (!rate)
        return;
    // SettlementBase works out base from the ticked items, and AmountDue works out the due amount
    // from base and the rate. The subtotal shows base, and both totals show m_due.
    const SettlementItems items = tickedItems(*rate);
    const Money base = SettlementBase(items, m_cheque.state.value, currentValueShown(), m_cheque.state.expenses);
    m_due = AmountDue(base, *rate);
    m_subtotal->setText(FormatMoneyAmount(base));
    m_firstTotal->setText(FormatMoneyAmount(m_due));
    m_totalText->setText(FormatMoneyAmount(m_due));
}

DateEdit* TFrmChqQuitDados::shownDate() const
{
    // Maps the shown group to its date. None gives nullptr, which fieldsFilled never dereferences
    // because it tests for None first.
    switch (m_shown) {
    case Shown::FirstPayment:
        return m_firstDate;
    case Shown::Instalment:
        return m_instalmentDate;
    case Shown::Employee:
        return m_employeeDate;
    case Shown::None:
        break;
    }
    return nullptr;
}

QLineEdit* TFrmChqQuitDados::shownTotal() const
{
    // Only first payments and instalments consult this, because the employee paths return or
    // branch away before it. Any state other than Instalment yields the first-payment total.
    return m_shown == Shown::Instalment ? m_instalmentTotal : m_firstTotal;
}

// The fields of the group shown that a payment cannot go without.
bool TFrmChqQuitDados::fieldsFilled() const
{
    if (m_shown == Shown::None || shownDate()->isEmpty())
        return false;
    if (m_shown == Shown::Employee)
        return m_employee->currentIndex() >= 0;
    const QString total = shownTotal()->text().trimmed();
    const std::optional<Money> amount = Money::parse(total);
    // A blank total, or one that parses to zero cents, counts as missing. A total that does not
    // parse at all passes here and is reported by AmountProblem in Save.
    const bool zero = total.isEmpty() || (amount && amount->cents() == 0);
    if (zero)
        return false;
    // A first payment also needs Valor or Valor Atual ticked; expenses alone do not make a
    // payment.
    return m_shown == Shown::Instalment || m_tickValue->isChecked() || m_tickCurrent->isChecked();
}

void TFrmChqQuitDados::Save()
{
    if (!fieldsFilled()) {
        Prompt::Information(SettlementFieldsMissing());
        return;
    }
    DateEdit* date = shownDate();
    if (!AcceptEventDate(date, m_moves))
        return;

    SettlementRequest request;
    request.shown = m_cheque.state;
    request.desk = desk();
    request.paymentDate = date->date();
    if (m_shown == Shown::Employee) {
        request.kind = SettlementKind::Employee;
        // The employee branch sends no amount; the employee's code comes from the item data filled
        // in load.
        request.employee = m_employee->currentData().toInt();
    } else {
        const std::optional<Money> paid = Money::parse(shownTotal()->text());
        if (const std::optional<QString> problem = AmountProblem(paid, QStringLiteral("Total a Pagar"))) {
            Prompt::Warning(*problem);
            m_moves->moveTo(shownTotal());
            return;
        }
        request.paid = *paid;
        if (m_shown == Shown::FirstPayment) {
            const std::optional<InterestRate> rate = InterestRate::parse(m_rate->text());
            if (!rate) {
                Prompt::Warning(InvalidInterestMessage());
                m_moves->moveTo(m_rate);
                return;
            }
            request.kind = SettlementKind::FirstPayment;
            request.items = tickedItems(*rate);
            request.currentValue = m_currentValue;
            // m_due is recomputed with the validated rate, because recompute leaves it unchanged
            // while the rate text does not parse.
            m_due = AmountDue(SettlementBase(request.items, m_cheque.state.value, currentValueShown(),
                                             m_cheque.state.expenses),
                              *rate);
        } else {
            request.kind = SettlementKind::Instalment;
        }
        // For an instalment, m_due is the owed balance set in ChooseType. Paying more than m_due
        // needs a Yes: with 100.00 owed, entering 120.00 asks for confirmation, while 100.00 does
        // not.
        if (request.paid > m_due) {
            const QString question = QStringLiteral("O Valor a Pagar (%1) é Maior que o Total Devido (%2)!\r\r"
                                                    "Confirma o Pagamento Deste Valor?")
                                         .arg(FormatMoneyAmount(request.paid), FormatMoneyAmount(m_due));
            if (!Prompt::YesNo(question, MessageKind::Warning))
                return;
        }
    }

    SettlementOutcome outcome;
    Rows now;  // the cheque as the payment left it, read in the payment's transaction
    try {
        outcome = Tdtm::instance().Write([&](fb::Transaction& tx) {
            const SettlementOutcome settled = SettleCheque(tx, request);
            // Reading the cheque inside the same transaction gives the host the state the payment
            // produced, not a later one.
            now = ReadIssuedCheque(tx, m_key);
            return settled;
        });
    } catch (const StaleCheque& stale) {
        // Another station paid on or changed this cheque since it was shown:
        // nothing was written; the host shows it as it now is.
        ShowUnhandledError(stale);
        // The fresh state is read in a separate read transaction, because the write transaction
        // ended with the exception. The dialog then closes with reject.
        m_host.CustodyChequeChanged(
            m_key, Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadIssuedCheque(tx, m_key); }));
        reject();
        return;
    }
    // The payment is committed: whatever follows it, the window has done
    // its work and closes.
    Guarded([&] {
        m_host.CustodyChequeChanged(m_key, now);
        // outcome carries the cheque's new situation code and effect, which are passed to the host
        // together with the key.
        m_host.ChequeSettled(m_key, outcome.situation.code, outcome.situation.effect);
    });
    accept();
}

}  // namespace kestro
