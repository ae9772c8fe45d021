/*
 * Builds the column lists of the cheque consultation grids. Four helpers each fix a field's
 * display format and alignment: text, integer, money or long date. The lists only choose titles,
 * fields, widths and order. Titles carry their leading blanks as they stand. Each call returns a
 * fresh list.
 */
#include "consult/ChequeListColumns.h"

namespace kestro {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// Text columns are left-aligned unless told otherwise; alinea and plate pass kCentre.
GridColumn Text(const QString& title, const QString& field, int width, Qt::Alignment alignment = kLeft)
{
    return {title, field, ColumnFormat::Text, alignment, width};
}

// Integer columns, such as the cheque number, are right-aligned.
GridColumn Number(const QString& title, const QString& field, int width)
{
    return {title, field, ColumnFormat::Integer, kRight, width};
}

// Money columns are right-aligned.
GridColumn Amount(const QString& title, const QString& field, int width)
{
    return {title, field, ColumnFormat::Money, kRight, width};
}

// Every date column has the same width, 82, and is centred, so a date column's only choice is its
// title and field.
GridColumn Day(const QString& title, const QString& field)
{
    return {title, field, ColumnFormat::DateLong, kCentre, 82};
}

}  // namespace

// The fourteen columns are the same for both lists. Only the "Valor" title changes: ten leading
// blanks for Drawer, nine for Bearer.
QList<GridColumn> ConsultationColumns(ConsultationList list)
{
    return {
        Text(QStringLiteral("Banco"), QStringLiteral("NOME_BANCO"), 150),
        Number(QStringLiteral("Cheque"), QStringLiteral("NUM_CHEQUE"), 70),
        Text(QStringLiteral("  Conta"), QStringLiteral("NUM_CONTA"), 70),
        Text(QStringLiteral("Agencia"), QStringLiteral("NUM_AGENCIA"), 60),
        Amount(list == ConsultationList::Drawer ? QStringLiteral("          Valor") : QStringLiteral("         Valor"),
               QStringLiteral("VALOR"), 90),
        Day(QStringLiteral(" Dt Recbto"), QStringLiteral("D_RECEBIMENTO")),
        Day(QStringLiteral("  Dt Venc"), QStringLiteral("D_VENCIMENTO")),
        Day(QStringLiteral("Dt Situação"), QStringLiteral("D_SITUACAO")),
        Day(QStringLiteral(" Dt Depto"), QStringLiteral("D_DEPOSITO")),
        Text(QStringLiteral("Alinea"), QStringLiteral("ALINEA"), 45, kCentre),
        Text(QStringLiteral("Placa"), QStringLiteral("PLACA"), 75, kCentre),
        Text(QStringLiteral("Cpf/Cnpj Emitente"), QStringLiteral("CPF_EMITENTE"), 120),
        Text(QStringLiteral("      Situação"), QStringLiteral("NOME_SITUACAO"), 120),
        Text(QStringLiteral("Local"), QStringLiteral("NOME_LOCAL"), 110),
    };
}

// Twenty columns. "Dt Situação" moves after "Local", and the list adds user, bearer, remarks,
// total expenses and the amount still to settle ("FALTA"), the last two as money.
QList<GridColumn> LocatorColumns()
{
    return {
        Text(QStringLiteral("Banco"), QStringLiteral("NOME_BANCO"), 150),
        Number(QStringLiteral(" Cheque"), QStringLiteral("NUM_CHEQUE"), 70),
        Text(QStringLiteral("  Conta"), QStringLiteral("NUM_CONTA"), 70),
        Text(QStringLiteral("Agencia"), QStringLiteral("NUM_AGENCIA"), 60),
        Amount(QStringLiteral("       Valor"), QStringLiteral("VALOR"), 90),
        Day(QStringLiteral(" Dt Recbto"), QStringLiteral("D_RECEBIMENTO")),
        Day(QStringLiteral("  Dt Venc"), QStringLiteral("D_VENCIMENTO")),
        Day(QStringLiteral("   Dt Dep"), QStringLiteral("D_DEPOSITO")),
        Text(QStringLiteral("Alinea"), QStringLiteral("ALINEA"), 45, kCentre),
        Text(QStringLiteral("Placa"), QStringLiteral("PLACA"), 75, kCentre),
        Text(QStringLiteral("Cpf/Cnpj Emitente"), QStringLiteral("CPF_EMITENTE"), 120),
        Text(QStringLiteral("      Situação"), QStringLiteral("NOME_SITUACAO"), 120),
        Text(QStringLiteral("       Local"), QStringLiteral("NOME_LOCAL"), 110),
        Day(QStringLiteral("Dt Situação"), QStringLiteral("D_SITUACAO")),
        Text(QStringLiteral("      Usuário"), QStringLiteral("NOME_USUARIO"), 130),
        Text(QStringLiteral("Cpf/Cnpj Portador"), QStringLiteral("CPF_PORTADOR"), 120),
        Text(QStringLiteral("Nome Portador"), QStringLiteral("NOME_PORTADOR"), 200),
        Text(QStringLiteral("Obs"), QStringLiteral("OBS"), 200),
        Amount(QStringLiteral("Total Despesas"), QStringLiteral("TOTAL_DESPESA"), 95),
        Amount(QStringLiteral("Falta Quitar"), QStringLiteral("FALTA"), 95),
    };
}

}  // namespace kestro
