/*
 * Shows a message received from another station inside an MDI child frame. The constructor beeps
 * three times and stamps the time. ShowMessage fills in the text and the sender and widens the
 * frame when needed. PlaceFrame, called once the frame is shown, limits the frame's buttons and
 * centres it. Fechar clears the text and closes the window.
 */
#include "app/TFrmMsgDestino.h"

#include "core/Clock.h"
#include "ui/FormKit.h"
#include "ui/Prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmMsgDestino::TFrmMsgDestino(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMsgDestino"));
    setWindowTitle(QStringLiteral("Messagem Recebida"));

    QLabel* heading = MakeHeading(QStringLiteral("Mensagem Recebida"), this);
    lb_remetente = new QLabel(this);
    lb_remetente->setObjectName(QStringLiteral("lb_remetente"));
    // Plain text, so a sender name containing markup is shown as typed; selectable, so it can be
    // copied.
    lb_remetente->setTextFormat(Qt::PlainText);
    lb_remetente->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lb_hora = new QLabel(this);
    lb_hora->setObjectName(QStringLiteral("lb_hora"));
    lb_hora->setTextFormat(Qt::PlainText);
    Memo_MsgDestino = new QPlainTextEdit(this);
    Memo_MsgDestino->setObjectName(QStringLiteral("Memo_MsgDestino"));
    Memo_MsgDestino->setReadOnly(true);
    Memo_MsgDestino->setMinimumSize(360, 140);
    bt_fechar = MakeButton(QStringLiteral("Fechar"), QStringLiteral("bt_fechar"), this);
    // The default button, so Enter closes the message.
    bt_fechar->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(lb_remetente, 1);
    top->addWidget(lb_hora);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(top);
    layout->addWidget(Memo_MsgDestino, 1);
    layout->addWidget(bt_fechar, 0, Qt::AlignHCenter);

    connect(bt_fechar, &QPushButton::clicked, this, &TFrmMsgDestino::close_);

    for (int i = 0; i < 3; ++i)
        Prompt::Beep();
    lb_hora->setText(QStringLiteral("Hora:  ") + Now().time().toString(QStringLiteral("HH:mm:ss")));
}

void TFrmMsgDestino::ShowMessage(const QString& text, const QString& sender)
{
    Memo_MsgDestino->setPlainText(text);
    // A name is one line: line breaks sent in it would push the name out of
    // its label and the label over "Fechar".
    lb_remetente->setText(sender.simplified());
    // A longer name than the window was placed for widens the frame.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The frame only ever grows. A 400×300 frame whose size hint is 460×280 becomes 460×300,
        // never smaller than it already is.
        const QSize wanted = frame->sizeHint().expandedTo(frame->size());
        if (wanted != frame->size())
            frame->resize(wanted);
    }
}

void TFrmMsgDestino::PlaceFrame()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Outside an MDI frame there is nothing to place.
    if (!frame || !frame->mdiArea())
        return;
    frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    frame->show();  // a change of flags hides a window
    // After the new flags and the show, the frame is sized to its contents before centring, so the
    // centre is computed from its final size.
    frame->adjustSize();
    const QRect area = frame->mdiArea()->viewport()->rect();
    frame->move(area.center() - frame->rect().center());
    // Focus goes to Fechar, so Enter or Space closes the message at once.
    bt_fechar->setFocus();
}

void TFrmMsgDestino::close_()
{
    Memo_MsgDestino->clear();
    close();
}

}  // namespace kestro
