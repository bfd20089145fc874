/*
 * Describes three text cells for each of the 50 rows from 9 to 58 and registers them for the
 * establishment type. References are relative to the cell written: from column D, RC[-3] is column
 * A of the same row, and R[1]C[-3] is the row below, which decides whether a separator follows the
 * name. Moving a formula to another column therefore means changing its offsets.
 */
#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"

namespace quvena::formulas {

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
            {QStringLiteral("E"),
             QStringLiteral(
                 R"f(=IF(设立注册资本实收情况表!RC[-4]<>0,IF(设立注册资本实收情况表!R[1]C[-4]<>0,设立注册资本实收情况表!RC[-4]&"出资人民币"&设立注册资本实收情况表!RC[-3]&"万元，占注册资本的"&ROUND(设立注册资本实收情况表!RC[-2]*100,2)&"%，出资方式为货币；",设立注册资本实收情况表!RC[-4]&"出资人民币"&设立注册资本实收情况表!RC[-3]&"万元，占注册资本的"&ROUND(设立注册资本实收情况表!RC[-2]*100,2)&"%，出资方式为货币。"),0))f")},
            {QStringLiteral("F"),
             QStringLiteral(
                 R"f(=IF(设立注册资本实收情况表!RC[-5]<>0,设立注册资本实收情况表!RC[-5]&"实际缴纳出资额人民币"&TRUNC(N(设立注册资本实收情况表!RC[4]),2)&"万元。其中：货币出资"&设立注册资本实收情况表!RC[6]&"万元，于"&R8C[-4]&"缴存贵公司（筹）在"&R13C[-4]&"开立的临时存款账户"&R14C[-4]&"账号内。",0))f")},
        },
};
// Stores the address of the description above, which has static storage and so stays valid.
const FormulaWriterRegistration registered(kEstablishmentFormulas);

} // namespace quvena::formulas
