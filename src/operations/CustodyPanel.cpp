/*
 * Gathers the manager panel's figures with four separate queries in the caller's transaction. They
 * cover cheque count and value per situation, the cheques to deposit due on each of the next days,
 * and returns against deposits per month over the last months. The fourth lists the drawers who
 * owe most. ReadCustodyPanel runs them in that order and packs the results into one
 * CustodyPanelFigures. The day and month lists are pre-filled, so periods with no cheques still
 * appear with zeros.
 */
#include "operations/CustodyPanel.h"

#include "core/Situations.h"

#include <QStringList>

namespace kestro {

namespace {

// Builds the text spliced into an SQL IN clause, e.g. {4, 5, 6} becomes "4, 5, 6". An empty list
// gives an empty string.
QString CodeList(const QList<int>& codes)
{
    QStringList texts;
    for (int code : codes)
        texts << QString::number(code);
    return texts.join(QStringLiteral(", "));
}

// An invalid variant gives a default Money instead of a conversion.
Money MoneyOf(const QVariant& v) { return v.isValid() ? v.value<Money>() : Money(); }

QList<SituationFigure> ReadBySituation(fb::Transaction& tx)
{
    // Grouped by "+ 0": by the column itself the optimiser would walk the
    // whole situation index instead of reading the table once.
    fb::Query q(tx,
                "select C.CD_SITUACAO + 0 as CD_SITUACAO, count(*) as QTD, sum(C.VALOR) as TOTAL "
                "from CHEQUE C group by 1 order by 1");
    q.execute();
    QList<SituationFigure> figures;
    while (q.next())
        figures.append({q.integer("CD_SITUACAO"), QString(), q.integer("QTD"), MoneyOf(q.value("TOTAL"))});
    // Names are attached by scanning every SITUACAO row against every figure. A situation without
    // cheques never gets a figure, and a code with no SITUACAO row keeps an empty name.
    fb::Query names(tx, "select CD_SITUACAO, NOME from SITUACAO");
    names.execute();
    while (names.next()) {
        for (SituationFigure& f : figures)
            if (f.situation == names.integer("CD_SITUACAO"))
                f.name = names.text("NOME").trimmed();
    }
    return figures;
}

QList<DueDayFigure> ReadDueDays(fb::Transaction& tx, const QDate& today)
{
    QList<DueDayFigure> days;
    // Slot i is today plus i days, so the list always has kDueDays entries in date order.
    for (int i = 0; i < kDueDays; ++i)
        days.append({today.addDays(i), 0, Money()});
    fb::Query q(tx,
                "select C.D_VENCIMENTO, count(*) as QTD, sum(C.VALOR) as TOTAL from CHEQUE C "
                "where C.D_VENCIMENTO between :first and :last and C.CD_SITUACAO + 0 = :situation "
                "group by C.D_VENCIMENTO");
    q.bind("first", today).bind("last", today.addDays(kDueDays - 1)).bind("situation", Situation::ToDeposit);
    q.execute();
    while (q.next()) {
        // The offset is the slot, e.g. a due date two days after today fills days[2]. The range
        // check keeps any row outside the window from indexing past the list.
        const qint64 offset = today.daysTo(q.date("D_VENCIMENTO"));
        if (offset >= 0 && offset < kDueDays) {
            days[int(offset)].count = q.integer("QTD");
            days[int(offset)].value = MoneyOf(q.value("TOTAL"));
        }
    }
    return days;
}

QList<ReturnMonthFigure> ReadReturnMonths(fb::Transaction& tx, const QDate& today)
{
    // The window starts on the first of the month kReturnMonths - 1 months back. If today falls in
    // March, that is the 1st of April of the year before.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-(kReturnMonths - 1));
    QList<ReturnMonthFigure> months;
    for (int i = 0; i < kReturnMonths; ++i)
        months.append({first.addMonths(i), 0, Money(), 0});
    // A history row records the situation a cheque left and the day it
    // entered the next one; the next one is the cheque's following row, or
    // its present situation after its last row (an archived cheque was
    // cleared). Only the months shown are read, by the index on the day.
    fb::Query q(tx, QStringLiteral(
                        "with H as (select H.CD_CLIENTE_EMITENTE as E, H.CD_CLIENTE_PORTADOR as P, "
                        "H.NUM_CHEQUE as N, H.NUM_BANCO as B, H.CD_SITUACAO as SAIU, H.DT_ACONTECIMENTO as DIA, "
                        "lead(H.CD_SITUACAO) over (partition by H.CD_CLIENTE_EMITENTE, H.CD_CLIENTE_PORTADOR, "
                        "H.NUM_CHEQUE, H.NUM_BANCO order by H.DT_ACONTECIMENTO, H.CD_HISTORICO_CHEQUE) as SEGUINTE "
                        "from HISTORICO_CHEQUE H where H.DT_ACONTECIMENTO between :first and :last), "
                        "M as (select H.DIA, H.SAIU, coalesce(H.SEGUINTE, C.CD_SITUACAO, %1) as ENTROU, "
                        "coalesce(C.VALOR, (select P.VALOR from CHEQUE_PAGO P where P.CD_CLIENTE_EMITENTE = H.E "
                        "and P.CD_CLIENTE_PORTADOR = H.P and P.NUM_CHEQUE = H.N and P.NUM_BANCO = H.B)) as VALOR "
                        "from H left join CHEQUE C on C.CD_CLIENTE_EMITENTE = H.E and C.CD_CLIENTE_PORTADOR = H.P "
                        "and C.NUM_CHEQUE = H.N and C.NUM_BANCO = H.B) "
                        "select extract(year from M.DIA) as ANO, extract(month from M.DIA) as MES, "
                        "sum(case when M.ENTROU in (%2, %3) and M.SAIU <> M.ENTROU then 1 else 0 end) as DEVOLVIDOS, "
                        "sum(case when M.ENTROU in (%2, %3) and M.SAIU <> M.ENTROU then M.VALOR else 0 end) "
                        "as VALOR_DEVOLVIDO, "
                        "sum(case when M.ENTROU = %4 and M.SAIU <> %4 then 1 else 0 end) as DEPOSITADOS "
                        "from M group by 1, 2")
                        .arg(Situation::Cleared)
                        .arg(Situation::Returned1)
                        .arg(Situation::Returned2)
                        .arg(Situation::InClearing));
    // History is read from the first day of the oldest month up to today. Later rows therefore
    // count in no month.
    q.bind("first", first).bind("last", today);
    q.execute();
    while (q.next()) {
        const QDate month(q.integer("ANO"), q.integer("MES"), 1);
        // The month's distance from the first one is its slot. With the window starting in April
        // of the year before, a March row gives 12 * 1 + 3 - 4 = 11, the last slot.
        const int index = int((month.year() - first.year()) * 12 + month.month() - first.month());
        if (index < 0 || index >= kReturnMonths)
            continue;
        months[index].returned = q.integer("DEVOLVIDOS");
        months[index].returnedValue = MoneyOf(q.value("VALOR_DEVOLVIDO"));
        months[index].deposited = q.integer("DEPOSITADOS");
    }
    return months;
}

QList<DebtorFigure> ReadDebtors(fb::Transaction& tx)
{
    // What a cheque being settled still owes is its FALTA; any other owes
    // its value (as in the client's debt window).
    fb::Query q(tx, QStringLiteral("select first %1 C.CD_CLIENTE_EMITENTE, K.NOME, K.CPF_CNPJ, count(*) as QTD, "
                                   "sum(case when C.CD_SITUACAO = %2 then coalesce(C.FALTA, C.VALOR) else C.VALOR end) "
                                   "as DEVE from CHEQUE C join CLIENTE K on K.CD_CLIENTE = C.CD_CLIENTE_EMITENTE "
                                   "where C.CD_SITUACAO in (%3) "
                                   "group by C.CD_CLIENTE_EMITENTE, K.NOME, K.CPF_CNPJ order by 5 desc, 2")
                        .arg(kDebtors)
                        .arg(Situation::InSettlement)
                        .arg(CodeList(OwingSituations())));
    // Rows come ordered by the owed sum (column 5) descending, then by name (column 2). The first
    // kDebtors clause keeps only the top ones.
    q.execute();
    QList<DebtorFigure> debtors;
    while (q.next()) {
        debtors.append({q.integer("CD_CLIENTE_EMITENTE"), q.text("NOME").trimmed(), q.text("CPF_CNPJ").trimmed(),
                        q.integer("QTD"), MoneyOf(q.value("DEVE"))});
    }
    return debtors;
}

}  // namespace

std::optional<double> ReturnMonthFigure::ratePercent() const
{
    if (deposited == 0)
        return std::nullopt;
    // Returned per deposited, for example 3 returned against 40 deposited gives 7.5. Returned is
    // not capped by deposited, so a result above 100 is possible.
    return 100.0 * returned / deposited;
}

const QList<int>& OwingSituations()
{
    // Built once on first call. The same list feeds the debtor query's IN clause.
    static const QList<int> codes = {Situation::Returned1, Situation::Returned2, Situation::Protested,
                                     Situation::InSettlement, Situation::WithoutSolution};
    return codes;
}

CustodyPanelFigures ReadCustodyPanel(fb::Transaction& tx, const QDate& today)
{
    // Elements of a braced initializer are evaluated left to right, so the four queries run in the
    // order of the struct's fields.
    return {ReadBySituation(tx), ReadDueDays(tx, today), ReadReturnMonths(tx, today), ReadDebtors(tx)};
}

}  // namespace kestro
