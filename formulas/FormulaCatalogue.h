#pragma once

#include "types/VerificationType.h"

#include <span>

namespace quvena::formulas {

struct FormulaWriterDescription;

// Each formula description file registers its writer once, at start-up, with one of these.
class FormulaWriterRegistration {
public:
    explicit FormulaWriterRegistration(const FormulaWriterDescription& writer);
};

// The formula writers, one per verification type, in the order of the type catalogue.
std::span<const FormulaWriterDescription* const> formulaWriters();
// The formula writer of a type. Every type has one.
const FormulaWriterDescription& formulaWriter(types::VerificationTypeId type);

} // namespace quvena::formulas
