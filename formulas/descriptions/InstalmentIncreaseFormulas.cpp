#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"

#include "ContributionTexts.h"

namespace quvena::formulas {
namespace {

// Column F: the new money and property of 新增注册资本实收情况表1, data row r + 6: what the
// shareholder paid in by the cut-off, in all and by method (ZZ's helper columns of that row); the
// money on the deposit day of 参数 Q5 into the account of Q10 and Q11.
QString payment() {
    const QString sheet = QStringLiteral("新增注册资本实收情况表1!");
    // What came in by the cut-off, beside the data row on the increase's text sheet.
    const QString zz = QStringLiteral("ZZ!");
    const int at = 6;
    return contribution::paymentSentence(
        contribution::cell(sheet, 1, at, 6), QStringLiteral(R"("实际缴纳新增出资额")"),
        contribution::helper(zz, contribution::kReceivedTotalColumn, at, 6),
        contribution::receivedMethods(contribution::cell(sheet, 3, at, 6), at, zz, 6),
        QStringLiteral(
            R"f("，于"&参数!R5C[11]&"缴存贵公司在"&参数!R10C[11]&"开立的账户（账号："&参数!R11C[11]&"）")f"));
}

} // namespace

// Instalment completion and increase (分期补足后增资): text-sheet row r of slzz holds the texts of data
// row r + 6; the key cell is still tested at row r.
const FormulaWriterDescription kInstalmentIncreaseFormulas{
    .type = types::VerificationTypeId::InstalmentIncrease,
    .firstRow = 3,
    .lastRow = 52,
    .keyDataSheet = 0, // 分期补足后增加注册资本
    .keyThreshold = 0,
    .cells =
        {
            {QStringLiteral("D"),
             QStringLiteral(
                 R"f(=IF(分期补足后增加注册资本!R[7]C[-3]<>0,分期补足后增加注册资本!R[6]C[-3]&"、",分期补足后增加注册资本!R[6]C[-3]))f")},
            {QStringLiteral("E"),
             QStringLiteral(
                 R"f(=IF(分期补足后增加注册资本!R[6]C[-4]<>0,IF(分期补足后增加注册资本!R[7]C[-4]<>0,"股东"&分期补足后增加注册资本!R[6]C[-4]&"原认缴出资"&分期补足后增加注册资本!R[6]C[-3]&"万元，实缴出资"&分期补足后增加注册资本!R[6]C[1]&"万元，现补齐认缴资本"&分期补足后增加注册资本!R[6]C[3]&"万元，又增加出资"&分期补足后增加注册资本!R[6]C[7]&"万元，变更后共出资"&分期补足后增加注册资本!R[6]C[8]&"万元，占公司注册资本的"&ROUND(分期补足后增加注册资本!R[6]C[9]*100,2)&"%；","股东"&分期补足后增加注册资本!R[6]C[-4]&"原认缴出资"&分期补足后增加注册资本!R[6]C[-3]&"万元，实缴出资"&分期补足后增加注册资本!R[6]C[1]&"万元，现补齐认缴资本"&分期补足后增加注册资本!R[6]C[3]&"万元，又增加出资"&分期补足后增加注册资本!R[6]C[7]&"万元，变更后共出资"&分期补足后增加注册资本!R[6]C[8]&"万元，占公司注册资本的"&ROUND(分期补足后增加注册资本!R[6]C[9]*100,2)&"%。"),0))f")},
            {QStringLiteral("F"), payment()},
            {QStringLiteral("G"), QStringLiteral(R"f(=IF(分期补足后增加注册资本!R[6]C[-6]<>0,IF(分期补足后增加注册资本!R[7]C[-6]<>0,分期补足后增加注册资本!R[6]C[-6]&"出资为人民币"&分期补足后增加注册资本!R[6]C[6]&"万元，占变更后注册资本的"&ROUND(分期补足后增加注册资本!R[6]C[7]*100,2)&"%；",分期补足后增加注册资本!R[6]C[-6]&"出资为人民币"&分期补足后增加注册资本!R[6]C[6]&"万元，占变更后注册资本的"&ROUND(分期补足后增加注册资本!R[6]C[7]*100,2)&"%。"),0))f")},
        },
};
// A const object at namespace scope has internal linkage, which lets several source files define a
// "registered" in this namespace without a clash at link time.
const FormulaWriterRegistration registered(kInstalmentIncreaseFormulas);

} // namespace quvena::formulas
