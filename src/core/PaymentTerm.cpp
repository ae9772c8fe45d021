#include "core/PaymentTerm.h"

namespace kestro {

namespace {

// The rule was written with weekdays numbered from Sunday, the convention of
// the station's old system; Qt numbers them from Monday.
enum SundayFirstWeekday { Sunday = 1, Monday = 2, Friday = 6, Saturday = 7 };

int SundayFirstDayOfWeek(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

QDate OrZeroDate(const QDate& date) { return date.isValid() ? date : QDate(1899, 12, 30); }

// A cheque taken in from Friday to Sunday and dated for the weekend or the
// Monday after it is paid as soon as the bank opens, so it counts as cash.
bool DueOnTheComingWeekend(const QDate& base, const QDate& due)
{
    const int baseDay = SundayFirstDayOfWeek(base);
    const int dueDay = SundayFirstDayOfWeek(due);
    const qint64 daysAhead = base.daysTo(due);
    const bool takenAtWeekend = baseDay == Friday || baseDay == Saturday || baseDay == Sunday;
    const bool dueAtWeekendOrMonday = dueDay == Sunday || dueDay == Monday || dueDay == Saturday;
    return takenAtWeekend && daysAhead >= 1 && daysAhead <= 3 && dueAtWeekendOrMonday;
}

}  // namespace

QString ClassifyPaymentTerm(const QDate& base, const QDate& due)
{
    const QDate b = OrZeroDate(base);
    const QDate v = OrZeroDate(due);
    if (DueOnTheComingWeekend(b, v) || v <= b.addDays(1))
        return kPaymentTermAtSight;
    return kPaymentTermPostDated;
}

}  // namespace kestro
