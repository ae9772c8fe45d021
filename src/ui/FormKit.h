#pragma once

// Small pieces the windows build their forms from.

#include "ui/Edits.h"

#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QString>

class QDialog;

namespace kestro {

// The big title of a window, named "lb_titulo", centred.
QLabel* MakeHeading(const QString& text, QWidget* parent);

// Enter and a window's default button are the Enter-as-Tab filter's
// business, so no button is a default one.
QPushButton* MakeButton(const QString& text, const QString& objectName, QWidget* parent);

// An upper-case edit that holds no more than its column (LimitToColumn).
UpperLineEdit* MakeUpper(const QString& objectName, int maxLength, QWidget* parent);
MaskedLineEdit* MakePhone(const QString& objectName, QWidget* parent);

// A caption and its field side by side, the caption the field's buddy; the
// field may span further columns.
void AddRow(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int fieldColumns = 1);

// The plain form of a small dialog: the heading, the captioned fields one
// under the other, the buttons at the right below them; the tab order
// follows the fields, then the buttons.
void LayOutForm(QWidget* window, QLabel* heading, const QList<QPair<QString, QWidget*>>& fields,
                const QList<QPushButton*>& buttons);

// Gives a field at least the width that shows its longest value whole: as
// many capitals as a plain edit holds (its maxLength), the whole shape of a
// masked one, a full date. A layout may widen it, never squeeze it below.
void KeepValueReadable(QWidget* field);

// Enables or disables every control of the list.
void SetEnabled(const QList<QWidget*>& controls, bool enabled);

// Tab order along the list.
void ChainTabOrder(const QList<QWidget*>& chain);

// Puts a dialog in the middle of the screen it is on.
void CentreOnDesktop(QDialog* dialog);
// The same, once, when the dialog is first shown (laid out with what it
// loaded by then).
void CentreOnDesktopWhenShown(QDialog* dialog);

}  // namespace kestro
