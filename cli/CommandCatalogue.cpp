/*
 * Maps the names a user types to reports and verification types. Both tables are built at first
 * use and live until the program ends, so the spans and pointers handed out stay valid. Lookups
 * walk a table in order and give the first match, with Chinese names compared exactly and ASCII
 * aliases in any letter case.
 */
#include "cli/CommandCatalogue.h"

#include "reports/ReportCommands.h"
#include "reports/ReportDescriptions.h"
#include "types/VerificationType.h"

#include <array>

namespace quvena::cli {

std::span<const ReportEntry> reportEntries() {
    // The array size must follow the entries: a larger one leaves a blank entry at the end, with
    // null functions, which an empty name would match.
    static const std::array<ReportEntry, 8> entries{{
        {QStringLiteral("设立报告"), QStringLiteral("establishment"), &reports::RefreshEstablishmentReport,
         &reports::establishmentReport},
        {QStringLiteral("增资报告"), QStringLiteral("increase"), &reports::RefreshIncreaseReport,
         &reports::increaseReport},
        {QStringLiteral("分期报告"), QStringLiteral("instalment-first"), &reports::RefreshInstalmentFirstReport,
         &reports::instalmentFirstReport},
        {QStringLiteral("减资报告"), QStringLiteral("reduction"), &reports::RefreshReductionReport,
         &reports::reductionReport},
        {QStringLiteral("分期与增资"), QStringLiteral("instalment-increase"), &reports::RefreshInstalmentIncreaseReport,
         &reports::instalmentIncreaseReport},
        {QStringLiteral("分期非首次"), QStringLiteral("instalment-later"), &reports::RefreshInstalmentLaterReport,
         &reports::instalmentLaterReport},
        {QStringLiteral("资本公积增资"), QStringLiteral("reserve-increase"), &reports::RefreshReserveIncreaseReport,
         &reports::reserveIncreaseReport},
        {QStringLiteral("业务约定书"), QStringLiteral("engagement-letter"), &reports::RefreshEngagementLetter,
         &reports::engagementLetter},
    }};
    return entries;
}

const ReportEntry* findReport(const QString& name) {
    for (const ReportEntry& entry : reportEntries())
        if (entry.caption == name || entry.alias.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

std::span<const TypeAlias> typeAliases() {
    // An alias can occur in both tables and stand for different texts: “increase” is “增资” here and
    // “增资报告” among the reports.
    static const std::array<TypeAlias, 7> aliases{{
        {QStringLiteral("设立"), QStringLiteral("establishment")},
        {QStringLiteral("增资"), QStringLiteral("increase")},
        {QStringLiteral("分期(首次)"), QStringLiteral("instalment-first")},
        {QStringLiteral("分期(非首次)"), QStringLiteral("instalment-later")},
        {QStringLiteral("减资"), QStringLiteral("reduction")},
        {QStringLiteral("分期补足后增资"), QStringLiteral("instalment-increase")},
        {QStringLiteral("盈余公积、未分配利润等增资"), QStringLiteral("reserve-increase")},
    }};
    return aliases;
}

QString findTypeListText(const QString& name) {
    // A list text is returned as given, before the aliases are tried; “INCREASE” falls through to
    // the loop and gives “增资”.
    if (types::findByListText(name))
        return name;
    for (const TypeAlias& alias : typeAliases())
        if (alias.alias.compare(name, Qt::CaseInsensitive) == 0)
            return alias.listText;
    return {};
}

} // namespace quvena::cli
