#include "ui/ChildFrame.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QWidget>

namespace kestro {

namespace {

class MaximiseOnFirstShow final : public QObject {
public:
    explicit MaximiseOnFirstShow(QWidget* window)
        : QObject(window)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
                QMetaObject::invokeMethod(frame, &QMdiSubWindow::showMaximized, Qt::QueuedConnection);
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void MaximiseFrameWhenShown(QWidget* window) { window->installEventFilter(new MaximiseOnFirstShow(window)); }

void BringChildWindowToFront(QWidget* window)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        if (QMdiArea* area = frame->mdiArea())
            area->setActiveSubWindow(frame);
    }
    if (!window->isWindow())
        window->raise();
    window->activateWindow();
}

}  // namespace kestro
