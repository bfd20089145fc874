#include "types/VerificationType.h"

#include <array>
#include <cassert>

namespace quvena::types {
namespace {

const std::array<VerificationType, 7>& catalogue() {
    static const std::array<VerificationType, 7> types{{
        {VerificationTypeId::Establishment, QStringLiteral("设立"), QStringLiteral("设立"), QStringLiteral("d:e"),
         QStringLiteral("f:q"), QStringLiteral("D:D"), {QStringLiteral("设立注册资本实收情况表")}, QStringLiteral("J"),
         QStringLiteral("设立.dot"), 50, true},
        {VerificationTypeId::Increase, QStringLiteral("增资"), QStringLiteral("增资"), QStringLiteral("f:g"),
         QStringLiteral("d:e,h:q"), QStringLiteral("f:f"),
         {QStringLiteral("新增注册资本实收情况表1"), QStringLiteral("新增注册资本实收情况表2")}, QStringLiteral("ZZ"),
         QStringLiteral("增资.dot")},
        {VerificationTypeId::InstalmentFirst, QStringLiteral("分期(首次)"), QStringLiteral("分期(首次)"),
         QStringLiteral("h:i"), QStringLiteral("d:g,j:q"), QStringLiteral("h:h"),
         {QStringLiteral("分期注册资本实收情况表(首次)")}, QStringLiteral("G"), QStringLiteral("分期.dot")},
        {VerificationTypeId::InstalmentLater, QStringLiteral("分期(非首次)"), QStringLiteral("分期(非首次)"),
         QStringLiteral("j:k"), QStringLiteral("d:i,l:q"), QStringLiteral("j:j"),
         {QStringLiteral("累计注册资本实收情况(分期非首次)")}, QStringLiteral("fsc"),
         QStringLiteral("分期非首次.dot")},
        {VerificationTypeId::Reduction, QStringLiteral("减资"), QStringLiteral("减资"), QStringLiteral("l:m"),
         QStringLiteral("d:k,n:q"), QStringLiteral("l:l"),
         {QStringLiteral("减少注册资本实收情况表1"), QStringLiteral("减少注册资本实收情况表2")}, QStringLiteral("F"),
         QStringLiteral("减资.dot")},
        {VerificationTypeId::InstalmentIncrease, QStringLiteral("分期补足后增资"), QStringLiteral("分期补足后增资"),
         QStringLiteral("p:q"), QStringLiteral("d:o"), QStringLiteral("p:p"),
         {QStringLiteral("分期补足后增加注册资本"), QStringLiteral("新增注册资本实收情况表1")},
         QStringLiteral("slzz"), QStringLiteral("增资与分期.dot")},
        {VerificationTypeId::ReserveIncrease, QStringLiteral("盈余公积、未分配利润等增资"), QStringLiteral("资本公积"),
         QStringLiteral("n:o"), QStringLiteral("d:m,p:q"), QStringLiteral("n:n"),
         {QStringLiteral("资本、盈余、未分配利润增资（正表）"), QStringLiteral("资本、盈余、未分配利润增资 (主参表)")},
         QStringLiteral("6"), QStringLiteral("资本公积增资.dot")},
    }};
    return types;
}

} // namespace

std::span<const VerificationType> verificationTypes() { return catalogue(); }

const VerificationType& verificationType(VerificationTypeId id) {
    for (const VerificationType& type : catalogue())
        if (type.id == id)
            return type;
    assert(false && "every type id is in the catalogue");
    return catalogue().front();
}

const VerificationType* findByListText(const QString& text) {
    for (const VerificationType& type : catalogue())
        if (type.listText == text)
            return &type;
    return nullptr;
}

} // namespace quvena::types
