#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

namespace kestro::fb {

// A failure reported by the database engine, or by the wrapper before it could
// reach the engine. message() is what a user is shown: a Portuguese sentence
// for the failures a station meets every day (nothing of the engine's own
// text), else the engine's text as the only description there is.
// engineText() is for the log.
class Error : public std::runtime_error {
public:
    Error(const QString& engineText, QList<long> codes);
    Error(const QString& message);  // raised by the wrapper itself (no engine code)

    QString message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }
    QString engineText() const { return m_engineText; }
    long code() const { return m_codes.isEmpty() ? 0 : m_codes.first(); }
    const QList<long>& codes() const { return m_codes; }
    bool hasCode(long code) const { return m_codes.contains(code); }

    // Another station changed or is changing the same row.
    bool isLockConflict() const;
    bool isDuplicateKey() const;
    bool isMissingReference() const;  // foreign key points at nothing
    bool isInUse() const;  // row still referenced by another table
    bool isTooLong() const;  // text or number does not fit its column
    bool isNotNull() const;  // required column left empty
    bool isCheckFailed() const;  // a CHECK constraint or a trigger's exception refused the row

private:
    static QString explain(const QList<long>& codes);

    QList<long> m_codes;
    QString m_engineText;
    QString m_message;
    QByteArray m_what;
};

}  // namespace kestro::fb
