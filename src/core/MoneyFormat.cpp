/*
 * Turns Money and floating-point quantities into pt_BR text: an ungrouped mask for list totals and
 * a grouped form for grids and fields, either one optionally after "R$". Each form works on the
 * magnitude and puts the sign back in front, so the digits never carry a minus. FormatQuantity
 * first rounds through RoundToPlaces and then splits the units the same way.
 */
#include "core/MoneyFormat.h"

#include <algorithm>

namespace kestro {

namespace {

// The remainder is padded to two digits, so 5 cents reads "05".
QString TwoDecimals(quint64 magnitudeCents) { return QString::number(magnitudeCents % 100).rightJustified(2, u'0'); }

QString WithSign(Money value, const QString& unsignedText)
{
    return value.cents() < 0 ? u'-' + unsignedText : unsignedText;
}

// Thousands grouping by hand: QLocale would also do it, but its output
// depends on the Qt version's locale data, and totals must read the same on
// every station.
QString GroupThousands(quint64 units)
{
    QString digits = QString::number(units);
    // Dots are inserted from the right, so the positions still to come stay valid: "1234567" gets
    // a dot at 4 and then at 1, giving "1.234.567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u'.');
    return digits;
}

}  // namespace

QString FormatMoneyMask(Money value)
{
    const quint64 magnitude = value.magnitudeCents();
    const quint64 units = magnitude / 100;
    // Below one unit the integer part stays empty, so 50 cents reads ",50".
    const QString integerDigits = units == 0 ? QString() : QString::number(units);
    return WithSign(value, integerDigits + u',' + TwoDecimals(magnitude));
}

QString FormatMoneyTotal(Money value) { return QStringLiteral("R$  ") + FormatMoneyMask(value); }

QString FormatMoneyDisplay(Money value)
{
    const quint64 magnitude = value.magnitudeCents();
    return WithSign(value, GroupThousands(magnitude / 100) + u',' + TwoDecimals(magnitude));
}

std::optional<QString> FormatQuantity(double value, int decimals)
{
    const std::optional<qint64> units = RoundToPlaces(value, decimals);
    if (!units)
        return std::nullopt;
    const int places = std::clamp(decimals, 0, kMostRoundingPlaces);
    quint64 perUnit = 1;
    for (int i = 0; i < places; ++i)
        perUnit *= 10;
    // Example: 1234.5 with 2 places is 123450 units and perUnit 100, which gives "1.234" and
    // ",50".
    const quint64 magnitude = *units < 0 ? 0 - static_cast<quint64>(*units) : static_cast<quint64>(*units);
    QString text = GroupThousands(magnitude / perUnit);
    if (places > 0)
        text += u',' + QString::number(magnitude % perUnit).rightJustified(places, u'0');
    return *units < 0 ? u'-' + text : text;
}

QString FormatMoneyAmount(Money value) { return QStringLiteral("R$ ") + FormatMoneyDisplay(value); }

QString FormatDebtTotal(std::optional<Money> sum)
{
    // An empty optional reads "R$ 0,00", while a sum of zero keeps the mask's ",00".
    return sum ? QStringLiteral("R$ ") + FormatMoneyMask(*sum) : QStringLiteral("R$ 0,00");
}

}  // namespace kestro
