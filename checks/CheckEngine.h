#pragma once

#include "office/Finding.h"

#include <QString>

namespace quvena::office {
struct Environment;
class Spreadsheet;
} // namespace quvena::office

namespace quvena::types {
struct VerificationType;
}

namespace quvena::checks {

// What a check of a workbook found.
struct CheckResult {
    bool projectWorkbook = false;                  // false: not a project workbook, nothing checked
    const types::VerificationType* type = nullptr; // from 底稿归档参数!E1; nullptr when it names none
    office::Findings findings{};
    // The office ended or stopped answering during the check: what it would have found is not
    // known, and findings holds nothing (a sheet it could not read is no finding then).
    bool interrupted = false;

    bool hasErrors() const { return office::hasErrors(findings); }
};

// Checks a project workbook against the rules of the verification type its type cell names.
// Reads only: nothing in the workbook changes. The marker is not tested here.
CheckResult checkWorkbook(office::Spreadsheet& workbook);
// The same for the active workbook of the environment's office, after the marker test; a
// workbook without the marker gives a result that is no project workbook, a check that the
// office's loss cut short an interrupted one.
CheckResult checkActiveWorkbook(office::Environment& env);

} // namespace quvena::checks
