/*
 * Runs whole reports against a fake spreadsheet and a fake word processor and checks the flow
 * around the text: call order, guards, messages, the type dialog and undo state. A table of seven
 * verification reports drives the parameterized tests; the engagement letter follows its own rules
 * and is tested apart. A test builds a fixture, changes sheets, templates or the backend, then
 * calls runReport and reads what the fakes recorded. Changes must come before runReport, since the
 * run acts on the state it finds. Messages are compared to the letter, so rewording one means
 * editing the table here too.
 */
#include "Catalogues.h"

#include "office/Address.h"
#include "ports/DialogHost.h"
#include "reports/ReportDescription.h"
#include "reports/ReportEngine.h"

#include "CommandFixture.h"

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::SheetVisibility;

namespace {

const QString kNote = QStringLiteral("注：如果您仍然感到迷惑，请参阅本系统帮助文件中的相关章节！");

// One verification report as the tests see it, independently of its description.
struct BuilderCase {
    // Becomes the suffix of the generated test name. GoogleTest accepts no hyphen there, so an
    // alias such as instalment-first cannot serve.
    const char* name;
    const char* report; // the report's alias
    QString templateFile;
    // Sheets the report is built from, one or two of them. The guard test calls first() and
    // last(), so the list must not be empty; with one entry both name the same sheet.
    QStringList dataSheets;
    QString parameterColumn; // a letter of 参数
    QString hiddenSheetMessage;
    // The full message is this text, a blank line, parameterSecond, a blank line and kNote.
    QString parameterFirst;
    QString parameterSecond;
};

// The order matters: tests below take entry 0 for the establishment report and entry 5 for the
// reduction. Append new cases at the end or adjust those indexes.
std::vector<BuilderCase> builderCases() {
    return {
        {"Establishment",
         "establishment",
         "设立.dot",
         {"设立注册资本实收情况表"},
         "D",
         "目前您刷新的“设立注册资本实收情况表”处于隐藏状态，如果您确定刷新的是新设立的模板，请将该表显示出来在使用本功"
         "能。",
         "目前您刷新的是新设立验资报告，但新设立的基本参数表却处于隐藏状态，因此系统禁止继续刷新。您必须保证刷新的内容"
         "与该验资类型相匹配，请进行如下操作：",
         "请点击本系统工具条左起第三个按钮，在弹出“验资类型”窗口中选择“设立”类型，待新设立验资类型基本参数表显示出来后"
         "并录入正确的参数然后在使用本功能。"},
        {"Increase",
         "increase",
         "增资.dot",
         {"新增注册资本实收情况表1", "新增注册资本实收情况表2"},
         "F",
         "目前您刷新的“新增注册资本实收情况表1”、“新增注册资本实收情况表2”处于隐藏状态，如果您确定刷新的是增资的模板，"
         "请将该表显示出来在使用本功能。",
         "目前您刷新的是增资验资报告，但增资的基本参数表却处于隐藏状态，因此系统禁止继续刷新。您必须保证刷新的内容与该"
         "验资类型相匹配，请进行如下操作：",
         "请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“增资”类型，待增资验资类型基本参数表显示出来后并"
         "录入正确的参数然后在使用本功能。"},
        {"InstalmentFirst",
         "instalment-first",
         "分期.dot",
         {"分期注册资本实收情况表(首次)"},
         "H",
         "目前您刷新的“分期注册资本实收情况表(首次)"
         "”处于隐藏状态，如果您确定刷新的是分期设立的模板，请将该表显示出来在使用本功能。",
         "目前您刷新的是分期（首次）验资报告，但分期（首次）的基本参数表却处于隐藏状态，因此系统禁止继续刷新。您必须保"
         "证刷新的内容与该验资类型相匹配，请进行如下操作：",
         "请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“分期（首次）”类型，待分期（首次）验资类型基本参"
         "数表显示出来后并录入正确的参数然后在使用本功能。"},
        {"InstalmentLater",
         "instalment-later",
         "分期非首次.dot",
         {"累计注册资本实收情况(分期非首次)"},
         "J",
         "目前您刷新的“累计注册资本实收情况(分期非首次)"
         "”处于隐藏状态，如果您确定刷新的是分期设立的模板，请将该表显示出来在使用本功能。",
         "目前您刷新的是分期（非首次）验资报告，但分期（非首次）的基本参数表却处于隐藏状态，因此系统禁止继续刷新。您必"
         "须保证刷新的内容与该验资类型相匹配，请进行如下操作：",
         "请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“分期（非首次）”类型，待分期（非首次）验资类型基"
         "本参数表显示出来后并录入正确的参数然后在使用本功能。"},
        {"InstalmentIncrease",
         "instalment-increase",
         "增资与分期.dot",
         {"分期补足后增加注册资本"},
         "P",
         "目前您刷新的“分期补足后增加注册资本”处于隐藏状态，如果您确定刷新的是分期补足后增加注册资本的模板，请将该表显"
         "示出来在使用本功能。",
         "目前您刷新的是分期补足后增资验资报告，但分期补足后增资的基本参数表却处于隐藏状态，因此系统禁止继续刷新。您必"
         "须保证刷新的内容与该验资类型相匹配，请进行如下操作：",
         "请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“分期补足后增资”类型，待分期补足后增资验资类型基"
         "本参数表显示出来后并录入正确的参数然后在使用本功能。"},
        {"Reduction",
         "reduction",
         "减资.dot",
         {"减少注册资本实收情况表1", "减少注册资本实收情况表2"},
         "L",
         "目前您刷新的“减少注册资本实收情况表1”、“减少注册资本实收情况表2”处于隐藏状态，如果您确定刷新的是减资的模板，"
         "请将该表显示出来在使用本功能。",
         "目前您刷新的是减资验资报告，但减资的基本参数表却处于隐藏状态，因此系统禁止继续刷新。您必须保证刷新的内容与该"
         "验资类型相匹配，请进行如下操作：",
         "请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“减资”类型，待减资验资类型基本参数表显示出来后并"
         "录入正确的参数然后在使用本功能。"},
        {"ReserveIncrease",
         "reserve-increase",
         "资本公积增资.dot",
         {"资本、盈余、未分配利润增资（正表）"},
         "N",
         "目前您刷新的“资本、盈余、未分配利润增资（正表）”处于隐藏状态，如果您确定刷新的是盈余公积、未分配利润等增资的"
         "模板，请将该表显示出来再使用本功能。",
         "目前您刷新的是盈余公积、未分配利润等增资验资报告，但盈余公积、未分配利润等增资的基本参数表却处于隐藏状态，因"
         "此系统禁止继续刷新。您必须保证刷新的内容与该验资类型相匹配，请进行如下操作：",
         "请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“盈余公积、未分配利润等增资”类型，待该验资类型基"
         "本参数表显示出来后并录入正确的参数然后在使用本功能。"},
    };
}

struct BuilderFixture : CommandFixture {
    explicit BuilderFixture(const BuilderCase& builder) {
        for (const QString& name : builder.dataSheets)
            sheet(name);
        addTemplate(builder.templateFile, QStringLiteral("报告正文"));
    }
    bool formulaWritten() const {
        for (const QString& call : spreadsheet->calls)
            if (call.startsWith(QStringLiteral("setCellValue")))
                return true;
        return false;
    }
    // False in two situations: no word processor was started, or one was started and no document
    // was added.
    bool documentMade() { return wordProcessor() && wordProcessor()->documentAdded; }
};

// Each TEST_P of this suite runs once per entry of builderCases(), so four tests and seven cases
// give 28. The leading :: is required: with namespace quvena opened, plain testing could also mean
// quvena::testing.
class EachBuilder : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(EachBuilder, MakesAVisibleUnsavedDocumentWithTheStatusBarBackOn) {
    const BuilderCase& builder = GetParam();
    BuilderFixture fixture(builder);
    runReport(fixture.env, builder.report);

    ASSERT_TRUE(fixture.documentMade());
    FakeWordProcessor& word = *fixture.wordProcessor();
    EXPECT_TRUE(fixture.messages.texts.isEmpty());
    EXPECT_TRUE(word.visible);
    EXPECT_TRUE(word.statusBar);
    EXPECT_TRUE(word.storedPaths.isEmpty());
    // Four entries keep the three opening calls and the closing one apart and the indexing in
    // range. What lies between them differs by report and is not checked here.
    ASSERT_GE(word.calls.size(), 4);
    EXPECT_EQ(word.calls[0], "addDocument /程序/" + builder.templateFile);
    EXPECT_EQ(word.calls[1], "setVisible true");
    EXPECT_EQ(word.calls[2], "setDisplayStatusBar false");
    EXPECT_EQ(word.calls.last(), "setDisplayStatusBar true");
}

TEST_P(EachBuilder, GuardsStopWithTheirMessagesAndNoDocument) {
    const BuilderCase& builder = GetParam();
    const QString parameterMessage = builder.parameterFirst + "\n\n" + builder.parameterSecond + "\n\n" + kNote;
    struct GuardCase {
        const char* what;
        std::function<void(BuilderFixture&)> arrange;
        // An empty list means that the run stops without telling the user anything, as it does for
        // a workbook that lacks the slzz marker.
        QStringList messages;
    };
    const std::vector<GuardCase> guards{
        {"no marker", [](BuilderFixture& f) { f.sheet("slzz").putText("A1", "别的工作簿"); }, {}},
        {"no slzz sheet", [](BuilderFixture& f) { f.sheet("slzz").name = "其他"; }, {}},
        {"first data sheet hidden",
         [&](BuilderFixture& f) { f.sheet(builder.dataSheets.first()).visibility = SheetVisibility::Hidden; },
         {builder.hiddenSheetMessage}},
        {"last data sheet hidden",
         [&](BuilderFixture& f) { f.sheet(builder.dataSheets.last()).visibility = SheetVisibility::Hidden; },
         {builder.hiddenSheetMessage}},
        {"data sheet missing",
         [&](BuilderFixture& f) { f.sheet(builder.dataSheets.first()).name = "改名"; },
         {reports::missingSheetMessage(report(builder.report), builder.dataSheets.first())}},
        {"parameter column hidden",
         [&](BuilderFixture& f) {
             f.sheet("参数").hiddenColumns.insert(office::columnNumber(builder.parameterColumn));
         },
         {parameterMessage}},
        {"sheet 参数 missing", [&](BuilderFixture& f) { f.sheet("参数").name = "参数表"; }, {parameterMessage}},
        {"sheet and column hidden",
         [&](BuilderFixture& f) {
             // Two guards would fail here, and the single expected message shows that the data
             // sheets are checked before the parameter column.
             f.sheet(builder.dataSheets.first()).visibility = SheetVisibility::Hidden;
             f.sheet("参数").hiddenColumns.insert(office::columnNumber(builder.parameterColumn));
         },
         {builder.hiddenSheetMessage}},
    };
    // A new fixture per guard keeps one broken state from leaking into the next case.
    for (const GuardCase& guard : guards) {
        BuilderFixture fixture(builder);
        guard.arrange(fixture);
        runReport(fixture.env, builder.report);
        EXPECT_EQ(fixture.messages.texts, guard.messages) << builder.name << ": " << guard.what;
        for (const QString& title : fixture.messages.titles)
            EXPECT_EQ(title, "提示");
        EXPECT_FALSE(fixture.documentMade()) << builder.name << ": " << guard.what;
        EXPECT_FALSE(fixture.formulaWritten()) << builder.name << ": " << guard.what;
        // The word processor was started before the guards and stays hidden.
        ASSERT_NE(fixture.wordProcessor(), nullptr);
        EXPECT_FALSE(fixture.wordProcessor()->visible);
    }
}

// The parameter guard looks at the report's own column alone. For the establishment report F, H,
// J, L, N and P are hidden while D stays visible, and the run goes through.
TEST_P(EachBuilder, OtherTypesColumnsHiddenAndVeryHiddenSheetsPass) {
    const BuilderCase& builder = GetParam();
    BuilderFixture fixture(builder);
    for (const char* other : {"D", "F", "H", "J", "L", "N", "P"})
        if (builder.parameterColumn != other)
            fixture.sheet("参数").hiddenColumns.insert(office::columnNumber(other));
    // VeryHidden passes where Hidden stops the run, so the guard must test for Hidden itself and
    // not for anything other than visible.
    fixture.sheet(builder.dataSheets.first()).visibility = SheetVisibility::VeryHidden;
    runReport(fixture.env, builder.report);
    EXPECT_TRUE(fixture.messages.texts.isEmpty());
    EXPECT_TRUE(fixture.documentMade());
}

// A guard stop leaves the word processor hidden, but a failed addDocument lets the run go on to
// show it. The user then sees the application without a document and gets no message.
TEST_P(EachBuilder, AMissingTemplateStillShowsTheWordProcessorAndReportsNothing) {
    const BuilderCase& builder = GetParam();
    BuilderFixture fixture(builder);
    fixture.backend.documentTemplates.clear();
    runReport(fixture.env, builder.report);
    EXPECT_TRUE(fixture.messages.texts.isEmpty());
    EXPECT_FALSE(fixture.documentMade());
    EXPECT_TRUE(fixture.wordProcessor()->visible);
    EXPECT_TRUE(fixture.wordProcessor()->statusBar);
}

INSTANTIATE_TEST_SUITE_P(ReportBuilders, EachBuilder, ::testing::ValuesIn(builderCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportFlow, NoSpreadsheetApplicationEndsSilently) {
    BuilderFixture fixture(builderCases()[0]);
    // Both settings are needed: the first takes away the running application, the second refuses
    // to start a new one.
    fixture.backend.running.reset();
    fixture.backend.canStart = false;
    quvena::testing::runReport(fixture.env, "establishment");
    EXPECT_TRUE(fixture.messages.texts.isEmpty());
    EXPECT_EQ(fixture.wordProcessor(), nullptr);
}

TEST(ReductionReport, ClosesTheTypeDialogOnlyOnceTheGuardsHavePassed) {
    const BuilderCase builder = builderCases()[5];
    {
        BuilderFixture fixture(builder);
        fixture.dialogs.show(office::DialogId::VerificationType);
        // L is the reduction's own column, so the parameter guard stops the run. Its message sends
        // the user to the 验资类型 window, which must therefore still be open.
        fixture.sheet("参数").hiddenColumns.insert(office::columnNumber("L"));
        quvena::testing::runReport(fixture.env, "reduction");
        EXPECT_TRUE(fixture.dialogs.isOpen(office::DialogId::VerificationType));
    }
    BuilderFixture fixture(builder);
    fixture.dialogs.show(office::DialogId::VerificationType);
    quvena::testing::runReport(fixture.env, "reduction");
    EXPECT_FALSE(fixture.dialogs.isOpen(office::DialogId::VerificationType));
    EXPECT_EQ(fixture.wordProcessor()->calls.last(), "setDisplayStatusBar true");
}

// The letter takes its pairs from rows 38 to 42 of sheet J, the placeholder from column C and the
// value from column B.
TEST(EngagementLetter, FiveReplaceAllsInRowOrderAndNoBookmark) {
    CommandFixture fixture;
    FakeSheet& j = fixture.sheet("J");
    for (int row = 38; row <= 42; ++row) {
        j.putText(QStringLiteral("C%1").arg(row), QStringLiteral("【占位%1】").arg(row));
        j.putText(QStringLiteral("B%1").arg(row), QStringLiteral("值%1").arg(row));
    }
    // Rows 37 and 43 border that window. Reading either would add a replaceAll to the log and
    // break the exact comparison below.
    j.putText("C37", "【不读】");
    j.putText("C43", "【不读】");
    // Hidden sheets and parameter columns do not stop the letter.
    fixture.sheet("设立注册资本实收情况表").visibility = SheetVisibility::Hidden;
    // Columns 4 to 16 in steps of two are D, F, H, J, L, N and P, the parameter columns of the
    // seven verification reports.
    fixture.sheet("参数").hiddenColumns = {4, 6, 8, 10, 12, 14, 16};
    fixture.addTemplate("验资业务约定书.dot", "【占位38】【占位39】【占位40】【占位41】【占位42】【占位38】");
    quvena::testing::runReport(fixture.env, "engagement-letter");

    ASSERT_EQ(fixture.backend.wordInstances.size(), 1u);
    FakeWordProcessor& word = *fixture.wordProcessor();
    EXPECT_EQ(
        word.calls,
        (QStringList{"addDocument /程序/验资业务约定书.dot", "setVisible true", "setDisplayStatusBar false",
                     "replaceAll 【占位38】 → 值38", "replaceAll 【占位39】 → 值39", "replaceAll 【占位40】 → 值40",
                     "replaceAll 【占位41】 → 值41", "replaceAll 【占位42】 → 值42", "setDisplayStatusBar true"}));
    EXPECT_EQ(word.document.text, "值38值39值40值41值42值38");
    EXPECT_TRUE(fixture.messages.texts.isEmpty());
    EXPECT_FALSE(fixture.formulaWrittenAnywhere());
}

// The filling is the document as made: it opens with nothing to undo and records the user's
// edits, also when a step of the filling fails or the office refuses to hold recording off once.
TEST(EngagementLetter, OpensWithNothingToUndoOnEveryPath) {
    struct Case {
        const char* what;
        QString failing; // the operation that fails, once
    };
    const std::vector<Case> cases{
        {"all well", {}},
        {"a replacement fails", "replaceAll"},
        {"recording cannot be held off", "setUndoRecording"},
        {"the status bar cannot be hidden", "setDisplayStatusBar"},
    };
    for (const Case& c : cases) {
        CommandFixture fixture;
        FakeSheet& j = fixture.sheet("J");
        for (int row = 38; row <= 42; ++row) {
            j.putText(QStringLiteral("C%1").arg(row), QStringLiteral("【占位%1】").arg(row));
            j.putText(QStringLiteral("B%1").arg(row), QStringLiteral("值%1").arg(row));
        }
        fixture.addTemplate("验资业务约定书.dot", "【占位38】【占位39】【占位40】【占位41】【占位42】");
        // The callback stored in the backend and the checks below need the same flag, so both hold
        // it through a shared pointer.
        auto failed = std::make_shared<bool>(false);
        // Fails the named operation at its first call and lets later ones through; an empty name
        // matches nothing. In the replaceAll case row 38 is lost while rows 39 to 42 still go in,
        // which is why 值42 is expected each time.
        fixture.backend.wordFailWhen = [failing = c.failing, failed](const QString& operation) {
            if (operation != failing || *failed)
                return false;
            *failed = true;
            return true;
        };
        quvena::testing::runReport(fixture.env, "engagement-letter");
        ASSERT_NE(fixture.wordProcessor(), nullptr) << c.what;
        FakeWordProcessor& word = *fixture.wordProcessor();
        // Makes sure the operation was really attempted. A misspelt name would otherwise pass as
        // if the failure had been handled.
        EXPECT_EQ(*failed, !c.failing.isEmpty()) << c.what;
        EXPECT_TRUE(word.documentAdded) << c.what;
        EXPECT_TRUE(word.document.text.contains("值42")) << c.what;
        EXPECT_EQ(word.undoSteps, QStringList()) << c.what;
        EXPECT_TRUE(word.undoRecording) << c.what;
        // Acts as the user's first edit after the run. Exactly one undo step shows that recording
        // is on again and that the filling left none behind.
        word.typeText("用户");
        EXPECT_EQ(word.undoSteps, QStringList{"typeText"}) << c.what;
    }
}

// The letter checks the marker in slzz A1 before it starts a word processor. The seven
// verification reports start theirs first, which is why their guard test expects a hidden one
// instead of none.
TEST(EngagementLetter, RefusedOnAForeignWorkbookWithoutStartingAWordProcessor) {
    CommandFixture fixture;
    fixture.sheet("slzz").putText("A1", "随便什么");
    fixture.addTemplate("验资业务约定书.dot", "正文");
    quvena::testing::runReport(fixture.env, "engagement-letter");
    EXPECT_TRUE(fixture.backend.wordInstances.empty());
    EXPECT_TRUE(fixture.messages.texts.isEmpty());
}

TEST(ReportEngine, ParameterMessageJoinsThreeTextsWithBlankLines) {
    const reports::ReportDescription& report = quvena::testing::report("establishment");
    // QChar(10) is a line feed, and two of them leave one blank line. The two varying texts come
    // from the description here, so this checks the joining and the shared closing note.
    EXPECT_EQ(reports::parameterMessage(report), report.parameterMessageFirst + QChar(10) + QChar(10) +
                                                     report.parameterMessageSecond + QChar(10) + QChar(10) + kNote);
}

} // namespace
