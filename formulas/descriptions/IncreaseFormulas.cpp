/*
 * Describes the text formulas for rows 9 to 58 of a capital increase and hands them over at the
 * bottom. R1C1 offsets count from the cell holding the formula: in column B, RC[-1] is the name in
 * A, RC[6] the amount in H and RC[8] the share in J, so moving a formula to another column changes
 * what it reads. R[1] looks at the next row to choose the separator, and B, C and D give 0 for a
 * row without a name.
 */
#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"

namespace quvena::formulas {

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
            {QStringLiteral("B"),
             QStringLiteral(
                 R"f(=IF(新增注册资本实收情况表1!RC[-1]<>0,IF(新增注册资本实收情况表1!R[1]C[-1]<>0,新增注册资本实收情况表1!RC[-1] & "认缴人民币" & 新增注册资本实收情况表1!RC[6] &"万元，占新增注册资本的" & ROUND(新增注册资本实收情况表1!RC[8]*100,2) & "%，出资方式为货币；",新增注册资本实收情况表1!RC[-1] & "认缴人民币"&新增注册资本实收情况表1!RC[6] & "万元，占新增注册资本的" & ROUND(新增注册资本实收情况表1!RC[8]*100,2) &"%，出资方式为货币。"),0))f")},
            {QStringLiteral("C"),
             QStringLiteral(
                 R"f(=IF(新增注册资本实收情况表1!RC[-2]<>0,新增注册资本实收情况表1!RC[-2]&"实际缴纳新增出资额人民币"&新增注册资本实收情况表1!RC[-1]&"万元。其中：货币出资"&新增注册资本实收情况表1!RC&"万元，于"&参数!R15C7&"缴存贵公司在"&参数!R10C[4]&"开立的临时存款账户"&参数!R11C[4]&"账号内。",0))f")},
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
