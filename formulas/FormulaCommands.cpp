#include "formulas/FormulaCommands.h"

// Placeholder bodies until the formula engine lands.
namespace quvena::formulas {

void WriteEstablishmentFormulas(office::Environment&) {}
void WriteIncreaseFormulas(office::Environment&) {}
void WriteInstalmentFirstFormulas(office::Environment&) {}
void WriteInstalmentLaterFormulas(office::Environment&) {}
void WriteReductionFormulas(office::Environment&) {}
void WriteInstalmentIncreaseFormulas(office::Environment&) {}
void WriteReserveIncreaseFormulas(office::Environment&) {}

} // namespace quvena::formulas
