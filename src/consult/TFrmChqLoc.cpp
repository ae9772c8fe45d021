/*
 * Builds the general cheque search window. A filter panel's run callback fills a drawer list and,
 * when the filter names a document, a bearer list, each with its count and total labels. runQuery
 * also keeps each list's condition, row count and the filter's description. Print packs these into
 * a GeneralReportInput for the report singleton. clearLists resets that state along with the grids
 * and labels, so after a clear Print finds zero rows and shows its nothing-to-print message.
 */
#include "consult/TFrmChqLoc.h"

#include "consult/ChequeFilterPanel.h"
#include "consult/ChequeListColumns.h"
#include "consult/TFrmChqImpgeral.h"
#include "core/ListTotals.h"
#include "data/Tdtm.h"
#include "operations/ChequeSearch.h"
#include "ui/ChildFrame.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/SpreadsheetExport.h"
#include "ui/Guard.h"
#include "ui/ReturnReasonList.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {

// Both lists are built the same way; only the ConsultationList kind, which picks their columns,
// differs.
Grid* MakeChequeList(const QString& name, ConsultationList list, QWidget* parent)
{
    auto* grid = new Grid(parent);
    grid->setObjectName(name);
    QList<GridColumn> columns = ConsultationColumns(list);
    ShowReturnReasons(columns, CurrentReturnReasons());
    grid->setColumns(columns);
    grid->rows()->setBlockedRule();
    return grid;
}

// The count goes in row 0 and the total in row 1, with minimum widths of 80 and 140 pixels.
QGroupBox* MakeTotals(const QString& title, QLabel* count, QLabel* total, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Quantidade"), box), 0, 0);
    grid->addWidget(count, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Total"), box), 1, 0);
    grid->addWidget(total, 1, 1);
    count->setMinimumWidth(80);
    total->setMinimumWidth(140);
    return box;
}

QLabel* MakeValue(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// The clear callback uses the grids and labels, which the body creates before the panel is
// started.
TFrmChqLoc::TFrmChqLoc(QWidget* parent)
    : QWidget(parent)
    , m_panel(new ChequeFilterPanel(
          FilterPanelStyle::Consultation(), [this](const ChequeFilter& f) { return runQuery(f); },
          [this] { clearLists(); }, this))
{
    setObjectName(QStringLiteral("FrmChqLoc"));
    setWindowTitle(QStringLiteral("Relatórios de Cheques"));
    setAttribute(Qt::WA_DeleteOnClose);
    MaximiseFrameWhenShown(this);

    m_drawerList = MakeChequeList(QStringLiteral("grid_mostra_emi"), ConsultationList::Drawer, this);
    m_bearerList = MakeChequeList(QStringLiteral("grid_mostra_por"), ConsultationList::Bearer, this);
    GiveExportMenu(m_drawerList, QStringLiteral("cheques como emitente.csv"));
    GiveExportMenu(m_bearerList, QStringLiteral("cheques como portador.csv"));
    m_drawerCount = MakeValue(QStringLiteral("lb_quant"), this);
    m_drawerTotal = MakeValue(QStringLiteral("lb_total"), this);
    m_bearerCount = MakeValue(QStringLiteral("lb_quantP"), this);
    m_bearerTotal = MakeValue(QStringLiteral("lb_totalP"), this);
    m_print = MakeButton(QStringLiteral("Imprimir"), QStringLiteral("bt_imprimir"), this);

    auto* drawerCaption = new QLabel(QStringLiteral("Cheques como Emitente"), this);
    drawerCaption->setBuddy(m_drawerList);
    auto* bearerCaption = new QLabel(QStringLiteral("Cheques como Portador"), this);
    bearerCaption->setBuddy(m_bearerList);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(MakeTotals(QStringLiteral("Emitente"), m_drawerCount, m_drawerTotal, this));
    bottom->addWidget(MakeTotals(QStringLiteral("Portador"), m_bearerCount, m_bearerTotal, this));
    bottom->addStretch();
    bottom->addWidget(m_print, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addWidget(drawerCaption);
    layout->addWidget(m_drawerList, 3);
    layout->addWidget(bearerCaption);
    layout->addWidget(m_bearerList, 2);
    layout->addWidget(m_panel->descriptionLine());
    layout->addLayout(bottom);

    // Tab runs through the panel's controls, then the drawer list, the bearer list and the Print
    // button.
    QList<QWidget*> order = m_panel->controls();
    order << m_drawerList << m_bearerList << m_print;
    ChainTabOrder(order);

    // Print runs inside Guarded, so a failure in the preview goes through that wrapper.
    connect(m_print, &QPushButton::clicked, this, [this] { Guarded([&] { Print(); }); });
    // Both grids are added to the panel's own exceptions for Enter-as-Tab.
    InstallEnterAsTab(this, m_panel->enterExceptions() + QList<QWidget*>{m_drawerList, m_bearerList});
    m_panel->start();
}

TFrmChqLoc::~TFrmChqLoc() { m_panel->stop(); }

void TFrmChqLoc::closeEvent(QCloseEvent* event)
{
    m_panel->stop();
    clearLists();
    event->accept();
}

bool TFrmChqLoc::runQuery(const ChequeFilter& filter)
{
    // Both lists are read before either is shown: a failure leaves the
    // window as it was.
    fb::Attachment& db = Tdtm::instance().dtb_kestro();
    const SqlCondition drawerCondition = filter.drawerCondition();
    // The drawer search always runs; the bearer search runs only when the filter names a document.
    // Everything the window shows is assigned after both searches, so a throw in either one
    // changes nothing on screen.
    ChequeSearch drawer = RunChequeSearch(db, drawerCondition);
    ChequeSearch bearer;
    if (filter.namesDocument()) {
        const SqlCondition bearerCondition = filter.bearerCondition();
        bearer = RunChequeSearch(db, bearerCondition);
        m_bearerCondition = bearerCondition;
    }

    m_drawerCondition = drawerCondition;
    m_drawerList->showPaged(std::move(drawer.rows));
    m_drawerRows = drawer.totals.count;
    // bearer.rows is set only when the bearer search ran. When it did not, the bearer grid, its
    // labels, m_bearerCondition, m_bearerRows and m_bearerQueried keep the values an earlier query
    // left.
    if (bearer.rows) {
        m_bearerList->showPaged(std::move(bearer.rows));
        m_bearerQueried = true;
        m_bearerRows = bearer.totals.count;
        const ListTotals totals = ListTotalsOf(bearer.totals.count, bearer.totals.sum);
        m_bearerCount->setText(totals.countText);
        m_bearerTotal->setText(totals.totalText);
    }
    m_listsDescription = filter.description();
    const ListTotals totals = ListTotalsOf(drawer.totals.count, drawer.totals.sum);
    m_drawerCount->setText(totals.countText);
    m_drawerTotal->setText(totals.totalText);
    // The panel gets true when either list found at least one cheque.
    return drawer.totals.count > 0 || bearer.totals.count > 0;
}

void TFrmChqLoc::clearLists()
{
    m_drawerList->rows()->clear();
    m_bearerList->rows()->clear();
    for (QLabel* label : {m_drawerCount, m_drawerTotal, m_bearerCount, m_bearerTotal})
        label->clear();
    // Emptied conditions and zero counts make Print stop at its nothing-to-print check until the
    // next query.
    m_drawerCondition = {};
    m_bearerCondition = {};
    m_drawerRows = 0;
    m_bearerRows = 0;
    m_bearerQueried = false;
    m_listsDescription.clear();
}

void TFrmChqLoc::Print()
{
    // This check uses the window's counts. Preview checks again in its own snapshot, which may
    // find nothing.
    if (m_drawerRows == 0 && m_bearerRows == 0) {
        Tdtm::instance().ShowNothingToPrintMessage();
        return;
    }
    // The title describes the lists printed, even when the filter has been
    // extended since without running it.
    const GeneralReportInput input{m_listsDescription,
                   m_bearerQueried,
                   m_drawerCondition,
                   m_bearerCondition,
                   m_drawerRows,
                   m_bearerRows};
    // SetUp has to come before Preview, because Preview reads the stored input and sections.
    TFrmChqImpgeral& report = TFrmChqImpgeral::instance();
    report.SetUp(input);
    report.Preview(this);
}

}  // namespace kestro
