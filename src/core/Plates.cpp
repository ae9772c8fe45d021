#include "core/Plates.h"

#include <QRegularExpression>

namespace kestro {

std::optional<QString> NormalizePlate(const QString& typed)
{
    // ASCII only: a "Ç" or a full-width digit is no plate character. The
    // letters are checked as typed and only then made capitals, since
    // upper-casing would turn "ß" into "SS" and "Aß1234" into a plate.
    static const QRegularExpression shape(
        QStringLiteral("^([A-Za-z]{3})[- ]?([0-9])([0-9A-Za-z])([0-9]{2})$"));
    const QRegularExpressionMatch m = shape.match(typed.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString letters = m.captured(1).toUpper();
    const QString rest = (m.captured(2) + m.captured(3) + m.captured(4)).toUpper();
    const bool mercosul = m.captured(3).front().isLetter();
    return mercosul ? letters + rest : letters + u'-' + rest;
}

}  // namespace kestro
