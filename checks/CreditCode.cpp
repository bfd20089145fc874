/*
 * Checks a code in three steps, length, characters, then check character, and words the first
 * fault it meets.
 */
#include "checks/CreditCode.h"

namespace quvena::checks {
namespace {

const QString kCharacters = QStringLiteral("0123456789ABCDEFGHJKLMNPQRTUWXY");
constexpr int kWeights[17] = {1, 3, 9, 27, 19, 26, 16, 17, 20, 29, 25, 13, 8, 24, 10, 30, 28};
constexpr int kLength = 18;

} // namespace

std::optional<QChar> creditCodeCheckCharacter(const QString& first17) {
    if (first17.size() != kLength - 1)
        return std::nullopt;
    int sum = 0;
    for (int i = 0; i < kLength - 1; ++i) {
        const qsizetype value = kCharacters.indexOf(first17.at(i));
        // Lower-case letters are not in the list either, so the caller passes capitals.
        if (value < 0)
            return std::nullopt;
        sum += int(value) * kWeights[i];
    }
    // The outer modulo turns 31 into 0 when the sum divides evenly. A 1 followed by sixteen zeros
    // sums to 1, giving value 30, which is Y.
    return kCharacters.at((31 - sum % 31) % 31);
}

std::optional<QString> creditCodeFault(const QString& typed) {
    const QString code = typed.trimmed().toUpper();
    if (code.size() != kLength)
        return QStringLiteral("应为18位，现为%1位").arg(code.size());
    for (int i = 0; i < kLength; ++i)
        if (!kCharacters.contains(code.at(i)))
            return QStringLiteral("第%1位“%2”不是代码字符（只用数字和除I、O、S、V、Z以外的大写字母）")
                .arg(i + 1)
                .arg(code.at(i));
    // The dereference relies on the length and character tests above.
    const QChar check = *creditCodeCheckCharacter(code.left(kLength - 1));
    if (code.at(kLength - 1) != check)
        return QStringLiteral("校验码为“%1”，按GB 32100-2015应为“%2”").arg(code.at(kLength - 1)).arg(check);
    return std::nullopt;
}

} // namespace quvena::checks
