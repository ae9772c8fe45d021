#include "core/Money.h"

#include "core/DieselPrice.h"
#include "core/TextRules.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

constexpr qint64 kCentsPerUnit = 100;
constexpr qint64 kLargestNumeric9_2 = 999'999'999;
// Keeps the conversion to cents far from qint64 overflow.
constexpr int kMostIntegerDigits = 16;
// Units of the last place that RoundToPlaces still gives: ten times fewer
// than qint64 holds.
constexpr double kBeyondMostUnits = 1e18;

// "1.234.567" with groups of exactly three after the first, which has one to
// three digits and no leading zero ("0.500" is no way to write five hundred).
std::optional<QString> UngroupedDigits(const QString& grouped)
{
    const QStringList groups = grouped.split(u'.');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString& group = groups.at(i);
        const bool sizeFits = i == 0 ? (group.size() >= 1 && group.size() <= 3 && !group.startsWith(u'0'))
                                     : group.size() == 3;
        if (!sizeFits || !HasOnlyDigits(group))
            return std::nullopt;
    }
    return groups.join(QString());
}

struct AmountParts {
    QString integerDigits;
    QString decimals;
};

// Splits the unsigned amount into its integer digits and decimals, telling
// the decimal separator from thousands grouping.
std::optional<AmountParts> SplitAmount(const QString& text)
{
    const qsizetype commas = text.count(u',');
    const qsizetype dots = text.count(u'.');
    if (commas > 1)
        return std::nullopt;
    // Without a comma, dots that group thousands are read as grouping, the
    // way cashiers here write amounts ("1.500" is one thousand five hundred).
    if (commas == 0 && dots > 0) {
        if (const std::optional<QString> ungrouped = UngroupedDigits(text))
            return AmountParts{*ungrouped, QString()};
    }
    QString integerPart = text;
    QString decimals;
    if (commas == 1) {
        integerPart = text.section(u',', 0, 0);
        decimals = text.section(u',', 1);
    } else if (dots == 1) {
        integerPart = text.section(u'.', 0, 0);
        decimals = text.section(u'.', 1);
    }
    if (!integerPart.contains(u'.'))
        return AmountParts{integerPart, decimals};
    const std::optional<QString> ungrouped = UngroupedDigits(integerPart);
    if (!ungrouped)
        return std::nullopt;
    return AmountParts{*ungrouped, decimals};
}

bool TakeLeadingMinus(QString& text)
{
    if (!text.startsWith(u'-'))
        return false;
    text = text.mid(1).trimmed();
    return true;
}

// Values a hair below a half are taken as that half: the binary form of
// 1,005 lies just below it, but it means 1,005. The hair grows with the
// value, as the binary error does, but never past a thousandth of the last
// place, or large amounts would move by whole reais.
qint64 RoundHalfAwayFromZero(double units)
{
    const double nudge = std::min(std::abs(units) * 1e-12 + 1e-9, 1e-3);
    return std::llround(units + std::copysign(nudge, units));
}

}  // namespace

std::optional<Money> Money::parse(const QString& text)
{
    QString rest = text.trimmed();
    bool negative = TakeLeadingMinus(rest);
    if (rest.startsWith(QStringLiteral("R$")))
        rest = rest.mid(2).trimmed();
    if (!negative)
        negative = TakeLeadingMinus(rest);

    const std::optional<AmountParts> parts = SplitAmount(rest);
    if (!parts)
        return std::nullopt;
    const QString& integerDigits = parts->integerDigits;
    const QString& decimals = parts->decimals;
    if ((integerDigits.isEmpty() && decimals.isEmpty()) || decimals.size() > 2
        || integerDigits.size() > kMostIntegerDigits || !HasOnlyDigits(integerDigits) || !HasOnlyDigits(decimals)) {
        return std::nullopt;
    }

    const qint64 units = integerDigits.isEmpty() ? 0 : integerDigits.toLongLong();
    const qint64 fraction = decimals.isEmpty() ? 0 : decimals.leftJustified(2, u'0').toLongLong();
    const qint64 cents = units * kCentsPerUnit + fraction;
    return Money(negative ? -cents : cents);
}

std::optional<qint64> RoundToPlaces(double value, int decimals)
{
    const int places = std::clamp(decimals, 0, kMostRoundingPlaces);
    const double units = value * std::pow(10.0, places);
    if (!std::isfinite(units) || std::abs(units) >= kBeyondMostUnits)
        return std::nullopt;
    return RoundHalfAwayFromZero(units);
}

std::optional<Money> Money::fromDouble(double value)
{
    const std::optional<qint64> cents = RoundToPlaces(value, 2);
    if (!cents)
        return std::nullopt;
    return Money(*cents);
}

double Money::toDouble() const { return static_cast<double>(m_cents) / static_cast<double>(kCentsPerUnit); }

bool Money::fitsNumeric9_2() const { return m_cents >= -kLargestNumeric9_2 && m_cents <= kLargestNumeric9_2; }

QString Money::toString() const
{
    const quint64 magnitude = magnitudeCents();
    constexpr quint64 perUnit = kCentsPerUnit;
    const QString text = QString::number(magnitude / perUnit) + u','
        + QString::number(magnitude % perUnit).rightJustified(2, u'0');
    return m_cents < 0 ? u'-' + text : text;
}

std::optional<Money> LitresFor(Money value, double dieselPrice)
{
    if (!IsSensibleDieselPrice(dieselPrice))
        return std::nullopt;
    return Money::fromDouble(value.toDouble() / dieselPrice);
}

std::optional<Money> ValueOfLitres(Money litres, double dieselPrice)
{
    if (!IsSensibleDieselPrice(dieselPrice))
        return std::nullopt;
    return Money::fromDouble(litres.toDouble() * dieselPrice);
}

}  // namespace kestro
