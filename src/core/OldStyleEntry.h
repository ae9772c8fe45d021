#pragma once

#include <QDate>
#include <QString>

namespace kestro {

// The old-style entry records a cheque straight into a situation past the
// deposit (OfferedByOldStyleEntry). What that situation needs typed besides:
// the alínea of a returned cheque (4 and 5), and for a first return of
// alínea "11", which goes back to the bank, the new deposit date.
enum class OldStyleGap { None, Alinea, DepositDate };
OldStyleGap MissingForSituation(int situation, const QString& alinea, const QDate& deposit);

// A cheque of alínea "11" is deposited again: it is with the station, at
// location 1.
bool AlineaPutsChequeAtLocation1(const QString& alinea);
constexpr int kRedepositLocation = 1;

}  // namespace kestro
