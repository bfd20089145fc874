// The capital numerals the check compares the workbook's 大写 with, on the cases of the
// payment-settlement conventions: zeros inside and between groups, optional zeros written,
// 整 after 元 and 角 but not after 分, 壹拾 kept.
#include "checks/CapitalNumerals.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <optional>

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
        {100000000000000LL - 1, "人民币玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        {10000000000000LL, "人民币壹仟亿元整"},
        {-(100000000000000LL - 100), "人民币负玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整"},
    };
    for (const auto& [fen, numerals] : cases)
        EXPECT_EQ(capitalNumerals(fen).value_or(QStringLiteral("（无）")), numerals) << fen;
}

// From 1万亿元 on the numerals have no unit left: no text at all rather than "人民币元整", and an
// amount typed far too large (1e13 万元 is 1e19 fen, beyond a long long) never overflows.
TEST(CapitalNumerals, WriteNothingFromOneTrillionYuanOn) {
    for (const long long fen : {100000000000000LL, -100000000000000LL, 100000000000000000LL, LLONG_MAX, LLONG_MIN})
        EXPECT_FALSE(capitalNumerals(fen).has_value()) << fen;
    const std::vector<std::pair<double, std::optional<long long>>> amounts{
        {999999999999.99, 99999999999999LL},
        {1000000000000.0, std::nullopt},
        {-1000000000000.0, std::nullopt},
        {1e17, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {5000000.0, 500000000LL},
        {-0.004, 0LL},
    };
    for (const auto& [yuan, fen] : amounts)
        EXPECT_EQ(numeralsFen(yuan), fen) << yuan;
}

} // namespace
} // namespace quvena::checks
