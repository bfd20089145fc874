/*
 * Tests the two wizards that protect or unprotect the active sheet and the workbook structure.
 * Each asks one question, where Ok protects with the password of the settings and Cancel removes
 * the protection. What both share, the question, the project workbook check and the silent refusal
 * of another password, runs as one parameterised suite. Two separate tests then make sure that
 * each wizard leaves the other's kind of protection alone.
 */
#include "tools/WorkbookTools.h"

#include "ToolsFixture.h"

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::MessageAnswer;
using office::MessageButtons;
using office::MessageIcon;

namespace {

// The question and title are compared in full, so the double spaces, line breaks and closing space
// in the texts count as well.
struct WizardCase {
    const char* name;
    void (*wizard)(office::Environment&);
    QString question;
    QString title;
};

const WizardCase kWizards[] = {
    {"sheet", &tools::ProtectSheetWizard,
     QStringLiteral("本操作将对当前评估表进行保护或者取消保护！  \n\n点“确定”进行保护；\n\n点“取消”取消保护。 "),
     QStringLiteral("工作表保护向导")},
    {"workbook", &tools::ProtectWorkbookWizard,
     QStringLiteral("本操作将对本工作簿进行保护或者取消保护！  \n\n点“确定”进行保护；\n\n点“取消”取消保护。 "),
     QStringLiteral("工作薄保护向导")},
};

// GoogleTest finds this by argument type, which is why it stands in the namespace of WizardCase.
// Without it a failing case would be reported as raw bytes.
void PrintTo(const WizardCase& c, std::ostream* os) {
    *os << c.name;
}

class ProtectionWizard : public ::testing::TestWithParam<WizardCase> {};

TEST_P(ProtectionWizard, AsksItsOwnQuestion) {
    ToolsFixture f;
    f.addProjectWorkbook({{"表一", true}});
    GetParam().wizard(f.env);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    const ShownMessage& asked = f.messages.shown.front();
    EXPECT_EQ(asked.text, GetParam().question);
    EXPECT_EQ(asked.title, GetParam().title);
    EXPECT_EQ(asked.icon, MessageIcon::Information);
    EXPECT_EQ(asked.buttons, MessageButtons::OkCancel);
}

TEST_P(ProtectionWizard, AsksNothingOnAForeignWorkbook) {
    ToolsFixture f;
    f.addForeignWorkbook();
    GetParam().wizard(f.env);
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_TRUE(f.changingCalls().isEmpty());
}

// The question is still asked, since the password only matters once the user has answered. Cancel
// then asks for the removal, which fails without a second message.
TEST_P(ProtectionWizard, AnotherPasswordIsRefusedSilently) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({{"表一", true}});
    // The same body runs for both wizards, so the structure and the sheet both get the other
    // password.
    book.password = "其他密码";
    book.sheet("参数").password = "其他密码";
    f.messages.answers = {MessageAnswer::Cancel};
    GetParam().wizard(f.env);
    EXPECT_EQ(f.messages.shown.size(), 1u);
    EXPECT_TRUE(book.structureProtected);
    EXPECT_TRUE(book.sheet("参数").isProtected);
}

INSTANTIATE_TEST_SUITE_P(Wizards, ProtectionWizard, ::testing::ValuesIn(kWizards),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the wizard three times: removing the protection, removing it again when there is none, and
// restoring it. The other sheets and the structure are checked along the way.
TEST(ProtectSheetWizard, SwitchesTheActiveSheetOnlyAndNeverTheStructure) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({{"表一", true}, {"表二", true}});
    book.activeSheet = 2; // 表一

    f.messages.answers = {MessageAnswer::Cancel};
    tools::ProtectSheetWizard(f.env);
    EXPECT_FALSE(book.sheet("表一").isProtected);
    EXPECT_TRUE(book.sheet("表二").isProtected);
    EXPECT_TRUE(book.sheet("参数").isProtected);
    EXPECT_TRUE(book.structureProtected);

    f.messages.answers = {MessageAnswer::Cancel}; // not protected any more: no failure, no message
    tools::ProtectSheetWizard(f.env);
    EXPECT_FALSE(book.sheet("表一").isProtected);
    EXPECT_EQ(f.messages.shown.size(), 2u);

    // 表二 is opened by hand so that a wizard which protected every sheet on Ok would be caught.
    book.sheet("表二").isProtected = false;
    f.messages.answers = {MessageAnswer::Ok};
    tools::ProtectSheetWizard(f.env);
    EXPECT_TRUE(book.sheet("表一").isProtected);
    EXPECT_EQ(book.sheet("表一").password, f.env.settings.protectionPassword);
    EXPECT_FALSE(book.sheet("表二").isProtected);
    EXPECT_TRUE(book.structureProtected);
}

TEST(ProtectWorkbookWizard, SwitchesTheStructureOnlyAndNeverASheet) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({{"表一", true}});
    // One sheet is left open and 参数 protected. A wizard that touched sheets in either direction
    // would then change one of them.
    book.sheet("表一").isProtected = false;

    f.messages.answers = {MessageAnswer::Cancel};
    tools::ProtectWorkbookWizard(f.env);
    EXPECT_FALSE(book.structureProtected);
    EXPECT_TRUE(book.sheet("参数").isProtected);
    EXPECT_FALSE(book.sheet("表一").isProtected);

    f.messages.answers = {MessageAnswer::Ok};
    tools::ProtectWorkbookWizard(f.env);
    EXPECT_TRUE(book.structureProtected);
    EXPECT_EQ(book.password, f.env.settings.protectionPassword);
    EXPECT_TRUE(book.sheet("参数").isProtected);
    EXPECT_FALSE(book.sheet("表一").isProtected);
}

} // namespace
