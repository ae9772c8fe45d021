/*
 * Reads, checks and shows diesel prices per litre. Parsing strips an optional "R$" and turns a
 * comma into a dot. It then rebuilds a plain digits-dot-digits string, converts it, and applies
 * the same sensible-range test that LitresFor uses before dividing by a price. The range text is
 * built from the bounds through Money, so every message follows the constants.
 */
#include "core/DieselPrice.h"

#include "core/Money.h"
#include "core/MoneyFormat.h"
#include "core/TextRules.h"

#include <cmath>

namespace kestro {

namespace {
constexpr int kMostDecimals = 3;
constexpr int kMostIntegerDigits = 6;  // far beyond the range, short enough to stay exact
}  // namespace

bool IsSensibleDieselPrice(double price)
{
    return std::isfinite(price) && price >= kLowestDieselPrice && price <= kHighestDieselPrice;
}

std::optional<double> ParseDieselPrice(const QString& text)
{
    QString rest = text.trimmed();
    if (rest.startsWith(QStringLiteral("R$")))
        rest = rest.mid(2).trimmed();
    rest.replace(u',', u'.');
    // Once the comma has become a dot, "1.234,5" holds two dots and is refused, so thousands
    // grouping is never accepted in a price.
    if (rest.count(u'.') > 1)
        return std::nullopt;
    const QString integerDigits = rest.section(u'.', 0, 0);
    const QString decimals = rest.section(u'.', 1);
    // ",5" and "7," are allowed because the empty side is filled with "0" below, giving "0.5" and
    // "7.0"; only a separator standing alone is refused.
    if ((integerDigits.isEmpty() && decimals.isEmpty()) || integerDigits.size() > kMostIntegerDigits
        || decimals.size() > kMostDecimals || !HasOnlyDigits(integerDigits) || !HasOnlyDigits(decimals)) {
        return std::nullopt;
    }
    // Only digits and one dot are left, which QString::toDouble reads the
    // same in every locale.
    const QString plain = (integerDigits.isEmpty() ? QStringLiteral("0") : integerDigits) + u'.'
        + (decimals.isEmpty() ? QStringLiteral("0") : decimals);
    bool ok = false;
    const double price = plain.toDouble(&ok);
    if (!ok || !IsSensibleDieselPrice(price))
        return std::nullopt;
    return price;
}

QString FormatDieselPrice(double price) { return FormatQuantity(price, kMostDecimals).value_or(QString()); }

QString SensibleDieselPriceRangeText()
{
    return QStringLiteral("de R$ %1 a R$ %2 por litro")
        .arg(Money::fromDouble(kLowestDieselPrice)->toString(), Money::fromDouble(kHighestDieselPrice)->toString());
}

QString InvalidDieselPriceMessage(const QString& typed)
{
    return QStringLiteral("Preço inválido: \"%1\" (um preço %2, exemplo: 6,09).").arg(typed, SensibleDieselPriceRangeText());
}

}  // namespace kestro
