#pragma once

#include "core/TextRules.h"
#include "data/Firebird.h"

#include <QString>

namespace kestro {

// A text of a registry as it is stored: trimmed, upper case, NULL when empty.
// Longer than its column (or with a character the database lacks): a
// UserError naming the field, so that nothing is cut off without the user
// knowing and nothing is written. Bind it with NullIfEmpty (core/TextRules.h).
QString StoredText(const QString& typed, int columnLength, const QString& fieldLabel);

// True when some row of `table` has `code` in `column` (CHEQUE,
// HISTORICO_CHEQUE, ...). Table and column are this program's own names.
bool CodeInUse(fb::Transaction& tx, const QString& table, const QString& column, int code);

}  // namespace kestro
