#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kestro {

// A field holds no more than the column it is stored in (data/ColumnSizes.h,
// column::TABLE::COLUMN). Whatever would make it longer, a key typed at the
// end, a paste, a drop, is refused whole: the field keeps what it had and a
// warning names the field and says how many characters it takes, so that
// nothing is ever cut without the operator knowing. The field is named by
// `fieldLabel`, or, when that is empty, by the caption whose buddy it is
// (FieldCaption).
//
// A line edit keeps its upper case (MakeUpperCase) and any validator it had;
// a plain-text edit for remarks counts its line breaks as the one blank each
// becomes when stored (JoinLines).
void LimitToColumn(QLineEdit* edit, int columnSize, const QString& fieldLabel = {});
void LimitToColumn(QPlainTextEdit* edit, int columnSize, const QString& fieldLabel = {});

// The most characters LimitToColumn lets the field hold; 0 when it has no
// such limit.
int ColumnLimit(const QWidget* field);

// What the operator calls a field: the label given to LimitToColumn, else the
// caption (a QLabel) whose buddy it is, without its "&", "*" and ":", else its
// accessible name, else its objectName.
QString FieldCaption(const QWidget* field);

namespace detail {
// Upper case as typed, kept by the same means as the limit (MakeUpperCase,
// UpperPlainTextEdit).
void SetUpperCase(QLineEdit* edit);
void SetUpperCase(QPlainTextEdit* edit);
}  // namespace detail

}  // namespace kestro
