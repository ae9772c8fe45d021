/*
 * Sets up a working copy of a generated database, then times the counter's operations on it,
 * either through the operations layer or as the same statements run bare through the Firebird
 * layer. The constructor copies the file, opens one attachment and reads a sample of clients plus
 * the cashier, bank, cheque number, diesel price and day that saved cheques need. Run makes one
 * untimed warm-up call, then runs one operation per iteration. Each call takes the next sampled
 * client from a cursor that wraps round the sample. Saving a cheque, on either path, takes the
 * next number from a shared counter that only grows.
 */
#include "CounterBench.h"

#include "Drain.h"

#include "FileCopy.h"
#include "StationGenerator.h"

#include "core/Session.h"
#include "data/Transactions.h"
#include "operations/ChequeEntry.h"

#include <stdexcept>

namespace kestro::bench {

// Builds the cheque through a logged-in cashier session whose cash date is `today`, so
// PrepareNewCheque starts from that session. The fixed fields are filled next, and
// DeriveLitresAndTerm is called only once the value and due date are in place.
NewCheque CounterCheque(int cashier, int client, int number, int bank, const QDate& today, double dieselPrice)
{
    Session session;
    session.logIn(cashier, QStringLiteral("CAIXA"), AccessLevel::Cashier);
    session.setCashDate(today);
    NewCheque cheque = PrepareNewCheque(session, today);
    cheque.drawer = client;
    cheque.bearer = client;
    cheque.chequeNumber = number;
    cheque.bank = bank;
    cheque.branch = QStringLiteral("1234");
    cheque.account = QStringLiteral("567890");
    cheque.value = Money::fromCents(35'000);
    cheque.due = today.addDays(30);
    cheque.plate = QStringLiteral("ABC-1234");
    DeriveLitresAndTerm(cheque, dieselPrice);
    return cheque;
}

namespace {

// The sample query below asks for every step-th client, with step = clients / 128. For example,
// 100 000 clients give a step of 781, and the first 64 qualifying multiples of 781 are kept.
constexpr int kSampleSize = 64;

// Bare: the statements of the counter's work, executed through the
// Firebird layer and every value read, without building the operations'
// results: the limit an operation can reach. The texts are those of
// src/intake/ChequeEntry.cpp, so both run with the same plans; keep them in
// step. (The lists' left joins fix the join order: with inner joins the
// engine started the bearer's list from SITUACAO and walked INDXCD_SITUACAO
// over every cheque of each situation, 22 ms at 1 000 000 cheques.)
const QString kFindDocument = QStringLiteral(
    "select first 1 CD_CLIENTE, NOME, CPF_CNPJ, D_CADASTRAMENTO, SITUACAO_CLIENTE from CLIENTE "
    "where CPF_CNPJ = :doc order by CD_CLIENTE + 0");
// Shared select of both client lists. It ends in a space so that each list appends its own where
// clause. The lists order by `CD_SITUACAO + 0`, an expression rather than the bare column.
const QString kListSelect = QStringLiteral(
    "select C.NOME, T.NUM_CHEQUE, B.NOME_BANCO, T.VALOR, S.NOME as NOME_SITUACAO, T.D_RECEBIMENTO, "
    "T.D_VENCIMENTO, T.ALINEA, S.RESULTA, T.CD_CLIENTE_EMITENTE, T.CD_CLIENTE_PORTADOR, T.NUM_BANCO "
    "from CHEQUE T left join CLIENTE C on C.CD_CLIENTE = T.CD_CLIENTE_EMITENTE "
    "left join BANCO B on B.NUM_BANCO = T.NUM_BANCO "
    "left join SITUACAO S on S.CD_SITUACAO = T.CD_SITUACAO ");
const QString kListAsDrawer = kListSelect
    + QStringLiteral("where T.CD_CLIENTE_EMITENTE = :client order by T.CD_SITUACAO + 0 desc");
// Excludes cheques the client both drew and bears, so such a cheque appears only in the drawer
// list.
const QString kListAsBearer = kListSelect
    + QStringLiteral("where T.CD_CLIENTE_PORTADOR = :client and T.CD_CLIENTE_EMITENTE <> T.CD_CLIENTE_PORTADOR "
                     "order by T.CD_SITUACAO + 0 desc");
// Counts situations 1 and 2 in one pass, because count skips the nulls that iif yields for other
// situations. A client with three cheques in situation 1 and one in situation 2 gives ADEP 3 and
// EMCOMP 1, with LIMITE read from DIAS row 1.
const QString kToDepositCount = QStringLiteral(
    "select X.ADEP, X.EMCOMP, (select DIAS_MAXADEP from DIAS where CD_DIAS = 1) as LIMITE "
    "from (select count(iif(T.CD_SITUACAO = 1, 1, null)) as ADEP, "
    "count(iif(T.CD_SITUACAO = 2, 1, null)) as EMCOMP "
    "from CHEQUE T where T.CD_CLIENTE_EMITENTE = :client) X");
const QString kInsertCheque = QStringLiteral(
    "insert into CHEQUE (CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
    "CD_SITUACAO, CD_LOCAL, CD_USUARIO, NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, "
    "D_VENCIMENTO, OBS, TIPO, PLACA, LITROS, D_SITUACAO, TROCADO, D_CAIXA) "
    "values (:drawer, :bearer, :number, :bank, :situation, :location, :user, :account, "
    ":branch, :value, :received, :due, :remark, :term, :plate, :litres, :situationDate, 'N', "
    ":cashDate)");

// Returns the lowest-coded client holding the document, or 0 when there is none. Every other
// column is read and passed to DoNotOptimize, so the reads are not left out of the timing.
int BareFind(fb::Transaction& tx, const QString& document)
{
    fb::Query q(tx, kFindDocument);
    q.bind("doc", document).execute();
    int code = 0;
    if (q.next()) {
        code = q.value(0).toInt();
        for (int c = 1; c < q.columnCount(); ++c) {
            QVariant v = q.value(c);
            benchmark::DoNotOptimize(v);
        }
    }
    return code;
}

void BareLists(fb::Transaction& tx, int client)
{
    // Both lists run in the caller's transaction, each drained to its last row.
    for (const QString& sql : {kListAsDrawer, kListAsBearer}) {
        fb::Query q(tx, sql);
        q.bind("client", client).execute();
        Drain(q);
    }
}

void BareCount(fb::Transaction& tx, int client)
{
    fb::Query q(tx, kToDepositCount);
    q.bind("client", client).execute();
    Drain(q);
}

}  // namespace

// All setup reads share one read transaction, and they run after forced writes are set on the
// copy.
CounterBench::CounterBench(const QString& source, const QString& workingCopy, bool forcedWrites)
{
    CopyDatabaseFile(source, workingCopy);
    if (!forcedWrites)
        SetForcedWrites(workingCopy, false);
    fb::ConnectParams params;
    params.database = workingCopy;
    m_db = fb::Attachment::open(params);

    RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
        m_cheques = fb::Query(tx, QStringLiteral("select count(*) from CHEQUE")).scalar().toLongLong();
        const int clients = fb::Query(tx, QStringLiteral("select count(*) from CLIENTE")).scalar().toInt();
        // Every step-th client that is released and draws cheques: the
        // sample spreads over the table, light and heavy clients alike.
        fb::Query sample(
            tx,
            QStringLiteral(
                "select first %1 C.CD_CLIENTE, C.CPF_CNPJ from CLIENTE C where C.SITUACAO_CLIENTE = 'L' "
                "and mod(C.CD_CLIENTE, :step) = 0 "
                "and exists (select 1 from CHEQUE T where T.CD_CLIENTE_EMITENTE = C.CD_CLIENTE) order by C.CD_CLIENTE")
                .arg(kSampleSize));
        // The step is never below 1, so with fewer than 128 clients every client qualifies. The
        // exists clause and the 'L' filter can leave fewer than 64 clients in the sample.
        sample.bind("step", std::max(1, clients / (kSampleSize * 2))).execute();
        while (sample.next())
            m_sample.push_back({sample.value(0).toInt(), sample.value(1).toString()});
        // Lowest user with access level CX. A result of 0 is treated below as no cashier.
        m_cashier = fb::Query(tx, QStringLiteral("select min(CD_USUARIO) from USUARIO where NIVEL_ACESSO = 'CX'"))
                        .scalar()
                        .toInt();
        m_bank = fb::Query(tx, QStringLiteral("select min(NUM_BANCO) from BANCO")).scalar().toInt();
        // New cheque numbers start above every existing one and never below 1 000 000. For
        // example, a maximum of 1 234 567 gives 1 234 568, and a maximum of 500 gives 1 000 000.
        m_nextChequeNumber = std::max(
            1'000'000, fb::Query(tx, QStringLiteral("select max(NUM_CHEQUE) from CHEQUE")).scalar().toInt() + 1);
        // Latest diesel price, the row with the highest CD_DIESEL.
        m_dieselPrice = fb::Query(tx, QStringLiteral("select first 1 PRECO from PRECO_DIESEL order by CD_DIESEL desc"))
                            .scalar()
                            .toDouble();
        // The benchmark day is the day after TRANSFERENCIA's ULT_DATA.
        m_today
            = fb::Query(tx, QStringLiteral("select first 1 ULT_DATA from TRANSFERENCIA")).scalar().toDate().addDays(1);
    });
    // nextClient takes a modulo by the sample size, so an empty sample would make every call to it
    // invalid. Construction therefore fails here instead.
    if (m_sample.empty() || m_cashier == 0)
        throw std::runtime_error(("no released client with cheques, or no cashier, in " + source).toStdString());
}

CounterBench::~CounterBench() = default;

const CounterBench::Client& CounterBench::nextClient()
{
    const Client& c = m_sample[m_next];
    // Wraps round: with 64 clients, index 63 is followed by 0.
    m_next = (m_next + 1) % m_sample.size();
    return c;
}

void CounterBench::Run(benchmark::State& state, Operation operation, bool bare)
{
    try {
        // One untimed call first, so that the statements are prepared and
        // the pages they touch are read, as at a counter already at work.
        if (bare)
            runBare(operation, nextClient());
        else
            runOperation(operation, nextClient());
        // The warm-up call has already advanced the cursor, so timed iterations start from the
        // second sampled client.
        for (auto _ : state) {
            const Client& client = nextClient();
            if (bare)
                runBare(operation, client);
            else
                runOperation(operation, client);
        }
    } catch (const fb::Error& e) {
        // Firebird errors report their own message. Any other standard exception reports its
        // what() text. Either one marks the benchmark as skipped instead of ending the program.
        state.SkipWithError(e.message().toStdString().c_str());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// What the counter runs, each user operation in its own transaction as the
// window runs it through the data module.
void CounterBench::runOperation(Operation operation, const Client& client)
{
    // Each case opens its own transaction, so the timing includes starting and ending it.
    switch (operation) {
    case Operation::IdentifyClient:
        RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
            Identification id = IdentifyClient(tx, client.document);
            benchmark::DoNotOptimize(id);
        });
        break;
    case Operation::FindDocument:
        RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
            auto found = FindClient(tx, client.document);
            benchmark::DoNotOptimize(found);
        });
        break;
    case Operation::ClientLists:
        RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
            ClientCheques lists = ReadClientLists(tx, client.code, ClientListKind::Current);
            benchmark::DoNotOptimize(lists);
        });
        break;
    case Operation::ToDepositCount:
        RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
            DepositCounts counts = CountToDeposit(tx, client.code);
            benchmark::DoNotOptimize(counts);
        });
        break;
    case Operation::SaveCheque: {
        // The post-increment gives every saved cheque a number not used before in this run, even
        // when the sample wraps and the same client saves again.
        NewCheque cheque = CounterCheque(m_cashier, client.code, m_nextChequeNumber++, m_bank, m_today, m_dieselPrice);
        RunInTransaction(*m_db, fb::TxMode::Write, [&](fb::Transaction& tx) { SaveCheque(tx, cheque); });
        break;
    }
    // Every other operation belongs to another bench and is rejected. Listing all enumerators
    // without a default lets the compiler warn when a new one is added.
    case Operation::DailyMaintenance:
    case Operation::PropertiesSearch:
    case Operation::SituationChange:
    case Operation::DepositList:
    case Operation::DepositWriteOff:
    case Operation::ReportPdf:
    case Operation::ConsultFirstRows:
    case Operation::ConsultLarge:
    case Operation::ValueListTyping:
    case Operation::DebtSummary:
    case Operation::AuditedSave:
    case Operation::AuditMonth:
        throw std::logic_error("not a counter operation");
    }
}

void CounterBench::runBare(Operation operation, const Client& client)
{
    switch (operation) {
    case Operation::IdentifyClient:
        RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
            // One transaction chains the lookups: the found code feeds the lists and the count.
            // When no client matches, code 0 is used for both.
            const int code = BareFind(tx, client.document);
            BareLists(tx, code);
            BareCount(tx, code);
        });
        break;
    case Operation::FindDocument:
        RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) { BareFind(tx, client.document); });
        break;
    case Operation::ClientLists:
        RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) { BareLists(tx, client.code); });
        break;
    case Operation::ToDepositCount:
        RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) { BareCount(tx, client.code); });
        break;
    // Binds the values CounterCheque yields, situation 1 and location 1 included. The litres are a
    // fixed constant here and are not derived from m_dieselPrice.
    case Operation::SaveCheque:
        RunInTransaction(*m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
            fb::Query q(tx, kInsertCheque);
            q.bind("drawer", client.code)
                .bind("bearer", client.code)
                .bind("number", m_nextChequeNumber++)
                .bind("bank", m_bank)
                .bind("situation", 1)
                .bind("location", 1)
                .bind("user", m_cashier)
                .bind("account", QStringLiteral("567890"))
                .bind("branch", QStringLiteral("1234"))
                .bind("value", QVariant::fromValue(Money::fromCents(35'000)))
                .bind("received", m_today)
                .bind("due", m_today.addDays(30))
                .bind("remark", QVariant())
                .bind("term", QStringLiteral("AP"))
                .bind("plate", QStringLiteral("ABC-1234"))
                .bind("litres", QVariant::fromValue(Money::fromCents(5747)))
                .bind("situationDate", m_today)
                .bind("cashDate", m_today)
                .execute();
        });
        break;
    case Operation::DailyMaintenance:
    case Operation::PropertiesSearch:
    case Operation::SituationChange:
    case Operation::DepositList:
    case Operation::DepositWriteOff:
    case Operation::ReportPdf:
    case Operation::ConsultFirstRows:
    case Operation::ConsultLarge:
    case Operation::ValueListTyping:
    case Operation::DebtSummary:
    case Operation::AuditedSave:
    case Operation::AuditMonth:
        throw std::logic_error("not a counter operation");
    }
}

}  // namespace kestro::bench
