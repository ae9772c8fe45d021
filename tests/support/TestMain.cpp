#include "support/TestMain.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QList>
#include <QTest>
#include <cstdio>
#include <unistd.h>

namespace kestro::test {

namespace {
struct Entry {
    const char* name;
    TestFactory factory;
};
QList<Entry>& registry()
{
    static QList<Entry> entries;
    return entries;
}
}  // namespace

int RegisterTest(const char* name, TestFactory factory)
{
    registry().append({name, std::move(factory)});
    return static_cast<int>(registry().size());
}

namespace {

// The test functions a class skipped, from its TAP log ("ok N - f() # SKIP why").
QStringList skippedIn(const QString& tapLog)
{
    QFile log(tapLog);
    QStringList skipped;
    if (!log.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no test log to look for skips in: %1)").arg(tapLog)};
    while (!log.atEnd()) {
        const QString line = QString::fromUtf8(log.readLine()).trimmed();
        if (!line.startsWith(QLatin1String("ok ")) || !line.contains(QLatin1String(" # SKIP")))
            continue;
        // What only the superuser can arrange is no tool a run can provide.
        if (geteuid() != 0 && line.contains(QLatin1String(" # SKIP needs root")))
            continue;
        skipped << line.mid(line.indexOf(QLatin1String(" - ")) + 3);
    }
    return skipped;
}

}  // namespace

int RunRegisteredTests(int argc, char** argv)
{
    QApplication app(argc, argv);
    // KESTRO_TEST_CLASS=TestSomething runs that class alone, for a run by hand.
    const QByteArray only = qgetenv("KESTRO_TEST_CLASS");
    // Set by test.sh, which provides everything a test may need (the server,
    // gbak, runuser, a session bus): there a skipped test is a failed one, so
    // that a missing tool cannot turn a test green.
    const bool skipsFail = qEnvironmentVariableIntValue("KESTRO_SKIPS_FAIL") != 0;
    QTemporaryDir logs;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int failed = 0;
    for (const Entry& e : registry()) {
        if (!only.isEmpty() && only != e.name)
            continue;
        auto test = e.factory();
        QStringList args = arguments;
        const QString tapLog = logs.filePath(QString::fromLatin1(e.name) + QStringLiteral(".tap"));
        if (skipsFail)
            args << QStringLiteral("-o") << QStringLiteral("-,txt") << QStringLiteral("-o") << tapLog + QStringLiteral(",tap");
        if (QTest::qExec(test.get(), args) != 0) {
            std::fprintf(stderr, "FAILED: %s\n", e.name);
            ++failed;
        } else if (skipsFail) {
            const QStringList skipped = skippedIn(tapLog);
            if (!skipped.isEmpty()) {
                std::fprintf(stderr, "FAILED: %s skipped where nothing may be skipped (KESTRO_SKIPS_FAIL):\n  %s\n",
                             e.name, qPrintable(skipped.join(QStringLiteral("\n  "))));
                ++failed;
            }
        }
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace kestro::test

int main(int argc, char** argv) { return kestro::test::RunRegisteredTests(argc, argv); }
