#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace kestro::test {

// Several Qt Test classes in one test program: each registers itself with
// KESTRO_TEST(Class) and the shared main() runs them all.
// Under KESTRO_SKIPS_FAIL (test.sh) a skipped test fails the program, except
// one whose reason begins "needs root" in a run that is not the superuser's.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
int RegisterTest(const char* name, TestFactory factory);
int RunRegisteredTests(int argc, char** argv);

}  // namespace kestro::test

#define KESTRO_TEST(Class)                                                                                             \
    static const int kestroTestRegistration_##Class = ::kestro::test::RegisterTest(#Class, [] {                        \
        return std::unique_ptr<QObject>(new Class);                                                                    \
    });
