#pragma once

#include <QString>

#include <span>

namespace quvena::office {
struct Environment;
}

namespace quvena::reports {
struct ReportDescription;
}

namespace quvena::cli {

// A report of the "刷新" menu as the command line names it: the menu caption or an ASCII alias.
struct ReportEntry {
    QString caption;
    QString alias;
    void (*run)(office::Environment&);
    const reports::ReportDescription& (*description)();
};

std::span<const ReportEntry> reportEntries();
// The report named by its caption or alias (aliases in any letter case); nullptr for none.
const ReportEntry* findReport(const QString& name);

// ASCII aliases of the verification types' list texts, in the catalogue's order.
struct TypeAlias {
    QString listText;
    QString alias;
};
std::span<const TypeAlias> typeAliases();
// The list text named by a list text (exactly) or an alias (any letter case); empty for none.
QString findTypeListText(const QString& name);

} // namespace quvena::cli
