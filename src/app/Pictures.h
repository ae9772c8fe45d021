#pragma once

#include "core/Codes.h"

#include <QIcon>
#include <QMdiArea>
#include <QPixmap>

namespace kestro {

// The pictures of the main window are drawn by the program itself: nothing
// to ship, and they stay sharp at any size.
QPixmap LevelPicture(AccessLevel accessLevel);
QIcon CommandIcon(const QString& commandId);

// The client area of the main window: a calm gradient with the program's name.
class BackgroundArea : public QMdiArea {
public:
    explicit BackgroundArea(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestro
