#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"

namespace quvena::reports {

// 业务约定书: the engagement letter from 验资业务约定书.dot. No data sheet, no parameter guard, no
// formula writer and no lists: five replace-alls from sheet J rows 38 to 42. The word
// processor starts only after the marker guard, so a refused command leaves none behind.
const ReportDescription kEngagementLetter{
    .menu = {.name = QStringLiteral("yds"), .index = 1},
    .caption = QStringLiteral("业务约定书"),
    .alias = QStringLiteral("engagement-letter"),
    .templateFile = QStringLiteral("验资业务约定书.dot"),
    .textSheet = QStringLiteral("J"),
    .guard = DataSheetGuard::None,
    .placeholders = {.firstRow = 38, .lastRow = 42, .placeholderColumn = 3, .valueColumn = 2},
    .morePlaceholders = PlaceholderRange{.firstRow = 44, .lastRow = 58, .placeholderColumn = 3, .valueColumn = 2},
    .startsWordAfterMarkerGuard = true,
};
const ReportRegistration registered(kEngagementLetter);

} // namespace quvena::reports
