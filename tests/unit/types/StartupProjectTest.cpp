/*
 * Exercises the startup path against a fake office: opening a new workbook from the template with
 * the office hidden, then either confirming a type or abandoning. The steps share one harness
 * environment, so the office that the opening step starts or takes over is the one the later step
 * lays out or shows. Confirming reports back through a callback that stands for opening the main
 * window, and the tests watch the office's visibility at that moment. The remaining tests cover
 * texts of no type, an absent template and no office at all.
 */
#include "types/StartupProject.h"

#include "ShellTestSupport.h"
#include "TypeCases.h"

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;

namespace {

TEST(OpenStartupProject, WithNoOfficeRunningStartsOneHiddenWithANewWorkbookFromTheTemplate) {
    ShellHarness harness;
    types::OpenStartupProject(harness.env);
    ASSERT_TRUE(harness.backend.running);
    EXPECT_EQ(harness.backend.spreadsheetsStarted, 1);
    FakeSpreadsheet& office = *harness.backend.running;
    EXPECT_EQ(office.workbookCount(), 1);
    EXPECT_TRUE(office.activeWorkbook().path.isEmpty()); // a new untitled workbook
    EXPECT_TRUE(office.calls.contains(u"openWorkbook /程序目录/Quvena验资.xlt"));
    EXPECT_FALSE(office.visible);
}

// The count of 2 is the project workbook that was already open plus the new one; none of the
// user's workbooks is closed, and no second office is started.
TEST(OpenStartupProject, HidesTheUsersRunningOffice) {
    ShellHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    types::OpenStartupProject(harness.env);
    EXPECT_EQ(harness.backend.spreadsheetsStarted, 0);
    EXPECT_EQ(office.workbookCount(), 2);
    EXPECT_FALSE(office.visible);
}

class ConfirmStartupTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ConfirmStartupTypeTest, LaysOutOpensTheMainWindowAndThenShowsTheOffice) {
    const TypeCase& expected = GetParam();
    ShellHarness harness;
    types::OpenStartupProject(harness.env);
    // Taken after the opening step, because with no office running before it the pointer is still
    // empty.
    FakeSpreadsheet& office = *harness.backend.running;
    // Starts as true so that the check below fails if the callback never runs, instead of passing
    // by default.
    bool visibleWhenMainWindowOpened = true;
    int mainWindows = 0;
    types::ConfirmStartupType(harness.env, QString::fromUtf16(expected.listText), [&] {
        ++mainWindows;
        visibleWhenMainWindowOpened = office.visible;
    });
    FakeWorkbook& workbook = office.activeWorkbook();
    EXPECT_EQ(office::toText(workbook.sheet(types::sheets::archiveParameters).cell("E1").value),
              QString::fromUtf16(expected.typeCell));
    // For 减资 the list is DEFGHIJKNOPQ, which leaves L and M visible among D to Q.
    EXPECT_EQ(hiddenParameterColumns(workbook), QString::fromLatin1(expected.hiddenColumns));
    EXPECT_TRUE(workbook.sheet(types::sheets::parameters).isProtected);
    EXPECT_EQ(mainWindows, 1);
    EXPECT_FALSE(visibleWhenMainWindowOpened);
    EXPECT_TRUE(office.visible);
    EXPECT_EQ(harness.messages.shown.size(), QString::fromUtf16(expected.listText) == u"分期补足后增资" ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(SevenTypes, ConfirmStartupTypeTest, ::testing::ValuesIn(kTypeCases), typeCaseName);

// The marker on slzz is overwritten before confirming, yet the columns switch as for any project
// workbook and no message appears.
TEST(ConfirmStartupType, MakesNoProjectWorkbookCheck) {
    ShellHarness harness;
    types::OpenStartupProject(harness.env);
    harness.backend.running->activeWorkbook().sheet("slzz").putText("A1", "别的");
    types::ConfirmStartupType(harness.env, QStringLiteral("减资"), [] {});
    EXPECT_EQ(hiddenParameterColumns(harness.backend.running->activeWorkbook()), u"DEFGHIJKNOPQ");
    EXPECT_TRUE(harness.messages.shown.empty());
}

TEST(ConfirmStartupType, ATextOfNoTypeStillProtectsOpensTheMainWindowAndShowsTheOffice) {
    for (const char16_t* text : kTextsOfNoType) {
        ShellHarness harness;
        types::OpenStartupProject(harness.env);
        FakeSpreadsheet& office = *harness.backend.running;
        int mainWindows = 0;
        types::ConfirmStartupType(harness.env, QString::fromUtf16(text), [&] { ++mainWindows; });
        EXPECT_EQ(hiddenParameterColumns(office.activeWorkbook()), u"");
        // The empty column list alone would also fit a call that did nothing; the recorded
        // unprotect shows that the sheet was opened and then protected again.
        EXPECT_TRUE(office.calls.contains(u"unprotectSheet 参数"));
        EXPECT_TRUE(office.activeWorkbook().sheet(types::sheets::parameters).isProtected);
        EXPECT_EQ(mainWindows, 1);
        EXPECT_TRUE(office.visible);
    }
}

TEST(ConfirmStartupType, AMissingTemplateStillOpensTheMainWindowAndShowsTheOffice) {
    ShellHarness harness;
    // With no file to open, the office still starts but holds no workbook, so the layout has
    // nothing to work on and must fail silently.
    harness.backend.workbookFiles.clear();
    types::OpenStartupProject(harness.env);
    ASSERT_TRUE(harness.backend.running);
    EXPECT_EQ(harness.backend.running->workbookCount(), 0);
    int mainWindows = 0;
    types::ConfirmStartupType(harness.env, QStringLiteral("设立"), [&] { ++mainWindows; });
    EXPECT_EQ(mainWindows, 1);
    EXPECT_TRUE(harness.backend.running->visible);
    EXPECT_TRUE(harness.messages.shown.empty());
}

// Abandoning makes the office visible but closes nothing: the new workbook stays open beside the
// user's own, hence 2.
TEST(AbandonStartupProject, ShowsTheHiddenOfficeAgainWithItsWorkbooks) {
    ShellHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    types::OpenStartupProject(harness.env);
    types::AbandonStartupProject(harness.env);
    EXPECT_TRUE(office.visible);
    EXPECT_EQ(office.workbookCount(), 2);
}

TEST(AbandonStartupProject, StartsNoOfficeWhenThereIsNone) {
    ShellHarness harness;
    types::AbandonStartupProject(harness.env);
    EXPECT_FALSE(harness.backend.running);
    EXPECT_EQ(harness.backend.spreadsheetsStarted, 0);
}

} // namespace
