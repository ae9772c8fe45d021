#pragma once

#include "data/Firebird.h"

#include <QString>

namespace kestro {

// A text of a registry as it is stored: trimmed, upper case, NULL when empty.
// Longer than its column: a UserError naming the field and its size, so that
// nothing is cut off without the user knowing and nothing is written.
QString StoredText(const QString& typed, int columnLength, const QString& fieldLabel);

// The value to bind for a stored text: NULL when it is empty.
QVariant OrNull(const QString& text);

// True when some row of `table` has `code` in `column` (CHEQUE,
// HISTORICO_CHEQUE, ...). Table and column are this program's own names.
bool CodeInUse(fb::Transaction& tx, const QString& table, const QString& column, int code);

}  // namespace kestro
