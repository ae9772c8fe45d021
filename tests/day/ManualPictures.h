#pragma once

#include <QString>

class QWidget;

namespace kestro::test {

// The pictures of "Manual do Kestro" are taken from the station's day, at
// the moments the manual tells about, so that they are made again from the
// windows as they are (scripts/screenshots.sh). Only when
// KESTRO_MANUAL_PICTURES names a folder: `name`.png there, of the window
// `widget` belongs to (the whole main window for a child window, the dialog
// itself for a dialog). Otherwise nothing.
void ManualPicture(const QString& name, QWidget* widget);

}  // namespace kestro::test
