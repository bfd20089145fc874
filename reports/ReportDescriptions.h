#pragma once

namespace quvena::reports {

struct ReportDescription;

// The eight report builders, one description each (one file per builder in descriptions/).
const ReportDescription& establishmentReport();
const ReportDescription& increaseReport();
const ReportDescription& instalmentFirstReport();
const ReportDescription& instalmentLaterReport();
const ReportDescription& instalmentIncreaseReport();
const ReportDescription& reductionReport();
const ReportDescription& reserveIncreaseReport();
const ReportDescription& engagementLetter();

} // namespace quvena::reports
