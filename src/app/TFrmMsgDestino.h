#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kestro {

// "Messagem Recebida": the message another station sent, with its sender and
// the moment the window came up. A child window of the main window, so that
// logout, backup and exit wait until it is closed. Its three beeps and its
// time belong to its creation: a later message only replaces the text and
// the sender.
class TFrmMsgDestino : public QWidget {
    Q_OBJECT

public:
    explicit TFrmMsgDestino(QWidget* parent = nullptr);

    // Shown as plain text whatever it holds: markup from another program is
    // shown, never interpreted. The sender is shown on one line.
    void ShowMessage(const QString& text, const QString& sender);
    // Once shown in its MDI frame: a frame with a title and a close button
    // only, in the middle of the main window's area.
    void PlaceFrame();

private:
    void close_();

    QLabel* lb_remetente;
    QLabel* lb_hora;
    QPlainTextEdit* Memo_MsgDestino;
    QPushButton* bt_fechar;
};

}  // namespace kestro
