/*
 * Entry points that take only the environment, so they can all be called alike; each runs one
 * report and returns nothing, even when a guard refuses it.
 */
#pragma once

namespace quvena::office {
struct Environment;
}

// The report commands of the "刷新" menu.
namespace quvena::reports {

void RefreshEstablishmentReport(office::Environment& env);
void RefreshIncreaseReport(office::Environment& env);
void RefreshInstalmentFirstReport(office::Environment& env);
void RefreshInstalmentLaterReport(office::Environment& env);
void RefreshInstalmentIncreaseReport(office::Environment& env);
void RefreshReductionReport(office::Environment& env);
void RefreshReserveIncreaseReport(office::Environment& env);
void RefreshEngagementLetter(office::Environment& env);

} // namespace quvena::reports
