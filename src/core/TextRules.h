#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace kestro {

// Remarks are stored in one-line columns: every line break ("\r\n", "\r" or
// "\n") becomes one blank.
QString JoinLines(const QString& text);

// Document numbers, bank and cheque numbers are ASCII digits; QChar::isDigit
// would also let Arabic-Indic or full-width digits through. True when empty.
bool HasOnlyDigits(QStringView text);

// The database stores ISO 8859-1; text with a character outside it must be
// refused before it gets there rather than come back mangled.
bool HasLatin1Form(const QString& text);

// The first character that ISO 8859-1 cannot hold (a whole surrogate pair
// when it is one), to name it in the refusal; empty when there is none.
QString FirstCharWithoutLatin1Form(const QString& text);

// Upper case as names, logins and plates are stored: accents kept ("joão" ->
// "JOÃO"), one character for one, and never a capital that ISO 8859-1 lacks
// ("ÿ", "µ" and "ß" stay as they are).
QString UpperCaseForStorage(const QString& text);

// Why `text` cannot be stored in a column of `columnSize` characters shown
// as `fieldLabel` (a character ISO 8859-1 lacks, or too long), worded for
// the operator; nothing when it can.
std::optional<QString> TextColumnProblem(const QString& text, int columnSize, const QString& fieldLabel);
// The words of a text too long for its column, as TextColumnProblem and the
// fields that refuse one more character say them.
QString TooLongForColumnText(int columnSize, const QString& fieldLabel);

// The value to bind for an optional text: NULL when it is empty.
QVariant NullIfEmpty(const QString& text);
// The value to bind for an optional date: NULL when it is not a date.
QVariant DateOrNull(const QDate& date);

}  // namespace kestro
