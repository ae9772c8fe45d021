/*
 * Builds the count and sum labels for a cheque list, either by adding up the values or from a
 * count and sum already added up. Both paths end in ListTotalsOf, which leaves the texts blank
 * unless the sum is above zero.
 */
#include "core/ListTotals.h"

#include "core/MoneyFormat.h"

namespace kestro {

ListTotals ComputeListTotals(const QList<Money>& values)
{
    Money sum;
    for (Money value : values)
        sum += value;
    return ListTotalsOf(values.size(), sum);
}

ListTotals ListTotalsOf(qint64 count, Money sum)
{
    ListTotals totals;
    totals.count = static_cast<int>(count);
    totals.sum = sum;
    if (totals.sum > Money()) {
        totals.countText = QString::number(count);
        totals.totalText = FormatMoneyTotal(totals.sum);
    }
    return totals;
}

}  // namespace kestro
