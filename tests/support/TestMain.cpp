#include "support/TestMain.h"

#include <QApplication>
#include <QList>
#include <QTest>
#include <cstdio>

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

int RunRegisteredTests(int argc, char** argv)
{
    QApplication app(argc, argv);
    // KESTRO_TEST_CLASS=TestSomething runs that class alone, for a run by hand.
    const QByteArray only = qgetenv("KESTRO_TEST_CLASS");
    int failed = 0;
    for (const Entry& e : registry()) {
        if (!only.isEmpty() && only != e.name)
            continue;
        auto test = e.factory();
        if (QTest::qExec(test.get(), argc, argv) != 0) {
            std::fprintf(stderr, "FAILED: %s\n", e.name);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace kestro::test

int main(int argc, char** argv) { return kestro::test::RunRegisteredTests(argc, argv); }
