#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"

#include "ContributionTexts.h"

namespace quvena::formulas {
namespace {

// Column O: what the shareholder paid in this first instalment by the cut-off, in all and by
// method (the helper columns beside the row); the money on the deposit day of G Q4 into the
// account of Q10 and Q11.
QString payment() {
    const QString sheet = QStringLiteral("'分期注册资本实收情况表(首次)'!");
    const int at = 15;
    return contribution::paymentSentence(
        contribution::cell(sheet, 1, at), QStringLiteral(R"("本期实际缴纳出资额")"),
        contribution::helper(QString(), contribution::kReceivedTotalColumn, at),
        contribution::receivedMethods(contribution::cell(sheet, 4, at), at),
        QStringLiteral(R"f("，于"&R4C[2]&"缴存贵公司（筹）在"&R10C[2]&"开立的临时存款账户（账号："&R11C[2]&"）")f"));
}

} // namespace

// First instalment (分期(首次)): the subscription and payment sentences on the text sheet G; the
// names of column A come from the workbook template itself. Column A carries the list separator
// ("甲、"), so the subscription sentence takes its name from the data sheet, as the payment
// sentence does; built from column A it would read "甲、应出资人民币…". The workbook holds the
// methods of this instalment only, not those of the whole subscription: the subscription sentence
// names none, the payment sentence those of the instalment.
const FormulaWriterDescription kInstalmentFirstFormulas{
    .type = types::VerificationTypeId::InstalmentFirst,
    .firstRow = 9,
    .lastRow = 58,
    .keyDataSheet = 0, // 分期注册资本实收情况表(首次)
    .keyThreshold = 0.001,
    .cells =
        {
            {QStringLiteral("N"),
             QStringLiteral(
                 R"f(=IF('分期注册资本实收情况表(首次)'!RC[-13]<>0,IF('分期注册资本实收情况表(首次)'!R[1]C[-13]<>0,'分期注册资本实收情况表(首次)'!RC[-13]&"应出资人民币"&RC[-10]&"万元，占注册资本的"&ROUND(RC[-9],2)&"%；",'分期注册资本实收情况表(首次)'!RC[-13]&"应出资人民币"&RC[-10]&"万元，占注册资本的"&ROUND(RC[-9],2)&"%。"),0))f")},
            {QStringLiteral("O"), payment()},
        },
};
const FormulaWriterRegistration registered(kInstalmentFirstFormulas);

} // namespace quvena::formulas
