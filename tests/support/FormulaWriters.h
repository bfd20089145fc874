#pragma once

// The formula writers as tests name them: by their verification type.

#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaEngine.h"

namespace quvena::testing {

inline void writeFormulas(office::Environment& env, types::VerificationTypeId type) {
    formulas::runFormulaWriter(env, formulas::formulaWriter(type));
}

} // namespace quvena::testing
