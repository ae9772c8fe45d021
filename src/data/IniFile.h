#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace kestro {

// Reads a Windows INI file the way the Windows profile functions do: sections
// in brackets, "key=value" lines, section and key names compared without
// regard to case, ";" comment lines, values taken verbatim apart from the
// blanks around them (backslashes in Windows paths mean nothing special).
// The file is only ever read.
class IniFile {
public:
    // A missing or unreadable file reads as empty: every lookup gives its default.
    static IniFile load(const QString& path);
    // The contents of a file that exists.
    static IniFile parse(const QByteArray& contents);

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool contains(const QString& section, const QString& key) const;
    bool exists() const { return m_exists; }

private:
    QHash<QString, QString> m_values;  // "SECTION\nKEY" -> value
    bool m_exists = false;
};

}  // namespace kestro
