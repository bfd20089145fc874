/*
 * Turns every request for an office into a thrown OfficeError, so no caller ever receives a null
 * pointer.
 */
#include "app/NoOfficeBackend.h"

#include "office/OfficeError.h"

namespace quvena::app {
namespace {

// [[noreturn]] lets the callers below end without a return value.
[[noreturn]] void failWithoutOffice() {
    throw office::OfficeError(QStringLiteral("this build has no connection to LibreOffice"));
}

} // namespace

std::shared_ptr<office::Spreadsheet> NoOfficeBackend::attachSpreadsheet() {
    failWithoutOffice();
}
std::shared_ptr<office::Spreadsheet> NoOfficeBackend::startSpreadsheet() {
    failWithoutOffice();
}
std::shared_ptr<office::WordProcessor> NoOfficeBackend::startWordProcessor() {
    failWithoutOffice();
}

} // namespace quvena::app
