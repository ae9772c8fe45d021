/*
 * Turns a typed CEP into its stored "99999-999" form, which the message and storage helpers both
 * reuse; an empty CEP is no problem and is stored as an empty string.
 */
#include "core/Cep.h"

#include "core/TextRules.h"

namespace kestro {

std::optional<QString> NormalizeCep(const QString& typed)
{
    QString digits = typed.trimmed();
    // A hyphen in any other place, as in "1402-5700", stays and then fails the digit test.
    if (digits.size() == kCepLength && digits.at(5) == u'-')
        digits.remove(5, 1);
    if (digits.size() != 8 || !HasOnlyDigits(digits))
        return std::nullopt;
    return digits.left(5) + u'-' + digits.mid(5);
}

std::optional<QString> CepProblem(const QString& typed, const QString& fieldLabel)
{
    if (typed.trimmed().isEmpty() || NormalizeCep(typed))
        return std::nullopt;
    return QStringLiteral("O CEP do campo \"%1\" não é válido. Digite os oito números, como 14025-700.").arg(fieldLabel);
}

QString CepForStorage(const QString& typed) { return NormalizeCep(typed).value_or(QString()); }

}  // namespace kestro
