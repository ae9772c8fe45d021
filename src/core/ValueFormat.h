#pragma once

#include "core/Money.h"

#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

namespace kestro {

// How a value read from the database reads to people: the lists on screen
// and the printed reports show a column the same way.
enum class ValueFormat {
    Text,  // trailing blanks of CHAR columns dropped
    Integer,
    Money,  // "1.234,56"
    Date,  // "dd/MM/yy"
    DateLong,  // "dd/MM/yyyy"
    DateTime,  // "dd/MM/yyyy hh:mm"
    Time,  // "hh:mm"
    Double,  // pt_BR, `decimals` places, grouped, rounded as Money: "1.234,567"
};

// The text for `value` in `format`. NULL reads empty, and so do dates before
// 1920 (the old data's zero date). A value that is not of the format's kind
// reads as its own text rather than as nothing.
QString FormatValue(const QVariant& value, ValueFormat format, int decimals = 2);

// The amount a value holds: Money itself, a floating-point or whole number,
// or a text as people type amounts; nothing for anything else.
std::optional<Money> MoneyOfValue(const QVariant& value);

// An integer of any width, as the database gives its integer columns.
bool IsWholeNumber(const QVariant& value);

// Text without the blanks that CHAR columns pad it with.
QString TrimmedRight(const QString& text);

// pt_BR, whatever the system's locale.
const QLocale& BrazilianLocale();

}  // namespace kestro
