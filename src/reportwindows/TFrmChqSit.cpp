/*
 * A report window for the cheques that reached a chosen situation within a period. The constructor
 * fills a PopupCombo with situations and lays it out with the two dates. It also clears the rows
 * when a choice is made from the popup and closes the list when any filter control is entered.
 * Search loads through ReadChequesInSituation and totals VALOR, and Print previews the rows
 * through TFrmChqImpSit together with the situation's name.
 */
#include "reportwindows/TFrmChqSit.h"

#include "core/Clock.h"
#include "data/Tdtm.h"
#include "operations/ChequeReports.h"
#include "reports/view/ListRows.h"
#include "reports/view/ReportPreview.h"
#include "reportwindows/Choices.h"
#include "reportlayouts/TFrmChqImpSit.h"
#include "ui/ControlMoves.h"
#include "ui/DateEdit.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/PopupCombo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace kestro {

namespace {

// D_SITUACAO sits at index 6, which kSituationDateColumn names, so moving a column must keep the
// two in step.
QList<GridColumn> SituationColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {{QStringLiteral("Cpf/Cnpj"), QStringLiteral("CPF_CNPJ"), ColumnFormat::Text, left, 130},
            {QStringLiteral("Cheque"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, right, 70},
            {QStringLiteral("Banco"), QStringLiteral("NOME_BANCO"), ColumnFormat::Text, left, 170},
            {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, right, 100},
            {QStringLiteral("Recebimento"), QStringLiteral("D_RECEBIMENTO"), ColumnFormat::Date, left, 90},
            {QStringLiteral("Vencimento"), QStringLiteral("D_VENCIMENTO"), ColumnFormat::Date, left, 90},
            {QStringLiteral("Dt Situação"), QStringLiteral("D_SITUACAO"), ColumnFormat::Date, left, 90},
            {QStringLiteral("Alinea"), QStringLiteral("ALINEA"), ColumnFormat::Text, left, 50},
            {QStringLiteral("Local"), QStringLiteral("NOME_LOCAL"), ColumnFormat::Text, left, 150}};
}

}  // namespace

TFrmChqSit::TFrmChqSit(QWidget* parent)
    : ReportWindow(QStringLiteral("FrmChqSit"), QStringLiteral("Relatório de Cheques Por Situação"),
                   QStringLiteral("Relatório de Cheques Por Situação"), parent)
{
    m_situation = new PopupCombo(this);
    m_situation->setObjectName(QStringLiteral("cmb_situacao"));
    m_situation->setMinimumWidth(220);
    FillWithSituations(m_situation);
    makeButtons(QStringLiteral("&Buscar"), QStringLiteral("bt_buscar"), QStringLiteral("  Imprimir"),
                QStringLiteral("bt_imprimir"));
    m_list->setObjectName(QStringLiteral("grid_mostra"));
    m_list->setColumns(SituationColumns());

    layOutChoiceAndPeriod(QStringLiteral("Situação"), m_situation, m_from, m_to);

    m_moves = new ControlMoves(this, {m_situation, m_from, m_to, m_list}, {},
                               [this](const ControlMove& move) { controlEntered(move.entered); });
    // A situation chosen from the list makes the list shown stale.
    connect(m_situation, &PopupCombo::popupClosed, this, [this] { m_list->rows()->clear(); });
    m_situation->setFocus();
}

TFrmChqSit::~TFrmChqSit() { m_moves->stop(); }

// Entering any of the three filter controls closes the list, because a change there would leave
// rows that no longer match.
void TFrmChqSit::controlEntered(QWidget* control)
{
    if (control == m_situation || control == m_from || control == m_to)
        closeList();
}

// The dates are checked before the situation, and requireDate handles a bad date on its own.
void TFrmChqSit::Search()
{
    if (!requireDate(m_from) || !requireDate(m_to))
        return;
    if (m_situation->currentIndex() < 0) {
        Tdtm::instance().ShowFillFieldsMessage();
        return;
    }
    // The situation-date column is coloured as the column the period applies to.
    m_list->rows()->setColumnForeground(kSituationDateColumn, searchedColumnColour());
    // The code, dates and situation are read into locals before loading, and the lambda reads them
    // from there.
    const int situation = ChosenCode(m_situation);
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    loadList([&](fb::Transaction& tx, const RowSink& sink) { ReadChequesInSituation(tx, situation, from, to, sink); });
    // With rows, the focus goes to cancel and the VALOR total is shown. Otherwise the no-results
    // message is shown, the totals are blanked and the focus goes back to the situation.
    if (listHasRows()) {
        m_cancel->setFocus();
        showTotalsOf(QStringLiteral("VALOR"));
        return;
    }
    Tdtm::instance().ShowNoResultsMessage();
    blankTotals();
    m_moves->moveTo(m_situation);
}

// The dates, totals and situation are cleared and the list is closed before the focus returns to
// the situation combo.
void TFrmChqSit::Cancel()
{
    m_from->clear();
    m_to->clear();
    blankTotals();
    m_situation->setCurrentIndex(-1);
    closeList();
    m_moves->moveTo(m_situation);
}

void TFrmChqSit::Print()
{
    if (!listHasRows()) {
        Tdtm::instance().ShowNothingToPrintMessage();
        return;
    }
    TFrmChqImpSit report;
    report.rows = report::RowsOfList(*m_list->rows());
    // The situation's display text goes on the report as its name, because the rows do not carry
    // it.
    report.situationName = m_situation->currentText();
    report.lb_quant = quantityText();
    report.lb_total = totalText();
    report::ShowPrintPreview(report.Layout(CurrentReportHeading()), this);
}

}  // namespace kestro
