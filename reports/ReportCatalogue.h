#pragma once

#include <QString>

#include <span>

namespace quvena::reports {

struct ReportDescription;

// Each report description file registers its report once, at start-up, with one of these.
class ReportRegistration {
public:
    explicit ReportRegistration(const ReportDescription& report);
};

// Every report, in the order of the "刷新" menu: by menu control name, then by index.
std::span<const ReportDescription* const> reportCatalogue();
// The report named by its caption (exactly) or its alias (any letter case); nullptr for none.
const ReportDescription* findReport(const QString& name);

} // namespace quvena::reports
