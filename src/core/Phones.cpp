#include "core/Phones.h"

#include <QRegularExpression>

namespace kestro {

std::optional<QString> NormalizePhone(const QString& typed)
{
    // Punctuation as people write telephones; anything else is no telephone.
    static const QRegularExpression written(QStringLiteral("^[0-9 ()./-]+$"));
    static const QRegularExpression punctuation(QStringLiteral("[ ()./-]"));
    // DDD without zeros; a landline's number begins with 2 to 8, a mobile's
    // with 9 and has nine digits.
    static const QRegularExpression number(QStringLiteral("^([1-9]{2})([2-8][0-9]{3}|9[0-9]{4})([0-9]{4})$"));
    const QString text = typed.trimmed();
    if (!written.match(text).hasMatch())
        return std::nullopt;
    QString digits = text;
    digits.remove(punctuation);
    if (digits.startsWith(u'0'))
        digits.remove(0, 1);
    const QRegularExpressionMatch m = number.match(digits);
    if (!m.hasMatch())
        return std::nullopt;
    return u'(' + m.captured(1) + u')' + m.captured(2) + u'-' + m.captured(3);
}

std::optional<QString> PhoneProblem(const QString& typed, const QString& fieldLabel)
{
    if (typed.trimmed().isEmpty() || NormalizePhone(typed))
        return std::nullopt;
    return QStringLiteral("O telefone do campo \"%1\" não é válido. Digite o DDD e o número, "
                          "como (19)3456-7890 ou, para celular, (19)99876-5432.")
        .arg(fieldLabel);
}

QString PhoneForStorage(const QString& typed) { return NormalizePhone(typed).value_or(QString()); }

}  // namespace kestro
