#include "reports/ReportCommands.h"

// Placeholder bodies until the report engine lands; each command then runs its builder.
namespace quvena::reports {

void RefreshEstablishmentReport(office::Environment&) {}
void RefreshIncreaseReport(office::Environment&) {}
void RefreshInstalmentFirstReport(office::Environment&) {}
void RefreshInstalmentLaterReport(office::Environment&) {}
void RefreshInstalmentIncreaseReport(office::Environment&) {}
void RefreshReductionReport(office::Environment&) {}
void RefreshReserveIncreaseReport(office::Environment&) {}
void RefreshEngagementLetter(office::Environment&) {}

} // namespace quvena::reports
