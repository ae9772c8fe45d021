#pragma once

namespace kestro {

// Where a payment by the client leaves a cheque. A payment that does not
// cover what is due leaves it in settlement (9). One that covers it closes
// the cheque as paid after protest (8) when it is protested (6), or when it
// is in settlement and its situation history holds a protest; otherwise as
// paid after return (7).
//
// `historyHoldsProtest`: the cheque has a HISTORICO_CHEQUE row with
// situation 6. Only read for a cheque in settlement: a protested cheque that
// was paid in part is in 9 now, and its history is the only trace left.
int SettlementOutcomeSituation(int previous, bool historyHoldsProtest, bool paymentCoversDue);

// The situation a fully paid cheque ends in (7 or 8), as above.
int PaidSituation(int previous, bool historyHoldsProtest);

}  // namespace kestro
