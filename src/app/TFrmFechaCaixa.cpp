/*
 * Offers the cashier the closing of the current cash period. The constructor reads the control
 * row, the period's cheque summary and the company name in one read transaction, and shows the
 * count and total before asking. "Fechar Caixa" closes the period and requests a backup in one
 * write transaction, then starts the backup script and reports the result. "Imprimir Resumo"
 * builds a report from the period's cheques, read afresh, and shows its print preview.
 */
#include "app/TFrmFechaCaixa.h"

#include "core/Clock.h"
#include "core/MoneyFormat.h"
#include "data/Tdtm.h"
#include "operations/CashClosing.h"
#include "operations/CompanyRegistry.h"
#include "operations/ControlRow.h"
#include "reports/view/ReportPreview.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kestro {

TFrmFechaCaixa::TFrmFechaCaixa(const QString& cashierName, QWidget* parent)
    : QDialog(parent)
    , m_cashierName(cashierName)
{
    // The period summarised is the one the control row names, by its cashier code and cash date.
    // The cashierName argument only labels the window and the report.
    Tdtm::instance().Read([&](fb::Transaction& tx) {
        const ControlRow control = ReadControlRow(tx);
        m_summary = SummariseCashPeriod(tx, control.cashierCode, control.cashDate);
        m_companyName = CompanyTradeName(tx);
    });

    setObjectName(QStringLiteral("FrmFechaCaixa"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Encerramento de Caixa"));

    QLabel* heading = MakeHeading(QStringLiteral("Encerramento de Caixa"), this);

    auto* question = new QLabel(QStringLiteral("Deseja Fazer o Encerramento do Seu Caixa ?"), this);
    question->setObjectName(QStringLiteral("lb_pergunta"));
    question->setAlignment(Qt::AlignCenter);

    auto* cashier = new QLabel(QStringLiteral("Caixa:  ") + cashierName, this);
    cashier->setObjectName(QStringLiteral("lb_caixa"));
    cashier->setAlignment(Qt::AlignCenter);

    auto* summary = new QLabel(QStringLiteral("Cheques recebidos no caixa de %1: %2 — total %3")
                                   .arg(m_summary.cashDate.toString(QStringLiteral("dd/MM/yyyy")))
                                   .arg(m_summary.count)
                                   .arg(FormatMoneyAmount(m_summary.total)),
                               this);
    summary->setObjectName(QStringLiteral("lb_resumo"));
    summary->setAlignment(Qt::AlignCenter);
    auto* print = new QPushButton(QStringLiteral("&Imprimir Resumo"), this);
    print->setObjectName(QStringLiteral("bt_imprimir_resumo"));
    print->setAutoDefault(false);
    // A period with no cheques has nothing to list, so the print button stays disabled.
    print->setEnabled(m_summary.count > 0);
    connect(print, &QPushButton::clicked, this, &TFrmFechaCaixa::printSummary);

    bt_fechar_caixa = new QPushButton(QStringLiteral(" Fechar Caixa"), this);
    bt_fechar_caixa->setObjectName(QStringLiteral("bt_fechar_caixa"));
    bt_nao_fechar = new QPushButton(QStringLiteral("Não Fechar"), this);
    bt_nao_fechar->setObjectName(QStringLiteral("bt_nao_fechar"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_fechar_caixa);
    buttons->addWidget(bt_nao_fechar);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(8);
    layout->addWidget(summary);
    layout->addWidget(print, 0, Qt::AlignCenter);
    layout->addSpacing(8);
    layout->addWidget(question);
    layout->addWidget(cashier);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(bt_fechar_caixa, &QPushButton::clicked, this, &TFrmFechaCaixa::closeCash);
    // Escape rejects the dialog, which is what "Não Fechar" does.
    connect(bt_nao_fechar, &QPushButton::clicked, this, &QDialog::reject);

    InstallEnterAsTab(this);
}

void TFrmFechaCaixa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is centred on its screen's available area each time it is shown. On a 1920×1040
    // area, a 400×300 dialog gets its top-left corner at (761, 371). A window with no screen keeps
    // its place.
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
}

void TFrmFechaCaixa::closeCash()
{
    Tdtm& dtm = Tdtm::instance();
    // The closing time is taken once, here. The closing and the backup request are one write, so
    // both are stored or neither is.
    dtm.Write([](fb::Transaction& tx) { CloseCashAndRequestBackup(tx, Now()); });
    // The cash is closed whatever happens to the backup; the cashier is told
    // both, so a backup that never started is not taken for done.
    if (!StartBackupScript(dtm.config()))
        Prompt::Error(BackupNotStartedMessage(dtm.config().backupScriptPath()));
    // The confirmation comes after any backup error, so the cashier sees both messages before the
    // dialog accepts.
    Prompt::Confirmation(QStringLiteral("Caixa Encerrado Com Sucesso!"));
    accept();
}

report::Report TFrmFechaCaixa::SummaryReport() const
{
    using report::Band;
    using report::ReportItem;
    // The cheques are read again at print time, for the cashier and date held in the summary. The
    // printed list and its totals therefore agree with each other even when lb_resumo is out of
    // date.
    const Rows cheques = Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return ReadCashPeriodCheques(tx, m_summary.cashier, m_summary.cashDate); });
    // The printed count and total are those of the lines printed: a cheque
    // saved since the window opened is on both.
    Money total;
    // The total is the sum of VALOR over the rows read, so an empty period prints a zero total.
    for (int row = 0; row < cheques.size(); ++row)
        total += cheques.value(row, QStringLiteral("VALOR")).value<Money>();

    report::Report r;
    r.documentName = QStringLiteral("Resumo do Caixa");
    r.page = {report::PaperSize::A4, report::Orientation::Portrait};
    r.pageHeader = Band(7, {ReportItem::Text(0, 0, m_companyName).bold().size(10).elided()}, true);
    r.title = Band(12,
                   {ReportItem::Text(0, 0, QStringLiteral("Resumo do Caixa")).bold().size(11).at(1, 6),
                    ReportItem::Text(0, 0,
                                     QStringLiteral("Caixa: %1    Data do caixa: %2")
                                         .arg(m_cashierName, m_summary.cashDate.toString(QStringLiteral("dd/MM/yyyy"))))
                        .at(7, 5)});
    const Qt::Alignment right = Qt::AlignRight;
    // Each heading shares its x position and width with the body field below it, so the columns
    // line up: Cheque at 0 (20 wide), Banco at 24, Emitente at 71, Vencimento at 143, and Valor at
    // 165 (25 wide, right-aligned).
    r.columnHeader = Band(
        5,
        {ReportItem::Text(0, 20, QStringLiteral("Cheque"), right), ReportItem::Text(24, 45, QStringLiteral("Banco")),
         ReportItem::Text(71, 70, QStringLiteral("Emitente")), ReportItem::Text(143, 20, QStringLiteral("Vencimento")),
         ReportItem::Text(165, 25, QStringLiteral("Valor"), right)},
        true);
    r.body = {report::Section(Band(4.5,
                                   {ReportItem::Field(0, 20, QStringLiteral("NUM_CHEQUE"), ValueFormat::Integer, right),
                                    ReportItem::Field(24, 45, QStringLiteral("NOME_BANCO")).elided(),
                                    ReportItem::Field(71, 70, QStringLiteral("NOME")).elided(),
                                    ReportItem::Field(143, 20, QStringLiteral("D_VENCIMENTO"), ValueFormat::Date),
                                    ReportItem::Field(165, 25, QStringLiteral("VALOR"), ValueFormat::Money, right)}),
                              report::RowsInMemory(cheques.fields, cheques.rows))};
    // The count sits under the Emitente column. The total's box runs from 125 to 190, which is the
    // right edge of the Valor column (165 + 25), so the total lines up with the amounts.
    r.summary = Band(8,
                     {ReportItem::Text(71, 70, QStringLiteral("Quantidade: %1").arg(cheques.size())).bold().at(2, 5),
                      ReportItem::Text(125, 65, QStringLiteral("Total: %1").arg(FormatMoneyAmount(total)), right)
                          .bold()
                          .at(2, 5)});
    return r;
}

// A new report is built on every press, so each preview reads the cheques as they stand at that
// moment.
void TFrmFechaCaixa::printSummary() { report::ShowPrintPreview(SummaryReport(), this); }

}  // namespace kestro
