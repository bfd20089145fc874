#pragma once

#include <QString>

namespace quvena::checks {

// The capital numerals (人民币大写) of an amount in fen, by the rules of the payment-settlement
// conventions as the workbook's helper sheet 大写 applies them: one 零 for a run of zeros inside
// the number, 零 also where it is optional (壹仟陆佰捌拾元零叁角贰分), 整 after an amount that
// ends at 元 or 角, 壹拾 kept, "负" in front of a negative amount; "人民币零元整" for zero.
QString capitalNumerals(long long fen);

} // namespace quvena::checks
