/*
 * Dashboard window for the cheque custody: four quadrants, each a chart beside a grid, filled from
 * one read of the panel figures. Refresh reads all figures in one snapshot transaction into
 * m_figures, and showFigures then rebuilds every chart and grid from them. A click on a slice or
 * bar calls consult, which asks FilterFor for a filter built from the same m_figures entry and
 * opens the cheque locator with it. The Chart enum indexes kChartNames, kGridNames, kTitles,
 * m_charts and m_grids alike, so their orders must stay in step.
 */
#include "panel/TFrmPainel.h"

#include "consult/TFrmChqBus.h"
#include "core/Clock.h"
#include "core/Dates.h"
#include "core/Situations.h"
#include "data/Tdtm.h"
#include "data/Transactions.h"
#include "ui/ChildFrame.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/WindowKeys.h"
#include "ui/WindowOpener.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace kestro {

namespace {

// Values 0 to 3 give the quadrant order used by every array below, and the constructor loops over
// exactly 4.
enum Chart { BySituation, DueDays, Returns, Debtors };
// Each name serves as the chart view's object name and as the key consult passes to FilterFor to
// tell which chart was clicked.
const char* const kChartNames[] = {"chart_situacoes", "chart_vencimentos", "chart_devolucoes", "chart_devedores"};
const char* const kGridNames[] = {"grid_situacoes", "grid_vencimentos", "grid_devolucoes", "grid_devedores"};
// UTF-8 literals with accented letters, decoded by QString::fromUtf8 in the constructor.
const char* const kTitles[] = {"Cheques em Custódia por Situação", "A Depositar nos Próximos 7 Dias",
                               "Devoluções nos Últimos 12 Meses", "Os 10 Clientes que Mais Devem"};

// Names longer than 22 characters are cut to 22 on the debtors' axis; the grid shows them whole.
constexpr int kNameShown = 22;  // a debtor's name beside its bar

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Column builders that fix format, alignment and width for each kind: counts 50 wide and money 95
// wide, both right-aligned, and text left-aligned unless told otherwise.
GridColumn Text(const QString& title, const QString& field, int width, Qt::Alignment alignment = kLeft)
{
    return {title, field, ColumnFormat::Text, alignment, width};
}
GridColumn Count(const QString& title, const QString& field)
{
    return {title, field, ColumnFormat::Integer, kRight, 50};
}
GridColumn Amount(const QString& title, const QString& field)
{
    return {title, field, ColumnFormat::Money, kRight, 95};
}

// Wraps Money in a QVariant for the grid cells whose column is ColumnFormat::Money.
QVariant MoneyValue(Money m) { return QVariant::fromValue(m); }

// Month and two-digit year; the same caption serves the grid and the axis.
QString MonthCaption(const QDate& month) { return month.toString(QStringLiteral("MM/yy")); }

// Brazilian number format with one decimal, so 12.34 shows as "12,3 %". A missing rate shows a
// dash.
QString RateText(const std::optional<double>& rate)
{
    return rate ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*rate, 'f', 1) + QStringLiteral(" %")
                : QStringLiteral("-");
}

// A fresh chart with small margins, square corners and no legend; the situation pie turns its
// legend back on.
QChart* NewChart()
{
    auto* chart = new QChart;
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    chart->legend()->setVisible(false);
    return chart;
}

// Categories along X, values up Y starting at zero.
void AddAxes(QChart* chart, QAbstractSeries* series, const QStringList& categories, Qt::Orientation categoryAxis)
{
    // The category axis goes at the bottom for vertical bars and at the left for horizontal ones,
    // and the value axis takes the other side. Both are parented to the chart.
    auto* names = new QBarCategoryAxis(chart);
    names->append(categories);
    auto* values = new QValueAxis(chart);
    // Axis labels show whole numbers only.
    values->setMin(0);
    values->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(names, categoryAxis == Qt::Horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    chart->addAxis(values, categoryAxis == Qt::Horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    // Attached after addAxis, because an axis must already belong to the chart before a series can
    // attach to it.
    series->attachAxis(names);
    series->attachAxis(values);
}

}  // namespace

TFrmPainel::TFrmPainel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmPainel"));
    setWindowTitle(QStringLiteral("Painel"));
    // Deleted when closed, taking its charts and grids with it.
    setAttribute(Qt::WA_DeleteOnClose);
    MaximiseFrameWhenShown(this);

    m_readAt = new QLabel(this);
    m_readAt->setObjectName(QStringLiteral("lb_lido_em"));
    m_refresh = MakeButton(QStringLiteral("&Atualizar"), QStringLiteral("bt_atualizar"), this);
    m_close = MakeButton(QStringLiteral("&Fechar"), QStringLiteral("bt_fechar"), this);

    // One column list per quadrant, in Chart order. Field names must match the headers of the Rows
    // built in showFigures.
    const QList<QList<GridColumn>> columns = {
        {Text(QStringLiteral("Situação"), QStringLiteral("NOME"), 120), Count(QStringLiteral("Qtd"), QStringLiteral("QTD")),
         Amount(QStringLiteral("Valor"), QStringLiteral("VALOR"))},
        {Text(QStringLiteral("Dia"), QStringLiteral("DIA"), 80), Count(QStringLiteral("Qtd"), QStringLiteral("QTD")),
         Amount(QStringLiteral("Valor"), QStringLiteral("VALOR"))},
        {Text(QStringLiteral("Mês"), QStringLiteral("MES"), 50), Count(QStringLiteral("Devol."), QStringLiteral("QTD")),
         Amount(QStringLiteral("Valor"), QStringLiteral("VALOR")),
         Count(QStringLiteral("Depós."), QStringLiteral("DEPOSITOS")),
         Text(QStringLiteral("Taxa"), QStringLiteral("TAXA"), 55, kRight)},
        {Text(QStringLiteral("Cliente"), QStringLiteral("NOME"), 150), Count(QStringLiteral("Qtd"), QStringLiteral("QTD")),
         Amount(QStringLiteral("Deve"), QStringLiteral("VALOR"))},
    };
    auto* quadrants = new QGridLayout;
    // Each quadrant is a group box with chart and grid side by side at 3 to 2 in width, laid two
    // per row: index 2 lands in row 1, column 0.
    for (int i = 0; i < 4; ++i) {
        auto* box = new QGroupBox(QString::fromUtf8(kTitles[i]), this);
        auto* view = new QChartView(box);
        view->setObjectName(QLatin1String(kChartNames[i]));
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(240, 170);
        m_charts[i] = view;
        auto* grid = new Grid(box);
        grid->setObjectName(QLatin1String(kGridNames[i]));
        grid->setColumns(columns.at(i));
        grid->setMinimumWidth(200);
        m_grids[i] = grid;
        auto* row = new QHBoxLayout(box);
        row->addWidget(view, 3);
        row->addWidget(grid, 2);
        quadrants->addWidget(box, i / 2, i % 2);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(m_readAt);
    top->addStretch();
    top->addWidget(m_refresh);
    top->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Painel da Custódia"), this), 0, Qt::AlignHCenter);
    layout->addLayout(top);
    layout->addLayout(quadrants, 1);

    EscapePresses(this, m_close);
    // The button's Refresh runs inside Guarded, unlike the first call below.
    connect(m_refresh, &QPushButton::clicked, this, [this] { Guarded([&] { Refresh(); }); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // The panel shows figures as soon as it is built.
    Refresh();
}

void TFrmPainel::Refresh()
{
    // Today is taken once, so every figure is measured against the same day.
    const QDate today = Today();
    // The four charts from one snapshot: a cheque another station moves
    // meanwhile is counted in one situation, never in two or in none.
    m_figures = RunInTransaction(Tdtm::instance().dtb_kestro(), fb::TxMode::Snapshot,
                                 [&](fb::Transaction& tx) { return ReadCustodyPanel(tx, today); });
    // The time shown comes from Now(), read after the transaction has ended.
    m_readAt->setText(QStringLiteral("Situação em ") + FormatDateTime(Now()));
    showFigures();
}

void TFrmPainel::showFigures()
{
    // setChart hands back ownership of the previous chart, so it is deleted here. Deleting it
    // after setChart keeps the view from ever holding a deleted chart.
    const auto replaceChart = [this](int which, QChart* chart) {
        auto* view = static_cast<QChartView*>(m_charts[which]);
        QChart* old = view->chart();
        view->setChart(chart);
        delete old;
    };

    {  // by situation
        // The headers match the field names of this quadrant's grid columns.
        Rows rows{{QStringLiteral("NOME"), QStringLiteral("QTD"), QStringLiteral("VALOR")}, {}};
        auto* series = new QPieSeries;
        for (const SituationFigure& f : m_figures.bySituation) {
            rows.rows.append({f.name, f.count, MoneyValue(f.value)});
            // Negative totals are drawn as empty slices, since a pie has no negative slice; the
            // grid keeps the true value.
            QPieSlice* slice = series->append(f.name, std::max(f.value.toDouble(), 0.0));
            slice->setLabel(QStringLiteral("%1 (%2)").arg(f.name).arg(f.count));
        }
        QChart* chart = NewChart();
        chart->addSeries(series);
        chart->legend()->setVisible(true);
        chart->legend()->setAlignment(Qt::AlignRight);
        // A slice's position in the series is its figure's index in bySituation, because slices
        // are appended in that order.
        connect(series, &QPieSeries::clicked, this, [this, series](QPieSlice* slice) {
            consult(QLatin1String(kChartNames[BySituation]), int(series->slices().indexOf(slice)));
        });
        replaceChart(BySituation, chart);
        m_grids[BySituation]->showRows(rows);
    }
    {  // due in the next days
        Rows rows{{QStringLiteral("DIA"), QStringLiteral("QTD"), QStringLiteral("VALOR")}, {}};
        auto* set = new QBarSet(QStringLiteral("Valor a depositar (R$)"));
        QStringList days;
        for (const DueDayFigure& f : m_figures.dueDays) {
            // The grid shows the full date, the axis only day and month.
            rows.rows.append({FormatDate(f.day), f.count, MoneyValue(f.value)});
            *set << f.value.toDouble();
            days << f.day.toString(QStringLiteral("dd/MM"));
        }
        auto* series = new QBarSeries;
        series->append(set);
        QChart* chart = NewChart();
        chart->addSeries(series);
        AddAxes(chart, series, days, Qt::Horizontal);
        // The bar index equals the figure's index in dueDays, because bars are added in that
        // order.
        connect(series, &QBarSeries::clicked, this,
                [this](int index, QBarSet*) { consult(QLatin1String(kChartNames[DueDays]), index); });
        replaceChart(DueDays, chart);
        m_grids[DueDays]->showRows(rows);
    }
    {  // returns by month
        Rows rows{{QStringLiteral("MES"), QStringLiteral("QTD"), QStringLiteral("VALOR"), QStringLiteral("DEPOSITOS"),
                   QStringLiteral("TAXA")},
                  {}};
        auto* set = new QBarSet(QStringLiteral("Devolvidos"));
        QStringList months;
        for (const ReturnMonthFigure& f : m_figures.returnMonths) {
            rows.rows.append({MonthCaption(f.month), f.returned, MoneyValue(f.returnedValue), f.deposited,
                              RateText(f.ratePercent())});
            *set << f.returned;
            months << MonthCaption(f.month);
        }
        auto* series = new QBarSeries;
        series->append(set);
        QChart* chart = NewChart();
        chart->addSeries(series);
        AddAxes(chart, series, months, Qt::Horizontal);
        connect(series, &QBarSeries::clicked, this,
                [this](int index, QBarSet*) { consult(QLatin1String(kChartNames[Returns]), index); });
        replaceChart(Returns, chart);
        m_grids[Returns]->showRows(rows);
    }
    {  // who owes most: the first at the top
        Rows rows{{QStringLiteral("NOME"), QStringLiteral("QTD"), QStringLiteral("VALOR")}, {}};
        auto* set = new QBarSet(QStringLiteral("Deve (R$)"));
        QStringList names;
        // The grid keeps the figures' order, largest debtor first.
        for (const DebtorFigure& f : m_figures.debtors)
            rows.rows.append({f.name, f.count, MoneyValue(f.owed)});
        // Bars are added from last to first because a horizontal bar chart draws its first
        // category at the bottom, so the first debtor ends up at the top.
        for (qsizetype i = m_figures.debtors.size() - 1; i >= 0; --i) {
            const DebtorFigure& f = m_figures.debtors.at(i);
            *set << f.owed.toDouble();
            // Two drawers of one name stay two bars.
            names << QStringLiteral("%1. %2").arg(i + 1).arg(f.name.left(kNameShown));
        }
        auto* series = new QHorizontalBarSeries;
        series->append(set);
        QChart* chart = NewChart();
        chart->addSeries(series);
        AddAxes(chart, series, names, Qt::Vertical);
        const int shown = int(m_figures.debtors.size());
        // The index is turned back into figure order: with 10 debtors, bar 0 is the tenth figure,
        // 10 - 1 - 0 = 9.
        connect(series, &QHorizontalBarSeries::clicked, this, [this, shown](int index, QBarSet*) {
            consult(QLatin1String(kChartNames[Debtors]), shown - 1 - index);
        });
        replaceChart(Debtors, chart);
        m_grids[Debtors]->showRows(rows);
    }
}

// The first figure of this situation that has a name; otherwise the caller's default, used when
// the situation has no figure in the panel.
QString TFrmPainel::situationName(int situation, const QString& otherwise) const
{
    for (const SituationFigure& f : m_figures.bySituation)
        if (f.situation == situation && !f.name.isEmpty())
            return f.name;
    return otherwise;
}

std::function<void(ChequeFilter&)> TFrmPainel::FilterFor(const QString& chart, int index) const
{
    // Each branch checks the index against the list it reads, so a click that no longer matches
    // the figures yields no filter.
    if (chart == QLatin1String(kChartNames[BySituation]) && index >= 0 && index < m_figures.bySituation.size()) {
        // Copied, so the filter stays valid after the next Refresh replaces m_figures.
        const SituationFigure f = m_figures.bySituation.at(index);
        return [f](ChequeFilter& filter) { filter.addCriterion(FilterCriterion::Situation, f.situation, f.name); };
    }
    if (chart == QLatin1String(kChartNames[DueDays]) && index >= 0 && index < m_figures.dueDays.size()) {
        const QDate day = m_figures.dueDays.at(index).day;
        // The criterion's caption is the situation's name as the panel read it, or the given text
        // when that situation had no figure.
        const QString toDeposit = situationName(Situation::ToDeposit, QStringLiteral("A Depositar"));
        return [day, toDeposit](ChequeFilter& filter) {
            filter.addCriterion(FilterCriterion::Situation, Situation::ToDeposit, toDeposit);
            filter.addConnector(FilterConnector::And);
            filter.addCriterion(FilterCriterion::Due, day, FormatDateLong(day));
        };
    }
    if (chart == QLatin1String(kChartNames[Returns]) && index >= 0 && index < m_figures.returnMonths.size()) {
        // The month of a return is in the history only; the locator lists
        // the cheques returned and not yet solved.
        const QString once = situationName(Situation::Returned1, QStringLiteral("Devolvido1"));
        const QString twice = situationName(Situation::Returned2, QStringLiteral("Devolvido2"));
        // Every month opens the same list: each cheque in Returned1 or Returned2, whatever month
        // was clicked.
        return [once, twice](ChequeFilter& filter) {
            filter.addCriterion(FilterCriterion::Situation, Situation::Returned1, once);
            filter.addConnector(FilterConnector::Or);
            filter.addCriterion(FilterCriterion::Situation, Situation::Returned2, twice);
        };
    }
    if (chart == QLatin1String(kChartNames[Debtors]) && index >= 0 && index < m_figures.debtors.size()) {
        const DebtorFigure f = m_figures.debtors.at(index);
        // The Document criterion gets the figure's client as its value and its document as the
        // text shown.
        return [f](ChequeFilter& filter) { filter.addCriterion(FilterCriterion::Document, f.client, f.document); };
    }
    // An unknown chart or an index out of range gives an empty function, which consult treats as
    // nothing to do.
    return {};
}

void TFrmPainel::consult(const QString& chart, int index)
{
    const std::function<void(ChequeFilter&)> build = FilterFor(chart, index);
    // A click with no filter opens nothing.
    if (!build)
        return;
    Guarded([&] {
        // When OpenChildWindow does not yield a TFrmChqBus, the filter is not applied.
        if (auto* locator = qobject_cast<TFrmChqBus*>(OpenChildWindow(QStringLiteral("TFrmChqBus"))))
            locator->ConsultFilter(build);
    });
}

}  // namespace kestro
