/*
 * Converts between a grid column's stored values and the text its cells show or receive when
 * edited. Formatting uses the column's own formatter when one is set, and otherwise the shared
 * FormatValue for its format and decimals. Parsing trims the text and reads it by the column's
 * format; for most formats an empty text is a null value, and text that cannot be read is nullopt.
 */
#include "ui/GridColumn.h"

#include "core/Dates.h"
#include "core/Money.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace kestro {

QString FormatCell(const GridColumn& column, const QVariant& value)
{
    // A formatter set on the column takes precedence over the format and decimals.
    if (column.formatter)
        return column.formatter(value);
    return FormatValue(value, column.format, column.decimals);
}

std::optional<QVariant> ParseCell(const GridColumn& column, const QString& text)
{
    const QString trimmed = text.trimmed();
    switch (column.format) {
    case ColumnFormat::Text:
        // Text is returned untrimmed, so leading and trailing blanks the operator typed are kept.
        return QVariant(text);
    case ColumnFormat::Integer: {
        // An empty text means a null value, which is different from a failure; "12a" fails and
        // returns nullopt.
        if (trimmed.isEmpty())
            return QVariant();
        bool ok = false;
        const qlonglong n = trimmed.toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    case ColumnFormat::Money: {
        if (trimmed.isEmpty())
            return QVariant();
        const std::optional<Money> m = Money::parse(trimmed);
        return m ? std::optional<QVariant>(QVariant::fromValue(*m)) : std::nullopt;
    }
    case ColumnFormat::Date:
    case ColumnFormat::DateLong: {
        // Dates, unlike the other formats, pass even an empty text to ParseDate, which then
        // decides what blank means.
        const std::optional<QDate> d = ParseDate(trimmed);
        return d ? std::optional<QVariant>(QVariant(*d)) : std::nullopt;
    }
    case ColumnFormat::DateTime: {
        if (trimmed.isEmpty())
            return QVariant();
        // Only the exact day/month/year hour:minute pattern is accepted; seconds or a single-digit
        // day do not match.
        const QDateTime dt = QDateTime::fromString(trimmed, QStringLiteral("dd/MM/yyyy hh:mm"));
        return dt.isValid() ? std::optional<QVariant>(QVariant(dt)) : std::nullopt;
    }
    case ColumnFormat::Time: {
        if (trimmed.isEmpty())
            return QVariant();
        const QTime t = QTime::fromString(trimmed, QStringLiteral("hh:mm"));
        return t.isValid() ? std::optional<QVariant>(QVariant(t)) : std::nullopt;
    }
    case ColumnFormat::Double: {
        if (trimmed.isEmpty())
            return QVariant();
        bool ok = false;
        // The number is read with BrazilianLocale(), not the C locale, so its decimal separator
        // applies.
        const double d = BrazilianLocale().toDouble(trimmed, &ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    }
    // This is reached only by a format value that none of the cases above handles.
    return std::nullopt;
}

}  // namespace kestro
