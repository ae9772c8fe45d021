#pragma once

#include <QStringList>
#include <QTextStream>

namespace kestro::admin {

// Runs one kestro-admin command line (without the program name). Messages
// for the operator go to `out` / `err` in Portuguese; the return value is the
// process exit code. `passwordInput` is read when --password-stdin is given.
int RunCommand(const QStringList& arguments, QTextStream& passwordInput, QTextStream& out, QTextStream& err);

QString UsageText();

}  // namespace kestro::admin
