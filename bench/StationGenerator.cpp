/*
 * Fills a newly created database with ten years of a fuel station's cheque business, all random
 * choices drawn from one engine seeded from the options. Generator::run first reads the day counts
 * and banks and adds users and locations. It then plans every cheque's drawer, bearer and
 * situation before any client is written, because a client's blocked and pending flags follow from
 * that plan. It builds every cheque row in memory, numbers them in receipt order, and writes live
 * cheques with their child rows, then archived cheques, consultations and the last maintenance
 * date. All bulk writes go through Loader, which commits every kRowsPerTransaction rows.
 */
#include "StationGenerator.h"

#include "core/Codes.h"
#include "core/DailyMaintenance.h"
#include "core/Documents.h"
#include "core/Money.h"
#include "core/PaymentTerm.h"
#include "core/Situations.h"
#include "data/EmbeddedEngine.h"
#include "data/Schema.h"
#include "data/Transactions.h"
#include "operations/Users.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace kestro::bench {

namespace {

// Every date below is an integer Julian day; the history starts kHistoryDays before the station's
// today.
constexpr int kYears = 10;
// Leap days are ignored, so ten years here is 3650 days and the first day falls a couple of days
// later than the same calendar date ten years back.
constexpr int kHistoryDays = kYears * 365;
// Rows written between two commits: large enough that commits cost nothing,
// small enough that the engine's undo log of one transaction stays small.
constexpr int kRowsPerTransaction = 20'000;

// Share of each situation among the cheques still in CHEQUE. Codes 3, 7,
// 8, 10, 11 and 12 are final, so ten years leave many of them behind; the
// ones waiting for something (1, 2, 4, 9) are what the last weeks brought.
constexpr std::array<double, 14> kSituationShare = {
    0.0,
    0.12,  // 1 to deposit
    0.04,  // 2 in clearing
    0.03,  // 3 cleared, not yet sixty days after deposit
    0.08,  // 4 returned once
    0.05,  // 5 returned twice
    0.06,  // 6 protested
    0.25,  // 7 paid after a return
    0.05,  // 8 paid after a protest
    0.03,  // 9 being settled
    0.04,  // 10 paid by an employee
    0.15,  // 11 paid at the cashier
    0.02,  // 12 concluded by hand
    0.08,  // 13 without solution
};

// Return reasons other than "11": "11" only appears on cheques waiting for
// their new deposit, which the maintenance takes as paid.
const QStringList kAlineas = {"12", "13", "14", "20", "21", "22", "25", "28", "31", "35", "43", "44", "48", "70"};

// The banks most cheques come from, by their numbers in the initial rows;
// the remaining banks share what is left.
const std::vector<int> kBigBanks = {1, 104, 237, 341, 33};

// Name, address and remark pools; the generator draws from them uniformly through Random::pick, so
// each entry is equally likely.
const QStringList kFirstNames = {"JOSÉ",     "JOÃO",      "ANTÔNIO", "FRANCISCO", "CARLOS",  "PAULO",  "PEDRO",
                                 "LUCAS",    "LUIZ",      "MARCOS",  "GABRIEL",   "RAFAEL",  "DANIEL", "MARCELO",
                                 "BRUNO",    "EDUARDO",   "FELIPE",  "RAIMUNDO",  "RODRIGO", "MANOEL", "MARIA",
                                 "ANA",      "FRANCISCA", "ANTÔNIA", "ADRIANA",   "JULIANA", "MÁRCIA", "FERNANDA",
                                 "PATRÍCIA", "ALINE",     "SANDRA",  "CAMILA",    "AMANDA",  "BRUNA",  "JÉSSICA",
                                 "LETÍCIA",  "JÚLIA",     "LUCIANA", "VANESSA",   "MARIANA"};
const QStringList kSurnames = {"SILVA",   "SANTOS",     "OLIVEIRA", "SOUZA",      "RODRIGUES", "FERREIRA", "ALVES",
                               "PEREIRA", "LIMA",       "GOMES",    "COSTA",      "RIBEIRO",   "MARTINS",  "CARVALHO",
                               "ALMEIDA", "LOPES",      "SOARES",   "FERNANDES",  "VIEIRA",    "BARBOSA",  "ROCHA",
                               "DIAS",    "NASCIMENTO", "ANDRADE",  "MOREIRA",    "NUNES",     "MARQUES",  "MACHADO",
                               "MENDES",  "FREITAS",    "CARDOSO",  "RAMOS",      "GONÇALVES", "SANTANA",  "TEIXEIRA",
                               "ARAÚJO",  "PINTO",      "CORREIA",  "CAVALCANTE", "BEZERRA"};
const QStringList kCompanyWords = {"TRANSPORTES",       "LOGÍSTICA",  "AGROPECUÁRIA",  "CONSTRUTORA",
                                   "COMÉRCIO DE GRÃOS", "MINERAÇÃO",  "TERRAPLENAGEM", "DISTRIBUIDORA",
                                   "FAZENDA",           "CEREALISTA", "MADEIREIRA",    "LATICÍNIOS"};
const QStringList kCompanySuffixes = {"LTDA", "LTDA ME", "EIRELI", "S/A", "LTDA EPP"};
const QStringList kStreets = {"RUA", "AVENIDA", "RODOVIA", "TRAVESSA", "ESTRADA"};
const QStringList kDistricts = {"CENTRO",    "JARDIM AMÉRICA", "VILA NOVA",  "DISTRITO INDUSTRIAL", "SÃO JOSÉ",
                                "BOA VISTA", "SANTA CRUZ",     "ZONA RURAL", "PARQUE DAS FLORES",   "ALVORADA"};
// City and state are drawn as one pair, so a client's UF always matches its city, and a natural
// person's identity-card UF reuses that state.
const QList<QPair<QString, QString>> kCities = {{"RONDONÓPOLIS", "MT"},
                                                {"SORRISO", "MT"},
                                                {"RIO VERDE", "GO"},
                                                {"CASCAVEL", "PR"},
                                                {"DOURADOS", "MS"},
                                                {"UBERLÂNDIA", "MG"},
                                                {"LUÍS EDUARDO MAGALHÃES", "BA"},
                                                {"BALSAS", "MA"},
                                                {"CHAPECÓ", "SC"},
                                                {"PASSO FUNDO", "RS"},
                                                {"RIBEIRÃO PRETO", "SP"},
                                                {"SINOP", "MT"}};
const QStringList kRemarks = {"PAGTO FROTA",         "CHEQUE DE TERCEIRO", "ABASTECIMENTO CAMINHÃO",
                              "CONFERIR ASSINATURA", "CLIENTE ANTIGO",     "TROCO EM DINHEIRO",
                              "DIESEL S10",          "ARLA E DIESEL"};

// Every generated user gets this same password; GeneratedUserPassword hands it to callers that
// need to log in as one of them.
const QString kUserPassword = QStringLiteral("KESTRO");

// Thin wrapper over one 64-bit Mersenne Twister, so every draw in a run comes from the same
// sequence and a fixed seed repeats the whole station.
class Random {
public:
    explicit Random(quint64 seed)
        : m_engine(seed)
    {
    }
    // Both ends are inclusive: between(1, 3) yields 1, 2 or 3.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    // Yields values in [0, 1), so chance(p) is true with probability p, always false for p of 0
    // and always true for p of 1.
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    bool chance(double p) { return unit() < p; }
    double normal(double mean, double sd) { return std::normal_distribution<double>(mean, sd)(m_engine); }
    // Uniform choice of one element; an empty list would make the range (0, -1), so callers must
    // pass non-empty lists.
    template <class List> const auto& pick(const List& list)
    {
        return list[between(0, static_cast<int>(list.size()) - 1)];
    }
    // Exposed so std::shuffle draws from the same sequence as every other choice.
    std::mt19937_64& engine() { return m_engine; }

private:
    std::mt19937_64 m_engine;
};

// A document body is turned into a valid document by trying the hundred
// possible endings against the one check-digit rule of the system.
QString WithCheckDigits(const QString& body, bool (*isValid)(const QString&))
{
    // Endings are tried in order 00, 01, … 99, so the smallest valid pair of digits is the one
    // kept.
    for (int first = 0; first < 10; ++first) {
        for (int second = 0; second < 10; ++second) {
            // The two digits are appended to the body, so a 9-digit CPF body becomes 11 characters
            // and a 12-digit CNPJ body becomes 14.
            const QString candidate = body + QChar(u'0' + first) + QChar(u'0' + second);
            if (isValid(candidate))
                return candidate;
        }
    }
    // Reached only when none of the hundred endings passes isValid.
    throw std::logic_error("no check digits fit the document body");
}

// Multiplying by a power of three permutes the residues modulo a power of
// ten, so client i gets a body no other client has.
QString CpfFor(int client)
{
    // The multiplier is a power of three, so it shares no factor with 10^9 and the map is
    // one-to-one for client + 1 below 10^9. Client 0 gets body 387420489, zero-padded to nine
    // digits.
    const quint64 body = (static_cast<quint64>(client) + 1) * 387420489ULL % 1'000'000'000ULL;
    return WithCheckDigits(QStringLiteral("%1").arg(body, 9, 10, QChar(u'0')), IsValidCpf);
}

// Builds a company's CNPJ: an eight-digit root unique per client, the branch digits 0001, then the
// two check digits.
QString CnpjFor(int client)
{
    // Same scheme as CpfFor with modulus 10^8, so roots stay distinct while client + 1 is below
    // 10^8. Client 0 gets root 43046721.
    const quint64 root = (static_cast<quint64>(client) + 1) * 43046721ULL % 100'000'000ULL;
    return WithCheckDigits(QStringLiteral("%1").arg(root, 8, 10, QChar(u'0')) + QStringLiteral("0001"), IsValidCnpj);
}

// Derives a plate from the client and vehicle index alone, so the same vehicle of the same bearer
// always yields the same plate.
QString PlateFor(int client, int vehicle)
{
    // Mixes both indexes into one 64-bit number that is then read off as base-26 letters followed
    // by decimal digits.
    quint64 h = (static_cast<quint64>(client) * 2654435761ULL + static_cast<quint64>(vehicle) * 40503ULL)
        ^ 0x9E3779B9ULL;
    QString plate;
    for (int i = 0; i < 3; ++i) {
        // Each step takes the lowest base-26 digit as a letter A to Z and divides it away, so the
        // three letters come from different parts of h.
        plate += QChar(u'A' + static_cast<char16_t>(h % 26));
        h /= 26;
    }
    // Whatever is left of h gives four zero-padded digits, for plates such as ABC-0042.
    return plate + QStringLiteral("-%1").arg(h % 10000, 4, 10, QChar(u'0'));
}

// Converts the generator's Julian-day integers into the QDate values the queries bind.
QVariant DateValue(int julianDay) { return QDate::fromJulianDay(julianDay); }
QVariant OptionalDate(std::optional<int> julianDay) { return julianDay ? DateValue(*julianDay) : QVariant(); }
// Money amounts travel as integer cents everywhere in the generator and become Money only at the
// moment of binding.
QVariant MoneyValue(qint64 cents) { return QVariant::fromValue(Money::fromCents(cents)); }

// One write transaction after another, each committed after
// kRowsPerTransaction rows; the prepared statements are made again for each.
class Loader {
public:
    // A write transaction is opened at once, so add() can prepare statements right after
    // construction.
    explicit Loader(fb::Attachment& attachment)
        : m_attachment(attachment)
    {
        begin();
    }
    ~Loader() = default;

    // `which` is the index add() returned. Indexes stay valid across commits because commit()
    // prepares the statements again in the same order; after finish() the list is empty and at()
    // throws.
    fb::Query& statement(int which) { return *m_queries.at(static_cast<std::size_t>(which)); }

    // Remembers the SQL text so the statement can be prepared again in every later transaction,
    // and returns its position as the handle for statement().
    int add(const QString& sql)
    {
        m_sql.append(sql);
        m_queries.push_back(std::make_unique<fb::Query>(*m_tx, sql));
        return static_cast<int>(m_queries.size()) - 1;
    }

    // Callers report one logical row each, even when that row carried child inserts. With 20 000
    // rows per transaction, the 20 000th call commits and the next row goes into a fresh
    // transaction.
    void rowWritten()
    {
        if (++m_rows >= kRowsPerTransaction)
            commit();
    }

    void commit()
    {
        // The prepared queries belong to the transaction being committed, so they are dropped
        // before it ends.
        m_queries.clear();
        m_tx->commit();
        m_rows = 0;
        begin();
        // Prepares every statement again in the same order, keeping each index from add() pointing
        // at the same SQL.
        for (const QString& sql : std::as_const(m_sql))
            m_queries.push_back(std::make_unique<fb::Query>(*m_tx, sql));
    }

    // Commits whatever rows remain, even fewer than kRowsPerTransaction, and leaves the Loader
    // without a transaction, so it must be the last call.
    void finish()
    {
        m_queries.clear();
        m_tx->commit();
        m_tx.reset();
    }

    fb::Transaction& transaction() { return *m_tx; }

private:
    // Each transaction is a write transaction on the same attachment; only one is open at a time.
    void begin() { m_tx = std::make_unique<fb::Transaction>(m_attachment, fb::TxMode::Write); }

    fb::Attachment& m_attachment;
    std::unique_ptr<fb::Transaction> m_tx;
    QStringList m_sql;
    std::vector<std::unique_ptr<fb::Query>> m_queries;
    int m_rows = 0;
};

// The plan for one client, made before the CLIENTE row exists; it is filled first by planCheques
// and later by addClients, and is indexed by client number, not by rank.
struct ClientPlan {
    int code = 0;  // CD_CLIENTE given by the database
    bool company = false;
    // True when any live cheque drawn on this client is in a situation that blocks (see
    // blockingOf).
    bool hasOpenBadCheque = false;
    // True when any live cheque of this client reached Returned1 or a later situation other than
    // PaidAtCashier; it becomes PENDENCIA 'S'.
    bool hadBadCheque = false;
    // Only some clients with an open bad cheque stay blocked (8%); the rest count as released by a
    // manager.
    bool blocked = false;
    int bank = 1;
    QString agency;
    QString account;
    // Starts at a random number and is incremented in receipt order by makeCheques, so each
    // drawer's cheque numbers rise over time.
    int nextChequeNumber = 0;
    // The number of distinct plates a bearer's cheques can show, through PlateFor's vehicle index.
    int vehicles = 1;
};

// Who draws and who brings one cheque, and where it is in its life.
struct Planned {
    int drawer = 0;  // index into the client plans
    int bearer = 0;
    // Set from the shuffled situation list for live cheques; archived cheques are all Cleared.
    int situation = 1;
    // Marks the InClearing cheques placed on or before the clearing cutoff, which the station
    // shape asks for as dueForClearing.
    bool dueForClearing = false;
};

// One HISTORICO_CHEQUE row: the situation the cheque left on `date`, with the return reason and
// deposit date that belonged to it.
struct HistoryRow {
    int situationLeft;
    int date;
    std::optional<QString> alinea;
    // Set on the step that leaves InClearing, and on a redeposit, to the date the cheque went to
    // the bank.
    std::optional<int> deposit;
};

// Everything written for one cheque, built in memory first so that numbers can be assigned in
// receipt order before anything is inserted.
struct ChequeRow {
    int drawer = 0;  // index into the client plans
    int bearer = 0;
    int number = 0;
    int bank = 0;
    int situation = 1;
    // Location 1 is where every cheque starts here; returnedPath moves some to the notary,
    // collection or lawyer locations created at start.
    int location = 1;
    // A cashier chosen in fill; the payments use office users or the manager instead.
    int user = 0;
    QString account, agency;
    qint64 value = 0;  // cents
    int received = 0, due = 0;
    std::optional<int> deposit;
    std::optional<QString> remark;
    QString paymentTerm;
    std::optional<QString> plate;
    qint64 expenses = 0;
    // Filled only by pay(): what the cheque's litres are worth at the diesel price of the payment
    // day.
    std::optional<qint64> currentValue;
    // Left empty for cheques never settled. pay() sets it to 0 or to the unpaid remainder, and
    // open bad situations owe value plus expenses.
    std::optional<qint64> owed;
    // Litres bought with the cheque, kept in the hundredths form Money uses and written through
    // MoneyValue.
    qint64 litres = 0;
    std::optional<QString> alinea;
    // The date of the cheque's current situation, clamped to today.
    int situationDate = 0;
    bool dueForClearing = false;
    std::vector<HistoryRow> history;
    // Each entry records the location the cheque left and the day it left.
    std::vector<std::pair<int, int>> locationHistory;  // (location left, date)
    // Each entry is (description, cents, day); their cents also add up into `expenses`.
    std::vector<std::tuple<QString, qint64, int>> expenseRows;
    std::vector<std::tuple<int, qint64, int>> paymentRows;  // (date, cents, user)
};

// Holds every plan and row of one run; its methods only make sense in the order run() calls them,
// since each step reads what the previous ones stored.
class Generator {
public:
    // m_firstDay is fixed here from today, so every later date range is relative to the station's
    // today given in the options.
    Generator(fb::Attachment& attachment, const GeneratorOptions& options)
        : m_db(attachment)
        , m_options(options)
        , m_shape(options.shape)
        , m_random(options.seed)
        , m_today(static_cast<int>(options.today.toJulianDay()))
        , m_firstDay(m_today - kHistoryDays)
    {
        // Refused before any database work starts.
        if (!options.today.isValid())
            throw std::invalid_argument("the generator needs the station's today");
    }

    // The order matters: cutoffs and banks are needed to plan, users to fill cheques, plans to
    // write clients, client codes to write cheques, and the archived rows must be in CHEQUE_PAGO
    // before their histories are selected from it.
    GeneratedCounts run()
    {
        m_clock.start();
        readDayCounts();
        addUsersAndLocations();
        planCheques();
        addClients();
        makeCheques();
        addLiveCheques();
        addArchivedCheques();
        addConsultations();
        setLastMaintenance();
        return m_counts;
    }

private:
    // Progress lines carry the seconds since run() started, formatted to one decimal in a field
    // six wide.
    void say(const QString& line)
    {
        if (m_options.progress)
            m_options.progress(QStringLiteral("[%1 s] %2").arg(m_clock.elapsed() / 1000.0, 6, 'f', 1).arg(line));
    }

    // Loads the configured day counts and the bank numbers, then turns today's cutoffs into Julian
    // days so cheque dates can be compared with them as plain integers.
    void readDayCounts()
    {
        RunInTransaction(m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
            // Only DIAS row 1 is read; both day counts are required, or generation stops before
            // anything is written.
            fb::Query q(tx, QStringLiteral("select DIAS_EMCOMP, DIAS_DEVOL1 from DIAS where CD_DIAS = 1"));
            if (!q.next() || q.isNull("DIAS_EMCOMP") || q.isNull("DIAS_DEVOL1"))
                throw std::runtime_error("the DIAS row is missing its day counts");
            m_diasEmComp = q.integer("DIAS_EMCOMP");
            m_diasDevol1 = q.integer("DIAS_DEVOL1");
            // Banks come in ascending number, so the same seed picks the same banks for clients
            // outside kBigBanks.
            fb::Query banks(tx, QStringLiteral("select NUM_BANCO from BANCO order by NUM_BANCO"));
            while (banks.next())
                m_banks.push_back(banks.integer("NUM_BANCO"));
        });
        if (m_banks.empty())
            throw std::runtime_error("the database has no banks");
        const QDate today = m_options.today;
        // Archived cheques must be deposited before this cutoff, and live Cleared ones after it.
        m_archiveCutoff = static_cast<int>(ArchiveCutoff(today).toJulianDay());
        // InClearing cheques deposited on or before this day are the ones due for clearing; those
        // after it are not.
        m_clearingCutoff = static_cast<int>(ClearingCutoff(today, m_diasEmComp).toJulianDay());
        m_returnedCutoff = static_cast<int>(ReturnedPaidCutoff(today, m_diasDevol1).toJulianDay());
    }

    // One manager, two office users and six cashiers, plus the three locations, all in one
    // transaction; the returned codes are kept for later rows.
    void addUsersAndLocations()
    {
        RunInTransaction(m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
            // Keeps the code AddUser returns, which is what CD_USUARIO columns later receive.
            m_manager = AddUser(tx, QStringLiteral("GERENTE DO POSTO"), QStringLiteral("GERENTE"), AccessLevel::Manager,
                                kUserPassword);
            for (int i = 1; i <= 2; ++i)
                m_officeUsers.push_back(AddUser(tx, QStringLiteral("AUXILIAR %1").arg(i),
                                                QStringLiteral("USUARIO%1").arg(i), AccessLevel::User, kUserPassword));
            for (int i = 1; i <= 6; ++i)
                m_cashiers.push_back(AddUser(tx, QStringLiteral("OPERADOR DE CAIXA %1").arg(i),
                                             QStringLiteral("CAIXA%1").arg(i), AccessLevel::Cashier, kUserPassword));
            // The CD_LOCAL the insert returns is kept, rather than the 1 written in the statement.
            auto addLocation = [&](const QString& name, const QString& description) {
                fb::Query q(tx,
                            QStringLiteral("insert into LOCAL (CD_LOCAL, NOME_LOCAL, DESCRICAO_LOCAL) "
                                           "values (1, :nome, :descricao) returning CD_LOCAL"));
                q.bind("nome", name).bind("descricao", description).execute();
                q.next();
                return q.integer("CD_LOCAL");
            };
            m_notary = addLocation(QStringLiteral("CARTÓRIO"), QStringLiteral("Cheques enviados a protesto"));
            m_collection = addLocation(QStringLiteral("COBRANÇA"), QStringLiteral("Escritório de cobrança"));
            m_lawyer = addLocation(QStringLiteral("ADVOGADO"), QStringLiteral("Cobrança judicial"));
        });
        say(QStringLiteral("usuários e locais"));
    }

    // Who draws and who brings each cheque, and in which situation it is,
    // decided before any client is written: a client's blocked flag follows
    // from its cheques. A few fleets and farms draw most cheques.
    int pickClient()
    {
        // Squaring a uniform draw skews it toward rank 0: a client's rank falls below r with
        // probability sqrt(r / N). For 1000 clients, u = 0.5 gives rank 250, and the top 5% of
        // ranks get about 22% of all cheques.
        const double u = m_random.unit();
        // The min keeps u just under 1 from producing rank N.
        const int rank = std::min(static_cast<int>(u * u * m_clientCount), m_clientCount - 1);
        return m_clientOfRank[static_cast<std::size_t>(rank)];
    }

    // Decides clients' traits by rank, the situation of every live cheque, its drawer and bearer,
    // and the archived cheques' drawers, all before any row is written.
    void planCheques()
    {
        m_clientCount = m_shape.clients();
        m_clientOfRank.resize(static_cast<std::size_t>(m_clientCount));
        for (int i = 0; i < m_clientCount; ++i)
            m_clientOfRank[static_cast<std::size_t>(i)] = i;
        // Ranks are shuffled over client numbers, so the heaviest drawers are scattered instead of
        // being the first clients written.
        std::shuffle(m_clientOfRank.begin(), m_clientOfRank.end(), m_random.engine());
        m_clients.resize(static_cast<std::size_t>(m_clientCount));
        for (int rank = 0; rank < m_clientCount; ++rank) {
            ClientPlan& c = m_clients[static_cast<std::size_t>(m_clientOfRank[static_cast<std::size_t>(rank)])];
            // The top twentieth of ranks are the heavy drawers, and 70% of them are companies
            // against 10% of the rest.
            const bool heavy = rank < m_clientCount / 20;
            c.company = m_random.chance(heavy ? 0.7 : 0.1);
            // A quarter of clients bank anywhere in BANCO; the rest bank with one of kBigBanks.
            c.bank = m_random.chance(0.75) ? m_random.pick(kBigBanks) : m_random.pick(m_banks);
            c.agency = QStringLiteral("%1").arg(m_random.between(1, 9999), 4, 10, QChar(u'0'));
            c.account = QString::number(m_random.between(10000, 9999999));
            c.nextChequeNumber = m_random.between(100, 850000);
            c.vehicles = c.company ? m_random.between(2, 12) : m_random.between(1, 2);
        }

        // Builds an exact count per situation and shuffles them, so the shares hold to within
        // truncation instead of drifting as independent draws would.
        std::vector<int> situations;
        const int total = m_shape.cheques;
        std::array<int, 14> counts{};
        int assigned = 0;
        for (int s = 1; s <= 13; ++s) {
            counts[static_cast<std::size_t>(s)] = static_cast<int>(total
                                                                   * kSituationShare[static_cast<std::size_t>(s)]);
            assigned += counts[static_cast<std::size_t>(s)];
        }
        // Truncation toward zero leaves a few cheques unassigned; they all go to PaidAfterReturn.
        counts[Situation::PaidAfterReturn] += total - assigned;
        const int due = m_shape.dueForClearing();
        // If the shape asks for more cheques due for clearing than InClearing received, the
        // difference moves over from PaidAfterReturn: with 40 InClearing and 50 due,
        // PaidAfterReturn loses 10 and InClearing becomes 50.
        if (counts[Situation::InClearing] < due) {
            counts[Situation::PaidAfterReturn] -= due - counts[Situation::InClearing];
            counts[Situation::InClearing] = due;
        }
        situations.reserve(static_cast<std::size_t>(total));
        for (int s = 1; s <= 13; ++s)
            situations.insert(situations.end(), static_cast<std::size_t>(counts[static_cast<std::size_t>(s)]), s);
        std::shuffle(situations.begin(), situations.end(), m_random.engine());

        m_live.resize(static_cast<std::size_t>(total));
        int dueLeft = due;
        for (int i = 0; i < total; ++i) {
            Planned& p = m_live[static_cast<std::size_t>(i)];
            p.situation = situations[static_cast<std::size_t>(i)];
            p.drawer = pickClient();
            // Three cheques in four are brought by their own drawer; otherwise the bearer is a
            // second skewed pick, which may still land on the drawer.
            p.bearer = m_random.chance(0.75) ? p.drawer : pickClient();
            // The first InClearing cheques in shuffled order take the due flag until `due` of them
            // carry it.
            if (p.situation == Situation::InClearing && dueLeft > 0) {
                p.dueForClearing = true;
                --dueLeft;
            }
            ClientPlan& drawer = m_clients[static_cast<std::size_t>(p.drawer)];
            // Only the drawer is flagged; the bearer's standing is not affected.
            const BlockingEffect effect = blockingOf(p.situation);
            if (effect == BlockingEffect::Block)
                drawer.hasOpenBadCheque = true;
            // Situations below Returned1 never went wrong, and PaidAtCashier is excluded
            // explicitly.
            if (p.situation >= Situation::Returned1 && p.situation != Situation::PaidAtCashier)
                drawer.hadBadCheque = true;
        }
        // Archived cheques take part in no client flags; they are all cleared and only need a
        // drawer and a bearer.
        m_archived.resize(static_cast<std::size_t>(m_shape.archived()));
        for (Planned& p : m_archived) {
            p.situation = Situation::Cleared;
            p.drawer = pickClient();
            p.bearer = m_random.chance(0.75) ? p.drawer : pickClient();
        }
        // Most clients with a cheque still open were released by a manager
        // for the next purchase; a few stay blocked.
        for (ClientPlan& c : m_clients)
            c.blocked = c.hasOpenBadCheque && m_random.chance(0.08);
        say(QStringLiteral("plano: %1 clientes, %2 cheques, %3 arquivados")
                .arg(m_clientCount)
                .arg(total)
                .arg(m_archived.size()));
    }

    // The initial rows: 4, 5, 6 and 13 block, 7, 8, 10 and 11 release.
    static BlockingEffect blockingOf(int situation)
    {
        // Returned1, Returned2, Protested and WithoutSolution leave the drawer with an open bad
        // cheque; every other situation has no blocking effect.
        switch (situation) {
        case Situation::Returned1:
        case Situation::Returned2:
        case Situation::Protested:
        case Situation::WithoutSolution:
            return BlockingEffect::Block;
        default:
            return BlockingEffect::None;
        }
    }

    // A first name and two surnames, which may repeat, as in SILVA SILVA.
    QString personName()
    {
        return m_random.pick(kFirstNames) + u' ' + m_random.pick(kSurnames) + u' ' + m_random.pick(kSurnames);
    }

    QString companyName()
    {
        return m_random.pick(kCompanyWords) + u' ' + m_random.pick(kSurnames) + u' ' + m_random.pick(kCompanySuffixes);
    }

    // Builds a phone number as a two-digit area code in parentheses, then 3000–9999, a hyphen and
    // four zero-padded digits.
    QString phone()
    {
        return QStringLiteral("(%1)%2-%3")
            .arg(m_random.between(11, 99))
            .arg(m_random.between(3000, 9999))
            .arg(m_random.between(0, 9999), 4, 10, QChar(u'0'));
    }

    // Writes one CLIENTE row per plan in client-number order, plus one P_FISICA or P_JURIDICA row
    // for it, and stores the code the database returns in the plan.
    void addClients()
    {
        Loader load(m_db);
        // Given CD_CLIENTE is 1, but the code actually kept is the one read back from `returning`.
        const int client = load.add(QStringLiteral(
            "insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ, ENDERECO, BAIRRO, CIDADE, UF, FONE1, FONE2, "
            "D_CADASTRAMENTO, OBS, TIPO_CLIENTE, SITUACAO_CLIENTE, PENDENCIA, CEP) "
            "values (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning CD_CLIENTE"));
        const int person = load.add(QStringLiteral("insert into P_FISICA (CD_CLIENTE, CI, UF_CI, NOME_MAE, "
                                                   "NATURALIDADE, D_NASCIMENTO) values (?, ?, ?, ?, ?, ?)"));
        const int company = load.add(
            QStringLiteral("insert into P_JURIDICA (CD_CLIENTE, INSC_ESTADUAL, AUTORIZACAO) values (?, ?, ?)"));
        for (int i = 0; i < m_clientCount; ++i) {
            ClientPlan& c = m_clients[static_cast<std::size_t>(i)];
            // Binds a reference into kCities, so city and UF stay a matching pair for this client.
            const auto& [city, uf] = m_random.pick(kCities);
            fb::Query& q = load.statement(client);
            // Clients take their documents by index i, not by rank, so CPF and CNPJ stay unique
            // across the whole run.
            q.bind(0, c.company ? companyName() : personName())
                .bind(1, c.company ? CnpjFor(i) : CpfFor(i))
                .bind(2,
                      QStringLiteral("%1 %2, %3")
                          .arg(m_random.pick(kStreets), m_random.pick(kSurnames))
                          .arg(m_random.between(1, 3000)))
                .bind(3, m_random.pick(kDistricts))
                .bind(4, city)
                .bind(5, uf)
                .bind(6, phone())
                .bind(7, m_random.chance(0.3) ? QVariant(phone()) : QVariant())
                .bind(8, DateValue(m_firstDay + m_random.between(0, kHistoryDays - 1)))
                .bind(9,
                      c.blocked && m_random.chance(0.5) ? QVariant(QStringLiteral("SÓ COM AUTORIZAÇÃO DO GERENTE"))
                                                        : QVariant())
                .bind(10, ToCode(c.company ? PersonKind::Company : PersonKind::Natural))
                .bind(11, c.blocked ? QStringLiteral("B") : QStringLiteral("L"))
                .bind(12, c.hadBadCheque ? QStringLiteral("S") : QStringLiteral("N"))
                .bind(13,
                      QStringLiteral("%1-%2")
                          .arg(m_random.between(10000, 99999))
                          .arg(m_random.between(0, 999), 3, 10, QChar(u'0')))
                .execute();
            // Reads the returned row before the child insert, because P_FISICA and P_JURIDICA need
            // this code.
            q.next();
            c.code = q.integer("CD_CLIENTE");
            // Exactly one detail row per client, decided by the planned company flag.
            if (c.company) {
                load.statement(company)
                    .bind(0, c.code)
                    .bind(1, QString::number(m_random.between(100000000, 999999999)))
                    .bind(2,
                          m_random.chance(0.4) ? QVariant(QStringLiteral("FROTA - %1 MOTORISTAS").arg(c.vehicles))
                                               : QVariant())
                    .execute();
            } else {
                load.statement(person)
                    .bind(0, c.code)
                    .bind(1, QString::number(m_random.between(1000000, 99999999)))
                    .bind(2, uf)
                    .bind(3, personName())
                    .bind(4, city)
                    .bind(5, DateValue(m_today - m_random.between(20 * 365, 75 * 365)))
                    .execute();
            }
            // A client with its detail row counts as one row for the Loader's commit rhythm.
            m_counts.clients++;
            if (c.blocked)
                m_counts.blockedClients++;
            load.rowWritten();
        }
        load.finish();
        say(QStringLiteral("%1 clientes (%2 bloqueados)").arg(m_counts.clients).arg(m_counts.blockedClients));
    }

    // The diesel price rose steadily over the ten years to today's.
    double dieselPriceOn(int day) const
    {
        // Fraction of the history elapsed: 0 on the first day and 1 today, with later days held at
        // 1 by the clamp.
        const double progress = static_cast<double>(day - m_firstDay) / kHistoryDays;
        // Rises linearly from 2.00 to 6.09; halfway through the decade the price is 4.045.
        return 2.0 + 4.09 * std::clamp(progress, 0.0, 1.0);
    }

    qint64 chequeValue()
    {
        // Log-normal with a median of 300 reais: a normal draw equal to log 300 gives 30000 cents.
        const double reais = std::exp(m_random.normal(std::log(300.0), 0.9));
        // Kept between 20 and 25 000 reais before it is turned into cents.
        return static_cast<qint64>(std::clamp(reais, 20.0, 25000.0) * 100.0);
    }

    // Pulls dates computed as an event plus some delay back to today, so no history or payment
    // lies in the future.
    int clamp(int day) const { return std::min(day, m_today); }

    // Receipt and due date; a post-dated cheque is good for up to sixty days
    // later. The cheque is deposited on its due date.
    void dates(ChequeRow& row, int receivedFrom, int receivedTo)
    {
        // Receipt date uniform over the given range, both ends included.
        row.received = m_random.between(receivedFrom, receivedTo);
        // 35% are cashed at sight, due on the day received; the rest are post-dated by 1 to 60
        // days.
        row.due = m_random.chance(0.35) ? row.received : row.received + m_random.between(1, 60);
    }

    // A station deposits every day what falls due, so its portfolio is what
    // the coming weeks bring plus the day's own. Of the portfolio, one
    // cheque in a thousand was forgotten a day or three ago; the day's
    // cheques are one day's share of the sixty ahead, a third of them taken
    // at sight today; the rest fall due evenly over the next sixty days,
    // each received at most sixty days before its date and never after
    // today.
    void portfolioDates(ChequeRow& row)
    {
        // Chance of an overdue cheque: about one in a thousand.
        constexpr double kOverdue = 0.001;
        constexpr int kDaysAhead = 60;
        // One uniform draw splits three ways: below 0.001 overdue, below about 0.0174 (0.001 plus
        // 0.999 / 61) due today, and otherwise due within the next sixty days.
        const double draw = m_random.unit();
        if (draw < kOverdue) {
            row.due = m_today - m_random.between(1, 3);
            row.received = row.due - (m_random.chance(0.35) ? 0 : m_random.between(1, 30));
        } else if (draw < kOverdue + (1.0 - kOverdue) / (kDaysAhead + 1)) {
            // A third of the day's cheques are taken at sight today; the others were received up
            // to sixty days earlier.
            row.due = m_today;
            row.received = m_random.chance(0.35) ? m_today : m_today - m_random.between(1, kDaysAhead);
        } else {
            // Due 1 to 60 days ahead.
            row.due = m_today + m_random.between(1, kDaysAhead);
            // Received no earlier than sixty days before the due date and never after today; for a
            // cheque due in 60 days the range is exactly 0 to today.
            row.received = m_random.between(row.due - kDaysAhead, m_today);
        }
    }

    // Sets what every cheque has whatever its situation: account from the drawer's plan, cashier,
    // value, optional remark and plate.
    void fill(ChequeRow& row, const Planned& plan)
    {
        ClientPlan& drawer = m_clients[static_cast<std::size_t>(plan.drawer)];
        row.drawer = plan.drawer;
        row.bearer = plan.bearer;
        // Bank, agency and account come from the drawer, so all of one client's cheques share
        // them.
        row.bank = drawer.bank;
        row.agency = drawer.agency;
        row.account = drawer.account;
        row.situation = plan.situation;
        row.user = m_random.pick(m_cashiers);
        row.value = chequeValue();
        if (m_random.chance(0.15))
            row.remark = m_random.pick(kRemarks);
        // Nine cheques in ten carry a plate, taken from one of the bearer's vehicles.
        if (m_random.chance(0.9)) {
            const ClientPlan& bearer = m_clients[static_cast<std::size_t>(plan.bearer)];
            row.plate = PlateFor(plan.bearer, m_random.between(0, bearer.vehicles - 1));
        }
    }

    // Must run after the dates and value are final, since the payment term and litres are computed
    // from them.
    void finishRow(ChequeRow& row)
    {
        row.paymentTerm = ClassifyPaymentTerm(QDate::fromJulianDay(row.received), QDate::fromJulianDay(row.due));
        // Litres are the value divided over the diesel price on the day received, kept in Money's
        // hundredths form.
        row.litres = LitresFor(Money::fromCents(row.value), dieselPriceOn(row.received)).value().cents();
    }

    QString returnReason() { return m_random.pick(kAlineas); }

    void addExpense(ChequeRow& row, const QString& what, int low, int high, int day)
    {
        // Drawn in whole cents between the bounds in reais: 5 to 25 reais gives 500 to 2500 cents.
        const qint64 cents = m_random.between(low * 100, high * 100);
        row.expenseRows.emplace_back(what, cents, clamp(day));
        row.expenses += cents;
    }

    // Everything that happened to a cheque that went wrong: deposited on its
    // due date, returned a few days later, then whatever its situation says.
    void returnedPath(ChequeRow& row)
    {
        // Received no later than 150 days before today, which leaves room for returns, protests
        // and settlement before today.
        dates(row, m_firstDay, m_today - 150);
        const int deposit = row.due;
        // The first return comes 2 to 5 days after the deposit on the due date.
        const int returned = deposit + m_random.between(2, 5);
        const QString firstReason = returnReason();
        // The first two history rows say the cheque left ToDeposit when deposited and left
        // InClearing, with that deposit date, when returned.
        row.history.push_back({Situation::ToDeposit, deposit, std::nullopt, std::nullopt});
        row.history.push_back({Situation::InClearing, returned, std::nullopt, deposit});
        if (m_random.chance(0.4))
            addExpense(row, QStringLiteral("TARIFA DE DEVOLUÇÃO"), 5, 25, returned);
        // State carried through the lambdas below: the day of the last event, the situation the
        // cheque is in, and the return reason and deposit tied to it.
        int last = returned;
        int lastSituation = Situation::Returned1;
        std::optional<QString> lastReason = firstReason;
        std::optional<int> lastDeposit;

        // Redeposits 2 to 10 days after the last event and is returned again 2 to 5 days later;
        // the history row leaves the previous situation with its reason and the redeposit date.
        auto returnAgain = [&] {
            const int redeposit = last + m_random.between(2, 10);
            const int again = redeposit + m_random.between(2, 5);
            row.history.push_back({lastSituation, again, lastReason, redeposit});
            last = again;
            lastSituation = Situation::Returned2;
            lastReason = returnReason();
            lastDeposit.reset();
        };
        // Protest comes 10 to 60 days after the last event, moves the cheque out of location 1 and
        // adds notary costs on that day.
        auto protest = [&] {
            const int protested = last + m_random.between(10, 60);
            row.history.push_back({lastSituation, protested, lastReason, lastDeposit});
            row.locationHistory.emplace_back(1, protested);
            addExpense(row, QStringLiteral("CUSTAS DE PROTESTO"), 20, 90, protested);
            last = protested;
            lastSituation = Situation::Protested;
            lastReason.reset();
            lastDeposit.reset();
        };
        // Records leaving the current situation on `day` and makes `situation` the row's own; the
        // history row keeps the previous situation as left.
        auto leave = [&](int situation, int day) {
            row.history.push_back({lastSituation, day, lastReason, lastDeposit});
            row.situation = situation;
            row.situationDate = clamp(day);
            last = day;
        };
        // Called after leave(), so `day` is the settlement day. The current value revalues the
        // litres at that day's price.
        auto pay = [&](int day, bool inFull, int user) {
            const qint64 total = row.value + row.expenses;
            // The cheque's litres priced at the diesel price of the payment day.
            row.currentValue = ValueOfLitres(Money::fromCents(row.litres), dieselPriceOn(day)).value().cents();
            if (inFull) {
                row.paymentRows.emplace_back(clamp(day), total, user);
                row.owed = 0;
                return;
            }
            // Partial payments: 1 to 3 parts, each total / (parts + 2), thirty days apart. With
            // total 10000 and 2 parts, each part is 2500 and 5000 stays owed; with 3 parts, each
            // is 2000 and 4000 stays owed.
            const int parts = m_random.between(1, 3);
            qint64 paid = 0;
            for (int k = 0; k < parts; ++k) {
                const qint64 part = total / (parts + 2);
                row.paymentRows.emplace_back(clamp(day + 30 * k), part, user);
                paid += part;
            }
            row.owed = total - paid;
        };

        // The defaults suit Returned1: dated at the first return with its reason; the cases below
        // override them.
        row.situationDate = returned;
        row.alinea = firstReason;
        // Each case adds the steps its situation implies; any situation outside these eight is a
        // logic error.
        switch (row.situation) {
        case Situation::Returned1:
            break;
        // Returned twice carries the second return's date and reason, and half of these went to
        // the collection office.
        case Situation::Returned2:
            returnAgain();
            row.situationDate = last;
            row.alinea = lastReason;
            if (m_random.chance(0.5)) {
                row.locationHistory.emplace_back(1, last);
                row.location = m_collection;
            }
            break;
        // 40% were returned twice before the protest; a protested cheque sits at the notary
        // without a reason.
        case Situation::Protested:
            if (m_random.chance(0.4))
                returnAgain();
            protest();
            row.situationDate = last;
            row.alinea.reset();
            row.location = m_notary;
            break;
        // Paid 1 to 60 days after the last return or second return, in full, by an office user.
        case Situation::PaidAfterReturn:
            if (m_random.chance(0.2))
                returnAgain();
            leave(Situation::PaidAfterReturn, last + m_random.between(1, 60));
            pay(last, true, m_random.pick(m_officeUsers));
            row.alinea.reset();
            break;
        // The location row records leaving the notary on the payment day.
        case Situation::PaidAfterProtest:
            protest();
            leave(Situation::PaidAfterProtest, last + m_random.between(5, 90));
            row.locationHistory.emplace_back(m_notary, last);
            pay(last, true, m_random.pick(m_officeUsers));
            row.alinea.reset();
            break;
        // Settlement may follow a protest, can add late interest, and is paid only in part,
        // leaving `owed` above zero.
        case Situation::InSettlement:
            if (m_random.chance(0.3))
                protest();
            leave(Situation::InSettlement, last + m_random.between(5, 60));
            if (m_random.chance(0.4))
                addExpense(row, QStringLiteral("JUROS DE MORA"), 10, 60, last);
            pay(last, false, m_random.pick(m_officeUsers));
            row.alinea.reset();
            // A protested cheque under settlement stays at the notary.
            if (lastSituation == Situation::Protested)
                row.location = m_notary;
            break;
        // Paid in full by the manager, 1 to 30 days after the return.
        case Situation::PaidByEmployee:
            leave(Situation::PaidByEmployee, last + m_random.between(1, 30));
            pay(last, true, m_manager);
            row.alinea.reset();
            break;
        // Any mix of a second return and a protest, then handed to the lawyer 30 to 180 days
        // later.
        case Situation::WithoutSolution: {
            if (m_random.chance(0.5))
                returnAgain();
            if (m_random.chance(0.3))
                protest();
            // Read before leave(), which does not change lastSituation, so it shows whether the
            // cheque came from the notary or from location 1.
            const int locationBefore = lastSituation == Situation::Protested ? m_notary : 1;
            leave(Situation::WithoutSolution, last + m_random.between(30, 180));
            row.locationHistory.emplace_back(locationBefore, last);
            row.location = m_lawyer;
            row.alinea.reset();
            if (m_random.chance(0.5))
                addExpense(row, QStringLiteral("HONORÁRIOS DE COBRANÇA"), 50, 300, last);
            break;
        }
        default:
            throw std::logic_error("not a returned cheque's situation");
        }
        // All event dates are clamped at the end, since the random delays can run past today for
        // cheques received up to 150 days ago.
        for (HistoryRow& h : row.history)
            h.date = clamp(h.date);
        for (auto& [location, day] : row.locationHistory)
            day = clamp(day);
        // Open bad situations owe the value plus every expense added along the way.
        if (row.situation == Situation::Returned1 || row.situation == Situation::Returned2
            || row.situation == Situation::Protested || row.situation == Situation::WithoutSolution)
            row.owed = row.value + row.expenses;
    }

    // Builds one live CHEQUE row by its planned situation, then computes the payment term and
    // litres from the final dates.
    ChequeRow liveCheque(const Planned& plan)
    {
        ChequeRow row;
        fill(row, plan);
        switch (plan.situation) {
        case Situation::ToDeposit:
            portfolioDates(row);
            row.situationDate = row.received;
            break;
        // Due cheques are deposited within six days before the clearing cutoff; the others after
        // it, up to today.
        case Situation::InClearing: {
            row.dueForClearing = plan.dueForClearing;
            const int deposit = plan.dueForClearing ? m_clearingCutoff - m_random.between(0, 6)
                                                    : m_random.between(m_clearingCutoff + 1, m_today);
            row.due = deposit;
            // Due date equals the deposit; 35% were received that same day and the rest 1 to 60
            // days before.
            row.received = m_random.chance(0.35) ? deposit : deposit - m_random.between(1, 60);
            row.deposit = deposit;
            row.situationDate = deposit;
            row.history.push_back({Situation::ToDeposit, deposit, std::nullopt, std::nullopt});
            break;
        }
        // Cleared live cheques were deposited after the archive cutoff, so the maintenance has not
        // yet moved them to CHEQUE_PAGO.
        case Situation::Cleared: {
            const int deposit = m_random.between(m_archiveCutoff + 1, m_clearingCutoff);
            row.due = deposit;
            row.received = m_random.chance(0.35) ? deposit : deposit - m_random.between(1, 60);
            row.deposit = deposit;
            // Cleared DIAS_EMCOMP days after deposit, recorded as leaving InClearing.
            row.situationDate = deposit + m_diasEmComp;
            row.history.push_back({Situation::ToDeposit, deposit, std::nullopt, std::nullopt});
            row.history.push_back({Situation::InClearing, row.situationDate, std::nullopt, deposit});
            break;
        }
        // Paid in cash at the counter: no history row, and the situation date stays the receipt
        // date.
        case Situation::PaidAtCashier:
            // Paid in cash at the counter: no history row, date unchanged.
            dates(row, m_firstDay, m_today);
            row.situationDate = row.received;
            break;
        // Concluded by hand 1 to 30 days after receipt, with one history row leaving ToDeposit.
        case Situation::Concluded: {
            dates(row, m_firstDay, m_today - 150);
            const int day = row.received + m_random.between(1, 30);
            row.history.push_back({Situation::ToDeposit, day, std::nullopt, std::nullopt});
            row.situationDate = day;
            break;
        }
        // One Returned1 cheque in ten is awaiting a redeposit; the rest, and every other bad
        // situation, go through returnedPath.
        case Situation::Returned1:
            if (m_random.chance(0.1)) {
                recentRedeposit(row);
                break;
            }
            [[fallthrough]];
        default:
            returnedPath(row);
            break;
        }
        finishRow(row);
        return row;
    }

    // Returned for insufficient funds and deposited again: the new deposit
    // date is recent, so the next maintenance does not take it as paid yet.
    void recentRedeposit(ChequeRow& row)
    {
        // Returned 1 to 10 days ago, after a deposit 2 to 5 days before that.
        const int returned = m_today - m_random.between(1, 10);
        const int deposit = returned - m_random.between(2, 5);
        row.due = deposit;
        row.received = m_random.chance(0.35) ? deposit : deposit - m_random.between(1, 60);
        row.history.push_back({Situation::ToDeposit, deposit, std::nullopt, std::nullopt});
        row.history.push_back({Situation::InClearing, returned, std::nullopt, deposit});
        row.alinea = kAlineaRedeposit;
        row.situationDate = returned;
        // The pending redeposit falls after the returned cutoff and up to ten days ahead.
        row.deposit = m_random.between(m_returnedCutoff + 1, m_today + 10);
    }

    // All cheques are made first and written in the order they were
    // received, as a station writes them: each drawer's cheque numbers rise
    // with time, and the date indexes grow at their end.
    void makeCheques()
    {
        // Builds every row before writing, so numbers can follow receipt order across live and
        // archived cheques together.
        m_liveRows.reserve(m_live.size());
        for (const Planned& plan : m_live)
            m_liveRows.push_back(liveCheque(plan));
        m_archivedRows.reserve(m_archived.size());
        for (const Planned& plan : m_archived)
            m_archivedRows.push_back(archivedCheque(plan));
        // stable_sort keeps generation order among cheques received the same day, so the same seed
        // numbers them alike.
        auto byReceipt = [](const ChequeRow& a, const ChequeRow& b) { return a.received < b.received; };
        std::stable_sort(m_liveRows.begin(), m_liveRows.end(), byReceipt);
        std::stable_sort(m_archivedRows.begin(), m_archivedRows.end(), byReceipt);
        std::size_t live = 0, archived = 0;
        // Merges the two sorted lists by receipt date; on equal dates the live cheque comes first.
        // Each cheque takes its drawer's next number, so numbers rise with time.
        while (live < m_liveRows.size() || archived < m_archivedRows.size()) {
            const bool takeLive = archived == m_archivedRows.size()
                || (live < m_liveRows.size() && m_liveRows[live].received <= m_archivedRows[archived].received);
            ChequeRow& row = takeLive ? m_liveRows[live++] : m_archivedRows[archived++];
            row.number = m_clients[static_cast<std::size_t>(row.drawer)].nextChequeNumber++;
        }
        say(QStringLiteral("cheques montados"));
    }

    // Deposited on its due date and cleared DIAS_EMCOMP days later; received early enough that the
    // due date, at most 60 days after receipt, lies before the archive cutoff.
    ChequeRow archivedCheque(const Planned& plan)
    {
        ChequeRow row;
        fill(row, plan);
        dates(row, m_firstDay, m_archiveCutoff - 60);
        row.deposit = row.due;
        row.situationDate = row.due + m_diasEmComp;
        finishRow(row);
        return row;
    }

    // Writes each live cheque and then its child rows in the same transaction, counting each
    // cheque with its children as one row for the Loader.
    void addLiveCheques()
    {
        Loader load(m_db);
        // TROCADO is always 'N', and D_CAIXA is bound to the receipt date.
        const int cheque = load.add(QStringLiteral(
            "insert into CHEQUE (CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, "
            "CD_LOCAL, CD_USUARIO, NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, D_VENCIMENTO, D_DEPOSITO, OBS, "
            "TIPO, PLACA, TOTAL_DESPESA, VALOR_ATUAL, FALTA, LITROS, ALINEA, D_SITUACAO, TROCADO, D_CAIXA) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?)"));
        // The child tables are keyed by the cheque's drawer, bearer, number and bank, which the
        // key lambda binds as their first four parameters.
        const int history = load.add(QStringLiteral(
            "insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
            "NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO, ALINEA, DT_DEPOSITO) "
            "values (1, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const int location = load.add(
            QStringLiteral("insert into HISTORICO_LOCAL (CD_HISTORICO_LOCAL, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                           "NUM_CHEQUE, NUM_BANCO, CD_LOCAL, D_LOCALIDADE) values (1, ?, ?, ?, ?, ?, ?)"));
        const int expense = load.add(QStringLiteral(
            "insert into DESPESA (CD_DESPESA, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
            "DESCRICAO, VALOR, D_DESPESA) values (1, ?, ?, ?, ?, ?, ?, ?)"));
        const int payment = load.add(QStringLiteral(
            "insert into QUITACAO (CD_QUITACAO, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
            "DT_PAGAMENTO, VALOR, CD_USUARIO) values (1, ?, ?, ?, ?, ?, ?, ?)"));

        // Progress is reported about ten times; with fewer than ten cheques the step is 1,
        // reporting each one.
        const qint64 step = std::max<qint64>(m_liveRows.size() / 10, 1);
        for (std::size_t i = 0; i < m_liveRows.size(); ++i) {
            const ChequeRow& row = m_liveRows[i];
            const int drawer = m_clients[static_cast<std::size_t>(row.drawer)].code;
            const int bearer = m_clients[static_cast<std::size_t>(row.bearer)].code;
            // Binds the four key columns shared by CHEQUE and every child table, turning plan
            // indexes into database client codes.
            auto key = [&](fb::Query& q) -> fb::Query& {
                return q.bind(0, drawer).bind(1, bearer).bind(2, row.number).bind(3, row.bank);
            };
            // A zero expense total binds null, while `owed` binds null only when unset, so a fully
            // paid cheque stores 0.
            key(load.statement(cheque))
                .bind(4, row.situation)
                .bind(5, row.location)
                .bind(6, row.user)
                .bind(7, row.account)
                .bind(8, row.agency)
                .bind(9, MoneyValue(row.value))
                .bind(10, DateValue(row.received))
                .bind(11, DateValue(row.due))
                .bind(12, OptionalDate(row.deposit))
                .bind(13, row.remark ? QVariant(*row.remark) : QVariant())
                .bind(14, row.paymentTerm)
                .bind(15, row.plate ? QVariant(*row.plate) : QVariant())
                .bind(16, row.expenses ? MoneyValue(row.expenses) : QVariant())
                .bind(17, row.currentValue ? MoneyValue(*row.currentValue) : QVariant())
                .bind(18, row.owed ? MoneyValue(*row.owed) : QVariant())
                .bind(19, MoneyValue(row.litres))
                .bind(20, row.alinea ? QVariant(*row.alinea) : QVariant())
                .bind(21, DateValue(row.situationDate))
                .bind(22, DateValue(row.received))
                .execute();
            // History, location, expense and payment rows are inserted right after their cheque.
            for (const HistoryRow& h : row.history) {
                key(load.statement(history))
                    .bind(4, h.situationLeft)
                    .bind(5, DateValue(h.date))
                    .bind(6, h.alinea ? QVariant(*h.alinea) : QVariant())
                    .bind(7, OptionalDate(h.deposit))
                    .execute();
            }
            for (const auto& [left, day] : row.locationHistory)
                key(load.statement(location)).bind(4, left).bind(5, DateValue(day)).execute();
            for (const auto& [what, cents, day] : row.expenseRows)
                key(load.statement(expense)).bind(4, what).bind(5, MoneyValue(cents)).bind(6, DateValue(day)).execute();
            for (const auto& [day, cents, user] : row.paymentRows)
                key(load.statement(payment)).bind(4, DateValue(day)).bind(5, MoneyValue(cents)).bind(6, user).execute();

            m_counts.cheques++;
            m_counts.chequeHistory += static_cast<qint64>(row.history.size());
            m_counts.locationHistory += static_cast<qint64>(row.locationHistory.size());
            m_counts.expenses += static_cast<qint64>(row.expenseRows.size());
            m_counts.payments += static_cast<qint64>(row.paymentRows.size());
            if (row.dueForClearing)
                m_counts.dueForClearing++;
            // Called once per cheque, so a commit never falls between a cheque and its children.
            load.rowWritten();
            if ((i + 1) % static_cast<std::size_t>(step) == 0)
                say(QStringLiteral("cheques: %1 de %2").arg(i + 1).arg(m_liveRows.size()));
        }
        load.finish();
        // Frees the written rows, which are not read again.
        m_liveRows = {};
        say(QStringLiteral("%1 cheques, %2 históricos, %3 mudanças de local, %4 despesas, %5 quitações")
                .arg(m_counts.cheques)
                .arg(m_counts.chequeHistory)
                .arg(m_counts.locationHistory)
                .arg(m_counts.expenses)
                .arg(m_counts.payments));
    }

    // Cleared cheques the daily maintenance archived over the years: each
    // was deposited on its due date and cleared DIAS_EMCOMP days later, more
    // than sixty days ago.
    void addArchivedCheques()
    {
        // Archived rows are all situation 3 at location 1, fixed in the SQL, with no expenses,
        // payments or child rows inserted one by one.
        Loader load(m_db);
        const int archived = load.add(QStringLiteral(
            "insert into CHEQUE_PAGO (CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, "
            "CD_LOCAL, CD_USUARIO, NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, D_VENCIMENTO, D_DEPOSITO, OBS, "
            "TIPO, PLACA, LITROS, D_SITUACAO) values (?, ?, ?, ?, 3, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Progress is reported about five times.
        const qint64 step = std::max<qint64>(m_archivedRows.size() / 5, 1);
        for (std::size_t i = 0; i < m_archivedRows.size(); ++i) {
            const ChequeRow& row = m_archivedRows[i];
            load.statement(archived)
                .bind(0, m_clients[static_cast<std::size_t>(row.drawer)].code)
                .bind(1, m_clients[static_cast<std::size_t>(row.bearer)].code)
                .bind(2, row.number)
                .bind(3, row.bank)
                .bind(4, row.user)
                .bind(5, row.account)
                .bind(6, row.agency)
                .bind(7, MoneyValue(row.value))
                .bind(8, DateValue(row.received))
                .bind(9, DateValue(row.due))
                .bind(10, OptionalDate(row.deposit))
                .bind(11, row.remark ? QVariant(*row.remark) : QVariant())
                .bind(12, row.paymentTerm)
                .bind(13, row.plate ? QVariant(*row.plate) : QVariant())
                .bind(14, MoneyValue(row.litres))
                .bind(15, DateValue(row.situationDate))
                .execute();
            m_counts.archived++;
            load.rowWritten();
            if ((i + 1) % static_cast<std::size_t>(step) == 0)
                say(QStringLiteral("arquivados: %1 de %2").arg(i + 1).arg(m_archivedRows.size()));
        }
        load.finish();
        // Frees the archived rows once written.
        m_archivedRows = {};

        // Their two history rows (left 1 at the deposit, left 2 when the
        // maintenance cleared them) follow from the archived rows themselves.
        const QString insertHistory = QStringLiteral(
            "insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
            "NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO, ALINEA, DT_DEPOSITO) "
            "select 1, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, %1 from CHEQUE_PAGO");
        // Two passes over CHEQUE_PAGO: one leaving situation 1 on the deposit date, one leaving
        // situation 2 on the situation date with the deposit date.
        for (const QString& columns :
             {QStringLiteral("1, D_DEPOSITO, null, null"), QStringLiteral("2, D_SITUACAO, null, D_DEPOSITO")}) {
            // Each pass is one insert-select in its own transaction; its affected rows are added
            // to the history count.
            RunInTransaction(m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
                fb::Query q(tx, insertHistory.arg(columns));
                q.execute();
                m_counts.chequeHistory += q.rowsAffected();
            });
        }
        say(QStringLiteral("%1 cheques arquivados e seus históricos").arg(m_counts.archived));
    }

    // Consultations of clients who have an open bad cheque, whether or not they stayed blocked.
    void addConsultations()
    {
        std::vector<int> blocked;
        for (const ClientPlan& c : m_clients)
            if (c.hasOpenBadCheque)
                blocked.push_back(c.code);
        // Without such clients there is nobody to consult, so nothing is written.
        if (blocked.empty())
            return;
        Loader load(m_db);
        const int consultation = load.add(QStringLiteral(
            "insert into RELATORIO (CD_RELATORIO, CD_USUARIO_GR, CD_USUARIO_CX, CD_CLIENTE, H_CONSULTA, RECEBEU) "
            "values (1, ?, ?, ?, ?, ?)"));
        // The number of consultations comes from the station shape.
        for (int i = 0; i < m_shape.consultations(); ++i) {
            const bool received = m_random.chance(0.4);
            // A moment on any day of the history between 06:00 and 22:59:59.
            const QDateTime moment(QDate::fromJulianDay(m_random.between(m_firstDay, m_today)),
                                   QTime(m_random.between(6, 22), m_random.between(0, 59), m_random.between(0, 59)));
            // When the cashier received the cheque, a manager or office user, half and half, is
            // the authoriser; otherwise CD_USUARIO_GR is null.
            load.statement(consultation)
                .bind(0,
                      received ? QVariant(m_random.chance(0.5) ? m_manager : m_random.pick(m_officeUsers)) : QVariant())
                .bind(1, m_random.pick(m_cashiers))
                .bind(2, m_random.pick(blocked))
                .bind(3, moment)
                .bind(4, received ? QStringLiteral("S") : QStringLiteral("N"))
                .execute();
            m_counts.consultations++;
            load.rowWritten();
        }
        load.finish();
        say(QStringLiteral("%1 consultas de clientes bloqueados").arg(m_counts.consultations));
    }

    // Stores yesterday as the date of the last maintenance, updating every row of TRANSFERENCIA.
    void setLastMaintenance()
    {
        RunInTransaction(m_db, fb::TxMode::Write, [&](fb::Transaction& tx) {
            fb::Query q(tx, QStringLiteral("update TRANSFERENCIA set ULT_DATA = :yesterday"));
            q.bind("yesterday", DateValue(m_today - 1)).execute();
        });
    }

    fb::Attachment& m_db;
    // Held by reference; the options must outlive the Generator, as they do in GenerateStation.
    const GeneratorOptions& m_options;
    StationShape m_shape;
    Random m_random;
    // Today and the first day are Julian days, fixed at construction.
    const int m_today;
    const int m_firstDay;
    QElapsedTimer m_clock;
    GeneratedCounts m_counts;

    // Copied from DIAS: the days a deposit spends in clearing and the day count behind the
    // returned cutoff.
    int m_diasEmComp = 0;
    int m_diasDevol1 = 0;
    // Cutoffs as Julian days, set by readDayCounts before any cheque is planned.
    int m_archiveCutoff = 0;
    int m_clearingCutoff = 0;
    int m_returnedCutoff = 0;
    std::vector<int> m_banks;

    int m_manager = 0;
    std::vector<int> m_officeUsers;
    std::vector<int> m_cashiers;
    // Replaced by the codes returned when the locations are added.
    int m_notary = 1, m_collection = 1, m_lawyer = 1;

    int m_clientCount = 0;
    // Client number for each rank: entry 0 is the heaviest drawer.
    std::vector<int> m_clientOfRank;
    // Indexed by client number, the index Planned and ChequeRow hold.
    std::vector<ClientPlan> m_clients;
    // One plan per live or archived cheque, turned into the rows below by makeCheques.
    std::vector<Planned> m_live;
    std::vector<Planned> m_archived;
    std::vector<ChequeRow> m_liveRows;
    std::vector<ChequeRow> m_archivedRows;
};

}  // namespace

// Builds a one-shot Generator and runs it; the attachment must hold the empty schema with its
// initial DIAS and BANCO rows.
GeneratedCounts GenerateStation(fb::Attachment& attachment, const GeneratorOptions& options)
{
    return Generator(attachment, options).run();
}

// The password every generated user was given.
QString GeneratedUserPassword() { return kUserPassword; }

// Runs gfix to switch the database file between synchronous and asynchronous writes; throws if
// gfix is missing or fails.
void SetForcedWrites(const QString& path, bool on)
{
    // The engine gives no other way to change them on an existing file;
    // gfix uses the same embedded engine (FIREBIRD is inherited).
    PrepareEmbeddedEngine();
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    // No gfix on the PATH stops here, before any process starts.
    if (gfix.isEmpty())
        throw std::runtime_error("gfix (firebird3.0-utils) is needed to change forced writes");
    QProcess process;
    // gfix gets the absolute path, so its working directory does not matter.
    process.start(gfix,
                  {QStringLiteral("-write"), on ? QStringLiteral("sync") : QStringLiteral("async"),
                   QFileInfo(path).absoluteFilePath()});
    // Waits up to two minutes; a timeout, a crash or a nonzero exit throws with gfix's error
    // output.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(("gfix -write failed: " + process.readAllStandardError()).toStdString());
}

// Creates the database, fills it, and turns forced writes on only after loading when asked.
GeneratedCounts CreateStationDatabase(const QString& path, const GeneratorOptions& options, bool forcedWrites)
{
    fb::ConnectParams params;
    params.database = path;
    // The load always runs with forced writes off; SetForcedWrites turns them on afterwards if
    // requested.
    params.forcedWrites = false;
    GeneratedCounts counts;
    {
        // The attachment lives only in this block, so it is closed before gfix opens the file.
        auto attachment = CreateKestroDatabase(params);
        counts = GenerateStation(*attachment, options);
    }
    // When forced writes are not requested, the file keeps the asynchronous setting it was created
    // with.
    if (forcedWrites)
        SetForcedWrites(path, true);
    return counts;
}

}  // namespace kestro::bench
