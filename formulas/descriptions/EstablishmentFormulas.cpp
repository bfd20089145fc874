#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"

#include "ContributionTexts.h"

namespace quvena::formulas {
namespace {

const QString kSheet = QStringLiteral("设立注册资本实收情况表!");

// Column E: name, subscribed amount and share, and the methods the shareholder contributes by
// (the columns D to H with an amount); "；" while a shareholder follows, "。" after the last.
QString subscription() {
    const int at = 5;
    const QString name = contribution::cell(kSheet, 1, at);
    const QString names = contribution::methodNames(
        contribution::methods(kSheet, 4, at, 0, contribution::helper(QString(), contribution::kFifthNameColumn, at)));
    return QStringLiteral(
               R"f(=IF(%1<>0,%1&"出资人民币"&%2&"万元，占注册资本的"&ROUND(%3*100,2)&"%"&IF(%4="","","，出资方式为"&%4)&IF(%5<>0,"；","。"),0))f")
        .arg(name, contribution::cell(kSheet, 2, at), contribution::cell(kSheet, 3, at), names,
             contribution::cell(kSheet, 1, at, 1));
}

// Column F: what the shareholder contributed by the cut-off, in all and by method (the helper
// columns beside the row: property still to be delivered or transferred is not yet contributed);
// only money is deposited, on the day and into the account of J B8, B13 and B14.
QString payment() {
    const int at = 6;
    return contribution::paymentSentence(
        contribution::cell(kSheet, 1, at), QStringLiteral(R"("实际缴纳出资额")"),
        contribution::helper(QString(), contribution::kReceivedTotalColumn, at),
        contribution::receivedMethods(contribution::cell(kSheet, 4, at), at),
        QStringLiteral(R"f("，于"&R8C[-4]&"缴存贵公司（筹）在"&R13C[-4]&"开立的临时存款账户（账号："&R14C[-4]&"）")f"));
}

} // namespace

// Establishment (设立): the name list, subscription and payment sentences of each shareholder of
// 设立注册资本实收情况表 on the text sheet J.
const FormulaWriterDescription kEstablishmentFormulas{
    .type = types::VerificationTypeId::Establishment,
    .firstRow = 9,
    .lastRow = 58,
    .keyDataSheet = 0, // 设立注册资本实收情况表
    .keyThreshold = 0.001,
    .cells =
        {
            {QStringLiteral("D"),
             QStringLiteral(
                 R"f(=IF(设立注册资本实收情况表!R[1]C[-3]<>0,设立注册资本实收情况表!RC[-3]&"、",设立注册资本实收情况表!RC[-3]))f")},
            {QStringLiteral("E"), subscription()},
            {QStringLiteral("F"), payment()},
        },
};
// Stores the address of the description above, which has static storage and so stays valid.
const FormulaWriterRegistration registered(kEstablishmentFormulas);

} // namespace quvena::formulas
