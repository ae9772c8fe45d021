/*
 * Checks and converts text before it reaches a database that holds ISO 8859-1. It joins lines,
 * checks for ASCII digits, finds characters outside Latin-1, upper-cases without leaving Latin-1,
 * and words the refusals shown to the operator. Text is walked one UTF-16 unit at a time, but
 * surrogate pairs are taken together, so a character outside the BMP is reported or converted as
 * one.
 */
#include "core/TextRules.h"

#include <QChar>
#include <QList>

namespace kestro {

namespace {

constexpr char32_t kLastLatin1 = 0xFF;

char32_t StorableUpper(char32_t c)
{
    const char32_t upper = QChar::toUpper(c);
    // A Latin-1 character whose capital falls outside Latin-1 keeps its own form, e.g. "ÿ"
    // (U+00FF), whose capital is U+0178. Characters above Latin-1 are upper-cased normally and are
    // left for the Latin-1 check to refuse.
    if (c <= kLastLatin1 && upper > kLastLatin1)
        return c;
    return upper;
}

}  // namespace

QString JoinLines(const QString& text)
{
    QString joined;
    joined.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // "\r\n" counts as one break: the '\n' is skipped and the '\r' becomes one blank, so
        // "a\r\nb" gives "a b", while "a\n\rb" gives "a  b".
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        joined += (c == u'\r' || c == u'\n') ? QChar(u' ') : c;
    }
    return joined;
}

bool HasOnlyDigits(QStringView text)
{
    for (QChar c : text) {
        // This compares UTF-16 units, so any non-ASCII digit fails.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool HasLatin1Form(const QString& text) { return FirstCharWithoutLatin1Form(text).isEmpty(); }

QString FirstCharWithoutLatin1Form(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() <= kLastLatin1)
            continue;
        // A lone surrogate of either kind is reported as a single unit.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        return text.mid(i, pair ? 2 : 1);
    }
    return QString();
}

QString UpperCaseForStorage(const QString& text)
{
    QString upper;
    upper.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The pair is combined into one code point before the case change; fromUcs4 gives it back
        // as two units.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            upper += QStringView(QChar::fromUcs4(StorableUpper(QChar::surrogateToUcs4(c, text.at(i + 1)))));
            ++i;
        } else if (c.isSurrogate()) {
            // Half of a pair has no case; it stays, so that the refusal
            // names what was typed rather than a replacement character.
            upper += c;
        } else {
            upper += QStringView(QChar::fromUcs4(StorableUpper(c.unicode())));
        }
    }
    return upper;
}

std::optional<QString> TextColumnProblem(const QString& text, int columnSize, const QString& fieldLabel)
{
    const QString bad = FirstCharWithoutLatin1Form(text);
    if (!bad.isEmpty())
        return QStringLiteral("O campo \"%1\" contém o caractere \"%2\", que o banco de dados não aceita. "
                              "Corrija o texto e tente novamente.")
            .arg(fieldLabel, bad);
    // The character check runs first, so a long text that also holds a bad character reports the
    // character. Once that check passes, each UTF-16 unit is one character, so size() is the
    // character count.
    if (text.size() > columnSize)
        return TooLongForColumnText(columnSize, fieldLabel);
    return std::nullopt;
}

QString TooLongForColumnText(int columnSize, const QString& fieldLabel)
{
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres.").arg(fieldLabel).arg(columnSize);
}

QVariant NullIfEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QVariant DateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

}  // namespace kestro
