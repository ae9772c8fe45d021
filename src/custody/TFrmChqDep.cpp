/*
 * Builds the deposit desk: two grids, each with a TickColumn, filled by read transactions and
 * written through write transactions of Tdtm. Buscar or Hoje read the cheques due in a date range
 * into m_deposit, show them all ticked, and remember the range. The returned list is read for
 * today at construction and after each listing. Baixar and BaixarDevolvidos collect the ticked
 * rows as ChequeState values and write them in one transaction. They then re-read their list, so
 * the grid shows what is stored, and warn about each cheque the write skipped. Imprimir previews a
 * report built from the deposit grid's rows and the total labels.
 */
#include "custody/TFrmChqDep.h"

#include "core/Clock.h"
#include "core/CustodyInput.h"
#include "core/ListTotals.h"
#include "custody/TickColumn.h"
#include "data/Tdtm.h"
#include "operations/DepositDesk.h"
#include "reports/view/ListRows.h"
#include "reports/view/ReportPreview.h"
#include "reportlayouts/TFrmChqImp.h"
#include "ui/ChildFrame.h"
#include "ui/DateEdit.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace kestro {

namespace {

// Names of the row fields that hold each grid's ticks; only the TickColumn sets them, never a
// query.
const QString kDepositTick = QStringLiteral("DEPOSITAR");
const QString kReturnedTick = QStringLiteral("REDEPOSITAR");

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// The empty formatter keeps whatever the tick field holds from showing as text; the box itself is
// drawn by TickColumn.
GridColumn Tick(const QString& title, const QString& field)
{
    GridColumn c{title, field, ColumnFormat::Text, kCentre, 80};
    c.formatter = [](const QVariant&) { return QString(); };
    return c;
}

// The tick column must stay first: buildControls builds the TickColumn for column 0.
QList<GridColumn> DepositColumns()
{
    return {
        Tick(QStringLiteral("  Depositar"), kDepositTick),
        {QStringLiteral("Cpf/Cnpj"), QStringLiteral("CPF_CNPJ"), ColumnFormat::Text, kLeft, 130},
        {QStringLiteral("Nº Cheque"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, kRight, 80},
        {QStringLiteral("Banco"), QStringLiteral("NOME_BANCO"), ColumnFormat::Text, kLeft, 170},
        {QStringLiteral("  Nº Conta"), QStringLiteral("NUM_CONTA"), ColumnFormat::Text, kRight, 90},
        {QStringLiteral("Nº Agencia"), QStringLiteral("NUM_AGENCIA"), ColumnFormat::Text, kRight, 80},
        {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, kRight, 90},
        {QStringLiteral(" Tipo"), QStringLiteral("TIPO"), ColumnFormat::Text, kCentre, 50},
        {QStringLiteral(" Dt Recto"), QStringLiteral("D_RECEBIMENTO"), ColumnFormat::Date, kCentre, 80},
        {QStringLiteral(" Dt Vecto"), QStringLiteral("D_VENCIMENTO"), ColumnFormat::Date, kCentre, 80},
    };
}

// Also tick-first; here the box sits under the "Dt Deposito" heading.
QList<GridColumn> ReturnedColumns()
{
    return {
        Tick(QStringLiteral("Dt Deposito"), kReturnedTick),
        {QStringLiteral("Cpf/Cpnj"), QStringLiteral("CPF_CNPJ"), ColumnFormat::Text, kLeft, 130},
        {QStringLiteral("Nº Cheque"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, kRight, 80},
        {QStringLiteral("Banco"), QStringLiteral("NOME_BANCO"), ColumnFormat::Text, kLeft, 170},
        {QStringLiteral("  Nº Conta"), QStringLiteral("NUM_CONTA"), ColumnFormat::Text, kRight, 90},
        {QStringLiteral(" Nº Agencia"), QStringLiteral("NUM_AGENCIA"), ColumnFormat::Text, kRight, 80},
        {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, kRight, 90},
        {QStringLiteral("Alinea"), QStringLiteral("ALINEA"), ColumnFormat::Text, kCentre, 50},
        {QStringLiteral("Dt Devolução"), QStringLiteral("D_SITUACAO"), ColumnFormat::Date, kCentre, 90},
        {QStringLiteral("Dt Depósito"), QStringLiteral("D_DEPOSITO"), ColumnFormat::Date, kCentre, 90},
    };
}

QLabel* MakeValueLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setMinimumWidth(110);
    return label;
}

// Each row's VALOR is converted to Money and passed to ComputeListTotals, which supplies both the
// count text and the total text. Empty rows give an empty list of values.
ListTotals TotalsOf(const Rows& rows)
{
    QList<Money> values;
    for (int row = 0; row < rows.size(); ++row)
        values.append(rows.value(row, QStringLiteral("VALOR")).value<Money>());
    return ComputeListTotals(values);
}

// Row indexes of `rows` are used as indexes into the grid's rows, so both must be the same list in
// the same order. Each ticked row becomes the ChequeState it had when listed.
QList<ChequeState> TickedCheques(const Rows& rows, const TickColumn* ticks)
{
    QList<ChequeState> ticked;
    for (int row = 0; row < rows.size(); ++row) {
        if (ticks->isTicked(row))
            ticked.append(ChequeStateAt(rows, row));
    }
    return ticked;
}

// Changed leaves the switch and reaches the final return, so any reason not matched above gets the
// "altered elsewhere" text.
QString SkipReason(SkippedCheque::Reason reason)
{
    switch (reason) {
    case SkippedCheque::Reason::Gone:
        return QStringLiteral("não está mais em custódia");
    case SkippedCheque::Reason::InUseElsewhere:
        return QStringLiteral("está sendo alterado em outra estação neste momento");
    case SkippedCheque::Reason::Changed:
        break;
    }
    return QStringLiteral("foi alterado em outra estação depois de listado aqui");
}

}  // namespace

// The returned list is read at once; the deposit list stays empty until Buscar or Hoje.
TFrmChqDep::TFrmChqDep(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmChqDep"));
    setWindowTitle(QStringLiteral("Cheques a Depositar"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A maximised child of the main window: the lists want the room.
    MaximiseFrameWhenShown(this);
    buildControls();
    InstallEnterAsTab(this);
    // Escape acts as a press of "&Cancelar".
    EscapePresses(this, m_cancel);
    loadReturned();
}

void TFrmChqDep::buildControls()
{
    m_from = new DateEdit(this);
    m_from->setObjectName(QStringLiteral("dt_inicial_dep"));
    m_to = new DateEdit(this);
    m_to->setObjectName(QStringLiteral("dt_final_dep"));
    KeepValueReadable(m_from);
    KeepValueReadable(m_to);
    m_search = MakeButton(QStringLiteral("&Buscar"), QStringLiteral("bt_buscar_dep"), this);
    m_today = MakeButton(QStringLiteral("&Hoje"), QStringLiteral("bt_hoje_dep"), this);
    m_writeOff = MakeButton(QStringLiteral("&Baixar"), QStringLiteral("bt_baixar_dep"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar_dep"), this);
    m_redeposit = MakeButton(QStringLiteral("&Baixar Devolvidos"), QStringLiteral("bt_baixar_devol_dep"), this);
    m_print = MakeButton(QStringLiteral("  Imprimir"), QStringLiteral("bt_imprimir_dep"), this);
    // Both write-off buttons stay off until a list they act on has been loaded.
    m_writeOff->setEnabled(false);
    m_redeposit->setEnabled(false);

    m_depositGrid = new Grid(this);
    m_depositGrid->setObjectName(QStringLiteral("grid_dep"));
    m_depositGrid->setColumns(DepositColumns());
    // The TickColumn installs itself as the grid's item delegate and has the grid as its Qt
    // parent.
    m_depositTicks = new TickColumn(m_depositGrid, 0, kDepositTick);
    m_returnedGrid = new Grid(this);
    m_returnedGrid->setObjectName(QStringLiteral("grid_devol_dep"));
    m_returnedGrid->setColumns(ReturnedColumns());
    m_returnedTicks = new TickColumn(m_returnedGrid, 0, kReturnedTick);

    m_depositCount = MakeValueLabel(QStringLiteral("lb_quant_dep"), this);
    m_depositTotal = MakeValueLabel(QStringLiteral("lb_total_dep"), this);
    m_returnedCount = MakeValueLabel(QStringLiteral("lb_quant_devol_dep"), this);
    m_returnedTotal = MakeValueLabel(QStringLiteral("lb_total_devol_dep"), this);

    auto* top = new QHBoxLayout;
    auto* dates = new QGridLayout;
    AddRow(dates, 0, 0, QStringLiteral("Data Inicial"), m_from);
    AddRow(dates, 0, 2, QStringLiteral("Data Final"), m_to);
    top->addLayout(dates);
    top->addSpacing(16);
    for (QPushButton* b : {m_search, m_today, m_writeOff, m_cancel, m_redeposit})
        top->addWidget(b);
    top->addStretch();

    auto* returnedTitle = new QLabel(QStringLiteral("Cheques Devolvidos A Depositar"), this);
    QFont bold = returnedTitle->font();
    bold.setBold(true);
    returnedTitle->setFont(bold);

    auto* bottom = new QGridLayout;
    AddRow(bottom, 0, 0, QStringLiteral("Quantidade"), m_depositCount);
    AddRow(bottom, 0, 2, QStringLiteral("Total a Depositar"), m_depositTotal);
    AddRow(bottom, 1, 0, QStringLiteral("Quantidade"), m_returnedCount);
    AddRow(bottom, 1, 2, QStringLiteral("Total Devolvido"), m_returnedTotal);
    bottom->setColumnStretch(4, 1);
    // The print button spans both totals rows in the last column, after the stretch column pushes
    // it to the right edge.
    bottom->addWidget(m_print, 0, 5, 2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Relatórios de Cheques A Depositar"), this));
    layout->addLayout(top);
    // The 3 to 2 stretch gives the deposit list more height than the returned list.
    layout->addWidget(m_depositGrid, 3);
    layout->addWidget(returnedTitle);
    layout->addWidget(m_returnedGrid, 2);
    layout->addLayout(bottom);

    ChainTabOrder(
        {m_from, m_to, m_search, m_today, m_writeOff, m_cancel, m_redeposit, m_depositGrid, m_returnedGrid, m_print});

    connect(m_search, &QPushButton::clicked, this, [this] { Guarded([&] { Buscar(); }); });
    connect(m_today, &QPushButton::clicked, this, [this] { Guarded([&] { Hoje(); }); });
    connect(m_writeOff, &QPushButton::clicked, this, [this] { Guarded([&] { Baixar(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([&] { Cancelar(); }); });
    connect(m_redeposit, &QPushButton::clicked, this, [this] { Guarded([&] { BaixarDevolvidos(); }); });
    connect(m_print, &QPushButton::clicked, this, [this] { Guarded([&] { Imprimir(); }); });
}

// ---------------------------------------------------------------------------
// Listing

bool TFrmChqDep::datesTyped()
{
    // Emptiness is checked before validity. If either field is empty only the fill-fields message
    // shows; otherwise the first invalid date, from before to, gets the warning and the focus.
    if (m_from->isEmpty() || m_to->isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage();
        return false;
    }
    for (DateEdit* field : {m_from, m_to}) {
        if (!field->date().isValid()) {
            Prompt::Warning(InvalidDateMessage());
            field->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void TFrmChqDep::Buscar()
{
    if (!datesTyped())
        return;
    // The returned list is re-read as well, so both lists are current after a search.
    listChequesToDeposit(m_from->date(), m_to->date());
    loadReturned();
}

void TFrmChqDep::Hoje()
{
    // Yesterday to today. The fields are set too, so they show the range that was listed. The
    // check in datesTyped is skipped because these dates are always valid.
    const QDate today = Today();
    m_from->setDate(today.addDays(-1));
    m_to->setDate(today);
    listChequesToDeposit(today.addDays(-1), today);
    loadReturned();
}

void TFrmChqDep::listChequesToDeposit(const QDate& from, const QDate& to)
{
    // The range is stored before the read. reloadChequesToDeposit then re-reads this range after a
    // write-off, even if the date fields were edited since.
    m_listedFrom = from;
    m_listedTo = to;
    m_deposit = Tdtm::instance().Read([&](fb::Transaction& tx) { return ListChequesToDeposit(tx, from, to); });
    // An empty result empties the grid and reports no results; it neither enables Baixar nor sets
    // the totals.
    if (m_deposit.isEmpty()) {
        clearDepositList();
        Tdtm::instance().ShowNoResultsMessage();
        return;
    }
    m_depositGrid->showRows(m_deposit);
    m_writeOff->setEnabled(true);
    showDepositTotals();
    // Ticks are kept in the grid's rows, so they are set only after showRows has put the new rows
    // in place; every fresh listing starts fully ticked.
    m_depositTicks->tickAll(true);
}

void TFrmChqDep::reloadChequesToDeposit()
{
    // Unlike listChequesToDeposit, this calls neither tickAll nor the no-results message, and it
    // leaves the totals to the caller.
    m_deposit = Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return ListChequesToDeposit(tx, m_listedFrom, m_listedTo); });
    m_depositGrid->showRows(m_deposit);
}

void TFrmChqDep::loadReturned()
{
    // Uses Today() and ignores the date fields, so the returned list is the same whatever range is
    // typed.
    m_returned = Tdtm::instance().Read([](fb::Transaction& tx) { return ListReturnedToRedeposit(tx, Today()); });
    m_returnedGrid->showRows(m_returned);
    // showRows has already emptied the grid; only the button and the labels need resetting.
    if (m_returned.isEmpty()) {
        m_redeposit->setEnabled(false);
        m_returnedCount->clear();
        m_returnedTotal->clear();
        return;
    }
    m_redeposit->setEnabled(true);
    showReturnedTotals();
}

void TFrmChqDep::showDepositTotals()
{
    const ListTotals totals = TotalsOf(m_deposit);
    m_depositCount->setText(totals.countText);
    m_depositTotal->setText(totals.totalText);
}

void TFrmChqDep::showReturnedTotals()
{
    const ListTotals totals = TotalsOf(m_returned);
    m_returnedCount->setText(totals.countText);
    m_returnedTotal->setText(totals.totalText);
}

void TFrmChqDep::clearDepositList()
{
    // Only the list is cleared; labels and buttons are left to the caller.
    m_deposit = {};
    m_depositGrid->showRows(m_deposit);
}

// ---------------------------------------------------------------------------
// Writing off

void TFrmChqDep::Baixar()
{
    // The grid is cleared even though the list is already empty, so no rows stay on screen.
    if (m_deposit.isEmpty()) {
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Não Existe Cheque Para Baixar!"));
        clearDepositList();
        return;
    }
    const QList<ChequeState> ticked = TickedCheques(m_deposit, m_depositTicks);
    // With nothing ticked nothing is written and no message is shown.
    if (ticked.isEmpty())
        return;
    // All the ticked cheques in one transaction: a failure writes none.
    const DeskWriteResult result = Tdtm::instance().Write(
        [&](fb::Transaction& tx) { return WriteOffDeposited(tx, ticked, Today()); });
    // The reload runs whatever the result, so skipped cheques show their current stored state. The
    // totals are redrawn only when something was written; otherwise the labels keep their earlier
    // figures.
    reloadChequesToDeposit();
    if (result.written > 0) {
        Prompt::Information(QStringLiteral("Cheque Escolhidos Baixados com Sucesso!"));
        showDepositTotals();
    }
    // Skips are reported after the success message, so a partial write shows both.
    reportSkipped(result);
}

void TFrmChqDep::BaixarDevolvidos()
{
    if (m_returned.isEmpty()) {
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Não Existe Cheque Para Baixar!"));
        return;
    }
    const QList<ChequeState> ticked = TickedCheques(m_returned, m_returnedTicks);
    if (ticked.isEmpty())
        return;
    const DeskWriteResult result = Tdtm::instance().Write(
        [&](fb::Transaction& tx) { return RedepositReturned(tx, ticked, Today()); });
    // Same read as loadReturned, but an empty result here neither disables "&Baixar Devolvidos"
    // nor clears the labels.
    m_returned = Tdtm::instance().Read([](fb::Transaction& tx) { return ListReturnedToRedeposit(tx, Today()); });
    m_returnedGrid->showRows(m_returned);
    if (result.written > 0) {
        Prompt::Information(QStringLiteral("Cheque Devolvidos Baixados com Sucesso!"));
        showReturnedTotals();
    }
    reportSkipped(result);
}

void TFrmChqDep::reportSkipped(const DeskWriteResult& result)
{
    // No skipped cheques means no message. Each skip becomes a line such as "Cheque nº 123 do
    // banco 1: não está mais em custódia.", and the lines are joined with '\r' under a heading
    // line.
    if (result.skipped.isEmpty())
        return;
    QStringList lines;
    for (const SkippedCheque& s : result.skipped)
        lines.append(QStringLiteral("Cheque nº %1 do banco %2: %3.")
                         .arg(s.key.number)
                         .arg(s.key.bank)
                         .arg(SkipReason(s.reason)));
    Prompt::Warning(QStringLiteral("Nada foi gravado para estes cheques; a lista mostra como estão agora:\r")
                    + lines.join(u'\r'));
}

// ---------------------------------------------------------------------------
// Cancelling and printing

void TFrmChqDep::Cancelar()
{
    // The returned rows stay listed but unticked. Both write buttons are disabled; "&Baixar
    // Devolvidos" comes back only when a later listing calls loadReturned.
    clearDepositList();
    m_returnedTicks->tickAll(false);
    m_from->clear();
    m_to->clear();
    for (QLabel* label : {m_depositCount, m_depositTotal, m_returnedCount, m_returnedTotal})
        label->clear();
    m_writeOff->setEnabled(false);
    m_redeposit->setEnabled(false);
}

// The report's generic slots are filled with this list's fields: receipt and due dates, and PLACA
// and LITROS in the slots named devol and alinea. Count and total are copied from the labels, so
// they match what was last shown.
TFrmChqImp TFrmChqDep::DepositReport() const
{
    TFrmChqImp report;
    report.lb_tit = QStringLiteral("Relatório de Cheques a Depositar ");
    report.rec = {QStringLiteral("Recbto"), QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date};
    report.venc = {QStringLiteral("Vencto"), QStringLiteral("D_VENCIMENTO"), ValueFormat::Date};
    report.devol = {QStringLiteral("Placa"), QStringLiteral("PLACA")};
    report.alinea = {QStringLiteral("Litros"), QStringLiteral("LITROS"), ValueFormat::Double};
    report.lb_quant = m_depositCount->text();
    report.lb_total = m_depositTotal->text();
    BindChequeReportForDeposit(report, report::RowsOfList(*m_depositGrid->rows()));
    return report;
}

void TFrmChqDep::Imprimir()
{
    // An empty deposit list shows the nothing-to-print message instead of an empty preview.
    if (m_deposit.isEmpty()) {
        Tdtm::instance().ShowNothingToPrintMessage();
        return;
    }
    report::ShowPrintPreview(DepositReport().Layout(CurrentReportHeading()), this);
}

}  // namespace kestro
