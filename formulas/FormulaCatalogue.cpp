/*
 * Collects the formula writers that register themselves during static initialisation and serves
 * them sorted by type catalogue order. Registration must be over before the first lookup, because
 * the sorted copy is made once and kept.
 */
#include "formulas/FormulaCatalogue.h"

#include "formulas/FormulaWriterDescription.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace quvena::formulas {
namespace {

// Filled while the program starts, before main; read only afterwards.
std::vector<const FormulaWriterDescription*>& registry() {
    // A local static exists from its first use, so registrations in other source files can run in
    // whatever order.
    static std::vector<const FormulaWriterDescription*> writers;
    return writers;
}

// A type not in the catalogue gets the index one past the end and so sorts last.
int catalogueIndex(types::VerificationTypeId id) {
    const auto all = types::verificationTypes();
    return int(std::find_if(all.begin(), all.end(), [id](const auto& type) { return type.id == id; }) - all.begin());
}

} // namespace

FormulaWriterRegistration::FormulaWriterRegistration(const FormulaWriterDescription& writer) {
    // Only the address is kept; the description has to live as long as the program.
    registry().push_back(&writer);
}

std::span<const FormulaWriterDescription* const> formulaWriters() {
    static const std::vector<const FormulaWriterDescription*> sorted = [] {
        std::vector<const FormulaWriterDescription*> writers = registry();
        std::sort(writers.begin(), writers.end(),
                  [](const auto* a, const auto* b) { return catalogueIndex(a->type) < catalogueIndex(b->type); });
        return writers;
    }();
    return sorted;
}

const FormulaWriterDescription& formulaWriter(types::VerificationTypeId type) {
    for (const FormulaWriterDescription* writer : formulaWriters())
        if (writer->type == type)
            return *writer;
    // With assertions compiled out, an unmatched type gets the first writer in catalogue order.
    assert(false && "every type has a formula writer");
    return *formulaWriters().front();
}

QString textSheet(const FormulaWriterDescription& writer) {
    return types::verificationType(writer.type).textSheet;
}

QString keySheet(const FormulaWriterDescription& writer) {
    return types::verificationType(writer.type).dataSheets.value(writer.keyDataSheet);
}

} // namespace quvena::formulas
