#include "operations/DepositDesk.h"

#include "operations/Audit.h"
#include "operations/ChequeHistory.h"

#include "core/DailyMaintenance.h"
#include "core/Dates.h"
#include "core/SituationHistory.h"
#include "core/Situations.h"
#include "core/TextRules.h"
#include "operations/ChequeDependents.h"
#include "operations/ChequeUpdate.h"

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

// Locks each ticked cheque and writes it when it is still as listed, with
// its audit row; the others are reported. A refused lock leaves nothing behind: the statement
// fails before anything of that cheque is written.
DeskWriteResult WriteEach(fb::Transaction& tx, AuditAction action, const QList<ChequeState>& ticked,
                          const std::function<bool(const ChequeState&)>& stillExpected,
                          const std::function<void(const ChequeKey&)>& write)
{
    DeskWriteResult result;
    for (const ChequeState& shown : ticked) {
        ChequeState now;
        try {
            now = LockCheque(tx, shown.key);
        } catch (const ChequeGone&) {
            result.skipped.append({shown.key, SkippedCheque::Reason::Gone});
            continue;
        } catch (const ChequeBusy&) {
            result.skipped.append({shown.key, SkippedCheque::Reason::InUseElsewhere});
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
        AuditChequeChange(tx, action, now);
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
        tx, AuditAction::DepositWriteOff, ticked,
        [](const ChequeState& now) { return now.situation == Situation::ToDeposit; },
        [&](const ChequeKey& key) {
            AddSituationHistory(tx, key, history);
            ChequeUpdate(key)
                .set(QStringLiteral("CD_SITUACAO"), Situation::InClearing)
                .set(QStringLiteral("D_SITUACAO"), today)
                .set(QStringLiteral("D_DEPOSITO"), today)
                .execute(tx);
        });
}

DeskWriteResult RedepositReturned(fb::Transaction& tx, const QList<ChequeState>& ticked, const QDate& today)
{
    return WriteEach(
        tx, AuditAction::ReturnedRedeposit, ticked,
        [](const ChequeState& now) { return now.situation == Situation::Cleared && now.alinea == kAlineaRedeposit; },
        [&](const ChequeKey& key) { ChequeUpdate(key).set(QStringLiteral("D_DEPOSITO"), today).execute(tx); });
}

}  // namespace kestro
