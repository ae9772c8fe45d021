#include "ui/GridColumn.h"

#include "core/Dates.h"
#include "core/Money.h"
#include "core/MoneyFormat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace kestro {

namespace {

const QLocale& Brazil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

bool Holds(const QVariant& value, int typeId) { return value.metaType().id() == typeId; }

std::optional<Money> MoneyOf(const QVariant& value)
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
        return Money::fromCents(value.toLongLong() * 100);
    case QMetaType::QString:
        return Money::parse(value.toString());
    default:
        return std::nullopt;
    }
}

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
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toString();
    return TrimmedRight(value.toString());
}

}  // namespace

QString TrimmedRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return end == text.size() ? text : text.left(end);
}

QString FormatCell(const GridColumn& column, const QVariant& value)
{
    if (column.formatter)
        return column.formatter(value);
    if (!value.isValid() || value.isNull())
        return {};
    switch (column.format) {
    case ColumnFormat::Text:
        return TextOf(value);
    case ColumnFormat::Integer: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        return ok ? QString::number(n) : TextOf(value);
    }
    case ColumnFormat::Money: {
        const std::optional<Money> m = MoneyOf(value);
        return m ? FormatMoneyDisplay(*m) : TextOf(value);
    }
    case ColumnFormat::Date:
        return FormatDate(DateOf(value));
    case ColumnFormat::DateLong:
        return FormatDateLong(DateOf(value));
    case ColumnFormat::DateTime:
        if (Holds(value, QMetaType::QDateTime))
            return FormatDateTime(value.toDateTime());
        return FormatDateLong(DateOf(value));
    case ColumnFormat::Time:
        if (Holds(value, QMetaType::QDateTime))
            return FormatTime(value.toDateTime().time());
        if (Holds(value, QMetaType::QTime))
            return FormatTime(value.toTime());
        return TextOf(value);
    case ColumnFormat::Double: {
        if (value.metaType() == QMetaType::fromType<Money>())
            return Brazil().toString(value.value<Money>().toDouble(), 'f', column.decimals);
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? Brazil().toString(d, 'f', column.decimals) : TextOf(value);
    }
    }
    return TextOf(value);
}

std::optional<QVariant> ParseCell(const GridColumn& column, const QString& text)
{
    const QString trimmed = text.trimmed();
    switch (column.format) {
    case ColumnFormat::Text:
        return QVariant(text);
    case ColumnFormat::Integer: {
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
        const std::optional<QDate> d = ParseDate(trimmed);
        return d ? std::optional<QVariant>(QVariant(*d)) : std::nullopt;
    }
    case ColumnFormat::DateTime: {
        if (trimmed.isEmpty())
            return QVariant();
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
        const double d = Brazil().toDouble(trimmed, &ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    }
    return std::nullopt;
}

}  // namespace kestro
