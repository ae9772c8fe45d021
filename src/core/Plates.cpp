#include "core/Plates.h"

#include <QRegularExpression>

namespace kestro {

std::optional<QString> NormalizePlate(const QString& typed)
{
    // ASCII only: a "Ç" or a full-width digit is no plate character.
    static const QRegularExpression shape(QStringLiteral("^([A-Z]{3})[- ]?([0-9])([0-9A-Z])([0-9]{2})$"));
    const QRegularExpressionMatch m = shape.match(typed.trimmed().toUpper());
    if (!m.hasMatch())
        return std::nullopt;
    const QString letters = m.captured(1);
    const QString rest = m.captured(2) + m.captured(3) + m.captured(4);
    const bool mercosul = m.captured(3).front().isLetter();
    return mercosul ? letters + rest : letters + u'-' + rest;
}

}  // namespace kestro
