#include "core/Phones.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace kestro {

namespace {

// The area codes Anatel assigned (the numbering plan's 67 DDDs); the others
// between 11 and 99 lead nowhere.
constexpr std::array kAreaCodes{11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 27, 28, 31, 32, 33,
                                34, 35, 37, 38, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 53, 54, 55,
                                61, 62, 63, 64, 65, 66, 67, 68, 69, 71, 73, 74, 75, 77, 79, 81, 82,
                                83, 84, 85, 86, 87, 88, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99};

bool IsAreaCode(int code) { return std::find(kAreaCodes.begin(), kAreaCodes.end(), code) != kAreaCodes.end(); }

// Brazil's country code, then a DDD and a number of eight or nine digits.
constexpr int kCountryCodeLength = 2;
constexpr int kLongestNationalLength = 11;
constexpr int kShortestNationalLength = 10;

}  // namespace

std::optional<QString> NormalizePhone(const QString& typed)
{
    // Punctuation as people write telephones, the en dash included; anything
    // else is no telephone. A "+" only opens the country code.
    static const QRegularExpression written(QStringLiteral("^(\\+ ?55)?[0-9 ()./\u2013-]+$"));
    static const QRegularExpression punctuation(QStringLiteral("[ ()./\u2013+-]"));
    // A landline's number begins with 2 to 5, a mobile's with 9 and has nine
    // digits.
    static const QRegularExpression number(QStringLiteral("^([1-9]{2})([2-5][0-9]{3}|9[0-9]{4})([0-9]{4})$"));
    const QString text = typed.trimmed();
    const QRegularExpressionMatch shape = written.match(text);
    if (!shape.hasMatch())
        return std::nullopt;
    QString digits = text;
    digits.remove(punctuation);
    // "55" in front is the country code only when a whole national number
    // follows: "55 3234-5678" is a landline of DDD 55.
    const bool plus = shape.capturedLength(1) > 0;
    const qsizetype national = digits.size() - kCountryCodeLength;
    if (digits.startsWith(QLatin1String("55")) && national >= kShortestNationalLength
        && national <= kLongestNationalLength)
        digits.remove(0, kCountryCodeLength);
    else if (plus)
        return std::nullopt;
    if (digits.startsWith(u'0'))
        digits.remove(0, 1);
    const QRegularExpressionMatch m = number.match(digits);
    if (!m.hasMatch() || !IsAreaCode(m.captured(1).toInt()))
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
