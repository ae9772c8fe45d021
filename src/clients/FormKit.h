#pragma once

// Small pieces the client windows build their forms from.

#include "ui/Edits.h"

#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QPushButton>

namespace kestro::clients {

// Enter and the window's default button are the Enter-as-Tab filter's
// business, so no button is a default one.
inline QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// An upper-case edit that holds no more than its column.
inline UpperLineEdit* MakeUpper(const QString& name, int maxLength, QWidget* parent)
{
    auto* edit = new UpperLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

inline MaskedLineEdit* MakePhone(const QString& name, QWidget* parent)
{
    MaskedLineEdit* edit = MaskedLineEdit::Phone(parent);
    edit->setObjectName(name);
    return edit;
}

// A caption and its field, side by side.
inline void AddRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
}

inline void ChainTabOrder(const QList<QWidget*>& chain)
{
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

inline QLabel* MakeHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("lb_titulo"));
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

}  // namespace kestro::clients
