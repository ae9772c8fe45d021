/*
 * Builds the window that lists the cheques recorded with one vehicle plate: a plate field, the
 * search, cancel and print buttons, and a grid set up with the plate columns. Search reads the
 * plate's cheques into the grid through loadList and then totals the VALOR column. Print works
 * only from the rows the grid already holds, so it needs a Search first. It copies those rows, the
 * quantity and the total into a TFrmChqImp and opens its print preview. Cancel empties both the
 * grid and the field.
 */
#include "reportwindows/TFrmPlaRel.h"

#include "data/Tdtm.h"
#include "operations/ChequeReports.h"
#include "reports/view/ListRows.h"
#include "reports/view/ReportPreview.h"
#include "reportlayouts/TFrmChqImp.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/MaskedLineEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kestro {

namespace {

// Each column gives its heading, the field of the rows it shows, its format, its alignment and its
// width in pixels. Search totals the VALOR field by that same name.
QList<GridColumn> PlateColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {{QStringLiteral("Cpf/Cnpj"), QStringLiteral("CPF_CNPJ"), ColumnFormat::Text, left, 130},
            {QStringLiteral("Cheque"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, right, 70},
            {QStringLiteral("Banco"), QStringLiteral("NOME_BANCO"), ColumnFormat::Text, left, 170},
            {QStringLiteral("Conta"), QStringLiteral("NUM_CONTA"), ColumnFormat::Text, left, 80},
            {QStringLiteral("Agencia"), QStringLiteral("NUM_AGENCIA"), ColumnFormat::Text, left, 70},
            {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, right, 100},
            {QStringLiteral("Tipo"), QStringLiteral("TIPO"), ColumnFormat::Text, left, 45},
            {QStringLiteral("Recebimento"), QStringLiteral("D_RECEBIMENTO"), ColumnFormat::Date, left, 90},
            {QStringLiteral("Vencimento"), QStringLiteral("D_VENCIMENTO"), ColumnFormat::Date, left, 90},
            {QStringLiteral("Usuário"), QStringLiteral("NOME_USUARIO"), ColumnFormat::Text, left, 150}};
}

}  // namespace

TFrmPlaRel::TFrmPlaRel(QWidget* parent)
    : ReportWindow(QStringLiteral("FrmPlaRel"), QStringLiteral("Relatório por Placas"),
                   QStringLiteral("Relatório por Placas"), parent)
{
    m_plate = MaskedLineEdit::Plate(this);
    m_plate->setObjectName(QStringLiteral("edit_bus_pla"));
    KeepValueReadable(m_plate);
    auto* caption = new QLabel(QStringLiteral("Digite a Placa"), this);
    caption->setBuddy(m_plate);
    makeButtons(QStringLiteral("&Busca"), QStringLiteral("bt_busca"), QStringLiteral("Imprimir"),
                QStringLiteral("bt_imprimir"));
    m_list->setObjectName(QStringLiteral("Grid_bus_pla"));
    m_list->setColumns(PlateColumns());
    m_list->rows()->setBlockedRule();

    auto* inputs = new QHBoxLayout;
    inputs->addWidget(caption);
    inputs->addWidget(m_plate);
    inputs->addWidget(m_search);
    inputs->addWidget(m_cancel);
    inputs->addWidget(m_print);
    inputs->addStretch();
    finishLayout(inputs, {m_plate, m_search, m_cancel, m_print}, m_cancel);

    m_plate->setFocus();
}

void TFrmPlaRel::Search()
{
    // A blank plate stops here with the fill-fields message and puts the focus back in the field.
    // The list already shown stays as it was.
    if (m_plate->isBlank()) {
        Tdtm::instance().ShowFillFieldsMessage();
        m_plate->setFocus();
        return;
    }
    // The plate as stored, either form; a text that is no plate is searched
    // as typed and finds nothing, without a message.
    const QString plate = m_plate->value();
    // The reader takes `plate` by reference, which holds because loadList calls it before this
    // method returns.
    loadList([&](fb::Transaction& tx, const RowSink& sink) { ReadChequesByPlate(tx, plate, sink); });
    // The total is worked out after loading, so it covers the rows this search found.
    showTotalsOf(QStringLiteral("VALOR"));
}

void TFrmPlaRel::Cancel()
{
    closeList();
    m_plate->clear();
    m_plate->setFocus();
}

void TFrmPlaRel::Print()
{
    // An empty list, whether no search has run yet or the search found nothing, prints nothing and
    // shows a message instead.
    if (!listHasRows()) {
        Tdtm::instance().ShowNothingToPrintMessage();
        return;
    }
    // The report's slots take this list's columns. The slot named devol carries the user's name
    // here, not a return date.
    TFrmChqImp report;
    report.lb_tit = QStringLiteral("Relatório de Cheques por Placa ");
    report.rec = {QStringLiteral("Recebim"), QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date};
    report.venc = {QStringLiteral("Vencim"), QStringLiteral("D_VENCIMENTO"), ValueFormat::Date};
    report.devol = {QStringLiteral("Usuário"), QStringLiteral("NOME_USUARIO")};
    report.lb_quant = quantityText();
    report.lb_total = totalText();
    // The rows are taken from the grid as it stands, so the print shows exactly what the last
    // Search loaded.
    BindChequeReportForPlate(report, report::RowsOfList(*m_list->rows()));
    report::ShowPrintPreview(report.Layout(CurrentReportHeading()), this);
}

}  // namespace kestro
