#pragma once

#include <QComboBox>

namespace kestro {

// A combo box that tells when its drop-down closes, however it closes (an
// item clicked or chosen with Enter, Escape, a click outside), so that the
// window can act on the item then standing, and not on every item the arrows
// pass over.
class PopupCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void hidePopup() override;

Q_SIGNALS:
    // Queued after the choice the closing made has been applied.
    void popupClosed();
};

}  // namespace kestro
