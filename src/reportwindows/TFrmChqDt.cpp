/*
 * Runs the cheques-by-date window. Two radio groups pick the term and which date to go by, and a
 * period group holds the two dates and the user. Search checks that every choice is made and both
 * dates are filled and valid. It then colours the searched date column, loads ReadChequesByDate
 * into the list and totals VALOR. ControlMoves calls controlEntered whenever the focus enters an
 * input group, which empties the list. m_searched decides whether Print may build the cheque list
 * report from the listed rows.
 */
#include "reportwindows/TFrmChqDt.h"

#include "core/Clock.h"
#include "data/Tdtm.h"
#include "operations/ChequeReports.h"
#include "reports/view/ListRows.h"
#include "reports/view/ReportPreview.h"
#include "reportwindows/Choices.h"
#include "reportlayouts/TFrmChqImp.h"
#include "ui/ControlMoves.h"
#include "ui/DateEdit.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace kestro {

namespace {

// There are twelve columns. Counting from 0, D_RECEBIMENTO is index 7 and D_VENCIMENTO is index 8,
// the values of kReceivedColumn and kDueColumn, so moving columns here means changing those
// constants too.
QList<GridColumn> DateColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {{QStringLiteral("          Cpf/Cnpj"), QStringLiteral("CPF_CNPJ"), ColumnFormat::Text, left, 130},
            {QStringLiteral("Cheque"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, right, 70},
            {QStringLiteral("Banco"), QStringLiteral("NOME_BANCO"), ColumnFormat::Text, left, 170},
            {QStringLiteral("Conta"), QStringLiteral("NUM_CONTA"), ColumnFormat::Text, left, 80},
            {QStringLiteral("Agencia"), QStringLiteral("NUM_AGENCIA"), ColumnFormat::Text, left, 70},
            {QStringLiteral("          Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, right, 100},
            {QStringLiteral("Tipo"), QStringLiteral("TIPO"), ColumnFormat::Text, left, 45},
            {QStringLiteral("  Dt Recto"), QStringLiteral("D_RECEBIMENTO"), ColumnFormat::Date, left, 80},
            {QStringLiteral("  Dt Vcto"), QStringLiteral("D_VENCIMENTO"), ColumnFormat::Date, left, 80},
            {QStringLiteral("Litros"), QStringLiteral("LITROS"), ColumnFormat::Double, right, 80},
            {QStringLiteral("Placa"), QStringLiteral("PLACA"), ColumnFormat::Text, left, 80},
            {QStringLiteral("Usuário"), QStringLiteral("NOME_USUARIO"), ColumnFormat::Text, left, 150}};
}

}  // namespace

TFrmChqDt::TFrmChqDt(QWidget* parent)
    : ReportWindow(QStringLiteral("FrmChqDt"), QStringLiteral("Relátorios de Cheques por Data"),
                   QStringLiteral("Relatórios de Cheques"), parent)
{
    // The three terms keep the order 0 to 2 that Search's terms array and Print's subtitles index
    // by.
    m_term = new RadioChoice(QStringLiteral("Tipo"),
                             {QStringLiteral("A vista"), QStringLiteral("A prazo"), QStringLiteral("Todos")},
                             QStringLiteral("rd_tipo"), this);
    // Item 0 means receipt date and item 1 means due date, as Search reads them.
    m_date = new RadioChoice(QStringLiteral("Data"),
                             {QStringLiteral("Por data Recebimento"), QStringLiteral("Por data Vencimento")},
                             QStringLiteral("rd_data"), this);
    m_period = new QGroupBox(this);
    m_period->setObjectName(QStringLiteral("gb_periodo"));
    m_from = makeDate(QStringLiteral("edit_inicial"), Today().addDays(-1));
    m_to = makeDate(QStringLiteral("edit_final"), Today());
    m_user = new QComboBox(m_period);
    m_user->setObjectName(QStringLiteral("cmb_usuario"));
    m_user->setMinimumWidth(220);
    FillWithUsers(m_user);
    // makeDate parents the editors to the window, so they are moved into the period group to sit
    // inside its frame with the user list.
    m_from->setParent(m_period);
    m_to->setParent(m_period);
    auto* periodLayout = new QGridLayout(m_period);
    AddRow(periodLayout, 0, 0, QStringLiteral("Data Inicial"), m_from);
    AddRow(periodLayout, 0, 2, QStringLiteral("Data Final"), m_to);
    // The user list spans three columns, under both date pairs.
    AddRow(periodLayout, 1, 0, QStringLiteral("Usuário"), m_user, 3);
    makeButtons(QStringLiteral("&Buscar"), QStringLiteral("Bt_ok"), QStringLiteral("Imprimir"),
                QStringLiteral("Bt_imprimir"));
    m_list->setObjectName(QStringLiteral("grid_chqdt"));
    m_list->setColumns(DateColumns());

    QVBoxLayout* buttons = ButtonColumn({m_search, m_cancel, m_print});
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(m_term);
    inputs->addWidget(m_date);
    inputs->addWidget(m_period);
    inputs->addStretch();
    inputs->addLayout(buttons);
    // The tab chain lists each radio button rather than the groups, so Tab visits every item
    // before the period fields and the buttons.
    QList<QWidget*> order = {m_term->buttons().begin(), m_term->buttons().end()};
    order += QList<QWidget*>{m_date->buttons().begin(), m_date->buttons().end()};
    order += {m_from, m_to, m_user, m_search, m_cancel, m_print};
    finishLayout(inputs, order, m_cancel);

    // Only the groups and the list are handed over, so controlEntered receives a group, not one of
    // its buttons or fields.
    m_moves = new ControlMoves(this, {m_term, m_date, m_period, m_list}, {},
                               [this](const ControlMove& move) { controlEntered(move.entered); });
    // The focus starts on "A vista", the first term button, although no term is chosen.
    m_term->button(0)->setFocus();
}

TFrmChqDt::~TFrmChqDt() { m_moves->stop(); }

void TFrmChqDt::controlEntered(QWidget* control)
{
    // Going back into any input group empties the list and blanks the totals, so no list stays on
    // screen beside inputs being changed.
    if (control == m_term || control == m_date || control == m_period)
        closeList();
}

void TFrmChqDt::Search()
{
    // Both date columns lose their colour first, so after the search only the column it went by
    // shows the search colour.
    m_list->rows()->setColumnForeground(kReceivedColumn, {});
    m_list->rows()->setColumnForeground(kDueColumn, {});
    // A missing term or date kind, or an empty date, gives the fill-fields message. Only after
    // that are the dates checked for validity, so an empty date never reaches requireDate.
    if (m_term->chosen() < 0 || m_date->chosen() < 0 || DateIsEmpty(m_from) || DateIsEmpty(m_to)) {
        Tdtm::instance().ShowFillFieldsMessage();
        closeList();
        return;
    }
    if (!requireDate(m_from) || !requireDate(m_to)) {
        closeList();
        return;
    }
    // chosen() 0 means receipt date; any other value, which can only be 1 here, means due date.
    const DateChoice date = m_date->chosen() == 0 ? DateChoice::Received : DateChoice::Due;
    m_list->rows()->setColumnForeground(date == DateChoice::Received ? kReceivedColumn : kDueColumn,
                                        searchedColumnColour());
    // chosen() is at least 0 after the check above, and the group has three items. So 0 picks at
    // sight, 1 post-dated and 2 both.
    static const TermChoice terms[] = {TermChoice::AtSight, TermChoice::PostDated, TermChoice::Both};
    const ChequesByDateFilter filter{terms[m_term->chosen()], date, m_from->date(), m_to->date(), ChosenCode(m_user)};
    loadList([&](fb::Transaction& tx, const RowSink& sink) { ReadChequesByDate(tx, filter, sink); });
    // This marks that a search ran. Print checks this flag, not whether any rows came back.
    m_searched = true;
    showTotalsOf(QStringLiteral("VALOR"));
    m_cancel->setFocus();
}

void TFrmChqDt::Cancel()
{
    closeList();
    m_searched = false;
    m_term->clear();
    m_date->clear();
    // The dates are emptied rather than reset to the opening defaults, so the next search needs
    // both dates typed again.
    m_from->clear();
    m_to->clear();
    m_user->setCurrentIndex(-1);
    blankTotals();
}

void TFrmChqDt::Print()
{
    if (!m_searched) {
        Tdtm::instance().ShowNothingToPrintMessage();
        return;
    }
    static const QString subtitles[] = {QStringLiteral("À Vista"), QStringLiteral("À Prazo"),
                                        QStringLiteral("À Vista/À Prazo")};
    TFrmChqImp report;
    report.lb_tit = QStringLiteral("Relatório de Cheques Recebidos ");
    // The subtitle follows the chosen term by index: 0 gives "À Vista", 1 "À Prazo" and 2 both.
    // With no term chosen, no subtitle is printed.
    report.lb_tipo = m_term->chosen() >= 0 ? subtitles[m_term->chosen()] : QString();
    // These fill the report's four caller columns: receipt and due date, then Litros and Placa in
    // the slots named devol and alinea.
    report.rec = {QStringLiteral("Recbto"), QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date};
    report.venc = {QStringLiteral("Vencto"), QStringLiteral("D_VENCIMENTO"), ValueFormat::Date};
    report.devol = {QStringLiteral("Litros"), QStringLiteral("LITROS"), ValueFormat::Double};
    report.alinea = {QStringLiteral("Placa"), QStringLiteral("PLACA")};
    // Count and total are copied from the labels, so the printout shows the same strings as the
    // window.
    report.lb_quant = quantityText();
    report.lb_total = totalText();
    BindChequeReportForDates(report, report::RowsOfList(*m_list->rows()));
    report::ShowPrintPreview(report.Layout(CurrentReportHeading()), this);
}

}  // namespace kestro
