/*
 * Gives each verification type a parameterless command by pairing its formula description with the
 * one shared engine. The commands differ only in the description they pass. The engine skips
 * failed writes without reporting them, so a normal return does not prove that the cells were
 * filled.
 */
#include "formulas/FormulaCommands.h"

#include "formulas/FormulaDescriptions.h"
#include "formulas/FormulaEngine.h"

namespace quvena::formulas {

void WriteEstablishmentFormulas(office::Environment& env) {
    runFormulaWriter(env, establishmentFormulas());
}
void WriteIncreaseFormulas(office::Environment& env) {
    runFormulaWriter(env, increaseFormulas());
}
void WriteInstalmentFirstFormulas(office::Environment& env) {
    runFormulaWriter(env, instalmentFirstFormulas());
}
void WriteInstalmentLaterFormulas(office::Environment& env) {
    runFormulaWriter(env, instalmentLaterFormulas());
}
void WriteReductionFormulas(office::Environment& env) {
    runFormulaWriter(env, reductionFormulas());
}
void WriteInstalmentIncreaseFormulas(office::Environment& env) {
    runFormulaWriter(env, instalmentIncreaseFormulas());
}
void WriteReserveIncreaseFormulas(office::Environment& env) {
    runFormulaWriter(env, reserveIncreaseFormulas());
}

} // namespace quvena::formulas
