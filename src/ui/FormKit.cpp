/*
 * Builds the small widgets and layouts that windows assemble their forms from, and adjusts them
 * afterwards. The factory functions create widgets already parented to the window and named for
 * lookup. AddRow and LayOutForm place captions and fields, and LayOutForm also chains the tab
 * order through ChainTabOrder. KeepValueReadable sizes a field from the longest value its limit,
 * mask or date shape allows. CentreOnDesktop moves a dialog to the middle of its screen, either at
 * once or, through a one-shot event filter, the first time the dialog is shown.
 */
#include "ui/FormKit.h"

#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestro {

QLabel* MakeHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("lb_titulo"));
    QFont font = heading->font();
    // The heading is six points larger than the widget's inherited font size and bold; for
    // example, a 9-point font becomes 15 points.
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

QPushButton* MakeButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // In a QDialog an auto-default button becomes the default while it has focus, so Enter would
    // click it; switching this off leaves Enter free for the form's own handling.
    button->setAutoDefault(false);
    return button;
}

UpperLineEdit* MakeUpper(const QString& objectName, int maxLength, QWidget* parent)
{
    auto* edit = new UpperLineEdit(parent);
    edit->setObjectName(objectName);
    LimitToColumn(edit, maxLength);
    return edit;
}

MaskedLineEdit* MakePhone(const QString& objectName, QWidget* parent)
{
    MaskedLineEdit* edit = MaskedLineEdit::Phone(parent);
    edit->setObjectName(objectName);
    return edit;
}

void AddRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int fieldColumns)
{
    // The caption is parented like its field, so both have the same owner; the field must already
    // exist.
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    // The caption takes `column` and the field starts one column to its right, spanning
    // `fieldColumns`; with column 2 and fieldColumns 3, the field covers columns 3 to 5.
    grid->addWidget(field, row, column + 1, 1, fieldColumns);
}

void LayOutForm(QWidget* window, QLabel* heading, const QList<QPair<QString, QWidget*>>& fields,
                const QList<QPushButton*>& buttons)
{
    auto* form = new QFormLayout;
    QList<QWidget*> chain;
    for (const auto& [caption, field] : fields) {
        form->addRow(caption, field);
        chain << field;
    }
    auto* row = new QHBoxLayout;
    // The stretch comes before the buttons and pushes them to the right edge of the row.
    row->addStretch();
    for (QPushButton* button : buttons) {
        row->addWidget(button);
        chain << button;
    }
    // Constructing the layout with the window installs it there, and the form's widgets are
    // reparented to the window.
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(row);
    // The chain is built in insertion order, fields first and buttons after, so Tab moves down the
    // form and then across the buttons.
    ChainTabOrder(chain);
}

namespace {

// What QLineEdit::sizeHint() asks of the style, for `sample` instead of its
// usual seventeen "x".
int WidthToShow(const QLineEdit* edit, const QString& sample)
{
    constexpr int kTextMargin = 2;  // QLineEdit's own, each side
    constexpr int kCursor = 1;
    const QMargins margins = edit->textMargins();
    // The requested width is the sample's advance, plus QLineEdit's 2-pixel margin on each side,
    // plus a 1-pixel cursor, plus any extra text margins set on the edit; the height is one line
    // of the font.
    const QSize contents(edit->fontMetrics().horizontalAdvance(sample) + 2 * kTextMargin + kCursor + margins.left()
                             + margins.right(),
                         edit->fontMetrics().height());
    QStyleOptionFrame option;
    option.initFrom(edit);
    // A frameless edit asks for no frame width, so the style adds nothing for a border.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.state |= QStyle::State_Sunken;
    // Only the width is used; the style grows the contents to the full size an edit of that
    // contents would take.
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
}

// A plain edit without a limit of its own shows this many.
constexpr int kUnlimitedShows = 20;

}  // namespace

void KeepValueReadable(QWidget* field)
{
    if (auto* date = qobject_cast<DateEdit*>(field)) {
        const int button = date->calendarButton()->sizeHint().width();
        const int spacing = date->layout() ? date->layout()->spacing() : 0;
        // A date field needs room for the inner edit showing a full "00/00/0000", the layout
        // spacing (a negative spacing counts as 0) and the calendar button beside it.
        date->setMinimumWidth(WidthToShow(date->lineEdit(), QStringLiteral("00/00/0000")) + qMax(0, spacing) + button);
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(field);
    // Widgets that are neither DateEdit nor QLineEdit are left unchanged.
    if (!edit)
        return;
    if (!edit->inputMask().isEmpty()) {
        // A masked edit's display text has one character per mask position, so a row of that many
        // zeros covers its full shape; for "90:99" that is "00000".
        edit->setMinimumWidth(WidthToShow(edit, QString(edit->displayText().size(), QLatin1Char('0'))));
        return;
    }
    // Texts are upper case: as wide as that many capitals are on average.
    const int length = ColumnLimit(edit) > 0 ? ColumnLimit(edit)
        : edit->maxLength() < 32767          ? edit->maxLength()
                                             : kUnlimitedShows;
    // The alphabet is repeated and then cut to length, so the sample reflects average capital
    // widths; a length of 30 gives the 26 letters followed by "ABCD".
    const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString sample;
    while (sample.size() < length)
        sample += capitals;
    edit->setMinimumWidth(WidthToShow(edit, sample.left(length)));
}

void SetEnabled(const QList<QWidget*>& controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void ChainTabOrder(const QList<QWidget*>& chain)
{
    // Each widget is linked to the next one; a list with fewer than two widgets sets nothing.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void CentreOnDesktop(QDialog* dialog)
{
    // The dialog is sized first, so the frame it centres has its final size.
    dialog->adjustSize();
    QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    // Without any screen the dialog stays where it is.
    if (!screen)
        return;
    // The frame geometry includes the window decoration, so the whole outer window is centred on
    // the available area, which excludes panels such as taskbars.
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

namespace {

// The filter is parented to its dialog, so it is destroyed with the dialog even if the dialog is
// never shown.
class CentreOnFirstShow final : public QObject {
public:
    explicit CentreOnFirstShow(QDialog* dialog)
        : QObject(dialog)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            CentreOnDesktop(static_cast<QDialog*>(watched));
            // After the first Show the filter removes itself and is deleted later, so later shows
            // keep whatever position the operator has chosen.
            watched->removeEventFilter(this);
            deleteLater();
        }
        // The event is never consumed, so the dialog still handles its own Show.
        return false;
    }
};

}  // namespace

void CentreOnDesktopWhenShown(QDialog* dialog) { dialog->installEventFilter(new CentreOnFirstShow(dialog)); }

}  // namespace kestro
