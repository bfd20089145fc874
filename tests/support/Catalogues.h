#pragma once

// The program's catalogues as tests name their rows: a report by its alias, a formula writer by
// its verification type. A name the catalogue lacks is a fault of the test and aborts it.

#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaEngine.h"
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

inline void writeFormulas(office::Environment& env, types::VerificationTypeId type) {
    formulas::runFormulaWriter(env, formulas::formulaWriter(type));
}

} // namespace quvena::testing
