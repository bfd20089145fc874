#pragma once

#include "checks/CheckEngine.h"
#include "types/VerificationType.h"

#include <optional>

namespace quvena::office {
struct Environment;
}

namespace quvena::cli {

class CommandCall;

// What the data check said before a document was made from the active workbook.
struct CheckGate {
    checks::CheckResult check{};
    // The exit status when the document must not be made (a 错误 not accepted); nullopt to go on.
    std::optional<int> refused{};
};

// The data check before a document of a verification type is made from the active workbook, as
// every command that makes one from a workbook runs it: the findings go to standard error; a
// workbook with a 错误 gives no document (exit status kCheckFoundErrors) unless the user accepted
// the findings (--accept-findings). A document of no type (the engagement letter) is not
// checked; a workbook laid out for another type is left to the report's own guards.
CheckGate checkBeforeDocument(CommandCall& call, office::Environment& env,
                              std::optional<types::VerificationTypeId> type, bool findingsAccepted);

} // namespace quvena::cli
