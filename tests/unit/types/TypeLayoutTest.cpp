/*
 * Runs the verification type commands against a fake office and checks what they leave behind: the
 * type text in one cell, the hidden columns of the parameter sheet, its protection, the dialog and
 * the messages. Every test builds its own ShellHarness, arranges workbook and dialog state on it,
 * calls one of the commands with harness.env and then reads the fakes back, so no state passes
 * between tests. One test runs once for each row of kTypeCases; the others cover a second choice,
 * unknown texts, foreign workbooks, a lost office and sheets locked with another password.
 */
#include "types/TypeLayout.h"
#include "types/VerificationTypeCommands.h"

#include "ShellTestSupport.h"
#include "TypeCases.h"

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::DialogId;
using office::MessageButtons;
using office::MessageIcon;

namespace {

// Gives E1 of the archive parameter sheet as text. The tests below read an empty result as "no
// type was written".
QString typeCell(FakeWorkbook& workbook) {
    return office::toText(workbook.sheet(types::sheets::archiveParameters).cell(QStringLiteral("E1")).value);
}

// Carries only the TypeCase parameter; the harness is built inside the test body.
class ApplyVerificationTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ApplyVerificationTypeTest, LaysTheWorkbookOutForTheChosenType) {
    const TypeCase& expected = GetParam();
    ShellHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    FakeSheet& parameters = harness.activeWorkbook().sheet(types::sheets::parameters);
    // Columns outside D:Q keep their visibility.
    parameters.hiddenColumns = {2, 19};
    // Opened by hand, so that the isOpen check after the call proves that the command closed the
    // dialog.
    harness.dialogs.open.insert(DialogId::VerificationType);
    QString hiddenWhenAsked;
    // Takes a snapshot of the columns at the moment a message appears, because the state after the
    // call could not tell whether the switch came before or after it.
    harness.messages.onAsk = [&](const ShownMessage&) {
        hiddenWhenAsked = hiddenParameterColumns(office.activeWorkbook());
    };

    types::ApplyVerificationType(harness.env, QString::fromUtf16(expected.listText));

    FakeWorkbook& workbook = harness.activeWorkbook();
    // The text in the cell is not always the text chosen: 盈余公积、未分配利润等增资 is stored as 资本公积, so the
    // two are separate fields of the case.
    EXPECT_EQ(typeCell(workbook), QString::fromUtf16(expected.typeCell));
    EXPECT_EQ(hiddenParameterColumns(workbook), QString::fromLatin1(expected.hiddenColumns));
    EXPECT_TRUE(parameters.hiddenColumns.count(2) && parameters.hiddenColumns.count(19));
    // D to Q are columns 4 to 17. C (3) and R (18) are the direct neighbours and started visible,
    // so a range that hides one column too many on either side fails here.
    EXPECT_FALSE(parameters.hiddenColumns.count(1) || parameters.hiddenColumns.count(3) ||
                 parameters.hiddenColumns.count(18));
    EXPECT_TRUE(parameters.isProtected);
    EXPECT_EQ(parameters.password, harness.env.settings.protectionPassword);
    EXPECT_FALSE(harness.dialogs.isOpen(DialogId::VerificationType));

    // The own report builder passes its parameter-column guard, every other one fails it.
    for (const TypeCase& other : kTypeCases)
        EXPECT_EQ(office.columnsHidden(types::sheets::parameters, QString::fromLatin1(other.ownColumn)),
                  &other != &expected && QString::fromUtf16(other.listText) != QString::fromUtf16(expected.listText))
            << other.ownColumn;

    // Only this type comes with a notice; for the other six the message list must stay empty.
    if (QString::fromUtf16(expected.listText) == u"分期补足后增资") {
        // An assertion that ends the test, since front() on an empty list would be undefined.
        ASSERT_EQ(harness.messages.shown.size(), 1u);
        const ShownMessage& notice = harness.messages.shown.front();
        EXPECT_EQ(notice.text,
                  QStringLiteral("本验资类型是作者自定义而追加的，属于前期资本分期投入补足时同时在进行增资。如果您目前"
                                 "属于该类型，需要注意的是该类型涉及到两个表格，一个是“新增注册资本实收情况表1”，另外一"
                                 "个就是“分期补足后增加注册资本”，需要将这两个表同时显示出来并录入相应的数据才可以。同"
                                 "时请根据贵所和贵地工商局的要求进行适时修改。\n\n点击“确定”后继续。"));
        EXPECT_EQ(notice.title, u"提示");
        EXPECT_EQ(notice.icon, MessageIcon::Information);
        EXPECT_EQ(notice.buttons, MessageButtons::Ok);
        // Shown after the columns had switched.
        EXPECT_EQ(hiddenWhenAsked, QString::fromLatin1(expected.hiddenColumns));
    } else {
        EXPECT_TRUE(harness.messages.shown.empty());
    }
}

// GoogleTest needs unique names made of ASCII letters, digits or underscores, which is why the
// cases carry a plain English name beside their Chinese texts.
INSTANTIATE_TEST_SUITE_P(SevenTypes, ApplyVerificationTypeTest, ::testing::ValuesIn(kTypeCases), typeCaseName);

// The second choice must show columns as well as hide them: 减资 leaves only L and M visible, so
// going on to 增资 has to bring back F and G and hide L and M.
TEST(ApplyVerificationType, ChoosingAgainSwitchesToTheOtherType) {
    ShellHarness harness;
    harness.runningOfficeWithProject();
    types::ApplyVerificationType(harness.env, QStringLiteral("减资"));
    types::ApplyVerificationType(harness.env, QStringLiteral("增资"));
    EXPECT_EQ(typeCell(harness.activeWorkbook()), u"增资");
    EXPECT_EQ(hiddenParameterColumns(harness.activeWorkbook()), u"DEHIJKLMNOPQ");
}

TEST(ApplyVerificationType, ATextThatNamesNoTypeChangesNothingButStillProtectsAgain) {
    for (const char16_t* text : kTextsOfNoType) {
        // A fresh harness for each text, so that the protect calls recorded for one cannot satisfy
        // the checks of the next.
        ShellHarness harness;
        FakeSpreadsheet& office = harness.runningOfficeWithProject();
        FakeSheet& parameters = harness.activeWorkbook().sheet(types::sheets::parameters);
        parameters.hiddenColumns = {4, 9};
        harness.activeWorkbook().sheet(types::sheets::archiveParameters).putText(QStringLiteral("E1"), "增资");
        harness.dialogs.open.insert(DialogId::VerificationType);

        types::ApplyVerificationType(harness.env, QString::fromUtf16(text));

        const QString label = QString::fromUtf16(text);
        EXPECT_EQ(typeCell(harness.activeWorkbook()), u"增资") << label.toStdString();
        EXPECT_EQ(parameters.hiddenColumns, (std::set<int>{4, 9})) << label.toStdString();
        EXPECT_TRUE(office.calls.contains(u"unprotectSheet 参数")) << label.toStdString();
        EXPECT_TRUE(office.calls.contains(u"protectSheet 参数")) << label.toStdString();
        EXPECT_TRUE(parameters.isProtected);
        EXPECT_FALSE(harness.dialogs.isOpen(DialogId::VerificationType));
        EXPECT_TRUE(harness.messages.shown.empty());
    }
}

// Four ways to have no project workbook, all with the same outcome: one message, shown when the
// dialog is already closed, and no changing call to the office.
TEST(ApplyVerificationType, AForeignWorkbookClosesTheDialogThenSaysSoAndStaysUntouched) {
    struct Case {
        const char* name;
        std::function<void(ShellHarness&)> arrange;
    };
    const std::vector<Case> cases{
        {"other marker",
         [](ShellHarness& h) {
             h.runningOfficeWithProject();
             // One added blank is enough to make the workbook foreign, so the marker is compared
             // exactly.
             h.activeWorkbook().sheet("slzz").putText("A1", h.env.settings.projectMarkerText + " ");
         }},
        {"no sheet slzz",
         [](ShellHarness& h) {
             h.backend.running = std::make_shared<FakeSpreadsheet>();
             h.backend.running->addWorkbook().addSheet(types::sheets::parameters);
         }},
        {"no workbook", [](ShellHarness& h) { h.backend.running = std::make_shared<FakeSpreadsheet>(); }},
        {"no office at all", [](ShellHarness& h) { h.backend.canStart = false; }},
    };
    for (const Case& c : cases) {
        ShellHarness harness;
        c.arrange(harness);
        harness.dialogs.open.insert(DialogId::VerificationType);
        // Starts as true, so that the check below also fails if the hook never runs.
        bool dialogOpenAtMessage = true;
        harness.messages.onAsk = [&](const ShownMessage&) {
            dialogOpenAtMessage = harness.dialogs.isOpen(DialogId::VerificationType);
        };

        types::ApplyVerificationType(harness.env, QStringLiteral("设立"));

        ASSERT_EQ(harness.messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(harness.messages.shown[0].text, u"非标准验资项目表格！请打开或者新建标准验资项目表。");
        EXPECT_EQ(harness.messages.shown[0].title, u"提示");
        EXPECT_EQ(harness.messages.shown[0].icon, MessageIcon::Information);
        EXPECT_EQ(harness.messages.shown[0].buttons, MessageButtons::Ok);
        EXPECT_FALSE(dialogOpenAtMessage) << c.name;
        // Where no office can start, there may be no spreadsheet object whose calls could be read.
        if (harness.backend.running) {
            // Reading the workbook is allowed, as the command must look for the marker; only calls
            // that set, unprotect or protect count as touching it.
            for (const QString& call : harness.backend.running->calls)
                EXPECT_FALSE(call.startsWith(u"set") || call.startsWith(u"unprotect") || call.startsWith(u"protect"))
                    << c.name << ": " << call.toStdString();
        }
    }
}

// An office lost at the look at the workbook says nothing of the workbook: no "foreign workbook"
// message goes before the loss the command ends with.
TEST(ApplyVerificationType, AnOfficeLostAtTheLookAtTheWorkbookIsNoForeignWorkbook) {
    for (const office::OfficeLoss loss : {office::OfficeLoss::Ended, office::OfficeLoss::NoAnswer}) {
        ShellHarness harness;
        harness.runningOfficeWithProject();
        // Fails just the read of a cell on slzz, where the marker stands, and records the loss at
        // that moment. Other operations go on working, so the test reaches exactly the check for a
        // project workbook.
        harness.backend.running->failWhen = [&](const QString& operation, const QString& sheet) {
            if (operation != u"cellValue" || sheet != u"slzz")
                return false;
            harness.backend.loss = loss;
            return true;
        };
        types::ApplyVerificationType(harness.env, QStringLiteral("设立"));
        // The command must leave the loss pending instead of using it up, so that its caller can
        // still learn of it.
        EXPECT_EQ(harness.backend.takeOfficeLoss(), loss);
        // The streamed text is evaluated only when the check fails, so shown[0] is not read from
        // an empty list.
        EXPECT_TRUE(harness.messages.shown.empty()) << harness.messages.shown[0].text.toStdString();
        EXPECT_EQ(typeCell(harness.activeWorkbook()), u"");
    }
}

// The foreign password makes the write to E1 fail. The result is still not null, so it tells that
// the type was recognised, not that every step succeeded.
TEST(LayOutWorkbookForType, AProtectedTypeCellIsSkippedWhileTheColumnsStillSwitch) {
    ShellHarness harness;
    harness.runningOfficeWithProject();
    FakeSheet& archive = harness.activeWorkbook().sheet(types::sheets::archiveParameters);
    archive.isProtected = true;
    archive.password = QStringLiteral("其他");

    EXPECT_NE(types::LayOutWorkbookForType(harness.env, QStringLiteral("增资")), nullptr);
    EXPECT_EQ(typeCell(harness.activeWorkbook()), u"");
    EXPECT_EQ(hiddenParameterColumns(harness.activeWorkbook()), u"DEHIJKLMNOPQ");
}

// The reverse of the test before: here the columns cannot be switched while the cell can be
// written. Neither step may depend on the other, and the sheet must keep its own password.
TEST(LayOutWorkbookForType, AParameterSheetWithAnotherPasswordKeepsItsLayout) {
    ShellHarness harness;
    harness.runningOfficeWithProject();
    FakeSheet& parameters = harness.activeWorkbook().sheet(types::sheets::parameters);
    parameters.password = QStringLiteral("另一个");

    types::LayOutWorkbookForType(harness.env, QStringLiteral("减资"));
    EXPECT_EQ(typeCell(harness.activeWorkbook()), u"减资"); // the type cell is written all the same
    EXPECT_EQ(hiddenParameterColumns(harness.activeWorkbook()), u"");
    EXPECT_TRUE(parameters.isProtected);
    EXPECT_EQ(parameters.password, u"另一个");
}

// No project workbook is set up first: opening the dialog does not ask for one.
TEST(ShowVerificationTypeDialog, OpensTheTypeDialog) {
    ShellHarness harness;
    types::ShowVerificationTypeDialog(harness.env);
    EXPECT_TRUE(harness.dialogs.isOpen(DialogId::VerificationType));
}

} // namespace
