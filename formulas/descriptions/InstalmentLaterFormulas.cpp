#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"

#include "ContributionTexts.h"

namespace quvena::formulas {
namespace {

// Column M: this instalment's payment (column F, money only: the data sheet has no other method
// for it), on the deposit day of fsc P5 into the account of P11 and P12.
QString payment() {
    const QString sheet = QStringLiteral("'累计注册资本实收情况(分期非首次)'!");
    const int at = 13;
    const std::vector<contribution::Method> money{{QStringLiteral(R"("货币")"), contribution::cell(sheet, 6, at)}};
    return contribution::paymentSentence(
        contribution::cell(sheet, 1, at), QStringLiteral("第2期实际缴纳出资额"), contribution::cell(sheet, 6, at),
        money, QStringLiteral(R"f("，于"&R5C[3]&"缴存贵公司在"&R11C[3]&"开立的账户（账号："&R12C[3]&"）")f"));
}

} // namespace

// Later instalment (分期(非首次)): names, money phrases, the second-instalment and payment sentences
// and the holdings after the change on the text sheet fsc (rows 8 to 57).
const FormulaWriterDescription
    kInstalmentLaterFormulas{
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
                {QStringLiteral("L"),
                 QStringLiteral(
                     R"f(=IF('累计注册资本实收情况(分期非首次)'!RC[-11]<>0,IF('累计注册资本实收情况(分期非首次)'!R[1]C[-11]<>0,'累计注册资本实收情况(分期非首次)'!RC[-11]&"第2期缴纳的出资额人民币"&'累计注册资本实收情况(分期非首次)'!RC[-6]&"万元，占注册资本的"&ROUND('累计注册资本实收情况(分期非首次)'!RC[-5]*100,2)&"%，出资方式为货币；",'累计注册资本实收情况(分期非首次)'!RC[-11]&"第2期缴纳的出资额人民币"&'累计注册资本实收情况(分期非首次)'!RC[-6]&"万元，占注册资本的"&ROUND('累计注册资本实收情况(分期非首次)'!RC[-5]*100,2)&"%，出资方式为货币。"),0))f")},
                {QStringLiteral("M"), payment()},
                {QStringLiteral("N"), QStringLiteral(
                                          R"f(=IF('累计注册资本实收情况(分期非首次)'!RC[-13]<>0,IF('累计注册资本实收情况(分期非首次)'!R[1]C[-13]<>0,"本次变更后"&'累计注册资本实收情况(分期非首次)'!RC[-13]&"出资为人民币"&'累计注册资本实收情况(分期非首次)'!RC[-6]&"万元，占注册资本的"&ROUND('累计注册资本实收情况(分期非首次)'!RC[-5]*100,2)&"%，占累计实收资本的"&ROUND('累计注册资本实收情况(分期非首次)'!RC[-3]*100,2)&"%；","本次变更后"&'累计注册资本实收情况(分期非首次)'!RC[-13]&"出资为人民币"&'累计注册资本实收情况(分期非首次)'!RC[-6]&"万元，占注册资本的"&ROUND('累计注册资本实收情况(分期非首次)'!RC[-5]*100,2)&"%，占累计实收资本的"&ROUND('累计注册资本实收情况(分期非首次)'!RC[-3]*100,2)&"%。"),0))f")},
            },
    };
const FormulaWriterRegistration registered(kInstalmentLaterFormulas);

} // namespace quvena::formulas
