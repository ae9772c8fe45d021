/*
 * Converts dates between their typed or stored form and their display text. Every formatter and
 * the parser go through IsEmptyDate, so an invalid date or one before 01/01/1920 always shows
 * blank and is never accepted from typing. A blank mask parses to a null QDate rather than to an
 * error.
 */
#include "core/Dates.h"

#include "core/TextRules.h"

#include <QStringList>

namespace kestro {

namespace {

// Two-digit years at or above this go to the 1900s and those below it to the 2000s: "75" is 1975
// and "49" is 2049.
constexpr int kTwoDigitYearPivot = 50;

// Blank means only spaces, underscores and slashes, the characters an untouched date mask shows;
// an empty string counts as blank too.
bool IsBlankMask(const QString& text)
{
    for (QChar c : text) {
        if (c != u' ' && c != u'_' && c != u'/')
            return false;
    }
    return true;
}

std::optional<int> NumberOfDigits(const QString& text, int minLength, int maxLength)
{
    if (text.size() < minLength || text.size() > maxLength || !HasOnlyDigits(text))
        return std::nullopt;
    return text.toInt();
}

// A four-digit year passes unchanged, so "0049" stays year 49, which ParseDate then refuses as an
// empty date.
int FullYear(int typedYear, qsizetype typedLength)
{
    if (typedLength != 2)
        return typedYear;
    return typedYear >= kTwoDigitYearPivot ? 1900 + typedYear : 2000 + typedYear;
}

}  // namespace

QDate MinimumMeaningfulDate() { return QDate(1920, 1, 1); }

bool IsEmptyDate(const QDate& date) { return !date.isValid() || date < MinimumMeaningfulDate(); }

QDate DateOrEmpty(const QDate& date) { return IsEmptyDate(date) ? QDate() : date; }

QString FormatDate(const QDate& date)
{
    return IsEmptyDate(date) ? QString() : date.toString(QStringLiteral("dd/MM/yy"));
}

QString FormatDateLong(const QDate& date)
{
    return IsEmptyDate(date) ? QString() : date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString FormatTime(const QTime& time) { return time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString(); }

QString FormatDateTime(const QDateTime& value)
{
    if (!value.isValid() || IsEmptyDate(value.date()))
        return QString();
    return FormatDateLong(value.date()) + u' ' + FormatTime(value.time());
}

std::optional<QDate> ParseDate(const QString& text)
{
    if (IsBlankMask(text))
        return QDate();
    // The text is trimmed before splitting so that blanks pasted around the date do no harm, while
    // a blank inside a part fails the digit test.
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    const std::optional<int> day = NumberOfDigits(parts.at(0), 1, 2);
    const std::optional<int> month = NumberOfDigits(parts.at(1), 1, 2);
    const QString& yearText = parts.at(2);
    const std::optional<int> year = yearText.size() == 2 ? NumberOfDigits(yearText, 2, 2)
                                                         : NumberOfDigits(yearText, 4, 4);
    if (!day || !month || !year)
        return std::nullopt;
    const QDate date(FullYear(*year, yearText.size()), *month, *day);
    // A date before the first meaningful one would be stored and then shown
    // everywhere as empty: refused, rather than vanish behind the operator.
    if (!date.isValid() || IsEmptyDate(date))
        return std::nullopt;
    return date;
}

}  // namespace kestro
