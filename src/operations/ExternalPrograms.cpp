#include "operations/ExternalPrograms.h"

#include <QProcess>

namespace kestro {

bool RunHidden(const QString& file, const QStringList& parameters, const QList<QPair<QString, QString>>& environment)
{
    QProcess process;
    process.setProgram(file);
    process.setArguments(parameters);
    if (!environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : environment)
            env.insert(name, value);
        process.setProcessEnvironment(env);
    }
    // Nothing to read from and no one to read what it writes: a script left
    // holding the program's terminal would write into whatever started it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace kestro
