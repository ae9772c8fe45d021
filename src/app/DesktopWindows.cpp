/*
 * Finds desktop windows through wmctrl. runWmctrl gives up when wmctrl is not on PATH, DISPLAY is
 * unset, the run takes over three seconds or it exits with an error. DesktopWindowExists scans the
 * window list for an exact title, and ActivateDesktopWindow raises that window only after it has
 * been found.
 */
#include "app/DesktopWindows.h"

#include <QProcess>
#include <QStandardPaths>

namespace kestro {

namespace {
QString wmctrl() { return QStandardPaths::findExecutable(QStringLiteral("wmctrl")); }

bool runWmctrl(const QStringList& arguments, QString* output = nullptr)
{
    const QString program = wmctrl();
    if (program.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(3000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput());
    return true;
}
}  // namespace

bool DesktopWindowExists(const QString& title)
{
    QString list;
    if (!runWmctrl({QStringLiteral("-l")}, &list))
        return false;
    // Each line: id, desktop, host, then the title.
    for (const QString& line : list.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        // The title is rebuilt from the fourth field on, joined with single spaces, so runs of
        // spaces in a title collapse: "0x1 0 host Kestro  Caixa" compares as "Kestro Caixa".
        if (parts.size() >= 4 && parts.mid(3).join(u' ') == title)
            return true;
    }
    return false;
}

bool ActivateDesktopWindow(const QString& title)
{
    if (!DesktopWindowExists(title))
        return false;
    // -F makes -a match the title exactly rather than as a part of another title.
    return runWmctrl({QStringLiteral("-F"), QStringLiteral("-a"), title});
}

}  // namespace kestro
