/*
 * Decides which extra input the old-style entry still lacks for the situation being recorded, and
 * whether the typed alínea puts the cheque at location 1.
 */
#include "core/OldStyleEntry.h"

#include "core/DailyMaintenance.h"
#include "core/Situations.h"

namespace kestro {

OldStyleGap MissingForSituation(int situation, const QString& alinea, const QDate& deposit)
{
    const QString typed = alinea.trimmed();
    const bool returned = situation == Situation::Returned1 || situation == Situation::Returned2;
    // The alínea check comes first, so a returned cheque without an alínea is never asked for its
    // date.
    if (returned && typed.isEmpty())
        return OldStyleGap::Alinea;
    if (situation == Situation::Returned1 && typed == kAlineaRedeposit && !deposit.isValid())
        return OldStyleGap::DepositDate;
    return OldStyleGap::None;
}

bool AlineaPutsChequeAtLocation1(const QString& alinea) { return alinea.trimmed() == kAlineaRedeposit; }

}  // namespace kestro
