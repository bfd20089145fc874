/*
 * Collects the addresses of report descriptions during start-up, serves them as one sorted list,
 * and looks up the facts a report depends on. The first reportCatalogue call copies and sorts the
 * registry once, so a registration made after it never shows up; findReport searches that same
 * list. The lookups share one rule: a report with a type takes its facts from the type, otherwise
 * from its own fields or as an empty result.
 */
#include "reports/ReportCatalogue.h"

#include "formulas/FormulaCatalogue.h"
#include "reports/ReportDescription.h"

#include <algorithm>
#include <vector>

namespace quvena::reports {
namespace {

// Filled while the program starts, before main; read only afterwards.
std::vector<const ReportDescription*>& registry() {
    // A local static is built on first use, so registrations from other source files can run in
    // any order during static initialisation.
    static std::vector<const ReportDescription*> reports;
    return reports;
}

} // namespace

ReportRegistration::ReportRegistration(const ReportDescription& report) {
    // Only the address is kept, so the description must outlive the catalogue.
    registry().push_back(&report);
}

std::span<const ReportDescription* const> reportCatalogue() {
    static const std::vector<const ReportDescription*> sorted = [] {
        std::vector<const ReportDescription*> reports = registry();
        std::sort(reports.begin(), reports.end(), [](const auto* a, const auto* b) {
            return std::pair(a->menu.name, a->menu.index) < std::pair(b->menu.name, b->menu.index);
        });
        return reports;
    }();
    return sorted;
}

const ReportDescription* findReport(const QString& name) {
    for (const ReportDescription* report : reportCatalogue())
        if (report->caption == name || report->alias.compare(name, Qt::CaseInsensitive) == 0)
            return report;
    return nullptr;
}

QString templateFile(const ReportDescription& report) {
    return report.type ? types::verificationType(*report.type).reportTemplate : report.templateFile;
}

QString textSheet(const ReportDescription& report) {
    return report.type ? types::verificationType(*report.type).textSheet : report.textSheet;
}

QStringList guardedSheets(const ReportDescription& report) {
    if (!report.type || report.guard == DataSheetGuard::None)
        return {};
    const QStringList& sheets = types::verificationType(*report.type).dataSheets;
    // mid gives an empty list when the type has no data sheets.
    return report.guard == DataSheetGuard::FirstDataSheet ? sheets.mid(0, 1) : sheets;
}

QString parameterColumn(const ReportDescription& report) {
    return report.type ? types::verificationType(*report.type).parameterColumn : QString();
}

QString keySheet(const ReportDescription& report, const KeyCondition& key) {
    if (key.dataSheet == kTextSheet || !report.type)
        return textSheet(report);
    // value returns an empty name for an index outside the list instead of failing.
    return types::verificationType(*report.type).dataSheets.value(key.dataSheet);
}

const formulas::FormulaWriterDescription* formulaWriter(const ReportDescription& report) {
    return report.type ? &formulas::formulaWriter(*report.type) : nullptr;
}

} // namespace quvena::reports
