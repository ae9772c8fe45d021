#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kestro {

// Starts `file` as a process of its own that outlives the program and is not
// waited for; its output goes nowhere and it opens no terminal. It inherits
// the program's environment and current folder. False when it could not be
// started (missing file, not executable). `environment` adds or replaces
// variables of the inherited environment.
bool RunHidden(const QString& file, const QStringList& parameters = {},
               const QList<QPair<QString, QString>>& environment = {});

}  // namespace kestro
