#include "ui/PopupCombo.h"

#include <QAbstractItemView>

namespace kestro {

void PopupCombo::hidePopup()
{
    const bool wasOpen = view() && view()->isVisible();
    QComboBox::hidePopup();
    // The combo box applies a clicked item around this call; the window must
    // see it applied.
    if (wasOpen)
        QMetaObject::invokeMethod(this, &PopupCombo::popupClosed, Qt::QueuedConnection);
}

}  // namespace kestro
