/*
 * Helpers shared by the registries: normalising a typed text before it is stored, and testing
 * whether any row of a table uses a code.
 */
#include "operations/RegistryText.h"

#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/Firebird.h"

namespace kestro {

QString StoredText(const QString& typed, int columnLength, const QString& fieldLabel)
{
    // An all-blank entry returns empty without a length check, and each caller decides whether
    // empty is allowed.
    const QString text = UpperCaseForStorage(typed.trimmed());
    if (text.isEmpty())
        return {};
    if (const std::optional<QString> problem = TextColumnProblem(text, columnLength, fieldLabel))
        throw UserError(*problem + QStringLiteral(" Nada foi gravado."));
    return text;
}

bool CodeInUse(fb::Transaction& tx, const QString& table, const QString& column, int code)
{
    // Table and column names come from this program, never from the user.
    fb::Query q(tx, QStringLiteral("select first 1 1 from %1 where %2 = :cd").arg(table, column));
    q.bind("cd", code);
    return q.scalar().isValid();
}

}  // namespace kestro
