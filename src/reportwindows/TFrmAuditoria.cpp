/*
 * Runs the audit window. The constructor builds six filter inputs and the trail columns. Search
 * first checks the dates and the two optional number fields, then builds an AuditFilter in which
 * an empty date becomes an invalid QDate, an open end. It reads the lines through ReadAuditLines
 * into the list and shows only their count. Print hands the listed rows, the period text and the
 * count to TFrmImpAuditoria's preview. ControlMoves takes every focus move that Search, Cancel and
 * typedNumber make, and it is stopped in the destructor.
 */
#include "reportwindows/TFrmAuditoria.h"

#include "core/Clock.h"
#include "data/Tdtm.h"
#include "operations/Audit.h"
#include "reportlayouts/TFrmImpAuditoria.h"
#include "reports/view/ListRows.h"
#include "reports/view/ReportPreview.h"
#include "reportwindows/Choices.h"
#include "ui/ControlMoves.h"
#include "ui/DateEdit.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kestro {

namespace {

// Each entry gives the heading, the row field it shows, the format, the alignment and the width.
// Numbers align right and text aligns left.
QList<GridColumn> TrailColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {{QStringLiteral("Data/Hora"), QStringLiteral("MOMENTO"), ColumnFormat::DateTime, left, 115},
            {QStringLiteral("Usuário"), QStringLiteral("NOME_USUARIO"), ColumnFormat::Text, left, 110},
            {QStringLiteral("Estação"), QStringLiteral("ESTACAO"), ColumnFormat::Text, left, 85},
            {QStringLiteral("Ação"), QStringLiteral("ACAO_NOME"), ColumnFormat::Text, left, 150},
            {QStringLiteral("Cheque"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, right, 60},
            {QStringLiteral("Cliente"), QStringLiteral("CD_CLIENTE_AUDITADO"), ColumnFormat::Integer, right, 55},
            {QStringLiteral("Tabela"), QStringLiteral("TABELA"), ColumnFormat::Text, left, 110},
            {QStringLiteral("Registro"), QStringLiteral("REGISTRO"), ColumnFormat::Text, left, 115},
            {QStringLiteral("Campo"), QStringLiteral("CAMPO"), ColumnFormat::Text, left, 130},
            {QStringLiteral("Antes"), QStringLiteral("ANTES"), ColumnFormat::Text, left, 170},
            {QStringLiteral("Depois"), QStringLiteral("DEPOIS"), ColumnFormat::Text, left, 170}};
}

QString PeriodText(const QDate& from, const QDate& to)
{
    // day gives an empty string for an invalid date, although the branches below hand it only
    // valid ones.
    const auto day = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    if (!from.isValid() && !to.isValid())
        return QStringLiteral("Todo o período");
    if (!to.isValid())
        return QStringLiteral("A partir de ") + day(from);
    if (!from.isValid())
        return QStringLiteral("Até ") + day(to);
    return day(from) + QStringLiteral(" a ") + day(to);
}

}  // namespace

TFrmAuditoria::TFrmAuditoria(QWidget* parent)
    : ReportWindow(QStringLiteral("FrmAuditoria"), QStringLiteral("Auditoria"),
                   QStringLiteral("Auditoria: Quem Alterou o Quê"), parent)
{
    // Unlike the cheque windows, both ends start at today, so a first search covers only today's
    // actions.
    m_from = makeDate(QStringLiteral("edit_inicial"), Today());
    m_to = makeDate(QStringLiteral("edit_final"), Today());
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("cmb_usuario"));
    m_user->setMinimumWidth(200);
    FillWithUsers(m_user);
    m_action = new QComboBox(this);
    m_action->setObjectName(QStringLiteral("cmb_acao"));
    m_action->setMinimumWidth(200);
    // Each action's name is shown and its code is kept as the item's data, which Search reads.
    for (AuditAction action : AllAuditActions())
        m_action->addItem(AuditActionName(action), AuditActionCode(action));
    // Index -1 leaves no action chosen, and Search then passes an empty action.
    m_action->setCurrentIndex(-1);
    m_cheque = new QLineEdit(this);
    m_cheque->setObjectName(QStringLiteral("edit_cheque"));
    // Nine digits keep any accepted number within int: 999999999 is below 2147483647, so toInt
    // cannot overflow on this field.
    m_cheque->setMaxLength(9);
    m_client = new QLineEdit(this);
    m_client->setObjectName(QStringLiteral("edit_cliente"));
    m_client->setMaxLength(9);
    makeButtons(QStringLiteral("&Buscar"), QStringLiteral("bt_buscar"), QStringLiteral("Imprimir"),
                QStringLiteral("bt_imprimir"));
    m_list->setObjectName(QStringLiteral("grid_auditoria"));
    m_list->setColumns(TrailColumns());

    auto* fields = new QGridLayout;
    AddRow(fields, 0, 0, QStringLiteral("Data Inicial"), m_from);
    AddRow(fields, 0, 2, QStringLiteral("Data Final"), m_to);
    AddRow(fields, 1, 0, QStringLiteral("Usuário"), m_user);
    AddRow(fields, 1, 2, QStringLiteral("Ação"), m_action);
    AddRow(fields, 2, 0, QStringLiteral("Nº Cheque"), m_cheque);
    AddRow(fields, 2, 2, QStringLiteral("Cód. Cliente"), m_client);
    auto* inputs = new QHBoxLayout;
    inputs->addLayout(fields);
    inputs->addStretch();
    inputs->addLayout(ButtonColumn({m_search, m_cancel, m_print}));
    finishLayout(inputs, {m_from, m_to, m_user, m_action, m_cheque, m_client, m_search, m_cancel, m_print}, m_cancel);

    // The buttons are left out. Search, Cancel and typedNumber move the focus through this object,
    // always to one of the controls listed here.
    m_moves = new ControlMoves(this, {m_from, m_to, m_user, m_action, m_cheque, m_client, m_list}, {});
    m_from->setFocus();
}

// This runs while the controls handed to ControlMoves still exist, because Qt deletes the child
// widgets only after this body.
TFrmAuditoria::~TFrmAuditoria() { m_moves->stop(); }

std::optional<int> TFrmAuditoria::typedNumber(QLineEdit* edit, const QString& refusal)
{
    // Surrounding spaces are dropped, so " 42 " reads as 42.
    const QString typed = edit->text().trimmed();
    if (typed.isEmpty())
        return 0;
    bool ok = false;
    const int number = typed.toInt(&ok);
    // "12a" fails toInt, while "0" and "-3" fail the sign test. Each case shows the refusal and
    // moves to the field.
    if (!ok || number <= 0) {
        Prompt::Warning(refusal);
        m_moves->moveTo(edit);
        return std::nullopt;
    }
    return number;
}

void TFrmAuditoria::Search()
{
    // The list is emptied first, so a refused or fruitless search never leaves an earlier result
    // on screen.
    closeList();
    // Only validity is checked here. An empty date is allowed and becomes an invalid QDate below,
    // meaning an open end of the period.
    for (DateEdit* date : {m_from, m_to}) {
        if (!date->hasValidInput()) {
            Prompt::Warning(QStringLiteral("Data Inválida!"));
            m_moves->moveTo(date);
            return;
        }
    }
    // The cheque number is checked before the client code. The first refusal ends the search with
    // the focus on its field.
    const std::optional<int> cheque = typedNumber(m_cheque, QStringLiteral("Número do Cheque Inválido!"));
    if (!cheque)
        return;
    const std::optional<int> client = typedNumber(m_client, QStringLiteral("Código do Cliente Inválido!"));
    if (!client)
        return;
    AuditFilter filter;
    filter.from = m_from->isEmpty() ? QDate() : m_from->date();
    filter.to = m_to->isEmpty() ? QDate() : m_to->date();
    filter.user = ChosenCode(m_user);
    // With no action chosen, the action stays an empty string; otherwise it is the code stored as
    // the item's data.
    filter.action = m_action->currentIndex() >= 0 ? m_action->currentData().toString() : QString();
    filter.chequeNumber = *cheque;
    filter.client = *client;
    // filter is captured by reference, which works because the query runs inside loadList while
    // filter still exists.
    loadList([&](fb::Transaction& tx, const RowSink& sink) { ReadAuditLines(tx, filter, sink); });
    if (!listHasRows()) {
        Prompt::Information(QStringLiteral("Consulta Sem Resultados "));
        m_moves->moveTo(m_from);
        return;
    }
    // Only the count is shown. The Total label keeps the blank that closeList gave it.
    m_quantity->setText(QString::number(m_list->rows()->rowCount()));
}

void TFrmAuditoria::Cancel()
{
    // The dates go back to today rather than being emptied, as in the constructor.
    m_from->setDate(Today());
    m_to->setDate(Today());
    m_user->setCurrentIndex(-1);
    m_action->setCurrentIndex(-1);
    m_cheque->clear();
    m_client->clear();
    closeList();
    m_moves->moveTo(m_from);
}

void TFrmAuditoria::Print()
{
    // Print goes by the rows actually listed, so an empty result prints nothing.
    if (!listHasRows()) {
        Tdtm::instance().ShowNothingToPrintMessage();
        return;
    }
    TFrmImpAuditoria report;
    report.rows = report::RowsOfList(*m_list->rows());
    // The period text is read from the date fields as they stand at printing time, and an empty
    // field reads as an open end.
    report.period = PeriodText(m_from->isEmpty() ? QDate() : m_from->date(), m_to->isEmpty() ? QDate() : m_to->date());
    report.lb_quant = quantityText();
    report::ShowPrintPreview(report.Layout(CurrentReportHeading()), this);
}

}  // namespace kestro
