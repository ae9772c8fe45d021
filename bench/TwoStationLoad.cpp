/*
 * Measures two cashier stations saving cheques at once on a copy of a database, through a Firebird
 * server. RunTwoStationLoad copies the file into a temporary folder and reads drawers, cashiers, a
 * bank, the diesel price and the cash date from it. It splits these between two Station records
 * and runs Work for each on its own thread until a shared deadline. Each thread has its own
 * attachment and session, so the threads share only the database and the read-only connect
 * parameters. After both join, the save times are merged into percentiles and the stored rows are
 * counted; Render prints the result as a table.
 */
#include "TwoStationLoad.h"

#include "FileCopy.h"

#include "core/Session.h"
#include "core/UserError.h"
#include "data/Transactions.h"
#include "operations/ChequeEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kestro::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Each station takes cheque numbers from a range of its own, above every
// number the generator wrote, so no two saves meet on one key.
constexpr int kFirstNumber = 900'000'000;
// Station 0 numbers from 900 000 000 and station 1 from 950 000 000; the top, 999 999 999, still
// fits in an int.
constexpr int kNumbersPerStation = 50'000'000;

// Filled by the setup step on the main thread, then written only by its own Work thread, and read
// again only after that thread is joined.
struct Station {
    int index = 0;
    std::vector<int> drawers;
    int cashier = 0;
    int bank = 0;
    double dieselPrice = 0;
    QDate today;
    qint64 saved = 0;
    qint64 refused = 0;
    std::vector<double> savesMs;
    QString failure;
};

// Each cheque is saved in its own write transaction. A UserError counts as refused and the loop
// goes on. Any other exception ends this station and is kept in failure, because an exception
// leaving a std::thread would call std::terminate.
void Work(const fb::ConnectParams& params, Station& station, Clock::time_point until)
{
    try {
        auto attachment = fb::Attachment::open(params);
        Session session;
        session.logIn(station.cashier, QStringLiteral("CAIXA"), AccessLevel::Cashier);
        session.setCashDate(station.today);
        int number = kFirstNumber + station.index * kNumbersPerStation;
        std::size_t next = 0;
        while (Clock::now() < until) {
            NewCheque cheque = PrepareNewCheque(session, station.today);
            // Drawers are taken round-robin, and each cheque is drawn and borne by the same
            // client.
            cheque.drawer = cheque.bearer = station.drawers[next++ % station.drawers.size()];
            cheque.chequeNumber = number++;
            cheque.bank = station.bank;
            cheque.branch = QStringLiteral("0001");
            cheque.account = QStringLiteral("0012345");
            // number has already been incremented, so the first cheque of station 0 is number 900
            // 000 000 with 15000 cents and is due today; the second is 900 000 001 with 15001
            // cents and is due tomorrow.
            cheque.value = Money::fromCents(15000 + number % 5000);
            cheque.due = station.today.addDays(number % 60);
            DeriveLitresAndTerm(cheque, station.dieselPrice);
            // The timing covers starting, running and committing the transaction.
            const Clock::time_point start = Clock::now();
            try {
                RunInTransaction(*attachment, fb::TxMode::Write, [&](fb::Transaction& tx) { SaveCheque(tx, cheque); });
                ++station.saved;
            } catch (const UserError&) {
                ++station.refused;
            }
            // Refused saves are timed too, so they count in the percentiles.
            station.savesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    } catch (const std::exception& e) {
        station.failure = QString::fromUtf8(e.what());
    }
}

// Nearest-rank percentile on a copy, so the caller's order is kept. With 200 values and 0.99, the
// rank is ceil(198) − 1 = 197, the 198th smallest; with 3 values and 0.5, it is index 1, the
// middle one. An empty input gives 0.
double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * double(values.size()))) - 1;
    return values[std::min(rank, values.size() - 1)];
}

}  // namespace

TwoStationLoadResult RunTwoStationLoad(const TwoStationLoadSettings& settings)
{
    // The folder and the copy in it are deleted when this function returns, so the given database
    // is never written.
    QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("cannot create a working folder");
    const QString copy = work.filePath(QStringLiteral("two-stations.fdb"));
    CopyDatabaseFile(settings.database, copy);
    fb::ConnectParams params;
    params.database = settings.server + QLatin1Char(':') + QFileInfo(copy).absoluteFilePath();
    params.password = settings.password;

    Station stations[2];
    {
        auto setup = fb::Attachment::open(params);
        RunInTransaction(*setup, fb::TxMode::Read, [&](fb::Transaction& tx) {
            // Released clients that draw cheques, every other one to each station.
            fb::Query drawers(tx, QStringLiteral("select first 200 C.CD_CLIENTE from CLIENTE C "
                                                 "where C.SITUACAO_CLIENTE = 'L' and exists (select 1 from CHEQUE T "
                                                 "where T.CD_CLIENTE_EMITENTE = C.CD_CLIENTE) order by C.CD_CLIENTE"));
            drawers.execute();
            // Even rows go to station 0 and odd rows to station 1, at most 100 each.
            for (int i = 0; drawers.next(); ++i)
                stations[i % 2].drawers.push_back(drawers.value(0).toInt());
            fb::Query cashiers(tx, QStringLiteral("select first 2 CD_USUARIO from USUARIO where NIVEL_ACESSO = 'CX' "
                                                  "order by CD_USUARIO"));
            cashiers.execute();
            // With fewer than two cashiers, station 2 keeps cashier 0 and the check below rejects
            // the database.
            for (int i = 0; cashiers.next(); ++i)
                stations[i].cashier = cashiers.value(0).toInt();
            const int bank = fb::Query(tx, QStringLiteral("select min(NUM_BANCO) from BANCO")).scalar().toInt();
            const double price = fb::Query(tx, QStringLiteral("select first 1 PRECO from PRECO_DIESEL "
                                                              "order by CD_DIESEL desc"))
                                     .scalar()
                                     .toDouble();
            // Saves are dated the day after ULT_DATA.
            const QDate today = fb::Query(tx, QStringLiteral("select first 1 ULT_DATA from TRANSFERENCIA"))
                                    .scalar()
                                    .toDate()
                                    .addDays(1);
            for (int i = 0; i < 2; ++i) {
                stations[i].index = i;
                stations[i].bank = bank;
                stations[i].dieselPrice = price;
                stations[i].today = today;
            }
        });
    }
    for (const Station& s : stations)
        if (s.drawers.empty() || s.cashier == 0)
            throw std::runtime_error("the database needs released clients with cheques and two cashiers");

    const Clock::time_point begin = Clock::now();
    const Clock::time_point until = begin + std::chrono::seconds(settings.seconds);
    // params outlives both threads because they are joined before this function returns.
    std::thread first(Work, std::cref(params), std::ref(stations[0]), until);
    std::thread second(Work, std::cref(params), std::ref(stations[1]), until);
    first.join();
    second.join();

    TwoStationLoadResult result;
    result.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    std::vector<double> all;
    for (int i = 0; i < 2; ++i) {
        // Failures are reported only after both threads have finished, and only the first failing
        // station is named.
        if (!stations[i].failure.isEmpty())
            throw std::runtime_error(
                QStringLiteral("station %1: %2").arg(i + 1).arg(stations[i].failure).toStdString());
        result.saved[i] = stations[i].saved;
        result.refused += stations[i].refused;
        all.insert(all.end(), stations[i].savesMs.begin(), stations[i].savesMs.end());
    }
    result.medianMs = Percentile(all, 0.5);
    result.p99Ms = Percentile(all, 0.99);
    result.maxMs = all.empty() ? 0 : *std::max_element(all.begin(), all.end());

    // Counts the rows in both stations' ranges, which lie above every number the generator writes.
    auto check = fb::Attachment::open(params);
    result.stored = RunInTransaction(*check, fb::TxMode::Read, [&](fb::Transaction& tx) {
        fb::Query q(tx, QStringLiteral("select count(*) from CHEQUE where NUM_CHEQUE >= :first"));
        return q.bind("first", kFirstNumber).scalar().toLongLong();
    });
    return result;
}

// A negative field width left-aligns the value, and the other fields pad on the left to line up
// under the header.
QString TwoStationLoadResult::Render() const
{
    const auto ms = [](double value) { return QStringLiteral("%1 ms").arg(value, 0, 'f', 3); };
    return QStringLiteral("Kestro: two stations saving cheques at once through the Firebird server\n"
                          "stations | seconds | cheques saved (each)  | cheques/s | median save | p99 save    | "
                          "slowest     | refused | lost\n"
                          "---------|---------|-----------------------|-----------|-------------|-------------|"
                          "-------------|---------|-----\n"
                          "%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9\n")
        .arg(stations, -8)
        .arg(seconds, 7, 'f', 2)
        .arg(QStringLiteral("%1 (%2 + %3)").arg(total()).arg(saved[0]).arg(saved[1]), -21)
        .arg(double(total()) / seconds, 9, 'f', 1)
        .arg(ms(medianMs), 11)
        .arg(ms(p99Ms), 11)
        .arg(ms(maxMs), 11)
        .arg(refused, 7)
        .arg(lost());
}

}  // namespace kestro::bench
