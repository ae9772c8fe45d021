/*
 * Each Prompt function passes a kind, a text and a button set to Messages() and returns what that
 * seam answers. MessageBoxSeam is the seam InstallMessageBoxes puts there. Its show() has
 * createBox build a QMessageBox with an icon, plain text with normalised line breaks, the buttons
 * asked for and their pt_BR labels. The box is parented on the active modal widget or the active
 * window and run through RunModal. The clicked standard button is then turned back into a
 * MessageAnswer.
 */
#include "ui/Prompt.h"

#include "ui/Modal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace kestro {

namespace Prompt {

void Information(const QString& text) { Messages().show(MessageKind::Information, text, MessageButtons::Ok); }
void Warning(const QString& text) { Messages().show(MessageKind::Warning, text, MessageButtons::Ok); }
void Error(const QString& text) { Messages().show(MessageKind::Error, text, MessageButtons::Ok); }
void Confirmation(const QString& text) { Messages().show(MessageKind::Confirmation, text, MessageButtons::Ok); }
// Same Confirmation kind as above, but the only button is Yes; the answer is dropped because there
// is nothing else to choose.
void ConfirmationYesOnly(const QString& text) { Messages().show(MessageKind::Confirmation, text, MessageButtons::Yes); }

bool YesNo(const QString& text, MessageKind kind)
{
    // Any answer other than Yes counts as false. That includes the one AnswerOf picks when the box
    // closes without a standard button.
    return Messages().show(kind, text, MessageButtons::YesNo) == MessageAnswer::Yes;
}

MessageAnswer Ask(MessageKind kind, const QString& text, MessageButtons buttons)
{
    return Messages().show(kind, text, buttons);
}

void Beep() { Messages().beep(); }

}  // namespace Prompt

namespace {

QMessageBox::Icon IconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enum, since every listed kind returns inside the
    // switch.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::Yes:
        return QMessageBox::Yes;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesCancel:
        return QMessageBox::Yes | QMessageBox::Cancel;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enum; the box still gets one button to close it with.
    return QMessageBox::Ok;
}

// The words of Qt's pt_BR translation, set on the buttons themselves so that
// the boxes read the same whether or not the translation file was found.
void SetPortugueseTexts(QMessageBox& box)
{
    const struct {
        QMessageBox::StandardButton button;
        const char16_t* text;
    } texts[] = {
        {QMessageBox::Ok, u"OK"},
        {QMessageBox::Yes, u"&Sim"},
        {QMessageBox::No, u"&Não"},
        {QMessageBox::Cancel, u"Cancelar"},
    };
    // box.button() gives null for a button not in the box, so only the buttons asked for are
    // relabelled. For example, YesCancel renames Yes and Cancel and skips OK and No.
    for (const auto& t : texts) {
        if (QAbstractButton* b = box.button(t.button))
            b->setText(QString::fromUtf16(t.text));
    }
}

MessageAnswer AnswerOf(QMessageBox::StandardButton clicked, MessageButtons buttons)
{
    switch (clicked) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    // Any other button, including the NoButton that show() passes when the box is gone, falls
    // through to SafeAnswer for the buttons that were offered.
    default:
        break;
    }
    // Closed some other way (the title bar's close button): the safe answer.
    return SafeAnswer(buttons);
}

QWidget* BoxParent()
{
    // A box asked for while a dialog runs is parented and centred on that dialog, not on the
    // window beneath it. With neither a modal widget nor an active window, the box has no parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

}  // namespace

QString MessageBoxSeam::displayText(const QString& text)
{
    QString out = text;
    // "\r\n" must be replaced before the lone "\r", or it would become two line breaks. For
    // example, "a\r\nb\rc" becomes "a\nb\nc".
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

std::unique_ptr<QMessageBox> MessageBoxSeam::createBox(MessageKind kind, const QString& text, MessageButtons buttons,
                                                       QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QGuiApplication::applicationDisplayName());
    box->setIcon(IconOf(kind));
    // Plain text, so a message containing "<" or "&" is shown as typed and never read as rich
    // text.
    box->setTextFormat(Qt::PlainText);
    box->setText(displayText(text));
    box->setStandardButtons(ButtonsOf(buttons));
    SetPortugueseTexts(*box);
    return box;
}

MessageAnswer MessageBoxSeam::show(MessageKind kind, const QString& text, MessageButtons buttons)
{
    // Held by a QPointer: the window it is centred on may be destroyed while
    // the box is open, and it takes the box with it.
    QPointer<QMessageBox> box = createBox(kind, text, buttons, BoxParent()).release();
    // The return value of RunModal is not used; the answer is read from the button the box records
    // as clicked.
    RunModal(box);
    // The QPointer is null when the parent window was destroyed while the box was open and took
    // the box with it.
    if (!box)
        return AnswerOf(QMessageBox::NoButton, buttons);
    const MessageAnswer answer = AnswerOf(box->standardButton(box->clickedButton()), buttons);
    delete box;
    return answer;
}

void MessageBoxSeam::beep() { QApplication::beep(); }

void InstallMessageBoxes()
{
    // A function-local static is built on the first call and lives until the process exits; a
    // later call installs the same object again.
    static MessageBoxSeam seam;
    InstallMessageSeam(&seam);
}

}  // namespace kestro
