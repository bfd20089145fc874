#pragma once

#include <QString>

#include <stdexcept>

namespace quvena::office {

// The one error type of the office layer: every automation call that fails throws it.
// A UNO exception, a missing sheet or bookmark, a refused write and an office that has
// gone all end up here, with the UNO type name kept in the message where there was one.
class OfficeError : public std::runtime_error {
public:
    explicit OfficeError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace quvena::office
