/*
 * Builds the whole debt window in its constructor, from a single read that fetches the client's
 * cheques and a summary of their totals in one transaction. The cheques are split by CD_SITUACAO
 * into one tab per entry of kTabs, in that order. Each tab has a grid, an export menu and that
 * situation's total taken from the summary. A row of five totals sits under the tabs. Nothing is
 * reread afterwards, so the window shows the moment it was opened.
 */
#include "consult/TFrmClienteDeve.h"

#include "core/MoneyFormat.h"
#include "core/Situations.h"
#include "data/Tdtm.h"
#include "operations/ClientDebt.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/ReturnReasonList.h"
#include "ui/SpreadsheetExport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestro {

namespace {

// One tab: the situation it lists, its caption, the caption of its date column and the suffix that
// names its page, grid and total label.
struct DebtTab {
    int situation;
    const char* title;
    const char* dateTitle;
    const char* name;  // of the total label (lb_...) and the grid (grid_...)
};

// In the order of DebtSituations().
const DebtTab kTabs[] = {
    {Situation::ToDeposit, "A Depositar", "Recebto", "adep"},
    {Situation::InClearing, "Em Compensação", "Depositado", "emcomp"},
    {Situation::Returned1, "Devolvido1", "Devolução", "devol1"},
    {Situation::Returned2, "Devolvido2", "Devolução", "devol2"},
    {Situation::Protested, "Protestado", "Dt Protesto", "prot"},
    {Situation::PaidAfterReturn, "Pg Depois Devol", "Data Pg", "pdd"},
    {Situation::PaidAfterProtest, "Pg Depois Prot", "Data Pg", "pdp"},
    {Situation::InSettlement, "Em Quitação", "Início Quit ", "emquit"},
    {Situation::WithoutSolution, "Sem Solução", "Dt Entrada", "semsol"},
};

// D_SITUACAO is the date the cheque entered the tab's situation, so only its caption changes per
// tab, e.g. "Depositado" on the Em Compensação tab.
QList<GridColumn> DebtColumns(const QString& dateTitle)
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("Banco"), QStringLiteral("NOME_BANCO"), ColumnFormat::Text, left, 150},
        {QStringLiteral("Nº Chq"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, right, 70},
        {QStringLiteral("Conta"), QStringLiteral("NUM_CONTA"), ColumnFormat::Text, left, 75},
        {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, right, 90},
        {dateTitle, QStringLiteral("D_SITUACAO"), ColumnFormat::DateLong, Qt::AlignCenter, 85},
        {QStringLiteral("Nome Emitente"), QStringLiteral("NOME_EMITENTE"), ColumnFormat::Text, left, 220},
        {QStringLiteral("Nome Portador"), QStringLiteral("NOME_PORTADOR"), ColumnFormat::Text, left, 220},
    };
}

// The rows of `all` in one situation, in their order.
Rows RowsOfSituation(const Rows& all, int situation)
{
    // The field list is copied so the grid can find columns by name in the subset. A cheque whose
    // CD_SITUACAO matches no entry of kTabs appears on no tab.
    Rows rows;
    rows.fields = all.fields;
    for (int r = 0; r < all.size(); ++r)
        if (all.value(r, QStringLiteral("CD_SITUACAO")).toInt() == situation)
            rows.rows.append(all.rows.at(r));
    return rows;
}

// The minimum width keeps each total legible beside its caption.
QLabel* MakeTotal(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setMinimumWidth(110);
    return label;
}

}  // namespace

TFrmClienteDeve::TFrmClienteDeve(int clientCode, const QString& clientName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmClienteDeve"));
    setWindowTitle(QStringLiteral("Débito de Clientes Por Situação"));
    setModal(true);

    const auto [cheques, summary] = Tdtm::instance().Read([&](fb::Transaction& tx) {
        return std::pair{ListClientDebts(tx, clientCode), SummariseClientDebt(tx, clientCode)};
    });

    auto* name = new QLabel(clientName.trimmed(), this);
    name->setObjectName(QStringLiteral("lb_nome"));
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pg_debitos"));
    int firstWithRows = -1;
    // The return reasons are read once, before the loop, and used by both returned tabs.
    const QList<ReturnReason> reasons = CurrentReturnReasons();
    for (const DebtTab& tab : kTabs) {
        auto* page = new QWidget(pages);
        page->setObjectName(QStringLiteral("ts_") + QLatin1String(tab.name));
        auto* grid = new Grid(page);
        grid->setObjectName(QStringLiteral("grid_") + QLatin1String(tab.name));
        QList<GridColumn> columns = DebtColumns(QString::fromUtf8(tab.dateTitle));
        // A returned cheque's alínea says why, and so what can be done.
        if (tab.situation == Situation::Returned1 || tab.situation == Situation::Returned2) {
            // Index 5 places Alínea right after the date column (Banco 0, Nº Chq 1, Conta 2, Valor
            // 3, date 4) and before Nome Emitente.
            columns.insert(5, {QStringLiteral("Alínea"), QStringLiteral("ALINEA"), ColumnFormat::Text});
            ShowReturnReasons(columns, reasons);
        }
        grid->setColumns(columns);
        const Rows rows = RowsOfSituation(cheques, tab.situation);
        grid->showRows(rows);
        // Each tab exports to its own file name, e.g. "debitos devol1.csv".
        GiveExportMenu(grid, QStringLiteral("debitos %1.csv").arg(QLatin1String(tab.name)));
        // pages->count() before addTab is the index this page will get, so this records the first
        // tab with rows; it stays -1 while every tab is empty.
        if (firstWithRows < 0 && !rows.isEmpty())
            firstWithRows = pages->count();
        auto* totalRow = new QHBoxLayout;
        totalRow->addStretch();
        totalRow->addWidget(new QLabel(QStringLiteral("Total..............."), page));
        totalRow->addWidget(MakeTotal(QStringLiteral("lb_") + QLatin1String(tab.name),
                                      FormatDebtTotal(summary.ofSituation(tab.situation)), page));
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(grid, 1);
        layout->addLayout(totalRow);
        pages->addTab(page, QString::fromUtf8(tab.title));
    }
    // The first tab that lists something, so that the operator sees the
    // client's cheques at once; "Sem Solução" for a client without any.
    pages->setCurrentIndex(firstWithRows >= 0 ? firstWithRows : pages->count() - 1);

    // Each caption goes in column 2i and its value in 2i+1 of one row; e.g. Despesas, at i = 3,
    // takes columns 6 and 7. The open total comes from summary.stillOwed().
    auto* totals = new QGridLayout;
    const QList<std::pair<QString, QLabel*>> bottom = {
        {QStringLiteral("A Depositar:"),
         MakeTotal(QStringLiteral("lb_total_adep"), FormatDebtTotal(summary.ofSituation(Situation::ToDeposit)), this)},
        {QStringLiteral("Devolvido:"), MakeTotal(QStringLiteral("lb_total_devol"), FormatDebtTotal(summary.returned()), this)},
        {QStringLiteral("Protestado:"),
         MakeTotal(QStringLiteral("lb_total_prot"), FormatDebtTotal(summary.ofSituation(Situation::Protested)), this)},
        {QStringLiteral("Despesas:"), MakeTotal(QStringLiteral("lb_total_desp"), FormatDebtTotal(summary.expenses), this)},
        {QStringLiteral("Total em Aberto:"),
         MakeTotal(QStringLiteral("lb_total_aberto"), FormatDebtTotal(summary.stillOwed()), this)},
    };
    for (int i = 0; i < bottom.size(); ++i) {
        totals->addWidget(new QLabel(bottom.at(i).first, this), 0, 2 * i);
        totals->addWidget(bottom.at(i).second, 0, 2 * i + 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Débito de Cliente"), this), 0, Qt::AlignHCenter);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(pages, 1);
    layout->addLayout(totals);
    InstallEnterAsTab(this);

    // Wide enough for the nine tabs side by side and the grid's columns,
    // as far as the screen allows.
    int width = qMax(1000, pages->tabBar()->sizeHint().width() + 2 * layout->contentsMargins().left() + 8);
    // Worked example: a tab bar hint of 1100 with left margins of 11 gives 1100 + 22 + 8 = 1130;
    // on a screen with 1024 available, the window is 1024 wide.
    if (const QScreen* screen = this->screen())
        width = qMin(width, screen->availableGeometry().width());
    resize(width, 560);
}

}  // namespace kestro
