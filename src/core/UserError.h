#pragma once

#include <QString>

#include <optional>

#include <stdexcept>

namespace kestro {

// A failure the operator can understand and act on. The global error handler
// shows message() as it is, so the text must be complete Portuguese.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

// Throws the problem a check found, as a UserError; nothing when none.
inline void RequireNoProblem(const std::optional<QString>& problem)
{
    if (problem)
        throw UserError(*problem);
}

}  // namespace kestro
