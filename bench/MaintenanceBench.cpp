/*
 * Times the daily maintenance on a fresh copy of the file for each iteration, either through
 * RunDailyMaintenance or through BareMaintenance's set-based statements. The constructor prepares
 * the file to copy from: the given file, or a copy of it with forced writes switched off. It then
 * reads the run date, the DIAS day counts and how many cheques the three steps should move. Run
 * copies and opens the file outside the timing and runs the maintenance timed. It compares the
 * moved count with that figure and stops with an error on a mismatch or any failure.
 */
#include "MaintenanceBench.h"

#include "FileCopy.h"
#include "StationGenerator.h"

#include "core/DailyMaintenance.h"
#include "core/Situations.h"
#include "data/FbError.h"
#include "data/Firebird.h"
#include "data/Transactions.h"
#include "operations/DailyMaintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <stdexcept>

namespace kestro::bench {

namespace {

std::unique_ptr<fb::Attachment> Open(const QString& path)
{
    fb::ConnectParams params;
    params.database = path;
    return fb::Attachment::open(params);
}

// The one column list used both to insert into CHEQUE_PAGO and to select from CHEQUE, so the two
// sides match column for column.
const QString kArchived = QStringLiteral(
    "CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, CD_LOCAL, CD_USUARIO, "
    "NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, D_VENCIMENTO, D_DEPOSITO, OBS, LITROS, TIPO, PLACA, D_SITUACAO");
// Copies each selected cheque's current situation into history, dated :today. The trailing space
// lets a where clause be appended.
const QString kHistoryInsert = QStringLiteral(
    "insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, "
    "NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO, ALINEA, DT_DEPOSITO) "
    "select 1, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, cast(:today as date), "
    "null, D_DEPOSITO from CHEQUE ");

// Binds each name-value pair in list order and returns the number of rows the statement touched.
qint64 Run(fb::Transaction& tx, const QString& sql, const QList<QPair<QString, QVariant>>& params)
{
    fb::Query q(tx, sql);
    for (const auto& [name, value] : params)
        q.bind(name, value);
    q.execute();
    return q.rowsAffected();
}

// The least the three steps take: archive, clear, take returned cheques as
// paid, each a selection by situation and deposit date, in one transaction.
qint64 BareMaintenance(fb::Attachment& db, const QDate& today, int diasEmComp, int diasDevol1)
{
    return RunInTransaction(db, fb::TxMode::Write, [&](fb::Transaction& tx) {
        // Insert and delete share this where clause, so within the transaction the delete removes
        // exactly the rows just archived.
        const QString archive = QStringLiteral(" where CD_SITUACAO = 3 and D_DEPOSITO <= :cutoff");
        const QList<QPair<QString, QVariant>> archiveCutoff{{"cutoff", ArchiveCutoff(today)}};
        // Only the insert's count is added to moved; adding the delete's count would count the
        // same cheques twice.
        qint64 moved = Run(tx,
                           "insert into CHEQUE_PAGO (" + kArchived + ") select " + kArchived + " from CHEQUE" + archive,
                           archiveCutoff);
        Run(tx, "delete from CHEQUE" + archive, archiveCutoff);

        const QString clearing = QStringLiteral(" where CD_SITUACAO = 2 and D_DEPOSITO <= :cutoff");
        const QList<QPair<QString, QVariant>> clearingParams{{"today", today},
                                                             {"cutoff", ClearingCutoff(today, diasEmComp)}};
        // The history insert must come before the update: once the cheques are in situation 3,
        // this where clause no longer matches them.
        Run(tx, kHistoryInsert + clearing, clearingParams);
        moved += Run(tx, "update CHEQUE set CD_SITUACAO = 3, D_SITUACAO = :today, ALINEA = null" + clearing,
                     clearingParams);

        const QString returned = QStringLiteral(" where CD_SITUACAO = 4 and ALINEA = '11' and D_DEPOSITO <= :cutoff");
        const QList<QPair<QString, QVariant>> returnedParams{{"today", today},
                                                             {"cutoff", ReturnedPaidCutoff(today, diasDevol1)}};
        // Same order as above, for returned cheques with alínea 11 deposited on or before the
        // cutoff.
        Run(tx, kHistoryInsert + returned, returnedParams);
        moved += Run(tx,
                     "update CHEQUE set CD_SITUACAO = 7, D_SITUACAO = :today, D_DEPOSITO = null, ALINEA = null"
                         + returned,
                     returnedParams);
        // Records today as the last maintenance date.
        Run(tx, QStringLiteral("update TRANSFERENCIA set ULT_DATA = :today"), {{"today", today}});
        return moved;
    });
}

}  // namespace

MaintenanceBench::MaintenanceBench(const QString& source, const QString& workFolder, bool forcedWrites)
    : m_source(source)
    , m_copy(QDir(workFolder).filePath(QStringLiteral("maintenance.fdb")))
{
    // Even reading starts a transaction, which writes the header page: what
    // the run will find is read from a copy, never from the given file.
    if (forcedWrites) {
        CopyDatabaseFile(source, m_copy);
    } else {
        // The fresh copies are made from one copy without forced writes.
        m_source = QDir(workFolder).filePath(QFileInfo(source).completeBaseName() + QStringLiteral("-async.fdb"));
        CopyDatabaseFile(source, m_source);
        SetForcedWrites(m_source, false);
    }
    // With forced writes, the given file is read through the copy m_copy. Otherwise it is read
    // through m_source, which is already a copy.
    auto db = Open(forcedWrites ? m_copy : m_source);
    RunInTransaction(*db, fb::TxMode::Read, [&](fb::Transaction& tx) {
        // The run date is the day after the last maintenance.
        m_today
            = fb::Query(tx, QStringLiteral("select first 1 ULT_DATA from TRANSFERENCIA")).scalar().toDate().addDays(1);
        fb::Query days(tx, QStringLiteral("select DIAS_EMCOMP, DIAS_DEVOL1 from DIAS where CD_DIAS = 1"));
        // DIAS row 1 holds the day counts the clearing and returned cutoffs depend on.
        if (!days.next())
            throw std::runtime_error("the database has no DIAS row");
        m_diasEmComp = days.integer("DIAS_EMCOMP");
        m_diasDevol1 = days.integer("DIAS_DEVOL1");
        // Counts, with the same three conditions and cutoffs, what the maintenance should move.
        // Run checks every iteration against this number.
        fb::Query due(tx,
                      QStringLiteral("select count(*) from CHEQUE where (CD_SITUACAO = 3 and D_DEPOSITO <= :archive) "
                                     "or (CD_SITUACAO = 2 and D_DEPOSITO <= :clearing) "
                                     "or (CD_SITUACAO = 4 and ALINEA = '11' and D_DEPOSITO <= :returned)"));
        due.bind("archive", ArchiveCutoff(m_today))
            .bind("clearing", ClearingCutoff(m_today, m_diasEmComp))
            .bind("returned", ReturnedPaidCutoff(m_today, m_diasDevol1));
        m_due = due.scalar().toLongLong();
    });
}

void MaintenanceBench::Run(benchmark::State& state, bool bare)
{
    for (auto _ : state) {
        state.PauseTiming();
        qint64 moved = 0;
        try {
            // Each iteration starts from the same unmaintained state. Copying and attaching happen
            // while timing is paused.
            CopyDatabaseFile(m_source, m_copy);
            auto db = Open(m_copy);
            state.ResumeTiming();
            if (bare) {
                moved = BareMaintenance(*db, m_today, m_diasEmComp, m_diasDevol1);
            } else {
                const MaintenanceReport report = RunInTransaction(*db, fb::TxMode::Write, [&](fb::Transaction& tx) {
                    return RunDailyMaintenance(tx, m_today);
                });
                // The report's three counts are summed to match what BareMaintenance returns.
                moved = report.archived + report.cleared + report.returnedPaid;
            }
            // Paused again so that the removal and the check below stay untimed; timing resumes at
            // the end of the body.
            state.PauseTiming();
        } catch (const fb::Error& e) {
            state.SkipWithError(e.message().toStdString().c_str());
            break;
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        QFile::remove(m_copy);
        // For example, if 10 000 cheques were due and 9 999 moved, the benchmark stops with this
        // error.
        if (moved != m_due) {
            state.SkipWithError("the maintenance did not move the cheques that were due");
            break;
        }
        state.ResumeTiming();
    }
    // The counter reports the expected count, which every completed iteration has matched.
    state.counters["cheques_moved"] = static_cast<double>(m_due);
}

}  // namespace kestro::bench
