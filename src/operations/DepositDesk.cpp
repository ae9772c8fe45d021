#include "operations/DepositDesk.h"

#include "core/DailyMaintenance.h"
#include "core/Dates.h"
#include "core/SituationHistory.h"
#include "core/Situations.h"
#include "core/TextRules.h"
#include "operations/ChequeDependents.h"

#include <functional>

namespace kestro {

namespace {

// The drawer's document and the bank's name joined in, never looked up from
// whole tables held open. Left joins fix the join order: the cheques of the
// dates first, then one client and one bank each through their keys.
const QString kSelect = QStringLiteral("select C.*, E.CPF_CNPJ, B.NOME_BANCO from CHEQUE C "
                                       "left join CLIENTE E on E.CD_CLIENTE = C.CD_CLIENTE_EMITENTE "
                                       "left join BANCO B on B.NUM_BANCO = C.NUM_BANCO ");

const QString kKeyOrder = QStringLiteral("C.NUM_BANCO, C.NUM_CHEQUE, C.CD_CLIENTE_EMITENTE, C.CD_CLIENTE_PORTADOR");

const QString kWhereKey = QStringLiteral(
    " where CD_CLIENTE_EMITENTE = :e and CD_CLIENTE_PORTADOR = :p and NUM_CHEQUE = :n and NUM_BANCO = :b");

fb::Query& BindKey(fb::Query& q, const ChequeKey& key)
{
    return q.bind(QStringLiteral("e"), key.drawer)
        .bind(QStringLiteral("p"), key.bearer)
        .bind(QStringLiteral("n"), key.number)
        .bind(QStringLiteral("b"), key.bank);
}

void InsertHistoryRow(fb::Transaction& tx, const ChequeKey& key, const HistoryRow& row)
{
    fb::Query q(tx,
                "insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                "NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO, ALINEA, DT_DEPOSITO) "
                "values (1, :e, :p, :n, :b, :situation, :event, :alinea, :deposit)");
    BindKey(q, key)
        .bind(QStringLiteral("situation"), row.situation)
        .bind(QStringLiteral("event"), row.eventDate.isValid() ? QVariant(row.eventDate) : QVariant())
        .bind(QStringLiteral("alinea"), NullIfEmpty(row.alinea))
        .bind(QStringLiteral("deposit"), row.depositDate.isValid() ? QVariant(row.depositDate) : QVariant())
        .execute();
}

// Locks each ticked cheque and writes it when it is still as listed; the
// others are reported. A refused lock leaves nothing behind: the statement
// fails before anything of that cheque is written.
DeskWriteResult WriteEach(fb::Transaction& tx, const QList<ChequeState>& ticked,
                          const std::function<bool(const ChequeState&)>& stillExpected,
                          const std::function<void(const ChequeKey&)>& write)
{
    DeskWriteResult result;
    for (const ChequeState& shown : ticked) {
        ChequeState now;
        try {
            now = LockCheque(tx, shown.key);
        } catch (const UserError&) {
            const bool gone = !ChequeInCustody(tx, shown.key);
            result.skipped.append(
                {shown.key, gone ? SkippedCheque::Reason::Gone : SkippedCheque::Reason::InUseElsewhere});
            continue;
        }
        try {
            RequireUnchanged(shown, now);
        } catch (const StaleCheque&) {
            result.skipped.append({shown.key, SkippedCheque::Reason::Changed});
            continue;
        }
        if (!stillExpected(now)) {
            result.skipped.append({shown.key, SkippedCheque::Reason::Changed});
            continue;
        }
        write(shown.key);
        ++result.written;
    }
    return result;
}

}  // namespace

Rows ListChequesToDeposit(fb::Transaction& tx, const QDate& from, const QDate& to)
{
    // "+ 0" and "|| ''" keep the optimiser on the due-date index: the few
    // cheques of two days, not every cheque in portfolio (INDXCD_SITUACAO),
    // nor a walk of INDXTIPO_DVENCTO over the whole table for the order.
    fb::Query q(tx,
                kSelect
                    + QStringLiteral("where C.CD_SITUACAO + 0 = :situation and C.D_VENCIMENTO between :from and :to "
                                     "order by C.TIPO || '', C.D_VENCIMENTO + 0, ")
                    + kKeyOrder);
    q.bind(QStringLiteral("situation"), Situation::ToDeposit)
        .bind(QStringLiteral("from"), from)
        .bind(QStringLiteral("to"), to)
        .execute();
    return ReadRows(q);
}

Rows ListReturnedToRedeposit(fb::Transaction& tx, const QDate& today)
{
    // The deposit date as expressions: its index would add every cheque never
    // deposited (NULL) to the few the situation's index finds.
    fb::Query q(tx,
                kSelect
                    + QStringLiteral("where C.CD_SITUACAO = :situation and C.ALINEA = :alinea "
                                     "and (C.D_DEPOSITO + 0 is null or C.D_DEPOSITO + 0 < :empty "
                                     "or C.D_DEPOSITO + 0 >= :today) "
                                     "order by C.D_RECEBIMENTO + 0, ")
                    + kKeyOrder);
    q.bind(QStringLiteral("situation"), Situation::Cleared)
        .bind(QStringLiteral("alinea"), kAlineaRedeposit)
        .bind(QStringLiteral("empty"), MinimumMeaningfulDate())
        .bind(QStringLiteral("today"), today)
        .execute();
    return ReadRows(q);
}

DeskWriteResult WriteOffDeposited(fb::Transaction& tx, const QList<ChequeState>& ticked, const QDate& today)
{
    // The write-off's history row keeps neither alínea nor deposit date,
    // whatever the cheque carried.
    ChequeSituationState leaving;
    leaving.situation = Situation::ToDeposit;
    const HistoryRow history = HistoryRowLeaving(leaving, today);
    return WriteEach(
        tx, ticked, [](const ChequeState& now) { return now.situation == Situation::ToDeposit; },
        [&](const ChequeKey& key) {
            InsertHistoryRow(tx, key, history);
            fb::Query q(tx,
                        QStringLiteral("update CHEQUE set CD_SITUACAO = :deposited, D_SITUACAO = :today, "
                                       "D_DEPOSITO = :today")
                            + kWhereKey);
            BindKey(q, key)
                .bind(QStringLiteral("deposited"), Situation::InClearing)
                .bind(QStringLiteral("today"), today)
                .execute();
        });
}

DeskWriteResult RedepositReturned(fb::Transaction& tx, const QList<ChequeState>& ticked, const QDate& today)
{
    return WriteEach(
        tx, ticked,
        [](const ChequeState& now) { return now.situation == Situation::Cleared && now.alinea == kAlineaRedeposit; },
        [&](const ChequeKey& key) {
            fb::Query q(tx, QStringLiteral("update CHEQUE set D_DEPOSITO = :today") + kWhereKey);
            BindKey(q, key).bind(QStringLiteral("today"), today).execute();
        });
}

}  // namespace kestro
