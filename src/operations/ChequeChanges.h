#pragma once

// Writing what an operator corrected in a cheque, and nothing else. A window
// knows each column as it showed it and as the operator left it; only the
// columns that differ are written, so a correction of the value never puts
// back a due date another station changed meanwhile. And each column written
// must still hold what the window showed: two stations correcting the same
// column, the second one is told rather than silently overwriting the first.
//
//     const ChequeState now = LockCheque(tx, key);
//     RequireUnchanged(shown, now);
//     UpdateChequeColumns(tx, key, {{"VALOR", shownValue, typedValue}, ...});

#include "core/ChequeKey.h"
#include "core/UserError.h"
#include "data/Firebird.h"
#include "operations/ChequeLock.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace kestro {

struct ColumnChange {
    QString column;  // a CHEQUE column, by this program's own name
    QVariant shown;  // as the window showed it; invalid = NULL
    QVariant wanted;  // as the operator left it; invalid (or an empty text) = NULL
};

// Whether two values of a column are the same stored value: NULL and an empty
// text alike, texts without the blanks CHAR columns pad them with, numbers
// and amounts by value.
bool SameStoredValue(const QVariant& a, const QVariant& b);

// The changes whose wanted value differs from the shown one.
QList<ColumnChange> ChangedOnly(const QList<ColumnChange>& changes);

// Writes the changed columns of the cheque `key` (key columns included: the
// row then has its new key), which the caller has locked. Throws StaleCheque,
// writing nothing, when a column to be written no longer holds its shown
// value. Returns whether anything was written.
bool UpdateChequeColumns(fb::Transaction& tx, const ChequeKey& key, const QList<ColumnChange>& changes);

// The refusal of a change decided on a copy of the cheque that is no longer
// what is stored (or no longer stored at all), naming the cheque, for lists
// where the operator must know which row it was. The list then shows the
// cheque as it is now.
class ChequeChangedMeanwhile : public UserError {
public:
    explicit ChequeChangedMeanwhile(const ChequeKey& key);
};

// LockCheque and RequireUnchanged for a cheque a list showed: one that is
// gone or was changed meanwhile throws ChequeChangedMeanwhile; one that
// another station holds at this moment throws LockCheque's UserError (the
// operator may try again in a moment).
ChequeState LockAsShown(fb::Transaction& tx, const ChequeState& shown);

}  // namespace kestro
