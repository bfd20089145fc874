#include "office/uno/UnoGuard.h"

#include <cppuhelper/exc_hlp.hxx>

namespace quvena::office::lo {

// Called inside a catch block: the caught exception's own type name (the caught reference may
// be a base class) and its message.
QString describeUnoException(const css::uno::Exception& error) {
    QString type = QStringLiteral("UNO exception");
    try {
        type = toQString(cppu::getCaughtException().getValueTypeName());
    } catch (...) {
    }
    return error.Message.isEmpty() ? type : type + QStringLiteral(": ") + toQString(error.Message);
}

} // namespace quvena::office::lo
