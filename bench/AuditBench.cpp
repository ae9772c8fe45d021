/*
 * Measures what the audit trail adds, on a working copy through an attachment of its own. The
 * constructor picks the lowest released client, the lowest cashier and the lowest bank, takes the
 * day after the transfer table's date, and binds the cashier for the trail. Run writes a month of
 * actions once, before the first month benchmark, then does one untimed pass and the timed loop.
 * Each save and each read runs in a transaction of its own. The function each window calls is
 * timed beside its bare twin: the save without the trail, or the same select drained.
 */
#include "AuditBench.h"

#include "CounterBench.h"
#include "Drain.h"

#include "data/Transactions.h"
#include "operations/Audit.h"
#include "operations/ChequeEntry.h"

#include <stdexcept>

namespace kestro::bench {

namespace {

// A month of the trail as ReadAuditLines reads it (src/operations/Audit.cpp);
// keep them in step.
const QString kMonth = QStringLiteral(
    "select A.CD_AUDITORIA, A.MOMENTO, A.CD_USUARIO, U.NOME_USUARIO, A.ESTACAO, A.ACAO, "
    "A.CD_CLIENTE_EMITENTE, A.CD_CLIENTE_PORTADOR, A.NUM_BANCO, A.NUM_CHEQUE, A.CD_CLIENTE, "
    "coalesce(A.CD_CLIENTE, A.CD_CLIENTE_EMITENTE) as CD_CLIENTE_AUDITADO, "
    "V.TABELA, V.REGISTRO, V.CAMPO, V.ANTES, V.DEPOIS from AUDITORIA A "
    "left join USUARIO U on U.CD_USUARIO = A.CD_USUARIO "
    "left join AUDITORIA_VALOR V on V.CD_AUDITORIA = A.CD_AUDITORIA "
    "where 1 = 1 and A.MOMENTO >= :de and A.MOMENTO < :ate order by A.CD_AUDITORIA, V.ORDEM");

// The trail is stamped by the server's clock: a month back from the
// server's today.
AuditFilter LastMonth()
{
    AuditFilter f;
    // The window's default range: thirty days ending today, both ends inclusive as dates.
    f.to = QDate::currentDate();
    f.from = f.to.addDays(-30);
    return f;
}

}  // namespace

AuditBench::AuditBench(const QString& workingCopy)
{
    fb::ConnectParams params;
    params.database = workingCopy;
    m_db = fb::Attachment::open(params);
    RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
        // The check after the transaction reads 0 as none found, so a copy without a released
        // client or a cashier stops here rather than at the first save.
        m_client = fb::Query(tx, QStringLiteral("select min(CD_CLIENTE) from CLIENTE where SITUACAO_CLIENTE = 'L'"))
                       .scalar()
                       .toInt();
        m_cashier = fb::Query(tx, QStringLiteral("select min(CD_USUARIO) from USUARIO where NIVEL_ACESSO = 'CX'"))
                        .scalar()
                        .toInt();
        m_bank = fb::Query(tx, QStringLiteral("select min(NUM_BANCO) from BANCO")).scalar().toInt();
        // The cheques are dated the day after the first row's ULT_DATA, whichever row the select
        // returns first.
        m_today
            = fb::Query(tx, QStringLiteral("select first 1 ULT_DATA from TRANSFERENCIA")).scalar().toDate().addDays(1);
    });
    if (m_client == 0 || m_cashier == 0)
        throw std::runtime_error(("no released client, or no cashier, in " + workingCopy).toStdString());
    // Numbers far above the counter bench's own, on the same copy.
    m_nextNumber = 1'900'000'000;
    // Done once, before any save or RecordAudit on this attachment, so every trail row written
    // here is stamped with the cashier.
    BindAuditUser(*m_db, m_cashier);
}

AuditBench::~AuditBench() = default;

void AuditBench::Run(benchmark::State& state, Operation operation, bool bare)
{
    try {
        // Run is called for AuditMonth and AuditMonth_bare, and for each repetition. The flag
        // makes the trail be written only once, so both variants read the same month. The writing
        // stays outside the untimed pass and the timed loop.
        if (operation == Operation::AuditMonth && !m_monthWritten) {
            writeMonth();
            m_monthWritten = true;
        }
        runOnce(operation, bare);  // untimed: statements prepared, pages read
        for (auto _ : state)
            runOnce(operation, bare);
    } catch (const fb::Error& e) {
        // A failure marks the benchmark as skipped with the message, and TableCollector records it
        // as an error in the table.
        state.SkipWithError(e.message().toStdString().c_str());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void AuditBench::runOnce(Operation operation, bool bare)
{
    if (operation == Operation::AuditedSave)
        save(!bare);
    else if (operation == Operation::AuditMonth)
        readMonth(bare);
    else
        throw std::logic_error("not an operation of the audit trail");
}

void AuditBench::save(bool audited)
{
    // Each call takes a fresh number, the untimed pass included, so no two saves share a cheque.
    // The numbers start at 1 900 000 000 and count up.
    const NewCheque cheque = CounterCheque(m_cashier, m_client, m_nextNumber++, m_bank, m_today, 6.09);
    RunInTransaction(*m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
        if (audited)
            SaveBatchCheque(tx, cheque);
        else
            SaveCheque(tx, cheque);
    });
}

void AuditBench::readMonth(bool bare)
{
    const AuditFilter month = LastMonth();
    RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
        if (bare) {
            fb::Query q(tx, kMonth);
            // The upper bound is exclusive: for a month ending on day D, ":ate" is D+1 at
            // midnight, so all of day D is read.
            q.bind("de", month.from.startOfDay()).bind("ate", month.to.addDays(1).startOfDay()).execute();
            // Drain reads every row, as ReadAuditLines does, so that the two sides fetch the same
            // lines.
            benchmark::DoNotOptimize(Drain(q));
        } else {
            Rows lines = ReadAuditLines(tx, month);
            benchmark::DoNotOptimize(lines);
        }
    });
}

void AuditBench::writeMonth()
{
    // A busy station's month: situation changes, corrections and settlements
    // of three values each, a thousand actions per transaction.
    const AuditAction actions[] = {AuditAction::SituationChange, AuditAction::Correction, AuditAction::Settlement};
    const QString table = QStringLiteral("CHEQUE");
    const AuditChanges values = {
        {table, {}, QStringLiteral("CD_SITUACAO"), QStringLiteral("1"), QStringLiteral("4")},
        {table, {}, QStringLiteral("D_SITUACAO"), QStringLiteral("01/12/2026"), QStringLiteral("10/12/2026")},
        {table, {}, QStringLiteral("ALINEA"), {}, QStringLiteral("11")},
    };
    // "done" counts across transactions; the inner loop stops at 1000 per transaction. With 20 000
    // actions that is 20 transactions.
    for (int done = 0; done < kMonthActions;) {
        RunInTransaction(*m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
            for (int i = 0; i < 1000 && done < kMonthActions; ++i, ++done)
                RecordAudit(tx, {actions[done % 3], ChequeKey{m_client, m_client, m_bank, 1 + done}, 0, values});
        });
    }
}

}  // namespace kestro::bench
