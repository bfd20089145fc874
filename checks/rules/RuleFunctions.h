/*
 * Declares the data check's rules with one common signature, so that a table can hold them as
 * plain function pointers and run them alike. A rule returns nothing: what it finds goes into the
 * context it is given.
 */
#pragma once

namespace quvena::checks {

// The declarations use the class only by reference, so its header is needed just where a rule is
// implemented.
class CheckContext;

// The rules of the data check, one function each; the table in RuleCatalogue.cpp names them.
namespace rules {
void requiredParameters(CheckContext& context);
void noErrorValues(CheckContext& context);
void subscriptionTotals(CheckContext& context);
void subscriptionShares(CheckContext& context);
void paymentMethods(CheckContext& context);
void paymentNotAboveSubscription(CheckContext& context);
void paidInFull(CheckContext& context);
void tableTotals(CheckContext& context);
void changesAddUp(CheckContext& context);
void previousReport(CheckContext& context);
void datesInOrder(CheckContext& context);
void instalmentDeadline(CheckContext& context);
void instalmentPaidWhenDue(CheckContext& context);
void reductionAnnouncement(CheckContext& context);
// Gives at most one finding, however many shares changed.
void reductionConsent(CheckContext& context);
void reductionCreditors(CheckContext& context);
void legalReserveLeft(CheckContext& context);
// Can give several findings in one run, as its checks of source, premium part and withholding are
// separate.
void reserveIncomeTax(CheckContext& context);
void validNames(CheckContext& context);
void listWindow(CheckContext& context);
void linkedNames(CheckContext& context);
void capitalNumeralsMatch(CheckContext& context);
void nonCashAssetsMatch(CheckContext& context);
void nonCashAssetDetails(CheckContext& context);
void amountsWithinNumerals(CheckContext& context);
void creditCodeValid(CheckContext& context);
void entityAssessed(CheckContext& context);
void letterWorkingDays(CheckContext& context);
void paymentsListed(CheckContext& context);
} // namespace rules

} // namespace quvena::checks
