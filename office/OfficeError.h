#pragma once

#include <QString>

#include <stdexcept>

namespace quvena::office {

// Why a command lost its office: it ended (quit by the user, killed, crashed) or it does not
// answer within the bound the settings give a call.
enum class OfficeLoss { None, Ended, NoAnswer };

// The one error type of the office layer: every automation call that fails throws it.
// A UNO exception, a missing sheet or bookmark, a refused write and an office that has
// gone all end up here, with the UNO type name kept in the message where there was one.
// loss() tells a failure of the office itself from a failed operation.
class OfficeError : public std::runtime_error {
public:
    explicit OfficeError(const QString& message, OfficeLoss loss = OfficeLoss::None)
        : std::runtime_error(message.toStdString()), m_message(message), m_loss(loss) {}
    const QString& message() const { return m_message; }
    OfficeLoss loss() const { return m_loss; }

private:
    QString m_message;
    OfficeLoss m_loss;
};

// A print-out that the office took but could not print: no printer is set up, or the printer did
// not take the job. The sheet was not printed.
class PrintFailure : public OfficeError {
public:
    using OfficeError::OfficeError;
};

} // namespace quvena::office
