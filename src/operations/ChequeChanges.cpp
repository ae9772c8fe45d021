/*
 * Compares a cheque's shown and wanted column values and writes only the ones that differ, after
 * checking that each still holds its shown value. SameStoredValue defines equality for this,
 * ChangedOnly filters the list, and UpdateChequeColumns re-reads the columns under the caller's
 * lock before one ChequeUpdate. LockAsShown and ChequeChangedMeanwhile turn a vanished or stale
 * cheque into a message naming its number and bank.
 */
#include "operations/ChequeChanges.h"

#include "operations/ChequeUpdate.h"

#include "core/Money.h"
#include "core/ValueFormat.h"
#include "operations/ChequeDependents.h"
#include "operations/ChequeKeySql.h"
#include "operations/ChequeLock.h"

#include <QDate>
#include <QStringList>

namespace kestro {

namespace {

bool IsEmptyValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    // A string of only blanks counts as empty, so it compares equal to NULL and is written as
    // NULL.
    return v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

QVariant ToBind(const QVariant& v) { return IsEmptyValue(v) ? QVariant() : v; }

}  // namespace

bool SameStoredValue(const QVariant& a, const QVariant& b)
{
    const bool emptyA = IsEmptyValue(a);
    const bool emptyB = IsEmptyValue(b);
    // An empty value equals only another empty one.
    if (emptyA || emptyB)
        return emptyA == emptyB;
    const QMetaType money = QMetaType::fromType<Money>();
    // Money compares only with Money, so a Money and a plain number of the same amount count as
    // different.
    if (a.metaType() == money || b.metaType() == money)
        return a.metaType() == b.metaType() && a.value<Money>() == b.value<Money>();
    if (IsWholeNumber(a) && IsWholeNumber(b))
        return a.toLongLong() == b.toLongLong();
    if (a.metaType().id() == QMetaType::QDate || b.metaType().id() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    if (a.metaType().id() == QMetaType::QString || b.metaType().id() == QMetaType::QString)
        return TrimmedRight(a.toString()) == TrimmedRight(b.toString());
    return a == b;
}

QList<ColumnChange> ChangedOnly(const QList<ColumnChange>& changes)
{
    QList<ColumnChange> changed;
    for (const ColumnChange& c : changes) {
        if (!SameStoredValue(c.shown, c.wanted))
            changed.append(c);
    }
    return changed;
}

bool UpdateChequeColumns(fb::Transaction& tx, const ChequeKey& key, const QList<ColumnChange>& changes)
{
    const QList<ColumnChange> changed = ChangedOnly(changes);
    if (changed.isEmpty())
        return false;

    QStringList columns;
    for (const ColumnChange& c : changed)
        columns.append(c.column);
    // The select names the changed columns in the order of changed, so value(i) lines up with
    // changed.at(i).
    fb::Query current(tx,
                      QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + " from CHEQUE where "
                          + ChequeKeyCondition());
    BindChequeKey(current, key);
    current.execute();
    if (!current.next())
        throw StaleCheque();
    for (int i = 0; i < changed.size(); ++i) {
        // Each column is compared with its shown value, not the wanted one, so a column another
        // station already set to the wanted value still counts as stale.
        if (!SameStoredValue(current.value(i), changed.at(i).shown))
            throw StaleCheque();
    }

    ChequeUpdate update(key);
    for (const ColumnChange& c : changed)
        update.set(c.column, ToBind(c.wanted));
    update.execute(tx);
    return true;
}

ChequeChangedMeanwhile::ChequeChangedMeanwhile(const ChequeKey& key)
    : UserError(QStringLiteral("O cheque nº %1 do banco %2 foi alterado ou excluído em outra estação depois de ser "
                               "mostrado aqui. Nada foi gravado; a lista mostra agora o que está gravado.")
                    .arg(key.number)
                    .arg(key.bank))
{
}

ChequeState LockAsShown(fb::Transaction& tx, const ChequeState& shown)
{
    ChequeState now;
    try {
        now = LockCheque(tx, shown.key);
    } catch (const ChequeGone&) {
        throw ChequeChangedMeanwhile(shown.key);
    }
    try {
        RequireUnchanged(shown, now);
    } catch (const StaleCheque&) {
        throw ChequeChangedMeanwhile(shown.key);
    }
    return now;
}

}  // namespace kestro
