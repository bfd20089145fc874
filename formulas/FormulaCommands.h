/*
 * Declares one entry point per verification type, all with the same signature, so that callers
 * need neither the formula descriptions nor the engine.
 */
#pragma once

namespace quvena::office {
// A forward declaration is enough, since the environment is only passed by reference.
struct Environment;
}

// The formula writers, one per verification type.
namespace quvena::formulas {

void WriteEstablishmentFormulas(office::Environment& env);
void WriteIncreaseFormulas(office::Environment& env);
void WriteInstalmentFirstFormulas(office::Environment& env);
void WriteInstalmentLaterFormulas(office::Environment& env);
void WriteReductionFormulas(office::Environment& env);
void WriteInstalmentIncreaseFormulas(office::Environment& env);
void WriteReserveIncreaseFormulas(office::Environment& env);

} // namespace quvena::formulas
