#pragma once

#include <QString>

#include <stdexcept>

namespace quvena::registry {

// Every failure of the register: a message for the user (Chinese, never with a password in it)
// and what kind of failure it is, so that a front end can tell "the register cannot be reached
// now, record it later" from "the register says no".
class RegisterError : public std::runtime_error {
public:
    enum class Kind {
        Unavailable, // the database cannot be opened or reached (server down, no driver, no folder)
        Refused,     // the register refuses: unsafe file, newer schema, a number of another client
        Failed,      // a statement failed for another reason
        Contention,  // another writer came first (a key taken, the database busy): try again
    };

    RegisterError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message) {}

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

} // namespace quvena::registry
