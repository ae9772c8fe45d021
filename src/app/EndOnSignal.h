#pragma once

namespace kestro {

// SIGTERM (a desktop logout or shutdown) and SIGINT end the program as its
// own "Sair" would, without questions: every window closes, whatever is open
// is rolled back and the database is detached before the process ends.
//
// The Firebird client library installs handlers of its own for both signals
// that shut the embedded engine down inside the still-running program; this
// one must therefore be installed after the first database is open, so that
// it replaces them. The handler only writes a byte to a pipe; the ending
// itself runs on the event loop.
void EndOnTerminationSignals();

// True once a termination signal has asked the program to end: nothing may
// then start a question or a new piece of work.
bool EndingOnSignal();

}  // namespace kestro
