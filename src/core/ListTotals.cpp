#include "core/ListTotals.h"

#include "core/MoneyFormat.h"

namespace kestro {

ListTotals ComputeListTotals(const QList<Money>& values)
{
    ListTotals totals;
    totals.count = static_cast<int>(values.size());
    for (Money value : values)
        totals.sum += value;
    if (totals.sum > Money()) {
        totals.countText = QString::number(totals.count);
        totals.totalText = FormatMoneyTotal(totals.sum);
    }
    return totals;
}

}  // namespace kestro
