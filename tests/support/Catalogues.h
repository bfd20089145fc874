#pragma once

// The report catalogue as tests name its rows: a report by its alias. A name the catalogue lacks
// is a fault of the test and aborts it.

#include "FormulaWriters.h"

#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"
#include "reports/ReportEngine.h"

#include <cstdlib>

namespace quvena::testing {

inline const reports::ReportDescription& report(const char* alias) {
    const reports::ReportDescription* found = reports::findReport(QString::fromLatin1(alias));
    if (!found)
        std::abort();
    return *found;
}

inline void runReport(office::Environment& env, const char* alias) {
    reports::runReport(env, report(alias));
}

} // namespace quvena::testing
