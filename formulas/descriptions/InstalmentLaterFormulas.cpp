#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"

#include "ContributionTexts.h"

namespace quvena::formulas {
namespace {

const QString kSheet = QStringLiteral("'累计注册资本实收情况(分期非首次)'!");

// "第2期": the instalment of fsc P4 (参数 K9).
const QString kInstalment = QStringLiteral("R4C16");

// Column L: what the shareholder paid in this instalment by the cut-off (the helper columns beside
// the row: money of column F, property of L to O once delivered or transferred), its share of the
// registered capital (参数 K7) and its methods; "；" while a shareholder follows, "。" after the last.
QString instalment() {
    const int at = 12;
    const QString name = contribution::cell(kSheet, 1, at);
    const QString paid = contribution::helper(QString(), contribution::kReceivedTotalColumn, at);
    const QString names =
        contribution::methodNames(contribution::receivedMethods(contribution::cell(kSheet, 6, at), at));
    return QStringLiteral(
               R"f(=IF(%1<>0,%1&%2&"缴纳的出资额人民币"&%3&"万元，占注册资本的"&ROUND(IF(N(参数!R7C11)=0,0,%3/参数!R7C11)*100,2)&"%"&IF(%4="","","，出资方式为"&%4)&IF(%5<>0,"；","。"),0))f")
        .arg(name, kInstalment, paid, names, contribution::cell(kSheet, 1, at, 1));
}

// Column M: this instalment's payment by the cut-off, in all and by method; the money on the
// deposit day of fsc P5 into the account of P11 and P12.
QString payment() {
    const int at = 13;
    return contribution::paymentSentence(
        contribution::cell(kSheet, 1, at), kInstalment + QStringLiteral(R"(&"实际缴纳出资额")"),
        contribution::helper(QString(), contribution::kReceivedTotalColumn, at),
        contribution::receivedMethods(contribution::cell(kSheet, 6, at), at),
        QStringLiteral(R"f("，于"&R5C[3]&"缴存贵公司在"&R11C[3]&"开立的账户（账号："&R12C[3]&"）")f"));
}

// Column N: the holdings after this instalment, from the helper columns AM to AO of the row (the
// paid-in capital with what came in now, its share of the registered and of the paid-in capital).
QString holdings() {
    const int at = 14;
    const QString name = contribution::cell(kSheet, 1, at);
    return QStringLiteral(
               R"f(=IF(%1<>0,"本次变更后"&%1&"出资为人民币"&RC[25]&"万元，占注册资本的"&ROUND(RC[26]*100,2)&"%，占累计实收资本的"&ROUND(RC[27]*100,2)&"%"&IF(%2<>0,"；","。"),0))f")
        .arg(name, contribution::cell(kSheet, 1, at, 1));
}

} // namespace

// Later instalment (分期(非首次)): names, subscriptions, the instalment and payment sentences and
// the holdings after the change on the text sheet fsc (rows 8 to 57).
const FormulaWriterDescription kInstalmentLaterFormulas{
    .type = types::VerificationTypeId::InstalmentLater,
    .firstRow = 8,
    .lastRow = 57,
    .keyDataSheet = 0, // 累计注册资本实收情况(分期非首次)
    .keyThreshold = 0.001,
    .cells =
        {
            {QStringLiteral("A"),
             QStringLiteral(
                 R"f(=IF('累计注册资本实收情况(分期非首次)'!R[1]C<>0,'累计注册资本实收情况(分期非首次)'!RC&"、",'累计注册资本实收情况(分期非首次)'!RC))f")},
            {QStringLiteral("K"),
             QStringLiteral(
                 R"f(=IF('累计注册资本实收情况(分期非首次)'!RC[-10]<>0,'累计注册资本实收情况(分期非首次)'!RC[-10]&IF('累计注册资本实收情况(分期非首次)'!RC[-9]&""="","认缴出资","以"&'累计注册资本实收情况(分期非首次)'!RC[-9]&"出资")&'累计注册资本实收情况(分期非首次)'!RC[-7]&"万元，",0))f")},
            {QStringLiteral("L"), instalment()},
            {QStringLiteral("M"), payment()},
            {QStringLiteral("N"), holdings()},
        },
};
// The constructor runs during static initialisation. The order between source files is not fixed
// there, so nothing may rely on this description being handed over before or after another.
const FormulaWriterRegistration registered(kInstalmentLaterFormulas);

} // namespace quvena::formulas
