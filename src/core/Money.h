#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace kestro {

// An exact amount with two decimals, the value of every NUMERIC(9,2) column
// (money and litres alike). Kept in whole cents so that sums and comparisons
// never drift the way binary floating point does.
class Money {
public:
    constexpr Money() = default;

    static constexpr Money fromCents(qint64 cents) { return Money(cents); }

    // Reads an amount as people type it here: "1234,56", "1.234,56",
    // "1.500", "1234.56", "1234", ",5", "-3,10", optionally after "R$" and
    // with surrounding blanks. Dots followed by groups of three digits group
    // thousands, as in Brazil ("1.500" is 1500,00); otherwise, without a
    // comma, a single dot is the decimal point ("1234.56", "1.5"). More than
    // two decimals is refused: an amount is never rounded behind the
    // operator's back.
    static std::optional<Money> parse(const QString& text);

    // Only for values the database keeps as floating point (the diesel price
    // and what is computed from it). Rounds to cents by RoundToPlaces.
    // Nothing for a value that is not finite or lies beyond what parse()
    // accepts (sixteen integer digits): it is no amount, and no stand-in
    // for it (zero, a wrapped-around number) may reach a column or a total.
    static std::optional<Money> fromDouble(double value);

    constexpr qint64 cents() const { return m_cents; }
    // The cents without their sign, through unsigned arithmetic so that even
    // the most negative qint64 has one (its negation would overflow).
    constexpr quint64 magnitudeCents() const
    {
        return m_cents < 0 ? 0 - static_cast<quint64>(m_cents) : static_cast<quint64>(m_cents);
    }
    double toDouble() const;

    // NUMERIC(9,2) holds at most 9 999 999,99 either way.
    bool fitsNumeric9_2() const;

    // Plain form with comma decimals and no grouping: "1234,56", "-0,50".
    QString toString() const;

    Money multipliedBy(qint64 factor) const { return Money(m_cents * factor); }

    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money& operator+=(Money other)
    {
        m_cents += other.m_cents;
        return *this;
    }
    constexpr Money& operator-=(Money other)
    {
        m_cents -= other.m_cents;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(qint64 cents)
        : m_cents(cents)
    {
    }

    qint64 m_cents = 0;
};

// The one rounding of a floating-point number to `decimals` places, for
// amounts, litres and prices alike, shown or stored: half away from zero,
// and a value a hair below a half counts as that half, because it stands
// for the half (the binary form of 1,005 lies just below 1,005): 1,005 ->
// 1,01, 2,675 -> 2,68, -1,005 -> -1,01. The result is in units of the last
// place (RoundToPlaces(1.005, 2) is 101). `decimals` outside 0 to
// kMostRoundingPlaces counts as the nearest end. Nothing for a value that
// is not finite or whose units reach 10^18.
inline constexpr int kMostRoundingPlaces = 6;
std::optional<qint64> RoundToPlaces(double value, int decimals);

// Litres of diesel a cheque's value buys, to two decimals. Without a
// sensible price (none recorded yet, or one outside IsSensibleDieselPrice)
// litres cannot be computed: nothing, never a zero that reads as "no fuel".
std::optional<Money> LitresFor(Money value, double dieselPrice);

// What litres of diesel are worth at a price (VALOR_ATUAL of a cheque being
// settled), to the cent; nothing without a sensible price.
std::optional<Money> ValueOfLitres(Money litres, double dieselPrice);

}  // namespace kestro

// Carried in QVariant by the database rows and in Qt Test data tables.
Q_DECLARE_METATYPE(kestro::Money)
