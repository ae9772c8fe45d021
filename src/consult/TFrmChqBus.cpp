/*
 * Builds the cheque locator window: a filter panel whose run callback lists the cheques matching
 * the filter's drawer condition in one paged grid, and whose clear callback empties that grid. The
 * panel is started last in the constructor, and stopped both on close and in the destructor.
 * Closing also empties the grid. ConsultFilter passes a filter built elsewhere straight on to the
 * panel.
 */
#include "consult/TFrmChqBus.h"

#include "consult/ChequeFilterPanel.h"
#include "consult/ChequeListColumns.h"
#include "data/Tdtm.h"
#include "operations/ChequeSearch.h"
#include "ui/ChildFrame.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/ReturnReasonList.h"
#include "ui/SpreadsheetExport.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kestro {

// The clear callback dereferences m_list, which is still null here; the body assigns it before the
// panel is started.
TFrmChqBus::TFrmChqBus(QWidget* parent)
    : QWidget(parent)
    , m_panel(new ChequeFilterPanel(
          FilterPanelStyle::Locator(), [this](const ChequeFilter& f) { return runQuery(f); },
          [this] { m_list->rows()->clear(); }, this))
{
    setObjectName(QStringLiteral("FrmChqBus"));
    setWindowTitle(QStringLiteral("Localização de Cheques"));
    setAttribute(Qt::WA_DeleteOnClose);
    MaximiseFrameWhenShown(this);

    m_list = new Grid(this);
    m_list->setObjectName(QStringLiteral("grid_mostra"));
    QList<GridColumn> columns = LocatorColumns();
    ShowReturnReasons(columns, CurrentReturnReasons());
    m_list->setColumns(columns);
    m_list->rows()->setBlockedRule();
    GiveExportMenu(m_list, QStringLiteral("cheques.csv"));

    auto* box = new QGroupBox(QStringLiteral("INFORMAÇÕES SOBRE A BUSCA"), this);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(m_panel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Localizar Cheques"), this), 0, Qt::AlignHCenter);
    layout->addWidget(box);
    layout->addWidget(m_list, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_panel->descriptionLine(), 1);
    bottom->addWidget(MakeExportButton(m_list, QStringLiteral("cheques.csv"), this));
    layout->addLayout(bottom);

    ChainTabOrder(m_panel->controls() << m_list);
    InstallEnterAsTab(this, m_panel->enterExceptions() << m_list);
    m_panel->start();
}

TFrmChqBus::~TFrmChqBus() { m_panel->stop(); }

void TFrmChqBus::ConsultFilter(const std::function<void(ChequeFilter&)>& build) { m_panel->ConsultFilter(build); }

void TFrmChqBus::closeEvent(QCloseEvent* event)
{
    // The panel is stopped here and again in the destructor, which runs after this close because
    // of WA_DeleteOnClose.
    m_panel->stop();
    m_list->rows()->clear();
    event->accept();
}

bool TFrmChqBus::runQuery(const ChequeFilter& filter)
{
    // The locator's CPF/CNPJ is the drawer, as the general search's drawer list has it.
    ChequeSearch search = RunChequeSearch(Tdtm::instance().dtb_kestro(), filter.drawerCondition());
    // The rows are moved into the grid, which reads them a page at a time. The result tells the
    // panel whether anything matched, and it comes from the aggregate count, not from the rows
    // shown.
    m_list->showPaged(std::move(search.rows));
    return search.totals.count > 0;
}

}  // namespace kestro
