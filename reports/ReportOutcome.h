#pragma once

#include "office/Finding.h"

namespace quvena::reports {

// What a report run left out of the document it made. A run that a guard ended made no
// document and has nothing to list.
struct ReportOutcome {
    bool documentMade = false;
    office::Findings omissions{}; // placeholders left, shareholders not written

    bool complete() const { return omissions.empty(); }
};

} // namespace quvena::reports
