#pragma once

namespace quvena::office {
struct Environment;
}

namespace quvena::formulas {

struct FormulaWriterDescription;

// Runs one formula writer: attaches, tests each row's key cell and writes the row's formula
// texts. Every failure is skipped step by step: a key cell that cannot be read lets its row
// take part, a refused write is skipped and the next cell is written. Nothing is reported.
void runFormulaWriter(office::Environment& env, const FormulaWriterDescription& description);

} // namespace quvena::formulas
