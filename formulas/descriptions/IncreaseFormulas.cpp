#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"

#include "ContributionTexts.h"

namespace quvena::formulas {
namespace {

const QString kSubscribers = QStringLiteral("新增注册资本实收情况表1!");

// Column B: the subscriber's new subscription (H), its share of the increase (J) and the methods
// it contributes by (columns C to G with an amount).
QString subscription() {
    const int at = 2;
    const QString name = contribution::cell(kSubscribers, 1, at);
    const QString names = contribution::methodNames(contribution::methods(
        kSubscribers, 3, at, 0, contribution::helper(QString(), contribution::kFifthNameColumn, at)));
    return QStringLiteral(
               R"f(=IF(%1<>0,%1&"认缴人民币"&%2&"万元，占新增注册资本的"&ROUND(%3*100,2)&"%"&IF(%4="","","，出资方式为"&%4)&IF(%5<>0,"；","。"),0))f")
        .arg(name, contribution::cell(kSubscribers, 8, at), contribution::cell(kSubscribers, 10, at), names,
             contribution::cell(kSubscribers, 1, at, 1));
}

// Column C: what the subscriber paid in by the cut-off, in all and by method (the helper columns
// beside the row); the money on the deposit day of 参数 G15 into the account of G10 and G11.
QString payment() {
    const int at = 3;
    return contribution::paymentSentence(
        contribution::cell(kSubscribers, 1, at), QStringLiteral(R"("实际缴纳新增出资额")"),
        contribution::helper(QString(), contribution::kReceivedTotalColumn, at),
        contribution::receivedMethods(contribution::cell(kSubscribers, 3, at), at),
        QStringLiteral(R"f("，于"&参数!R15C7&"缴存贵公司在"&参数!R10C[4]&"开立的账户（账号："&参数!R11C[4]&"）")f"));
}

} // namespace

// Capital increase (增资): the names after the change (A, I), the subscribers' subscription and
// payment sentences (B, C) from 新增注册资本实收情况表1, and the holdings after the change (D).
const FormulaWriterDescription kIncreaseFormulas{
    .type = types::VerificationTypeId::Increase,
    .firstRow = 9,
    .lastRow = 58,
    .keyDataSheet = 1, // 新增注册资本实收情况表2
    .keyThreshold = 0.001,
    .cells =
        {
            {QStringLiteral("A"),
             QStringLiteral(
                 R"f(=IF(新增注册资本实收情况表2!R[1]C >0.001,新增注册资本实收情况表2!RC & "、"  ,新增注册资本实收情况表2!RC))f")},
            {QStringLiteral("B"), subscription()},
            {QStringLiteral("C"), payment()},
            {QStringLiteral("D"),
             QStringLiteral(
                 R"f(=IF(新增注册资本实收情况表2!RC[-3]<>0,IF(新增注册资本实收情况表2!R[1]C[-3]<>0,新增注册资本实收情况表2!RC[-3]&"出资为人民币"&新增注册资本实收情况表2!RC&"万元，占变更后注册资本的"&ROUND(新增注册资本实收情况表2!RC[1]*100,2)&"%；",新增注册资本实收情况表2!RC[-3]&"出资为人民币"&新增注册资本实收情况表2!RC&"万元，占变更后注册资本的"&ROUND(新增注册资本实收情况表2!RC[1]*100,2)&"%。"),0))f")},
            {QStringLiteral("I"),
             QStringLiteral(
                 R"f(=IF(新增注册资本实收情况表2!R[1]C[-8]<>0,新增注册资本实收情况表2!RC[-8]&"、",新增注册资本实收情况表2!RC[-8]))f")},
        },
};
// Stands below the description because objects in one source file are initialised in order of
// definition; higher up, the constructor would get one not yet filled.
const FormulaWriterRegistration registered(kIncreaseFormulas);

} // namespace quvena::formulas
