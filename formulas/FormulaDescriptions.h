#pragma once

namespace quvena::formulas {

struct FormulaWriterDescription;

// The seven formula writers, one description each (one file per writer in descriptions/).
const FormulaWriterDescription& establishmentFormulas();
const FormulaWriterDescription& increaseFormulas();
const FormulaWriterDescription& instalmentFirstFormulas();
const FormulaWriterDescription& instalmentLaterFormulas();
const FormulaWriterDescription& reductionFormulas();
const FormulaWriterDescription& instalmentIncreaseFormulas();
const FormulaWriterDescription& reserveIncreaseFormulas();

} // namespace quvena::formulas
