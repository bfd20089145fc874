// The unified social credit code: the check character of GB 32100-2015 (the standard's own
// example 91350100M000100Y43), the characters it leaves out, and the length.
#include "checks/CreditCode.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace quvena::checks {
namespace {

TEST(CreditCode, TheCheckCharacterOfGB32100) {
    const std::vector<std::pair<QString, QString>> cases{
        // Valid codes: nothing to say.
        {"91350100M000100Y43", ""},
        {"91330110MA2KX6QJ39", ""},
        {"91310115MA1K400290", ""}, // a weighted sum divisible by 31 gives "0"
        {" 91350100m000100y43 ", ""},
        // Invalid ones, with what is wrong.
        {"91350100M000100Y44", "校验码为“4”，按GB 32100-2015应为“3”"},
        {"91330110MA2KX6QJ3R", "校验码为“R”，按GB 32100-2015应为“9”"},
        {"91350100M000100Y4", "应为18位，现为17位"},
        {"91350100M000100Y433", "应为18位，现为19位"},
        {"", "应为18位，现为0位"},
        {"91350100M0001O0Y43", "第14位“O”不是代码字符"},
        {"9135010OIS00100Y43", "第8位“O”不是代码字符"},
        {"91350100M000100Y4Z", "第18位“Z”不是代码字符"},
        {"９1350100M000100Y43", "第1位“９”不是代码字符"},
    };
    for (const auto& [code, fault] : cases) {
        const QString found = creditCodeFault(code).value_or(QString());
        if (fault.isEmpty())
            EXPECT_EQ(found, QString()) << code.toStdString();
        else
            EXPECT_TRUE(found.startsWith(fault)) << code.toStdString() << ": " << found.toStdString();
    }
    EXPECT_EQ(creditCodeCheckCharacter(QStringLiteral("91350100M000100Y4")), QChar(u'3'));
    EXPECT_EQ(creditCodeCheckCharacter(QStringLiteral("91350100M000100I4")), std::nullopt);
}

} // namespace
} // namespace quvena::checks
