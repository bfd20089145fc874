#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"

namespace quvena::formulas {

// Increase out of reserves and retained profit (资本公积): text sheet "6" (a name, never a position),
// rows 2 to 51, reading data rows r + 6 of the two reserve-conversion sheets: their fifty shareholder rows
// 8 to 57. Each shareholder's holding is 股本 in a company limited by shares, which says so in its
// name (参数 O3: 股份有限公司 or 股份公司), and 出资额 in a limited liability company. A source
// the shareholder converts nothing from is left out of the sentence.
const FormulaWriterDescription kReserveIncreaseFormulas{
    .type = types::VerificationTypeId::ReserveIncrease,
    .firstRow = 2,
    .lastRow = 51,
    .keyDataSheet = 1, // 资本、盈余、未分配利润增资 (主参表)
    .keyThreshold = 0,
    .cells =
        {
            {QStringLiteral("E"),
             QStringLiteral(
                 R"f(=IF('资本、盈余、未分配利润增资 (主参表)'!R[7]C[-4]<>0,'资本、盈余、未分配利润增资 (主参表)'!R[6]C[-4]&"、",'资本、盈余、未分配利润增资 (主参表)'!R[6]C[-4]))f")},
            {QStringLiteral("F"),
             QStringLiteral(
                 R"f(=IF('资本、盈余、未分配利润增资 (主参表)'!R[6]C[-5]<>0," "&'资本、盈余、未分配利润增资 (主参表)'!R[6]C[-5]&IF(OR(ISNUMBER(FIND("股份有限公司",参数!R3C15)),ISNUMBER(FIND("股份公司",参数!R3C15))),"股本总额","出资额")&'资本、盈余、未分配利润增资（正表）'!R[6]C[3]&"万元，其中本次增加"&IF(OR(ISNUMBER(FIND("股份有限公司",参数!R3C15)),ISNUMBER(FIND("股份公司",参数!R3C15))),"股本","出资额")&'资本、盈余、未分配利润增资（正表）'!R[6]C[2]&"万元"&IF('资本、盈余、未分配利润增资 (主参表)'!R[6]C[3]<>0,"，以资本公积转增"&'资本、盈余、未分配利润增资 (主参表)'!R[6]C[3]&"万元","")&IF('资本、盈余、未分配利润增资 (主参表)'!R[6]C[4]<>0,"，以盈余公积转增"&'资本、盈余、未分配利润增资 (主参表)'!R[6]C[4]&"万元"&IF('资本、盈余、未分配利润增资 (主参表)'!R[6]C[5]<>0,"（其中以法定盈余公积转增"&'资本、盈余、未分配利润增资 (主参表)'!R[6]C[5]&"万元）",""),"")&IF('资本、盈余、未分配利润增资 (主参表)'!R[6]C[6]<>0,"，以未分配利润转增"&'资本、盈余、未分配利润增资 (主参表)'!R[6]C[6]&"万元","")&"。",0))f")},
        },
};
const FormulaWriterRegistration registered(kReserveIncreaseFormulas);

} // namespace quvena::formulas
