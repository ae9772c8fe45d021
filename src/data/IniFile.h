#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace kestro {

// Reads a Windows INI file the way the Windows profile functions do: sections
// in brackets, "key=value" lines, section and key names compared without
// regard to case, ";" comment lines, values taken verbatim apart from the
// blanks around them and one pair of quotes enclosing them (backslashes in
// Windows paths mean nothing special). The program only writes the file of
// a first start (compose); every other file is only ever read.
class IniFile {
public:
    // A missing or unreadable file reads as empty: every lookup gives its default.
    static IniFile load(const QString& path);
    // The contents of a file that exists.
    static IniFile parse(const QByteArray& contents);

    // One section's "key=value" lines in UTF-8, which parse() reads back
    // unchanged: a value with blanks or a quote at either end is enclosed in
    // quotes. A value with a line break has no INI form: UserError.
    static QByteArray compose(const QString& section, const QList<std::pair<QString, QString>>& values);

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool contains(const QString& section, const QString& key) const;
    bool exists() const { return m_exists; }

private:
    QHash<QString, QString> m_values;  // "SECTION\nKEY" -> value
    bool m_exists = false;
};

}  // namespace kestro
