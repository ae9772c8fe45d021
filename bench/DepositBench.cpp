/*
 * Sets up a working copy of a generated database and times the deposit desk on it, once through
 * the operations layer and once as the same statements run bare. The constructor picks the 200
 * soonest-due cheques in situation 1 as the ticked set and records the highest history key.
 * RunList times the two listings. RunWriteOff times a write-off of the ticked set, then calls
 * undoWriteOff outside the timing. That restore has to follow every write-off, or the next
 * iteration would find the cheques no longer in situation 1.
 */
#include "DepositBench.h"

#include "operations/ChequeKeySql.h"

#include "Drain.h"

#include "FileCopy.h"
#include "StationGenerator.h"

#include "core/Dates.h"
#include "data/Transactions.h"
#include "operations/DepositDesk.h"

#include <stdexcept>

namespace kestro::bench {

namespace {

// Bare: the statements of src/operations/DepositDesk.cpp, executed through
// the Firebird layer with every value read, without building the
// operations' results. Keep them in step.
const QString kSelect = QStringLiteral("select C.*, E.CPF_CNPJ, B.NOME_BANCO from CHEQUE C "
                                       "left join CLIENTE E on E.CD_CLIENTE = C.CD_CLIENTE_EMITENTE "
                                       "left join BANCO B on B.NUM_BANCO = C.NUM_BANCO ");
// The four key columns end each order by, so rows that tie on date or type still come in one fixed
// order.
const QString kKeyOrder = QStringLiteral("C.NUM_BANCO, C.NUM_CHEQUE, C.CD_CLIENTE_EMITENTE, C.CD_CLIENTE_PORTADOR");
const QString kToDeposit = kSelect
    + QStringLiteral("where C.CD_SITUACAO + 0 = 1 and C.D_VENCIMENTO between :from and :to "
                     "order by C.TIPO || '', C.D_VENCIMENTO + 0, ")
    + kKeyOrder;
// Returned cheques with alinea 11 whose deposit date is null, before MinimumMeaningfulDate, or
// today or later.
const QString kReturned = kSelect
    + QStringLiteral("where C.CD_SITUACAO = 3 and C.ALINEA = '11' "
                     "and (C.D_DEPOSITO + 0 is null or C.D_DEPOSITO + 0 < :empty or C.D_DEPOSITO + 0 >= :today) "
                     "order by C.D_RECEBIMENTO + 0, ")
    + kKeyOrder;
const QString kWhereKey = QStringLiteral(
    " where CD_CLIENTE_EMITENTE = :e and CD_CLIENTE_PORTADOR = :p and NUM_CHEQUE = :n and NUM_BANCO = :b");
// LockCheque's (src/operations/ChequeLock.cpp): each ticked cheque is locked
// and read before it is written.
const QString kLock = QStringLiteral("select * from CHEQUE") + kWhereKey + QStringLiteral(" with lock");
const QString kHistory = QStringLiteral(
    "insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, "
    "NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO, ALINEA, DT_DEPOSITO) values (1, :e, :p, :n, :b, 1, :today, null, "
    "null)");
// The `CD_SITUACAO = 1` guard makes a cheque that has already left portfolio affect no row, so it
// is not counted as written.
const QString kDeposit = QStringLiteral("update CHEQUE set CD_SITUACAO = 2, D_SITUACAO = :today, D_DEPOSITO = :today")
    + kWhereKey + QStringLiteral(" and CD_SITUACAO = 1");

}  // namespace

DepositBench::DepositBench(const QString& source, const QString& workingCopy, bool forcedWrites)
{
    CopyDatabaseFile(source, workingCopy);
    if (!forcedWrites)
        SetForcedWrites(workingCopy, false);
    fb::ConnectParams params;
    params.database = workingCopy;
    m_db = fb::Attachment::open(params);
    RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
        m_today
            = fb::Query(tx, QStringLiteral("select first 1 ULT_DATA from TRANSFERENCIA")).scalar().toDate().addDays(1);
        // The portfolio's cheques soonest due: the day's, and on a station
        // whose day is light, the next days' as well (a heavy day at the desk).
        fb::Query q(tx,
                    QStringLiteral("select first %1 * from CHEQUE where CD_SITUACAO = 1 "
                                   "order by D_VENCIMENTO, NUM_BANCO, NUM_CHEQUE")
                        .arg(kTicked));
        q.execute();
        const Rows rows = ReadRows(q);
        // ChequeStateAt keeps each cheque's key and its original situation and deposit dates,
        // which undoWriteOff writes back.
        for (int row = 0; row < rows.size(); ++row)
            m_ticked.append(ChequeStateAt(rows, row));
        // Read before any write-off. Every history row above this key is taken to belong to the
        // benchmark and is deleted on undo.
        m_lastHistoryKey
            = fb::Query(tx, QStringLiteral("select max(CD_HISTORICO_CHEQUE) from HISTORICO_CHEQUE")).scalar().toInt();
    });
    if (m_ticked.isEmpty())
        throw std::runtime_error(("no cheque to deposit in " + source).toStdString());
}

DepositBench::~DepositBench() = default;

void DepositBench::RunList(benchmark::State& state, bool bare)
{
    // The window runs from ULT_DATA itself up to the day after it.
    const QDate yesterday = m_today.addDays(-1);
    int listed = 0;
    try {
        for (auto _ : state) {
            if (bare) {
                listed = RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
                    fb::Query toDeposit(tx, kToDeposit);
                    toDeposit.bind("from", yesterday).bind("to", m_today).execute();
                    fb::Query returned(tx, kReturned);
                    returned.bind("empty", MinimumMeaningfulDate()).bind("today", m_today).execute();
                    return Drain(toDeposit) + Drain(returned);
                });
            } else {
                listed = RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
                    const Rows toDeposit = ListChequesToDeposit(tx, yesterday, m_today);
                    const Rows returned = ListReturnedToRedeposit(tx, m_today);
                    return toDeposit.size() + returned.size();
                });
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    // Reports the count from the last iteration, or 0 if no iteration completed.
    state.counters["cheques_listed"] = listed;
}

void DepositBench::RunWriteOff(benchmark::State& state, bool bare)
{
    try {
        for (auto _ : state) {
            // Only the write-off is timed. The restore and the check run while timing is paused.
            const int written = writeOff(bare);
            state.PauseTiming();
            undoWriteOff();
            // The check comes after the restore, so the copy is back in portfolio even when the
            // run stops. For example, 199 written out of 200 ticked ends the benchmark.
            if (written != m_ticked.size()) {
                state.SkipWithError("the write-off did not write every ticked cheque off");
                break;
            }
            state.ResumeTiming();
        }
    } catch (const fb::Error& e) {
        state.SkipWithError(e.message().toStdString().c_str());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    // Reports the ticked count, not the rows actually written.
    state.counters["cheques_written_off"] = static_cast<double>(m_ticked.size());
}

int DepositBench::writeOff(bool bare)
{
    if (!bare) {
        return RunInTransaction(*m_db, fb::TxMode::Write,
                                [&](fb::Transaction& tx) { return WriteOffDeposited(tx, m_ticked, m_today).written; });
    }
    return RunInTransaction(*m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
        int written = 0;
        for (const ChequeState& cheque : m_ticked) {
            fb::Query lock(tx, kLock);
            BindChequeKey(lock, cheque.key).execute();
            // A key that does not read back as exactly one row is skipped, with no history row and
            // no update.
            if (Drain(lock) != 1)
                continue;
            fb::Query history(tx, kHistory);
            BindChequeKey(history, cheque.key).bind("today", m_today).execute();
            fb::Query deposit(tx, kDeposit);
            BindChequeKey(deposit, cheque.key).bind("today", m_today).execute();
            written += static_cast<int>(deposit.rowsAffected());
        }
        return written;
    });
}

void DepositBench::undoWriteOff()
{
    // The restore update has no situation guard. It resets each ticked cheque to situation 1
    // whatever its state, and binds null for any original date that was invalid.
    RunInTransaction(*m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
        fb::Query history(tx, QStringLiteral("delete from HISTORICO_CHEQUE where CD_HISTORICO_CHEQUE > :last"));
        history.bind("last", m_lastHistoryKey).execute();
        for (const ChequeState& cheque : m_ticked) {
            fb::Query q(tx,
                        QStringLiteral("update CHEQUE set CD_SITUACAO = 1, D_SITUACAO = :situationDate, "
                                       "D_DEPOSITO = :deposit")
                            + kWhereKey);
            BindChequeKey(q, cheque.key)
                .bind("situationDate", cheque.situationDate.isValid() ? QVariant(cheque.situationDate) : QVariant())
                .bind("deposit", cheque.deposit.isValid() ? QVariant(cheque.deposit) : QVariant())
                .execute();
        }
    });
}

}  // namespace kestro::bench
