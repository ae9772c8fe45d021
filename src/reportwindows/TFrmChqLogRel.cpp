/*
 * A report window that lists the consultations logged in a period for the user picked in the
 * combo. The constructor builds the combo, the buttons, the grid columns and the choice-and-period
 * layout. It then hands the combo, dates and list to ControlMoves so that coming back to the combo
 * closes a list already shown. Search checks both dates, loads rows through ReadConsultationLog
 * into the grid and shows the count and TOTAL sum. Print passes those rows and texts to TFrmImpLog
 * for a preview, and Cancel clears the choice, dates and list.
 */
#include "reportwindows/TFrmChqLogRel.h"

#include "core/Clock.h"
#include "data/Tdtm.h"
#include "operations/ConsultationLog.h"
#include "reports/view/ListRows.h"
#include "reports/view/ReportPreview.h"
#include "reportwindows/Choices.h"
#include "reportlayouts/TFrmImpLog.h"
#include "ui/ControlMoves.h"
#include "ui/DateEdit.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace kestro {

namespace {

// Each entry gives the header, the row field it shows, its format, alignment and width. The order
// is the grid's column order, so H_CONSULTA at index 0 is the column that kMomentColumn colours in
// Search.
QList<GridColumn> LogColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    return {{QStringLiteral("     Data/Hora"), QStringLiteral("H_CONSULTA"), ColumnFormat::DateTime, left, 120},
            {QStringLiteral("Aceitou"), QStringLiteral("RECEBEU"), ColumnFormat::Text, centre, 55},
            {QStringLiteral("Nome Emitente"), QStringLiteral("NOME"), ColumnFormat::Text, left, 220},
            {QStringLiteral("Usuário"), QStringLiteral("NOME_USUARIO"), ColumnFormat::Text, left, 120},
            {QStringLiteral("Devolvido"), QStringLiteral("VALDEVOL"), ColumnFormat::Money, right, 90},
            {QStringLiteral("Protestado"), QStringLiteral("VALPROT"), ColumnFormat::Money, right, 90},
            {QStringLiteral("S/ Solução"), QStringLiteral("VALADEP"), ColumnFormat::Money, right, 90},
            {QStringLiteral("Em Comp"), QStringLiteral("VALDEP"), ColumnFormat::Money, right, 90},
            {QStringLiteral("       Pdd"), QStringLiteral("VALPDD"), ColumnFormat::Money, right, 90},
            {QStringLiteral("       Pdp"), QStringLiteral("VALPDP"), ColumnFormat::Money, right, 90},
            {QStringLiteral("    Total"), QStringLiteral("TOTAL"), ColumnFormat::Money, right, 100},
            {QStringLiteral("Gerente (Liberaçao)"), QStringLiteral("NOME_GERENTE"), ColumnFormat::Text, left, 150}};
}

}  // namespace

TFrmChqLogRel::TFrmChqLogRel(QWidget* parent)
    : ReportWindow(QStringLiteral("FrmChqLogRel"), QStringLiteral("Relátorios de Cheques por Data"),
                   QStringLiteral("Incidência de Clientes Bloqueados"), parent)
{
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("cmb_buscar"));
    m_user->setMinimumWidth(220);
    FillWithUsers(m_user);
    makeButtons(QStringLiteral("&Buscar"), QStringLiteral("bt_buscar"), QStringLiteral("Imprimir"),
                QStringLiteral("bt_imprimir"));
    m_list->setObjectName(QStringLiteral("grid_mostra"));
    m_list->setColumns(LogColumns());

    layOutChoiceAndPeriod(QStringLiteral("Usuário"), m_user, m_from, m_to);

    // No callback is given for leaving a control, only for entering one, and the moves cover the
    // user combo, both dates and the list.
    m_moves = new ControlMoves(this, {m_user, m_from, m_to, m_list}, {},
                               [this](const ControlMove& move) { controlEntered(move.entered); });
    m_user->setFocus();
}

// m_moves is stopped here because its entering callback captures this window.
TFrmChqLogRel::~TFrmChqLogRel() { m_moves->stop(); }

// Going back to the user combo while rows are shown closes the list, so rows fetched for one user
// are not left beside another choice.
void TFrmChqLogRel::controlEntered(QWidget* control)
{
    if (control == m_user && listHasRows())
        closeList();
}

void TFrmChqLogRel::Search()
{
    // An empty date gives the fill-fields message and sends the focus back to the user combo. A
    // date that is filled but refused by requireDate only closes the list and returns.
    if (DateIsEmpty(m_from) || DateIsEmpty(m_to)) {
        Tdtm::instance().ShowFillFieldsMessage();
        closeList();
        m_moves->moveTo(m_user);
        return;
    }
    if (!requireDate(m_from) || !requireDate(m_to)) {
        closeList();
        return;
    }
    // The start date becomes a moment at the beginning of its day, so consultations made at any
    // hour of that first day fall inside the period. The end date goes in as a plain date.
    const ConsultationLogFilter filter = ConsultationPeriod(m_from->date().startOfDay(), m_to->date(),
                                                            ChosenCode(m_user));
    // Column 0 (H_CONSULTA) is the column the search ran on, and it is coloured to show that.
    m_list->rows()->setColumnForeground(kMomentColumn, searchedColumnColour());
    loadList([&](fb::Transaction& tx, const RowSink& sink) { ReadConsultationLog(tx, filter, sink); });
    // An empty result closes the list, says so and puts the focus back on the user combo for a new
    // choice.
    if (!listHasRows()) {
        closeList();
        Prompt::Information(QStringLiteral("Consulta Sem Resultados "));
        m_moves->moveTo(m_user);
        return;
    }
    // The totals shown are those of the TOTAL column, the last money column of each row.
    showTotalsOf(QStringLiteral("TOTAL"));
}

// Index -1 leaves the combo with no user chosen, and the dates and list are emptied before the
// focus returns to the combo.
void TFrmChqLogRel::Cancel()
{
    m_user->setCurrentIndex(-1);
    m_from->clear();
    m_to->clear();
    closeList();
    m_moves->moveTo(m_user);
}

// Printing works from the grid as shown, so nothing is printed unless a search has left rows in
// it.
void TFrmChqLogRel::Print()
{
    if (!listHasRows()) {
        Tdtm::instance().ShowNothingToPrintMessage();
        return;
    }
    // The rows, count text and total text are copied from the window into the layout, which then
    // builds the report under the current heading.
    TFrmImpLog report;
    report.rows = report::RowsOfList(*m_list->rows());
    report.lb_quant = quantityText();
    report.lb_total = totalText();
    report::ShowPrintPreview(report.Layout(CurrentReportHeading()), this);
}

}  // namespace kestro
