#pragma once

#include "data/Firebird.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace kestro::admin {

// Rows per table as gbak's verbose output counts them: "writing data for
// table T" then "N records written" in a backup, "restoring data for table T"
// then "N records restored" in a restore (where an empty table has no line).
QMap<QString, qint64> GbakCounts(const QString& verboseOutput);

// What a restore of a copy into a new file found.
struct CopyCheck {
    int tables = 0;
    qint64 rows = 0;
    // One line per table whose rows in the restored file differ from what
    // was expected, in Portuguese; empty when the copy checks.
    QStringList differences;
    bool ok() const { return differences.isEmpty(); }
};

// Restores `copy` (a gbak backup) into `target`, a file that must not exist,
// and counts every table's rows in it. They must match `expected`: gbak's
// counts of the database at the copy's moment, or, when empty, the restore's
// own. Throws UserError when gbak cannot restore the copy; `target` is then
// removed. The engine must already be prepared for `target`'s folder.
CopyCheck RestoreAndCompare(const QString& copy, const QString& target, const fb::ConnectParams& login,
                            const QMap<QString, qint64>& expected = {});

// How many attachments other than this one the database has.
int OtherAttachments(fb::Attachment& attachment);

}  // namespace kestro::admin
