#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"

namespace quvena::formulas {

// First instalment (分期(首次)): the subscription and payment sentences on the text sheet G; the
// names of column A come from the workbook template itself. Column A carries the list separator
// ("甲、"), so the subscription sentence takes its name from the data sheet, as the payment
// sentence does; built from column A it would read "甲、应出资人民币…".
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
                 R"f(=IF('分期注册资本实收情况表(首次)'!RC[-13]<>0,IF('分期注册资本实收情况表(首次)'!R[1]C[-13]<>0,'分期注册资本实收情况表(首次)'!RC[-13]&"应出资人民币"&RC[-10]&"万元，占注册资本的"&ROUND(RC[-9],2)&"%，出资方式为货币；",'分期注册资本实收情况表(首次)'!RC[-13]&"应出资人民币"&RC[-10]&"万元，占注册资本的"&ROUND(RC[-9],2)&"%，出资方式为货币。"),0))f")},
            {QStringLiteral("O"),
             QStringLiteral(
                 R"f(=IF('分期注册资本实收情况表(首次)'!RC[-14]<>0,'分期注册资本实收情况表(首次)'!RC[-14]&"实际缴纳出资额人民币"&RC[-4]&"万元。其中：货币出资"&RC[-9]&"万元，于"&R4C[2]&"缴存贵公司（筹）在"&R10C[2]&"开立的临时存款账户"&R11C[2]&"账号内。",0))f")},
        },
};
const FormulaWriterRegistration registered(kInstalmentFirstFormulas);

} // namespace quvena::formulas
