/*
 * Gathers the benchmark results and renders them as one table. TableCollector receives each run
 * from Google Benchmark and records its error, or its median aggregate, or its single iteration
 * time, under the function name. Render runs once all benchmarks are done. For each operation of
 * AllOperations it looks up "name/size" and "name_bare/size" for the main size and the small size.
 * It works out the ratio, checks the targets, and pads the columns to their widest cell.
 */
#include "BenchTable.h"

#include "Operations.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <limits>

namespace kestro::bench {

namespace {

// A median not measured is NaN.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
// Any comparison with NaN is false, so every check below first asks whether the value exists.
bool Has(double ms) { return !std::isnan(ms); }

// Examples: 1234.5 gives "1.23 s", 5.25 gives "5.250 ms", and 42.17 gives "42.2 ms".
QString Ms(double ms)
{
    if (!Has(ms))
        return QStringLiteral("-");
    if (ms >= 1000.0)
        return QString::number(ms / 1000.0, 'f', 2) + QStringLiteral(" s");
    return QString::number(ms, 'f', ms < 10.0 ? 3 : 1) + QStringLiteral(" ms");
}

// The "2x small" part appears only for counter operations that have a time target, the same
// condition as the growth check in Render.
QString Target(const OperationInfo& info)
{
    QStringList parts;
    if (info.targetMs > 0.0)
        parts << QStringLiteral("< %1").arg(Ms(info.targetMs));
    if (info.maxBareRatio > 0.0)
        parts << QStringLiteral("<= %1x bare").arg(info.maxBareRatio);
    if (info.counter && info.targetMs > 0.0)
        parts << QStringLiteral("<= 2x small");
    return parts.join(QStringLiteral(", "));
}

// The C locale groups digits with commas, which become spaces: 1234567 gives "1 234 567".
QString Count(qint64 n) { return QLocale::c().toString(n).replace(u',', u' '); }

}  // namespace

void BenchTable::SetSize(const QString& size, qint64 cheques, qint64 maintenanceMoves)
{
    // Calling this again for the same size replaces its counts.
    m_sizes.insert(size, {cheques, maintenanceMoves});
}

// A later record replaces an earlier one; TableCollector relies on this to let a median override
// an iteration time.
void BenchTable::Record(const QString& benchmark, double medianMs) { m_medians.insert(benchmark, medianMs); }

void BenchTable::RecordError(const QString& benchmark, const QString& message) { m_errors.insert(benchmark, message); }

double BenchTable::median(const QString& operation, const QString& size) const
{
    // The key has the shape of the registered benchmark names, "name/size" or "name_bare/size".
    return m_medians.value(operation + u'/' + size, kNone);
}

QString BenchTable::Render() const
{
    const bool hasLarge = m_sizes.contains(QStringLiteral("large"));
    // Large is the main column when it was given. The comparison column is filled only when both
    // sizes were given; with small alone it stays "-".
    const QString main = hasLarge ? QStringLiteral("large") : QStringLiteral("small");
    const QString other = QStringLiteral("small");
    const bool hasOther = hasLarge && m_sizes.contains(other);

    QString out;
    out += QStringLiteral("\nKestro: medians (real time), forced writes %1").arg(m_forcedWrites ? "on" : "off");
    for (const QString& size : {QStringLiteral("large"), QStringLiteral("small")}) {
        if (m_sizes.contains(size))
            out += QStringLiteral("; %1: %2 cheques, the maintenance moves %3")
                       .arg(size, Count(m_sizes[size].cheques), Count(m_sizes[size].maintenanceMoves));
    }
    out += u'\n';

    const QStringList header = {QStringLiteral("operation"),
                                QStringLiteral("median"),
                                QStringLiteral("bare median"),
                                QStringLiteral("ratio"),
                                QStringLiteral("target"),
                                QStringLiteral("at %1 cheques").arg(hasOther ? Count(m_sizes[other].cheques) : "-"),
                                QStringLiteral("verdict")};
    QList<QStringList> rows{header};
    for (const OperationInfo& info : AllOperations()) {
        const double op = median(info.name, main);
        const double bare = median(QString::fromLatin1(info.name) + "_bare", main);
        const double small = hasOther ? median(info.name, other) : kNone;
        QString ratio = QStringLiteral("-");
        // The ratio is shown only when both are measured and bare is above zero, which avoids a
        // division by zero.
        if (Has(op) && Has(bare) && bare > 0.0)
            ratio = QString::number(op / bare, 'f', 2);

        QStringList missed;
        // An error in either the operation or its bare run appears in the operation's verdict.
        for (const QString& name : {QString::fromLatin1(info.name), QString::fromLatin1(info.name) + "_bare"}) {
            const auto error = m_errors.constFind(name + u'/' + main);
            if (error != m_errors.cend())
                missed << QStringLiteral("ERROR %1").arg(error.value());
        }
        // Reaching the target already misses it: a target of 100 ms and a median of 100.0 gives
        // "over 100 ms". The bare ratio below misses only when strictly above.
        if (Has(op) && info.targetMs > 0.0 && op >= info.targetMs)
            missed << QStringLiteral("over %1").arg(Ms(info.targetMs));
        if (Has(op) && Has(bare) && info.maxBareRatio > 0.0 && op > info.maxBareRatio * bare)
            missed << QStringLiteral("over %1x bare").arg(info.maxBareRatio);
        // For example, 30 ms on large against 12 ms on small misses, because 30 > 24.
        if (Has(op) && Has(small) && info.counter && info.targetMs > 0.0 && op > 2.0 * small)
            missed << QStringLiteral("grows with the database");
        // "ok" is shown only when a measured operation has a target of some kind; otherwise the
        // verdict stays empty.
        const bool judged = Has(op) && (info.targetMs > 0.0 || info.maxBareRatio > 0.0);
        const QString verdict = !missed.isEmpty() ? QStringLiteral("MISSED: ") + missed.join(QStringLiteral("; "))
            : judged                              ? QStringLiteral("ok")
                                                  : QString();
        rows.append({QString::fromLatin1(info.title), Ms(op), Ms(bare), ratio, Target(info), Ms(small), verdict});
    }

    QList<int> widths(header.size(), 0);
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], int(row[c].size()));
    auto line = [&](const QStringList& row) {
        QString text;
        for (int c = 0; c < row.size(); ++c) {
            // The operation, target and verdict columns are text and are left-aligned; the figures
            // are right-aligned.
            const bool left = c == 0 || c == 4 || c == 6;
            text += (left ? row[c].leftJustified(widths[c]) : row[c].rightJustified(widths[c]));
            if (c + 1 < row.size())
                text += QStringLiteral(" | ");
        }
        // The last column is padded to its width, so trailing spaces are cut.
        while (text.endsWith(u' '))
            text.chop(1);
        return text + u'\n';
    };
    out += line(rows.first());
    QStringList rule;
    for (int w : widths)
        rule << QString(w, u'-');
    // "-|-" lines up with the " | " between the cells.
    out += rule.join(QStringLiteral("-|-")) + u'\n';
    for (qsizetype r = 1; r < rows.size(); ++r)
        out += line(rows[r]);
    return out;
}

void TableCollector::ReportRuns(const std::vector<Run>& reports)
{
    for (const Run& run : reports) {
        const QString name = QString::fromStdString(run.run_name.function_name);
        if (run.error_occurred) {
            m_table.RecordError(name, QString::fromStdString(run.error_message));
            continue;
        }
        // GetAdjustedRealTime is in the run's time unit. Dividing by the unit's multiplier gives
        // seconds, and times 1000 gives milliseconds. In milliseconds the multiplier is 1000, so
        // 12.5 becomes 0.0125 s and then 12.5 ms again.
        const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
        // Once a name has its median, later iteration runs no longer overwrite it. With one
        // repetition no median arrives, so the last iteration time reported stands.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            m_table.Record(name, ms);
            m_haveMedian.insert(name, true);
        } else if (run.run_type == Run::RT_Iteration && !m_haveMedian.value(name)) {
            m_table.Record(name, ms);
        }
    }
    // The usual console output still runs after the table has taken its values.
    ConsoleReporter::ReportRuns(reports);
}

}  // namespace kestro::bench
