/*
 * Turns an amount in 元 into whole fen, and whole fen into capital wording built from the highest
 * integer position down to 分. Both functions share one limit, so whatever numeralsFen returns,
 * capitalNumerals accepts.
 */
#include "checks/CapitalNumerals.h"

#include <cmath>

namespace quvena::checks {
namespace {

const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString kUnits[4] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};

long long power10(int exponent) {
    long long value = 1;
    while (exponent-- > 0)
        value *= 10;
    return value;
}

} // namespace

std::optional<long long> numeralsFen(double yuan) {
    if (!std::isfinite(yuan))
        return std::nullopt;
    const double fen = std::round(yuan * 100.0);
    // The limit is below 2^53, so it is exact as a double, and testing it first keeps the cast in
    // range.
    if (std::fabs(fen) > double(kLargestNumeralsFen))
        return std::nullopt;
    return static_cast<long long>(fen);
}

std::optional<QString> capitalNumerals(long long fen) {
    // Must come before the negation below, which would overflow for the smallest long long.
    if (fen > kLargestNumeralsFen || fen < -kLargestNumeralsFen)
        return std::nullopt;
    if (fen == 0)
        return QStringLiteral("人民币零元整");
    const bool negative = fen < 0;
    const long long amount = negative ? -fen : fen;
    const long long yuan = amount / 100;
    // The digit of the integer position p (0 = 元, 4 = 万, 8 = 亿).
    auto digit = [&](int p) { return int((yuan / power10(p)) % 10); };
    QString text = QStringLiteral("人民币");
    if (negative)
        text += QStringLiteral("负");
    // For 1005 元, position 2 writes nothing because position 1 is also 0, then position 1 writes
    // the single 零: 壹仟零伍.
    for (int p = 11; p >= 0; --p) {
        if (digit(p) != 0) {
            text += kDigits[digit(p)] + kUnits[p % 4];
        } else if (p % 4 != 0 && digit(p - 1) != 0 && yuan / power10(p + 1) > 0) {
            // A zero before a non-zero digit, with something above it, is written once.
            text += QStringLiteral("零");
        }
        // 万 is due when any of positions 7 to 4 is non-zero: 105000 gives 壹拾万伍仟. If all four are
        // 0, the 零 has to come from here, since the branch above skips position 4: 100005000 gives
        // 壹亿零伍仟.
        if (p == 4) {
            if ((yuan / power10(4)) % 10000 != 0)
                text += QStringLiteral("万");
            else if (yuan / power10(8) > 0 && digit(3) != 0)
                text += QStringLiteral("零");
        }
        if (p == 8 && (yuan / power10(8)) % 10000 != 0)
            text += QStringLiteral("亿");
    }
    if (yuan > 0)
        text += QStringLiteral("元");
    const int jiao = int((amount / 10) % 10);
    const int cent = int(amount % 10);
    // Below 1 元 no 零 is written: 5 fen is 人民币伍分.
    if (jiao != 0) {
        if (yuan > 0 && digit(0) == 0)
            text += QStringLiteral("零");
        text += kDigits[jiao] + QStringLiteral("角");
    } else if (cent != 0 && yuan > 0) {
        text += QStringLiteral("零");
    }
    text += cent != 0 ? kDigits[cent] + QStringLiteral("分") : QStringLiteral("整");
    return text;
}

} // namespace quvena::checks
