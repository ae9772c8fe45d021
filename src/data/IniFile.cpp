/*
 * Reads INI bytes into one flat hash keyed by "SECTION\nKEY", and writes one section back out.
 * load reads the file and passes its bytes to parse. parse decodes them, drops a BOM and walks the
 * lines, keeping the current section and storing each key's first value. value and contains
 * rebuild the key with keyOf, so lookups ignore case and surrounding blanks. compose adds quotes
 * where needed so that parse's unquote returns each value unchanged.
 */
#include "data/IniFile.h"

#include "core/UserError.h"

#include <QFile>
#include <QStringDecoder>

namespace kestro {

namespace {
// For example, (" dados", "Pasta ") becomes "DADOS\nPASTA". A newline can never appear inside a
// parsed name, because parse splits lines on it.
QString keyOf(const QString& section, const QString& key)
{
    return section.trimmed().toUpper() + u'\n' + key.trimmed().toUpper();
}

// Files written on the shop's Windows machines are in the ANSI code page;
// files written here are UTF-8. Take UTF-8 when it decodes cleanly.
QString decode(const QByteArray& bytes)
{
    // hasError is checked once the whole buffer is decoded, so one bad sequence anywhere sends the
    // whole file to the fallback.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Latin-1 maps every byte to a character, so this fallback cannot fail.
    return QString::fromLatin1(bytes);
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

// As GetPrivateProfileString: a value enclosed in a pair of the same quote
// loses the pair.
QString unquote(const QString& value)
{
    // "'C:\x'" loses its quotes. "\"abc'" has mismatched quotes and a lone "\"" is too short, so
    // both are returned as they are.
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}
}  // namespace

QByteArray IniFile::compose(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    QString text = u'[' + section + QStringLiteral("]\n");
    for (const auto& [key, value] : values) {
        if (value.contains(u'\n') || value.contains(u'\r'))
            throw UserError(QStringLiteral("O valor de %1 contém uma quebra de linha e não pode ser gravado no "
                                           "KESTRO.INI:\r%2")
                                .arg(key, value));
        // A value " x" is written as "\" x\"". parse trims outside the quotes and unquote strips
        // them, giving " x" back. An empty value is written bare.
        const bool enclose = !value.isEmpty()
            && (value.front().isSpace() || value.back().isSpace() || isQuote(value.front()) || isQuote(value.back()));
        text += key + u'=' + (enclose ? u'"' + value + u'"' : value) + u'\n';
    }
    return text.toUtf8();
}

IniFile IniFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return IniFile();
    return parse(file.readAll());
}

IniFile IniFile::parse(const QByteArray& contents)
{
    IniFile ini;
    // Set even when contents are empty. Only load's open failure leaves it false.
    ini.m_exists = true;
    QString text = decode(contents);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QString section;
    // Trimming each line also removes the "\r" of CRLF files.
    const auto lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // For "[DADOS]", close is 6 and the result is mid(1, 5), "DADOS". Without a "]", the
            // rest of the line is taken.
            section = line.mid(1, close < 0 ? -1 : close - 1);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A line with no "=", an empty key, or any key before the first section is skipped.
        if (eq <= 0 || section.isEmpty())
            continue;
        const QString k = keyOf(section, line.left(eq));
        if (!ini.m_values.contains(k))  // the first occurrence wins, as on Windows
            ini.m_values.insert(k, unquote(line.mid(eq + 1).trimmed()));
    }
    return ini;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    // Gives defaultValue when the key is absent, including when the file was missing.
    return m_values.value(keyOf(section, key), defaultValue);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return m_values.contains(keyOf(section, key));
}

}  // namespace kestro
