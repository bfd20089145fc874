#pragma once

#include "office/OfficeError.h"
#include "office/uno/UnoConnection.h"
#include "office/uno/UnoStrings.h"

#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>

#include <utility>

// The one exception boundary of the UNO layer: every public operation runs inside guarded(),
// so that no UNO exception escapes office/uno. A disposed object or a broken bridge means the
// office has gone: the connection is marked so (isAlive), and the next attach or start reconnects.
namespace quvena::office::lo {

QString describeUnoException(const css::uno::Exception& error);

template <class Operation> auto guarded(UnoConnection& connection, Operation&& operation) {
    try {
        return std::forward<Operation>(operation)();
    } catch (const OfficeError&) {
        throw;
    } catch (const css::uno::RuntimeException& error) {
        // A disposed object is a closed document or an office that has gone; a bridge that
        // broke mid-call may report a plain RuntimeException. Ask the office which it was.
        if (!connection.isAlive())
            throw OfficeError(QStringLiteral("the office has gone (%1)").arg(describeUnoException(error)));
        throw OfficeError(describeUnoException(error));
    } catch (const css::uno::Exception& error) {
        throw OfficeError(describeUnoException(error));
    }
}

} // namespace quvena::office::lo
