#pragma once

#include "core/ChequeKey.h"
#include "core/Money.h"
#include "data/Firebird.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kestro {

// One UPDATE of a locked cheque that names only the columns the operation
// changes, so that it never writes back a value it did not decide on, and
// adds amounts to what is stored rather than overwriting it with a sum
// worked out from a copy. An empty amount counts as 0 in such a sum.
//
//     ChequeUpdate(key).set("CD_LOCAL", 3).add("TOTAL_DESPESA", fee).execute(tx);
class ChequeUpdate {
public:
    explicit ChequeUpdate(const ChequeKey& key)
        : m_key(key)
    {
    }

    // column := value (an invalid QVariant is NULL).
    ChequeUpdate& set(const QString& column, const QVariant& value);
    // column := its stored value (0 when empty) + delta.
    ChequeUpdate& add(const QString& column, Money delta);

    bool isEmpty() const { return m_assignments.isEmpty(); }
    // Runs the update; nothing to change runs nothing.
    void execute(fb::Transaction& tx) const;

private:
    ChequeKey m_key;
    QStringList m_assignments;
    QList<QPair<QString, QVariant>> m_values;
};

}  // namespace kestro
