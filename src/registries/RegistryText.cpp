/*
 * Helpers that turn typed registry text into stored values, and that ask whether a code is still
 * used in a table before a record is removed.
 */
#include "registries/RegistryText.h"

#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/Firebird.h"

namespace kestro {

// The text is trimmed before its length is checked, so "  ABC  " fits a column of 3 as "ABC". Text
// that is blank after trimming gives an empty string, never an error.
QString StoredText(const QString& typed, int columnLength, const QString& fieldLabel)
{
    const QString text = UpperCaseForStorage(typed.trimmed());
    if (text.isEmpty())
        return {};
    if (text.size() > columnLength)
        throw UserError(QStringLiteral("O campo \"%1\" tem no máximo %2 caracteres. Nada foi gravado.")
                            .arg(fieldLabel)
                            .arg(columnLength));
    return text;
}

QVariant OrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

bool CodeInUse(fb::Transaction& tx, const QString& table, const QString& column, int code)
{
    // Table and column names come from this program, never from the user.
    fb::Query q(tx, QStringLiteral("select first 1 1 from %1 where %2 = :cd").arg(table, column));
    q.bind("cd", code);
    return q.scalar().isValid();
}

}  // namespace kestro
