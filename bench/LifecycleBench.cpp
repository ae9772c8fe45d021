/*
 * Times two properties-window operations on a working copy, each either through the application's
 * operations or as the same SQL run bare and drained. The constructor samples drawers, samples
 * cheques in situation 1 and fixes the event date as the day after TRANSFERENCIA's ULT_DATA. Run
 * does one untimed warm-up, then calls runOnce once per iteration. search walks round-robin
 * through the drawers, while changeSituation consumes the cheque sample through nextCheque. When
 * that sample runs out, putChequesBack restores the used cheques and rewinds the index. All
 * statements go through the one attachment opened in the constructor.
 */
#include "LifecycleBench.h"

#include "operations/ChequeKeySql.h"

#include "Drain.h"

#include "data/Transactions.h"
#include "operations/ChequeLock.h"
#include "operations/ChequeSituation.h"
#include "operations/ClientBlocking.h"
#include "operations/IssuedCheques.h"

#include <stdexcept>

namespace kestro::bench {

namespace {

// How many drawers, at most, the constructor picks for the search.
constexpr int kDrawerSample = 64;
// How many cheques in situation 1, at most, are taken as the situation-change sample; each
// iteration uses one.
constexpr int kChequeSample = 2000;

// The texts of src/operations (IssuedCheques.cpp, ChequeLock.cpp,
// ChequeHistory.cpp, ChequeSituation.cpp, ClientBlocking.cpp), so that both
// run with the same plans; keep them in step.
const QString kIssuedBy = QStringLiteral(
    "select C.*, B.NOME_BANCO, S.NOME as NOME_SITUACAO, S.RESULTA, L.NOME_LOCAL, U.NOME_USUARIO, "
    "E.NOME as NOME_EMITENTE, P.NOME as NOME_PORTADOR "
    "from CHEQUE C "
    "left join BANCO B on B.NUM_BANCO = C.NUM_BANCO "
    "left join SITUACAO S on S.CD_SITUACAO = C.CD_SITUACAO "
    "left join LOCAL L on L.CD_LOCAL = C.CD_LOCAL "
    "left join USUARIO U on U.CD_USUARIO = C.CD_USUARIO "
    "left join CLIENTE E on E.CD_CLIENTE = C.CD_CLIENTE_EMITENTE "
    "left join CLIENTE P on P.CD_CLIENTE = C.CD_CLIENTE_PORTADOR "
    "where C.CD_CLIENTE_EMITENTE = :c order by C.D_RECEBIMENTO + 0, C.NUM_BANCO, C.NUM_CHEQUE, C.CD_CLIENTE_PORTADOR");
// The same joins as the list, narrowed by the full four-part cheque key, as the situation window
// reads a single cheque.
const QString kIssuedCheque = QStringLiteral(
    "select C.*, B.NOME_BANCO, S.NOME as NOME_SITUACAO, S.RESULTA, L.NOME_LOCAL, U.NOME_USUARIO, "
    "E.NOME as NOME_EMITENTE, P.NOME as NOME_PORTADOR "
    "from CHEQUE C "
    "left join BANCO B on B.NUM_BANCO = C.NUM_BANCO "
    "left join SITUACAO S on S.CD_SITUACAO = C.CD_SITUACAO "
    "left join LOCAL L on L.CD_LOCAL = C.CD_LOCAL "
    "left join USUARIO U on U.CD_USUARIO = C.CD_USUARIO "
    "left join CLIENTE E on E.CD_CLIENTE = C.CD_CLIENTE_EMITENTE "
    "left join CLIENTE P on P.CD_CLIENTE = C.CD_CLIENTE_PORTADOR "
    "where C.CD_CLIENTE_EMITENTE = :e and C.CD_CLIENTE_PORTADOR = :p and C.NUM_CHEQUE = :n and C.NUM_BANCO = :b");
// "with lock" takes the row lock inside the write transaction before the cheque is changed.
const QString kLock = QStringLiteral("select * from CHEQUE where CD_CLIENTE_EMITENTE = :e and CD_CLIENTE_PORTADOR = :p "
                                     "and NUM_CHEQUE = :n and NUM_BANCO = :b with lock");
const QString kSituation = QStringLiteral("select CD_SITUACAO, NOME, RESULTA from SITUACAO where CD_SITUACAO = :code");
const QString kAllSituations = QStringLiteral("select CD_SITUACAO, NOME, RESULTA from SITUACAO order by CD_SITUACAO");
// The situation bound below is 1, the situation every sampled cheque has before its change.
const QString kHistory = QStringLiteral(
    "insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, "
    "NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO, ALINEA, DT_DEPOSITO) "
    "values (1, :e, :p, :n, :b, :situation, :event, :alinea, :deposit) returning CD_HISTORICO_CHEQUE");
const QString kUpdate = QStringLiteral(
    "update CHEQUE set CD_SITUACAO = :v0, D_SITUACAO = :v1, ALINEA = :v2 where CD_CLIENTE_EMITENTE = :e "
    "and CD_CLIENTE_PORTADOR = :p and NUM_CHEQUE = :n and NUM_BANCO = :b");
const QString kClient = QStringLiteral("select NOME, CPF_CNPJ, SITUACAO_CLIENTE from CLIENTE where CD_CLIENTE = :c");
// Counts the client's cheques, as drawer or as bearer, whose situation results in BLOQUEAR,
// leaving out the cheque being changed.
const QString kOtherBlocked = QStringLiteral(
    "select count(*) from CHEQUE C join SITUACAO S on S.CD_SITUACAO = C.CD_SITUACAO "
    "where (C.CD_CLIENTE_EMITENTE = :client or C.CD_CLIENTE_PORTADOR = :client) and S.RESULTA = 'BLOQUEAR' "
    "and not (C.CD_CLIENTE_EMITENTE = :e and C.CD_CLIENTE_PORTADOR = :p and C.NUM_CHEQUE = :n and C.NUM_BANCO = :b)");
const QString kBlock = QStringLiteral(
    "update CLIENTE set SITUACAO_CLIENTE = 'B', PENDENCIA = 'S' where CD_CLIENTE = :c");

}  // namespace

// Opens its own attachment and samples everything in a single read transaction.
LifecycleBench::LifecycleBench(const QString& workingCopy)
{
    fb::ConnectParams params;
    params.database = workingCopy;
    m_db = fb::Attachment::open(params);
    RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
        // The client count only sets the sampling step below.
        const int clients = fb::Query(tx, QStringLiteral("select count(*) from CLIENTE")).scalar().toInt();
        fb::Query drawers(tx,
                          QStringLiteral(
                              "select first %1 C.CD_CLIENTE from CLIENTE C where mod(C.CD_CLIENTE, :step) = 0 "
                              "and exists (select 1 from CHEQUE T where T.CD_CLIENTE_EMITENTE = C.CD_CLIENTE) "
                              "order by C.CD_CLIENTE")
                              .arg(kDrawerSample));
        // The step spreads the sample over the table. For example, with 100 000 clients the step
        // is 100000 / 128 = 781, and the first 64 multiples of 781 that issued cheques are taken.
        // Below 128 clients the step becomes 1.
        drawers.bind("step", std::max(1, clients / (kDrawerSample * 2))).execute();
        while (drawers.next())
            m_drawers.push_back(drawers.value(0).toInt());
        // D_SITUACAO is kept with each key so that putChequesBack can restore it.
        fb::Query cheques(tx,
                          QStringLiteral(
                              "select first %1 CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_BANCO, NUM_CHEQUE, "
                              "D_SITUACAO from CHEQUE where CD_SITUACAO = 1")
                              .arg(kChequeSample));
        cheques.execute();
        while (cheques.next())
            m_cheques.push_back({{cheques.value(0).toInt(), cheques.value(1).toInt(), cheques.value(2).toInt(),
                                  cheques.value(3).toInt()},
                                 cheques.value(4).toDate()});
        // The event date is the day after the last maintenance date stored in TRANSFERENCIA.
        m_today
            = fb::Query(tx, QStringLiteral("select first 1 ULT_DATA from TRANSFERENCIA")).scalar().toDate().addDays(1);
    });
    // search and nextCheque index these vectors without checking them, so both must be non-empty.
    if (m_drawers.empty() || m_cheques.empty())
        throw std::runtime_error(("no drawer, or no cheque to deposit, in " + workingCopy).toStdString());
}

LifecycleBench::~LifecycleBench() = default;

void LifecycleBench::Run(benchmark::State& state, Operation operation, bool bare)
{
    try {
        // This call also uses up one cheque of the sample for SituationChange.
        runOnce(operation, bare);  // untimed: statements prepared, pages read
        for (auto _ : state) {
            // The reset is done here with timing paused. If it were left to runOnce's own check,
            // it would be timed.
            if (operation == Operation::SituationChange && m_nextCheque >= m_cheques.size()) {
                state.PauseTiming();
                putChequesBack();
                state.ResumeTiming();
            }
            runOnce(operation, bare);
        }
    } catch (const fb::Error& e) {
        // Any failure ends the benchmark with the error shown instead of a time.
        state.SkipWithError(e.message().toStdString().c_str());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void LifecycleBench::runOnce(Operation operation, bool bare)
{
    if (operation == Operation::PropertiesSearch)
        search(bare);
    else if (operation == Operation::SituationChange) {
        // This check serves the warm-up call, which runs outside the loop's paused reset.
        if (m_nextCheque >= m_cheques.size())
            putChequesBack();
        changeSituation(bare);
    } else
        throw std::logic_error("not an operation of the properties window");
}

void LifecycleBench::search(bool bare)
{
    const int drawer = m_drawers[m_nextDrawer];
    // Round robin: with 64 drawers, the 65th call goes back to the first drawer.
    m_nextDrawer = (m_nextDrawer + 1) % m_drawers.size();
    RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
        // Bare runs the list's SQL and reads every value. Otherwise the application's function
        // builds its Rows, which are kept from being optimised away.
        if (bare) {
            fb::Query q(tx, kIssuedBy);
            q.bind("c", drawer).execute();
            Drain(q);
        } else {
            Rows rows = ListChequesIssuedBy(tx, drawer);
            benchmark::DoNotOptimize(rows);
        }
    });
}

// Post-increments the index. The caller must already have checked it against the sample size, as
// runOnce and Run do.
const LifecycleBench::Cheque& LifecycleBench::nextCheque() { return m_cheques[m_nextCheque++]; }

// As the situation window and the blocking dialog run it: the window reads
// the cheque, the change goes in one write transaction, then the dialog's
// reading and its blocking in another.
void LifecycleBench::changeSituation(bool bare)
{
    // The reference into m_cheques stays valid because the vector is never resized after the
    // constructor.
    const Cheque& cheque = nextCheque();
    const ChequeKey& key = cheque.key;
    if (!bare) {
        const ChequeState shown = RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
            // The state shown to the user is taken from the first row of the cheque's read.
            return ChequeStateAt(ReadIssuedCheque(tx, key), 0);
        });
        RunInTransaction(*m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
            SituationChangeRequest request;
            request.shown = shown;
            // Situation 4 with alínea "12": the return described for SituationChange.
            request.newSituation = 4;
            request.eventDate = m_today;
            // The deposit date and location are passed on unchanged from what was shown.
            request.depositDate = request.shown.deposit;
            request.alinea = QStringLiteral("12");
            request.location = request.shown.location;
            ChangeSituation(tx, request);
        });
        RunInTransaction(*m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
            const BlockingCandidates candidates = ReadBlockingCandidates(tx, key);
            // Only the drawer is blocked, whatever the candidates read.
            BlockClients(tx, {candidates.drawer.code});
        });
        return;
    }
    // The bare path mirrors the three transactions above: read the cheque, change it, then the
    // blocking dialog's reads and the block.
    RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
        fb::Query read(tx, kIssuedCheque);
        BindChequeKey(read, key);
        read.execute();
        Drain(read);
    });
    // Lock the row, read the target situation and the full situation list, insert the history row,
    // then update the cheque, all in one transaction.
    RunInTransaction(*m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
        fb::Query lock(tx, kLock);
        BindChequeKey(lock, key);
        lock.execute();
        Drain(lock);
        fb::Query situation(tx, kSituation);
        situation.bind("code", 4).execute();
        Drain(situation);
        fb::Query all(tx, kAllSituations);
        all.execute();
        Drain(all);
        fb::Query history(tx, kHistory);
        BindChequeKey(history, key);
        history.bind("situation", 1)
            .bind("event", m_today)
            .bind("alinea", QVariant())
            .bind("deposit", QVariant())
            .execute();
        fb::Query update(tx, kUpdate);
        BindChequeKey(update, key);
        update.bind("v0", 4).bind("v1", m_today).bind("v2", QStringLiteral("12")).execute();
    });
    RunInTransaction(*m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
        // When the drawer is also the bearer, the client is read only once, which matches a dialog
        // listing one client.
        const std::vector<int> clients = key.bearer == key.drawer ? std::vector<int>{key.drawer}
                                                                  : std::vector<int>{key.drawer, key.bearer};
        for (int client : clients) {
            fb::Query c(tx, kClient);
            c.bind("c", client).execute();
            Drain(c);
            fb::Query count(tx, kOtherBlocked);
            count.bind("client", client);
            BindChequeKey(count, key);
            count.execute();
            Drain(count);
        }
        fb::Query block(tx, kBlock);
        // The drawer is blocked regardless of the counts read, as on the non-bare path.
        block.bind("c", key.drawer).execute();
    });
}

// The sample's cheques go back to 1 for the next round; their history rows
// stay, as a station's would.
void LifecycleBench::putChequesBack()
{
    // One write transaction restores every cheque taken so far. The i < size guard keeps the loop
    // inside the vector.
    RunInTransaction(*m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
        for (std::size_t i = 0; i < m_nextCheque && i < m_cheques.size(); ++i) {
            fb::Query q(tx,
                        QStringLiteral("update CHEQUE set CD_SITUACAO = 1, ALINEA = null, D_SITUACAO = :d "
                                       "where CD_CLIENTE_EMITENTE = :e and CD_CLIENTE_PORTADOR = :p "
                                       "and NUM_CHEQUE = :n and NUM_BANCO = :b"));
            BindChequeKey(q, m_cheques[i].key);
            // Each cheque gets back its original D_SITUACAO, and its alínea is cleared.
            q.bind("d", m_cheques[i].situationDate).execute();
        }
    });
    // Rewinding the index makes the next round start again from the first sampled cheque.
    m_nextCheque = 0;
}

}  // namespace kestro::bench
