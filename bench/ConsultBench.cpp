/*
 * Times the consultation windows, each beside bare SQL. The constructor samples up to 16 clients
 * with cheques, spread through CLIENTE. From each client's latest cheque it builds typed prefixes
 * and four filters, and it adds one large filter on situation 1. Run does one untimed pass, then
 * the timed loop. runOperation calls the windows' functions. runBare runs matching statements in
 * one read transaction. m_next is one counter shared by all operations, which cycles through the
 * samples.
 */
#include "ConsultBench.h"

#include "Drain.h"

#include "data/QueryCursor.h"
#include "data/Transactions.h"
#include "operations/ChequeSearch.h"
#include "operations/ClientDebt.h"
#include "operations/ClientLookup.h"

#include <QDate>
#include <QFile>

#include <stdexcept>
#include <unistd.h>

namespace kestro::bench {

namespace {

constexpr int kSampleSize = 16;
// What the list shows at once: the first page of its cursor.
constexpr int kFirstPage = 100;

// Bare: the statements of src/operations/ClientLookup.cpp and ClientDebt.cpp
// as they run there, so both sides have the same plans; keep them in step.
// (The cheque search's own text comes from ChequeSearchSql.)
const QString kTypeAheadDocument = QStringLiteral(
    "select first 20 CD_CLIENTE, NOME, CPF_CNPJ from CLIENTE where CPF_CNPJ starting with :p "
    "order by CPF_CNPJ, CD_CLIENTE");
const QString kTypeAheadName = QStringLiteral(
    "select first 20 CD_CLIENTE, NOME, CPF_CNPJ from CLIENTE where NOME starting with :p order by NOME, CD_CLIENTE");
const QString kDebtSummary = QStringLiteral(
    "select C.CD_SITUACAO + 0 as CD_SITUACAO, sum(C.VALOR) as TOTAL, sum(C.TOTAL_DESPESA) as DESPESA, "
    "sum(case when C.CD_SITUACAO = 9 then coalesce(C.FALTA, C.VALOR) else C.VALOR end) as RESTA from CHEQUE C "
    "where C.CD_CLIENTE_EMITENTE = :drawer or C.CD_CLIENTE_PORTADOR = :bearer group by 1");

// The values are bound by position, in the order the condition lists them for its placeholders.
void BindAll(fb::Query& q, const SqlCondition& condition)
{
    for (int i = 0; i < condition.values.size(); ++i)
        q.bind(i, condition.values.at(i));
}

// The second field of /proc/self/statm is the count of resident pages; times the page size,
// divided by 2^20, gives MB. For example, 25 600 pages of 4096 bytes give 100 MB. It is 0 when the
// file can't be read.
double ResidentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0.0;
}

// What "&Consultar" of the general search waits for: the drawer list's
// count and total, and its first page.
SearchTotals ShowSearch(fb::Attachment& db, const SqlCondition& condition, std::unique_ptr<QueryCursor>& cursor)
{
    ChequeSearch search = RunChequeSearch(db, condition);
    // The cursor is handed to the caller, so the list stays open after this returns, as it does on
    // screen.
    cursor = std::move(search.rows);
    Rows page = cursor->fetch(kFirstPage);
    benchmark::DoNotOptimize(page);
    return search.totals;
}

}  // namespace

ConsultBench::ConsultBench(const QString& workingCopy)
{
    fb::ConnectParams params;
    params.database = workingCopy;
    m_db = fb::Attachment::open(params);

    RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
        const int clients = fb::Query(tx, QStringLiteral("select count(*) from CLIENTE")).scalar().toInt();
        fb::Query sample(tx,
                         QStringLiteral("select first %1 C.CD_CLIENTE, C.CPF_CNPJ, C.NOME from CLIENTE C "
                                        "where mod(C.CD_CLIENTE, :step) = 0 and exists (select 1 from CHEQUE T "
                                        "where T.CD_CLIENTE_EMITENTE = C.CD_CLIENTE) order by C.CD_CLIENTE")
                             .arg(kSampleSize));
        // The step is the client count over 32, at least 1. For 100 000 clients it is 3125, so
        // every 3125th code is checked, and the first 16 that have cheques are kept.
        sample.bind("step", std::max(1, clients / (kSampleSize * 2))).execute();
        struct Sampled {
            int code;
            QString document, name;
        };
        std::vector<Sampled> sampled;
        while (sample.next())
            sampled.push_back({sample.value(0).toInt(), sample.value(1).toString(), sample.value(2).toString()});

        using C = FilterCriterion;
        for (const Sampled& client : sampled) {
            m_clients.push_back(client.code);
            // Each client adds two entries: the first four characters of its document and the
            // first three of its name, so the typing alternates between the two kinds.
            m_typed << client.document.left(4) << client.name.left(3);
            fb::Query cheque(tx,
                             QStringLiteral("select first 1 NUM_BANCO, NUM_CHEQUE, CD_SITUACAO, CD_USUARIO, "
                                            "D_RECEBIMENTO, D_VENCIMENTO, CD_LOCAL from CHEQUE "
                                            "where CD_CLIENTE_EMITENTE = :c order by D_RECEBIMENTO + 0 desc"));
            cheque.bind("c", client.code).execute();
            // A client without a cheque here adds no filters, though its code and prefixes are
            // kept.
            if (!cheque.next())
                continue;
            const QVariant bank = cheque.value(0), number = cheque.value(1), situation = cheque.value(2),
                           user = cheque.value(3), received = cheque.value(4), due = cheque.value(5),
                           location = cheque.value(6);
            // The connector goes between consecutive terms only, and each value's text is what the
            // filter shows.
            const auto filter = [&](std::initializer_list<std::pair<C, QVariant>> terms, FilterConnector between) {
                ChequeFilter f;
                bool first = true;
                for (const auto& [criterion, value] : terms) {
                    if (!first)
                        f.addConnector(between);
                    f.addCriterion(criterion, value, value.toString());
                    first = false;
                }
                return f;
            };
            const auto And = FilterConnector::And;
            // Three AND searches per client, built from its latest cheque: by document, by receipt
            // date and by due date, each with situation and location or user.
            m_filters.push_back(
                filter({{C::Document, client.code}, {C::Situation, situation}, {C::Location, location}}, And));
            m_filters.push_back(filter({{C::Received, received}, {C::Situation, situation}, {C::User, user}}, And));
            m_filters.push_back(filter({{C::Due, due}, {C::Situation, 1}, {C::Location, location}}, And));
            // A E B Ou C.
            ChequeFilter mixed;
            mixed.addCriterion(C::BankName, bank, bank.toString());
            mixed.addConnector(And);
            mixed.addCriterion(C::ChequeNumber, number, number.toString());
            mixed.addConnector(FilterConnector::Or);
            mixed.addCriterion(C::Document, client.code, client.document);
            m_filters.push_back(mixed);
        }
        m_large.addCriterion(C::Situation, 1, QStringLiteral("A Depositar"));
        // The count of the large search is taken once here and reported as a counter.
        m_largeCount = TotalChequeSearch(tx, m_large.drawerCondition()).count;
    });
    // Each filter comes from a client already added, so after this check m_filters, m_clients and
    // m_typed all hold entries, which the modulos below need.
    if (m_filters.empty())
        throw std::runtime_error(("no client with cheques in " + workingCopy).toStdString());
}

ConsultBench::~ConsultBench() = default;

const ChequeFilter& ConsultBench::nextFilter()
{
    // Round robin: with 64 filters, the 65th call takes index 0 and the 66th index 1. Other
    // operations also advance m_next, which shifts the start.
    const ChequeFilter& f = m_filters[m_next % m_filters.size()];
    ++m_next;
    return f;
}

void ConsultBench::Run(benchmark::State& state, Operation operation, bool bare)
{
    try {
        // One untimed run first, so that the statements are prepared and the
        // pages they touch are read, as on a station already at work.
        if (bare)
            runBare(operation);
        else
            runOperation(operation);
        for (auto _ : state) {
            if (bare)
                runBare(operation);
            else
                runOperation(operation);
        }
        if (operation == Operation::ConsultLarge && !bare)
            state.counters["matches"] = double(m_largeCount);
    } catch (const fb::Error& e) {
        state.SkipWithError(e.message().toStdString().c_str());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void ConsultBench::runOperation(Operation operation)
{
    switch (operation) {
    case Operation::ConsultFirstRows: {
        std::unique_ptr<QueryCursor> cursor;
        // The cursor closes when this scope ends, once the totals and the first page are read.
        SearchTotals totals = ShowSearch(*m_db, nextFilter().drawerCondition(), cursor);
        benchmark::DoNotOptimize(totals);
        break;
    }
    case Operation::ConsultLarge: {
        std::unique_ptr<QueryCursor> cursor;
        SearchTotals totals = ShowSearch(*m_db, m_large.drawerCondition(), cursor);
        benchmark::DoNotOptimize(totals);
        // Measured while the list is shown, its cursor still open.
        m_memoryNote = QStringLiteral("%1 MB resident with %2 matching cheques shown (%3 rows read)")
                           .arg(ResidentMegabytes(), 0, 'f', 0)
                           .arg(totals.count)
                           .arg(kFirstPage);
        break;
    }
    case Operation::ValueListTyping: {
        const QString typed = m_typed.at(qsizetype(m_next++ % std::size_t(m_typed.size())));
        RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
            QList<ClientChoice> found = FindClientsStartingWith(tx, typed);
            benchmark::DoNotOptimize(found);
        });
        break;
    }
    case Operation::DebtSummary: {
        const int client = m_clients[m_next++ % m_clients.size()];
        RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
            kestro::DebtSummary summary = SummariseClientDebt(tx, client);
            benchmark::DoNotOptimize(summary);
        });
        break;
    }
    default:
        throw std::logic_error("not a consultation");
    }
}

void ConsultBench::runBare(Operation operation)
{
    // Both statements of a search share this one read transaction, which is committed after the
    // switch.
    fb::Transaction tx(*m_db, fb::TxMode::Read);
    switch (operation) {
    case Operation::ConsultFirstRows:
    case Operation::ConsultLarge: {
        const SqlCondition condition = (operation == Operation::ConsultLarge ? m_large : nextFilter())
                                           .drawerCondition();
        // The count and sum use the same where clause and values as the list, as the window's
        // totals do.
        fb::Query totals(tx, QStringLiteral("select count(*), sum(C.VALOR) from CHEQUE C") + condition.whereClause());
        BindAll(totals, condition);
        totals.execute();
        totals.next();
        const qint64 matches = totals.value(0).toLongLong();
        QVariant sum = totals.value(1);
        benchmark::DoNotOptimize(sum);
        // The list statement is built from the same condition, with the count just read.
        fb::Query list(tx, ChequeSearchSql(condition, matches));
        BindAll(list, condition);
        list.execute();
        // Only the first page is read, the rows the window shows at once.
        Drain(list, kFirstPage);
        break;
    }
    case Operation::ValueListTyping: {
        const QString typed = m_typed.at(qsizetype(m_next++ % std::size_t(m_typed.size())));
        // The prefix's kind picks the document statement or the name statement.
        const bool document = ClassifyClientSearch(typed) == ClientSearchKind::Document;
        fb::Query q(tx, document ? kTypeAheadDocument : kTypeAheadName);
        q.bind("p", typed).execute();
        Drain(q);
        break;
    }
    case Operation::DebtSummary: {
        const int client = m_clients[m_next++ % m_clients.size()];
        fb::Query q(tx, kDebtSummary);
        // The same client is bound as drawer and as bearer, so it covers the cheques it wrote and
        // the ones it holds.
        q.bind("drawer", client).bind("bearer", client).execute();
        Drain(q);
        break;
    }
    default:
        throw std::logic_error("not a consultation");
    }
    tx.commit();
}

}  // namespace kestro::bench
