#pragma once

#include "core/Money.h"

#include <QList>
#include <QString>

namespace kestro {

// The "Quantidade" and "Total" labels under a list of cheques. A list whose
// values add up to nothing (or less) shows both labels blank.
struct ListTotals {
    int count = 0;
    Money sum;
    QString countText;
    QString totalText;
};

ListTotals ComputeListTotals(const QList<Money>& values);
// The same for a count and a sum already added up (a list read page by page
// takes them from one aggregate query).
ListTotals ListTotalsOf(qint64 count, Money sum);

}  // namespace kestro
