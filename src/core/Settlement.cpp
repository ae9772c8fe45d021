#include "core/Settlement.h"

#include "core/Situations.h"

namespace kestro {

int PaidSituation(int previous, bool historyHoldsProtest)
{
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

}  // namespace kestro
