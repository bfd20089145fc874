// The capital numerals the check compares the workbook's 大写 with, on the cases of the
// payment-settlement conventions: zeros inside and between groups, optional zeros written,
// 整 after 元 and 角 but not after 分, 壹拾 kept.
#include "checks/CapitalNumerals.h"

#include <gtest/gtest.h>

namespace quvena::checks {
namespace {

TEST(CapitalNumerals, FollowThePaymentSettlementConventions) {
    const std::vector<std::pair<long long, QString>> cases{
        {0, "人民币零元整"},
        {5, "人民币伍分"},
        {40, "人民币肆角整"},
        {140950, "人民币壹仟肆佰零玖元伍角整"},
        {600714, "人民币陆仟零柒元壹角肆分"},
        {168032, "人民币壹仟陆佰捌拾元零叁角贰分"},
        {10700053, "人民币壹拾万柒仟元零伍角叁分"},
        {32504, "人民币叁佰贰拾伍元零肆分"},
        {500000000, "人民币伍佰万元整"},
        {1000050007, "人民币壹仟万零伍佰元零柒分"},
        {10000000010, "人民币壹亿元零壹角整"},
        {10100000001, "人民币壹亿零壹佰万元零壹分"},
        {10000700000, "人民币壹亿零柒仟元整"},
        {249123456, "人民币贰佰肆拾玖万壹仟贰佰叁拾肆元伍角陆分"},
        {-120000, "人民币负壹仟贰佰元整"},
    };
    for (const auto& [fen, numerals] : cases)
        EXPECT_EQ(capitalNumerals(fen), numerals) << fen;
}

} // namespace
} // namespace quvena::checks
