#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace kestro {

// Dates before this one count as empty: the old data holds 30/12/1899 (the
// zero date) where nothing was ever typed.
QDate MinimumMeaningfulDate();

bool IsEmptyDate(const QDate& date);

// The date itself, or a null QDate when it counts as empty. Use it wherever
// a stored date is copied on, so that the zero date never spreads.
QDate DateOrEmpty(const QDate& date);

// Display forms; an empty date or time shows as an empty string.
QString FormatDate(const QDate& date);  // "dd/MM/yy"
QString FormatDateLong(const QDate& date);  // "dd/MM/yyyy"
QString FormatTime(const QTime& time);  // "hh:mm"
QString FormatDateTime(const QDateTime& value);  // "dd/MM/yyyy hh:mm"

// Reads "dd/MM/yy" or "dd/MM/yyyy". Two-digit years 50-99 are 1950-1999 and
// 00-49 are 2000-2049. A date edit left blank ("", "  /  /  ", "__/__/____")
// gives a null QDate: empty is a valid answer. Anything else that is not a
// real calendar date (31/02/26, half-typed text), or a date before
// MinimumMeaningfulDate that every display would show as empty, gives nullopt.
std::optional<QDate> ParseDate(const QString& text);

}  // namespace kestro
