#pragma once

#include <QString>

#include <optional>

namespace quvena::checks {

// The largest amount the capital numerals can write: 玖仟玖佰玖拾玖亿……元玖角玖分, one fen below
// 1万亿元 (the 大写 has no unit above 亿, and its helper sheet twelve integer positions).
constexpr long long kLargestNumeralsFen = 99'999'999'999'999LL;

// An amount in 元 as whole fen; nullopt when it is no finite number or beyond what the capital
// numerals can write (1万亿元 or more either way), so that no amount overflows the conversion.
std::optional<long long> numeralsFen(double yuan);

// The capital numerals (人民币大写) of an amount in fen, by the rules of the payment-settlement
// conventions as the workbook's helper sheet 大写 applies them: one 零 for a run of zeros inside
// the number, 零 also where it is optional (壹仟陆佰捌拾元零叁角贰分), 整 after an amount that
// ends at 元 or 角, 壹拾 kept, "负" in front of a negative amount; "人民币零元整" for zero.
// nullopt beyond kLargestNumeralsFen either way.
std::optional<QString> capitalNumerals(long long fen);

} // namespace quvena::checks
