/*
 * Works out a client's payment on a cheque: the situation it leaves the cheque in, the exact
 * interest rate read from the operator's text, the sum of the ticked items and the amount due. The
 * rate and every amount stay in integers, so the figure shown is the figure compared.
 */
#include "core/Settlement.h"

#include "core/Situations.h"
#include "core/TextRules.h"

namespace kestro {

int PaidSituation(int previous, bool historyHoldsProtest)
{
    // The history only counts for a cheque already in settlement.
    const bool protestedBefore = previous == Situation::Protested
        || (previous == Situation::InSettlement && historyHoldsProtest);
    return protestedBefore ? Situation::PaidAfterProtest : Situation::PaidAfterReturn;
}

int SettlementOutcomeSituation(int previous, bool historyHoldsProtest, bool paymentCoversDue)
{
    if (!paymentCoversDue)
        return Situation::InSettlement;
    return PaidSituation(previous, historyHoldsProtest);
}

namespace {

constexpr int kMostRateDecimals = 4;
constexpr int kMostRateIntegerDigits = 3;

}  // namespace

std::optional<InterestRate> InterestRate::parse(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(u'%'))
        t = t.chopped(1).trimmed();
    // Nothing typed, or only "%", is a rate of 0.
    if (t.isEmpty())
        return InterestRate();
    const qsizetype separators = t.count(u',') + t.count(u'.');
    if (separators > 1)
        return std::nullopt;
    QString integerDigits = t;
    QString decimals;
    if (separators == 1) {
        // Only one separator is present, so the other indexOf gives -1 and qMax picks the one that
        // was found.
        const qsizetype at = qMax(t.indexOf(u','), t.indexOf(u'.'));
        integerDigits = t.left(at);
        decimals = t.mid(at + 1);
    }
    if (integerDigits.isEmpty() && decimals.isEmpty())
        return std::nullopt;
    // Leading zeros are dropped before the three-digit limit is checked, so "0010" is 10 and "0,5"
    // keeps its "0".
    while (integerDigits.size() > 1 && integerDigits.startsWith(u'0'))
        integerDigits.remove(0, 1);
    if (!HasOnlyDigits(integerDigits) || !HasOnlyDigits(decimals) || integerDigits.size() > kMostRateIntegerDigits
        || decimals.size() > kMostRateDecimals)
        return std::nullopt;
    const qint64 units = integerDigits.isEmpty() ? 0 : integerDigits.toLongLong();
    // Decimals are padded to four places: "2,5" gives 2 × 10 000 + 5000 = 25 000.
    const qint64 fraction = decimals.isEmpty() ? 0 : decimals.leftJustified(kMostRateDecimals, u'0').toLongLong();
    return InterestRate(units * kScale + fraction);
}

Money SettlementBase(const SettlementItems& items, Money value, Money currentValue, Money expenses)
{
    Money base;
    // When both are ticked, the value wins over the current value.
    if (items.value)
        base = value;
    else if (items.currentValue)
        base = currentValue;
    if (items.expenses)
        base += expenses;
    return base;
}

Money AmountDue(Money base, InterestRate rate)
{
    // cents × rate / 100 %, the rate scaled by kScale: at most 2·10⁹ cents
    // times 10⁷, well inside qint64.
    const qint64 divisor = 100 * InterestRate::kScale;
    const qint64 product = base.cents() * rate.scaled();
    // Half the divisor is added to the magnitude and the sign is applied afterwards, which rounds
    // half away from zero. Example: 100,00 at 2,5 % is 10 000 × 25 000 = 250 000 000; adding 500
    // 000 and dividing by 1 000 000 gives 250 cents, so 102,50 is due.
    const qint64 magnitude = (product < 0 ? -product : product) + divisor / 2;
    const qint64 interest = (product < 0 ? -1 : 1) * (magnitude / divisor);
    return base + Money::fromCents(interest);
}

}  // namespace kestro
