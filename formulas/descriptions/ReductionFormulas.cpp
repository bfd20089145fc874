#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"

namespace quvena::formulas {

// Capital reduction (减资): column A is addressed on the sheet "F", columns B to E on "f" (the
// same sheet: names match without regard to case).
const FormulaWriterDescription kReductionFormulas{
    .type = types::VerificationTypeId::Reduction,
    .firstRow = 9,
    .lastRow = 58,
    .keyDataSheet = 1, // 减少注册资本实收情况表2
    .keyThreshold = 0,
    .cells =
        {
            {QStringLiteral("A"),
             QStringLiteral(
                 R"f(=IF(减少注册资本实收情况表1!R[1]C<>0,减少注册资本实收情况表1!RC&"、",减少注册资本实收情况表1!RC))f")},
            {QStringLiteral("B"),
             QStringLiteral(
                 R"f(=IF(减少注册资本实收情况表2!RC[-1]<>0,IF(减少注册资本实收情况表2!R[1]C[-1]<>0,减少注册资本实收情况表2!RC[-1]&"出资"&减少注册资本实收情况表2!RC[4]&"万元，占原注册资本的"&ROUND(减少注册资本实收情况表2!RC[5]*100,2)&"%；",减少注册资本实收情况表2!RC[-1]&"出资"&减少注册资本实收情况表2!RC[4]&"万元，占原注册资本的"&ROUND(减少注册资本实收情况表2!RC[5]*100,2)&"%。"),0))f"),
             QStringLiteral("f")},
            {QStringLiteral("C"),
             QStringLiteral(
                 R"f(=IF(减少注册资本实收情况表1!RC[-2]<>0,IF(减少注册资本实收情况表1!R[1]C[-2]<>0,"减少"&减少注册资本实收情况表1!RC[-2]&"出资人民币"&减少注册资本实收情况表1!RC[-1]&"万元，","减少"&减少注册资本实收情况表1!RC[-2]&"出资人民币"&减少注册资本实收情况表1!RC[-1]&"万元。"),0))f"),
             QStringLiteral("f")},
            {QStringLiteral("D"),
             QStringLiteral(
                 R"f(=IF(减少注册资本实收情况表1!RC[-3]<>0,IF(减少注册资本实收情况表1!R[1]C[-3]<>0,"减少"&减少注册资本实收情况表1!RC[-3]&"应出资人民币"&减少注册资本实收情况表1!RC[-2]&"万元，","减少"&减少注册资本实收情况表1!RC[-3]&"应出资人民币"&减少注册资本实收情况表1!RC[-2]&"万元。"),0))f"),
             QStringLiteral("f")},
            {QStringLiteral("E"),
             QStringLiteral(
                 R"f(=IF(减少注册资本实收情况表2!RC[-4]<>0,IF(减少注册资本实收情况表2!R[1]C[-4]<>0,"变更后"&减少注册资本实收情况表2!RC[-4]&"出资为人民币"&减少注册资本实收情况表2!RC[4]&"万元，占变更后注册资本的"&减少注册资本实收情况表2!RC[5]*100&"%；","变更后"&减少注册资本实收情况表2!RC[-4]&"出资为人民币"&减少注册资本实收情况表2!RC[4]&"万元，占变更后注册资本的"&减少注册资本实收情况表2!RC[5]*100&"%。"),0))f"),
             QStringLiteral("f")},
        },
};
// The description has static storage and is destroyed after this object, so a reference to it
// stays valid for as long as the registration exists.
const FormulaWriterRegistration registered(kReductionFormulas);

} // namespace quvena::formulas
