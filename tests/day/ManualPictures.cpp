#include "ManualPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace kestro::test {

void ManualPicture(const QString& name, QWidget* widget)
{
    const QString folder = qEnvironmentVariable("KESTRO_MANUAL_PICTURES");
    if (folder.isEmpty() || !widget)
        return;
    // What the window has queued (a list filled, a frame maximised) is in
    // the picture too.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!widget->window()->grab().save(path))
        qWarning("ManualPicture: could not write %s", qPrintable(path));
}

}  // namespace kestro::test
