/*
 * Pairs each command with one report description and hands both to runReport, which does all the
 * work, guards and messages included. The ReportOutcome it returns is dropped here, so a caller
 * that needs the omissions has to call runReport itself.
 */
#include "reports/ReportCommands.h"

#include "reports/ReportDescriptions.h"
#include "reports/ReportEngine.h"

namespace quvena::reports {

void RefreshEstablishmentReport(office::Environment& env) {
    runReport(env, establishmentReport());
}
void RefreshIncreaseReport(office::Environment& env) {
    runReport(env, increaseReport());
}
void RefreshInstalmentFirstReport(office::Environment& env) {
    runReport(env, instalmentFirstReport());
}
void RefreshInstalmentLaterReport(office::Environment& env) {
    runReport(env, instalmentLaterReport());
}
void RefreshInstalmentIncreaseReport(office::Environment& env) {
    runReport(env, instalmentIncreaseReport());
}
void RefreshReductionReport(office::Environment& env) {
    runReport(env, reductionReport());
}
void RefreshReserveIncreaseReport(office::Environment& env) {
    runReport(env, reserveIncreaseReport());
}
void RefreshEngagementLetter(office::Environment& env) {
    runReport(env, engagementLetter());
}

} // namespace quvena::reports
