/*
 * Lists the columns shown for a client's issued cheques, in display order, with fixed pixel widths
 * and the row fields each column reads. Numeric columns are right-aligned and text columns
 * left-aligned, and every column is visible and read-only because the later members keep their
 * defaults.
 */
#include "ui/IssuedChequeColumns.h"

namespace kestro {

QList<GridColumn> IssuedChequeColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The value column is built separately but still placed third, after the cheque number.
    GridColumn value{QStringLiteral("Valor"), QStringLiteral("VALOR"), ColumnFormat::Money, right, 90};
    return {
        {QStringLiteral("Banco"), QStringLiteral("NOME_BANCO"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter,
         150},
        {QStringLiteral("Nº Cheque"), QStringLiteral("NUM_CHEQUE"), ColumnFormat::Integer, right, 80},
        value,
        {QStringLiteral("Emitente"), QStringLiteral("NOME_EMITENTE"), ColumnFormat::Text,
         Qt::AlignLeft | Qt::AlignVCenter, 220},
        {QStringLiteral("Portador"), QStringLiteral("NOME_PORTADOR"), ColumnFormat::Text,
         Qt::AlignLeft | Qt::AlignVCenter, 220},
        {QStringLiteral("Situação"), QStringLiteral("NOME_SITUACAO"), ColumnFormat::Text,
         Qt::AlignLeft | Qt::AlignVCenter, 130},
        {QStringLiteral("Local"), QStringLiteral("NOME_LOCAL"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter,
         130},
    };
}

}  // namespace kestro
