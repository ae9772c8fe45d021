/*
 * Turns QVariant values read from the database into the text that lists and reports show.
 * FormatValue dispatches on the requested format and tells the value's kind by its meta type.
 * Whenever the value is not of the format's kind, it falls back to TextOf, the value's own text
 * with the right side trimmed, so a mismatch never shows as blank. Amounts go through
 * MoneyOfValue. Dates, times and quantities go through the helpers of Dates.h and MoneyFormat.h.
 */
#include "core/ValueFormat.h"

#include "core/Dates.h"
#include "core/MoneyFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace kestro {

namespace {

bool Holds(const QVariant& value, int typeId) { return value.metaType().id() == typeId; }

// A QDateTime is reduced to its date. Any other kind, a date text included, gives an invalid
// QDate, which is passed to the date formatter as it is.
QDate DateOf(const QVariant& value)
{
    if (Holds(value, QMetaType::QDateTime))
        return value.toDateTime().date();
    if (Holds(value, QMetaType::QDate))
        return value.toDate();
    return {};
}

QString TextOf(const QVariant& value)
{
    // Money is checked first, so that it reads through its own toString.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toString();
    return TrimmedRight(value.toString());
}

}  // namespace

const QLocale& BrazilianLocale()
{
    // Built once on the first call and independent of the system locale.
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

bool IsWholeNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString TrimmedRight(const QString& text)
{
    qsizetype end = text.size();
    // isSpace also strips tabs and line breaks. The original string is returned when there was
    // nothing to drop.
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return end == text.size() ? text : text.left(end);
}

std::optional<Money> MoneyOfValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Money::fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        // A whole number counts as whole units, so 12 becomes 1200 cents, that is 12,00.
        return Money::fromCents(value.toLongLong() * 100);
    case QMetaType::QString:
        return Money::parse(value.toString());
    default:
        return std::nullopt;
    }
}

QString FormatValue(const QVariant& value, ValueFormat format, int decimals)
{
    // A database NULL may arrive as a typed but null variant, so both tests are needed.
    if (!value.isValid() || value.isNull())
        return {};
    switch (format) {
    case ValueFormat::Text:
        return TextOf(value);
    case ValueFormat::Integer: {
        bool ok = false;
        // toLongLong also accepts numeric text, so "0042" reads as "42". Text that does not
        // convert is shown as it is.
        const qlonglong n = value.toLongLong(&ok);
        return ok ? QString::number(n) : TextOf(value);
    }
    case ValueFormat::Money: {
        const std::optional<Money> m = MoneyOfValue(value);
        return m ? FormatMoneyDisplay(*m) : TextOf(value);
    }
    case ValueFormat::Date:
        return FormatDate(DateOf(value));
    case ValueFormat::DateLong:
        return FormatDateLong(DateOf(value));
    case ValueFormat::DateTime:
        if (Holds(value, QMetaType::QDateTime))
            return FormatDateTime(value.toDateTime());
        // A plain QDate asked for as DateTime is shown without a time, as DateLong shows it.
        return FormatDateLong(DateOf(value));
    case ValueFormat::Time:
        if (Holds(value, QMetaType::QDateTime))
            return FormatTime(value.toDateTime().time());
        if (Holds(value, QMetaType::QTime))
            return FormatTime(value.toTime());
        return TextOf(value);
    case ValueFormat::Double: {
        // Rounded as Money rounds, so that litres or an amount shown here
        // read the same as through the Money format.
        const bool isMoney = value.metaType() == QMetaType::fromType<Money>();
        bool ok = isMoney;
        const double d = isMoney ? value.value<Money>().toDouble() : value.toDouble(&ok);
        const std::optional<QString> text = ok ? FormatQuantity(d, decimals) : std::nullopt;
        return text ? *text : TextOf(value);
    }
    }
    // Reached only for a format value outside the enum.
    return TextOf(value);
}

}  // namespace kestro
