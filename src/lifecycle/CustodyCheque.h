#pragma once

#include "core/ChequeKey.h"
#include "data/Rows.h"
#include "operations/ChequeLock.h"

#include <QString>
#include <QVariant>

namespace kestro {

// The cheque a window of the lifecycle works on, as it read it: every
// column of CHEQUE with the names a person reads (ReadIssuedCheque), and the
// state its operation will hold against what is stored when it saves.
struct CustodyCheque {
    Rows row;  // one row
    ChequeState state;

    QVariant value(const QString& field) const { return row.value(0, field); }
    QString text(const QString& field) const;  // without CHAR padding; empty when NULL
};

// Reads the cheque now, in its own read transaction. Throws UserError when
// it is no longer in custody.
CustodyCheque ReadCustodyCheque(const ChequeKey& key);

}  // namespace kestro
