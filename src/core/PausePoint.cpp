/*
 * Holds the process at a named point until the test writes a line to standard input.
 */
#include "core/PausePoint.h"

#include <QByteArray>

#include <cstdio>

namespace kestro {

void PausePointForTests(const char* point)
{
    // The variable is read once, at the first call.
    static const QByteArray wanted = qgetenv("KESTRO_TEST_PAUSE_AT");
    if (wanted.isEmpty() || wanted != point)
        return;
    std::fprintf(stdout, "KESTRO_TEST_PAUSED %s\n", point);
    std::fflush(stdout);
    char line[64];
    // What the line says is ignored; reaching a line or the end of the input lets the process go
    // on.
    if (!std::fgets(line, sizeof line, stdin))
        return;
}

}  // namespace kestro
