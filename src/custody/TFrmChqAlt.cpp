/*
 * Modal dialog that corrects the entry data of one cheque, taken from row 0 of the Rows it is
 * given. The constructor builds the controls, then fills them from that row and from the user list
 * read in its own transaction. Salvar checks the fields in a fixed order, stops at the first
 * problem and leaves the focus there. It then starts from the row's ChequeCorrectionInput,
 * overwrites the typed fields and writes everything with CorrectCheque in one write transaction.
 * The dialog is accepted when the write returns and rejected when the cheque changed meanwhile.
 */
#include "custody/TFrmChqAlt.h"

#include "core/Money.h"
#include "core/Plates.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "operations/ChequeChanges.h"
#include "operations/ChequeCorrection.h"
#include "operations/UserRegistry.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

// Read-only and NoFocus, so Tab never stops on these fields; they are also left out of the tab
// chain below.
QLineEdit* ReadOnly(const QString& objectName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// Each pair becomes one row of the box's grid layout, in list order starting at row 0, column 0.
QGroupBox* Group(const QString& title, const QList<QPair<QString, QWidget*>>& fields, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < fields.size(); ++i)
        AddRow(grid, i, 0, fields.at(i).first, fields.at(i).second);
    return box;
}

// An invalid variant, such as a null column, gives an empty field rather than a zero amount.
QString AmountText(const QVariant& v) { return v.isValid() ? v.value<Money>().toString() : QString(); }

}  // namespace

TFrmChqAlt::TFrmChqAlt(const Rows& cheque, QWidget* parent)
    : QDialog(parent)
    , m_cheque(cheque)
{
    setObjectName(QStringLiteral("FrmChqAlt"));
    setWindowTitle(QStringLiteral("Alteração de cheques"));
    setModal(true);
    // buildControls must run before fill, which writes into the widgets it creates.
    buildControls();
    fill();
    InstallEnterAsTab(this);
    CentreOnDesktop(this);
}

void TFrmChqAlt::buildControls()
{
    m_number = ReadOnly(QStringLiteral("Edit_nchq_alt"), this);
    m_bank = ReadOnly(QStringLiteral("Edit_nbco_alt"), this);
    m_account = MakeUpper(QStringLiteral("Edit_conta_alt"), column::CHEQUE::NUM_CONTA, this);
    m_branch = MakeUpper(QStringLiteral("Edit_agencia_alt"), column::CHEQUE::NUM_AGENCIA, this);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("Edit_valor_alt"));
    // Value and litres are plain line edits limited to 16 characters and parsed as Money only on
    // saving.
    m_value->setMaxLength(16);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_received = new DateEdit(this);
    m_received->setObjectName(QStringLiteral("dt_recebimento_alt"));
    m_due = new DateEdit(this);
    m_due->setObjectName(QStringLiteral("dt_vencimento_alt"));
    m_deposit = new DateEdit(this);
    m_deposit->setObjectName(QStringLiteral("dt_deposito_alt"));
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("cmb_usuario_alt"));
    m_remark = MakeUpper(QStringLiteral("Edit_obs_alt"), column::CHEQUE::OBS, this);
    m_term = new QComboBox(this);
    m_term->setObjectName(QStringLiteral("cmb_tipo_alt"));
    // AV and AP are the only entries. fill selects one by text, and a stored TIPO matching neither
    // leaves index -1.
    m_term->addItems({QStringLiteral("AV"), QStringLiteral("AP")});
    m_litres = new QLineEdit(this);
    m_litres->setObjectName(QStringLiteral("Edit_litros_alt"));
    m_litres->setMaxLength(16);
    m_litres->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_plate = MaskedLineEdit::Plate(this);
    m_plate->setObjectName(QStringLiteral("Edit_placa_alt"));
    // The casts give the initializer list one element type; the mixed widget pointer types would
    // not deduce otherwise.
    for (QWidget* field :
         {static_cast<QWidget*>(m_account), static_cast<QWidget*>(m_branch), static_cast<QWidget*>(m_received),
          static_cast<QWidget*>(m_due), static_cast<QWidget*>(m_deposit), static_cast<QWidget*>(m_plate)})
        KeepValueReadable(field);
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar_alt"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar_alt"), this);

    auto* cheque = Group(QStringLiteral(" Cheque"),
                         {{QStringLiteral("Nº Cheque"), m_number}, {QStringLiteral("Nome Banco"), m_bank}}, this);
    auto* info = Group(QStringLiteral("Informação do Cheque"),
                       {{QStringLiteral("Nº Conta"), m_account},
                        {QStringLiteral("Nº Agencia"), m_branch},
                        {QStringLiteral("Valor"), m_value}},
                       this);
    auto* dates = Group(QStringLiteral("Datas"),
                        {{QStringLiteral("Dt Recebimento"), m_received},
                         {QStringLiteral("Dt Vencimento"), m_due},
                         {QStringLiteral("Dt Depósito"), m_deposit}},
                        this);
    auto* more = Group(QStringLiteral("Complementares"),
                       {{QStringLiteral("Nome Usuário"), m_user},
                        {QStringLiteral("Obs:"), m_remark},
                        {QStringLiteral("Tipo"), m_term},
                        {QStringLiteral("Litros"), m_litres},
                        {QStringLiteral("Placa"), m_plate}},
                       this);

    auto* groups = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(cheque);
    left->addWidget(info);
    left->addWidget(dates);
    groups->addLayout(left);
    groups->addWidget(more);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Alteração de Cheques"), this));
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // Only editable fields and the buttons are chained; the two read-only fields are skipped.
    ChainTabOrder({m_account, m_branch, m_value, m_received, m_due, m_deposit, m_user, m_remark, m_term, m_litres,
                   m_plate, m_save, m_cancel});

    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([&] { Salvar(); }); });
    // Cancel rejects straight away, without the Guarded wrapper the save handler uses.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmChqAlt::fill()
{
    // Every field comes from row 0 of m_cheque, looked up by column name.
    const auto value = [&](const char* field) { return m_cheque.value(0, QLatin1String(field)); };
    const auto text = [&](const char* field) { return value(field).toString().trimmed(); };
    m_number->setText(text("NUM_CHEQUE"));
    m_bank->setText(text("NOME_BANCO"));
    m_account->setText(text("NUM_CONTA"));
    m_branch->setText(text("NUM_AGENCIA"));
    m_value->setText(AmountText(value("VALOR")));
    m_received->setDate(value("D_RECEBIMENTO").toDate());
    m_due->setDate(value("D_VENCIMENTO").toDate());
    m_deposit->setDate(value("D_DEPOSITO").toDate());
    m_remark->setText(text("OBS"));
    m_term->setCurrentIndex(m_term->findText(text("TIPO")));
    m_litres->setText(AmountText(value("LITROS")));
    m_plate->setText(text("PLACA"));

    // Each user is added with its code as item data, so findData on CD_USUARIO selects the
    // cheque's user. A code not in the list leaves index -1, which Salvar then refuses as an
    // unfilled field.
    const QList<UserRow> users = Tdtm::instance().Read([](fb::Transaction& tx) { return UsersNamedFrom(tx, {}); });
    for (const UserRow& user : users)
        m_user->addItem(user.name, user.code);
    m_user->setCurrentIndex(m_user->findData(value("CD_USUARIO").toInt()));
    m_account->setFocus(Qt::OtherFocusReason);
}

void TFrmChqAlt::Salvar()
{
    // Litres, branch, account, value, receipt date, due date and user are required. Deposit date,
    // remark and plate may be left blank.
    if (m_litres->text().trimmed().isEmpty() || m_branch->text().trimmed().isEmpty()
        || m_account->text().trimmed().isEmpty() || m_value->text().trimmed().isEmpty() || m_received->isEmpty()
        || m_due->isEmpty() || m_user->currentIndex() < 0) {
        Tdtm::instance().ShowFillFieldsMessage();
        return;
    }
    // Value must be above zero, while litres may be zero: "0,00" is refused here but accepted for
    // litres below.
    const std::optional<Money> value = Money::parse(m_value->text());
    if (!value || value->cents() <= 0) {
        Prompt::Warning(QStringLiteral("Valor Inválido! Digite o valor do cheque, por exemplo 150,00."));
        m_value->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::optional<Money> litres = Money::parse(m_litres->text());
    if (!litres || litres->cents() < 0) {
        Prompt::Warning(QStringLiteral("Litros Inválido! Digite a quantidade de litros, por exemplo 25,50."));
        m_litres->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The dates are checked in tab order, and the first one without valid input gets the focus.
    for (DateEdit* date : {m_received, m_due, m_deposit}) {
        if (!date->hasValidInput()) {
            Prompt::Warning(QStringLiteral("Data Inválida! Digite a data como DD/MM/AAAA."));
            date->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // A blank plate is allowed, but a partly typed one is refused.
    if (!m_plate->isBlank() && !m_plate->isComplete()) {
        Prompt::Warning(QStringLiteral("Placa Inválida! Digite a placa como ABC-1234 ou, se Mercosul, como ABC1D23."));
        m_plate->setFocus(Qt::OtherFocusReason);
        return;
    }

    // Starting from the row as listed means any field not overwritten below keeps its stored
    // value.
    ChequeCorrectionInput correction = ChequeCorrectionAt(m_cheque, 0);
    ChequeEntryData& typed = correction.typed;
    typed.account = m_account->text();
    typed.branch = m_branch->text();
    typed.value = *value;
    typed.received = m_received->date();
    typed.due = m_due->date();
    typed.deposit = m_deposit->date();
    typed.user = m_user->currentData().toInt();
    typed.remark = m_remark->text();
    typed.paymentTerm = m_term->currentText();
    typed.litres = *litres;
    // A plate stored in another spelling of the same form ("ABC1234") is
    // not a correction the operator made.
    const std::optional<QString> shownPlate = NormalizePlate(correction.shownData.plate);
    // When the stored plate cannot be normalised, the typed plate is always sent as a correction.
    if (!shownPlate || *shownPlate != m_plate->value())
        typed.plate = m_plate->value();
    try {
        // Only ChequeChangedMeanwhile is handled here. Any other exception leaves Salvar and
        // reaches the Guarded wrapper of the save button, with the dialog still open.
        Tdtm::instance().Write([&](fb::Transaction& tx) { CorrectCheque(tx, correction); });
    } catch (const ChequeChangedMeanwhile& e) {
        // What was typed was decided on a copy that is no longer stored.
        Prompt::Warning(e.message());
        reject();
        return;
    }
    // Reached only after the write transaction returned.
    accept();
}

}  // namespace kestro
