#include "ui/FormKit.h"

#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kestro {

QLabel* MakeHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("lb_titulo"));
    QFont font = heading->font();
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
    button->setAutoDefault(false);
    return button;
}

UpperLineEdit* MakeUpper(const QString& objectName, int maxLength, QWidget* parent)
{
    auto* edit = new UpperLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    return edit;
}

MaskedLineEdit* MakePhone(const QString& objectName, QWidget* parent)
{
    MaskedLineEdit* edit = MaskedLineEdit::Phone(parent);
    edit->setObjectName(objectName);
    return edit;
}

void AddRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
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
    row->addStretch();
    for (QPushButton* button : buttons) {
        row->addWidget(button);
        chain << button;
    }
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(row);
    ChainTabOrder(chain);
}

void SetEnabled(const QList<QWidget*>& controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void ChainTabOrder(const QList<QWidget*>& chain)
{
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void CentreOnDesktop(QDialog* dialog)
{
    dialog->adjustSize();
    QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

bool IsMoveInsideWindow(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace kestro
