#pragma once

namespace kestro {

// Test-only: lets the tests that kill the program in the middle of an
// operation do it at a known point. When the environment variable
// KESTRO_TEST_PAUSE_AT names `point`, the process writes
// "KESTRO_TEST_PAUSED <point>" on its standard output and waits for a line on
// its standard input before going on. Without the variable (always, outside
// those tests) it does nothing.
void PausePointForTests(const char* point);

}  // namespace kestro
