#pragma once

#include "office/OfficeError.h"
#include "office/OfficeMessages.h"
#include "office/uno/UnoConnection.h"
#include "office/uno/UnoStrings.h"

#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>

#include <utility>

// The one exception boundary of the UNO layer: every public operation runs inside guarded(),
// so that no UNO exception escapes office/uno. The office's answers are bounded while it runs;
// a disposed object or a broken bridge means the office has gone: the connection is marked
// so, the error says so (OfficeError::loss), and the next operation reattaches or starts.
namespace quvena::office::lo {

QString describeUnoException(const css::uno::Exception& error);

// The boundary alone: for connecting itself.
template <class Operation> auto guardedCall(UnoConnection& connection, Operation&& operation) {
    const UnoConnection::Operation scope(connection);
    try {
        return std::forward<Operation>(operation)();
    } catch (const OfficeError& error) {
        if (connection.callTimedOut() && error.loss() != OfficeLoss::NoAnswer)
            throw connection.lost(OfficeLoss::NoAnswer);
        // A document or workbook that is "not open" any more, because its office has gone: that
        // is the office's loss, not a failed step.
        if (error.loss() == OfficeLoss::None && connection.hasEnded())
            throw connection.lost(OfficeLoss::Ended, error.message());
        throw;
    } catch (const css::uno::RuntimeException& error) {
        // A disposed object is a closed document or an office that has gone; a bridge that
        // broke mid-call may report a plain RuntimeException. Ask the office which it was.
        if (connection.callTimedOut())
            throw connection.lost(OfficeLoss::NoAnswer);
        if (!connection.isAlive())
            throw connection.lost(OfficeLoss::Ended, describeUnoException(error));
        throw OfficeError(officeFailureText(QStringLiteral("完成这一步"), describeUnoException(error)));
    } catch (const css::uno::Exception& error) {
        if (connection.callTimedOut())
            throw connection.lost(OfficeLoss::NoAnswer);
        throw OfficeError(officeFailureText(QStringLiteral("完成这一步"), describeUnoException(error)));
    }
}

// An operation on the office: on a connection whose office has ended, first reattaches (or
// starts one, see UnoOfficeOptions::restartWhenGone).
template <class Operation> auto guarded(UnoConnection& connection, Operation&& operation) {
    return guardedCall(connection, [&] {
        connection.reconnectIfGone();
        return std::forward<Operation>(operation)();
    });
}

} // namespace quvena::office::lo
