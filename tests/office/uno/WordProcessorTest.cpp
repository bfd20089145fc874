// The word-processor operations against the real headless office.
#include "OfficeFiles.h"
#include "TestOffice.h"

#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/WordProcessor.h"
#include "office/uno/UnoOffice.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quvena::testing {
namespace {

using office::OfficeError;

class WordProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestOffice::instance().closeAllDocuments();
        word = TestOffice::instance().backend().startWordProcessor();
        report = files.writeDocument(QStringLiteral("设立报告模板.fodt"),
                                     {QStringLiteral("致甲公司：{gd}股东共出资FF万元。"),
                                      QStringLiteral("甲公司与甲公司{CZJE}"), QStringLiteral("结束")},
                                     2, 3);
    }
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    OfficeFiles files;
    QString report;
    std::shared_ptr<office::WordProcessor> word;
};

TEST_F(WordProcessorTest, ANewDocumentFromATemplateIsUntitledWithTheInsertionPointAtItsStart) {
    EXPECT_FALSE(word->hasDocument());
    EXPECT_THROW(word->typeText(QStringLiteral("x")), OfficeError);
    word->addDocument(report);
    EXPECT_TRUE(word->hasDocument());
    EXPECT_FALSE(word->isDocumentModified());
    word->typeText(QStringLiteral("开头"));
    EXPECT_TRUE(word->documentText().startsWith(QStringLiteral("开头致甲公司：")));
    EXPECT_TRUE(word->isDocumentModified());
    EXPECT_THROW(word->addDocument(files.path(QStringLiteral("无此模板.dot"))), OfficeError);
}

TEST_F(WordProcessorTest, ADocumentTemplateStoredAsDotKeepsItsBookmarksAndTable) {
    word->addDocument(report);
    const QString dot = files.path(QStringLiteral("设立.dot"));
    word->storeActiveDocumentAs(dot);
    auto second = TestOffice::instance().backend().startWordProcessor();
    second->addDocument(dot);
    EXPECT_EQ(second->documentText(), word->documentText());
    second->goToBookmark(QStringLiteral("CZJE"));
    second->typeText(QStringLiteral("人民币"));
    EXPECT_TRUE(second->documentText().contains(QStringLiteral("甲公司与甲公司人民币")));
    EXPECT_EQ(second->firstTableCellText(2, 3), QStringLiteral("r2c3"));
}

TEST_F(WordProcessorTest, ReplaceAllReplacesEveryOccurrenceLiterally) {
    word->addDocument(report);
    word->replaceAll(QStringLiteral("甲公司"), QStringLiteral("$1 & \\n 乙"));
    const QString text = word->documentText();
    EXPECT_FALSE(text.contains(QStringLiteral("甲公司")));
    EXPECT_EQ(text.count(QStringLiteral("$1 & \\n 乙")), 3);
    word->replaceAll(QStringLiteral("ff"), QStringLiteral("不该替换"));
    EXPECT_TRUE(word->documentText().contains(QStringLiteral("FF万元")));
}

TEST_F(WordProcessorTest, TextTypedTwiceAtABookmarkReadsInReverseOrder) {
    word->addDocument(report);
    word->goToBookmark(QStringLiteral("gd"));
    word->typeText(QStringLiteral("A"));
    word->goToBookmark(QStringLiteral("gd"));
    word->typeText(QStringLiteral("B"));
    EXPECT_TRUE(word->documentText().contains(QStringLiteral("致甲公司：BA股东")))
        << word->documentText().toStdString();
}

TEST_F(WordProcessorTest, AMissingBookmarkFails) {
    word->addDocument(report);
    EXPECT_THROW(word->goToBookmark(QStringLiteral("无此书签")), OfficeError);
}

// Between two bookmarks in one paragraph, and from the end of one paragraph to the end of a later
// one, which takes the paragraphs between with it and leaves the paragraph before as it was.
TEST_F(WordProcessorTest, TheTextBetweenTwoBookmarksIsReplacedWithTheParagraphMarksInBetween) {
    const QString sections = files.writeDocument(
        QStringLiteral("清单模板.fodt"),
        {QStringLiteral("请{intro}按类型准备{intro_end}。"), QStringLiteral("一、共同{after_common}"),
         QStringLiteral("{no_a}二、{no_a_end}设立"), QStringLiteral("设立资料{after_a}"), QStringLiteral("三、增资"),
         QStringLiteral("增资资料{after_b}"), QStringLiteral("落款")});
    word->addDocument(sections);
    word->replaceBetweenBookmarks(QStringLiteral("intro"), QStringLiteral("intro_end"), QStringLiteral("准备以下资料"));
    word->replaceBetweenBookmarks(QStringLiteral("after_common"), QStringLiteral("after_a"), QString());
    EXPECT_EQ(word->documentText(), QStringLiteral("请准备以下资料。\n一、共同\n三、增资\n增资资料\n落款"));
    // The bookmarks inside the replaced text and at its start went with it; the one at its end
    // stays, so that the next range can start there.
    for (const char* gone : {"no_a", "intro", "after_common"})
        EXPECT_THROW(word->goToBookmark(QString::fromUtf8(gone)), OfficeError) << gone;
    word->goToBookmark(QStringLiteral("after_a"));
    word->typeText(QStringLiteral("甲"));
    EXPECT_TRUE(word->documentText().contains(QStringLiteral("\n一、共同甲\n三、增资\n")));
    word->replaceBetweenBookmarks(QStringLiteral("after_a"), QStringLiteral("after_b"), QString());
    EXPECT_EQ(word->documentText(), QStringLiteral("请准备以下资料。\n一、共同\n落款"));
}

TEST_F(WordProcessorTest, ReplacingBetweenBookmarksInTheWrongOrderOrAMissingOneChangesNothing) {
    word->addDocument(report);
    const QString before = word->documentText();
    EXPECT_THROW(word->replaceBetweenBookmarks(QStringLiteral("CZJE"), QStringLiteral("gd"), QString()), OfficeError);
    EXPECT_THROW(word->replaceBetweenBookmarks(QStringLiteral("gd"), QStringLiteral("无此书签"), QString()),
                 OfficeError);
    EXPECT_EQ(word->documentText(), before);
}

// The insertion point and the bookmarks are kept between calls; once the document is closed
// in the office, every step through them fails instead of typing into nothing.
TEST_F(WordProcessorTest, StepsOnADocumentClosedInTheOfficeFail) {
    word->addDocument(report);
    word->goToBookmark(QStringLiteral("gd"));
    word->typeText(QStringLiteral("张三"));
    TestOffice::instance().closeAllDocuments();
    EXPECT_FALSE(word->hasDocument());
    EXPECT_THROW(word->typeText(QStringLiteral("李四")), OfficeError);
    EXPECT_THROW(word->typeParagraph(), OfficeError);
    EXPECT_THROW(word->typeBackspace(), OfficeError);
    EXPECT_THROW(word->goToBookmark(QStringLiteral("gd")), OfficeError);
    EXPECT_THROW(word->documentText(), OfficeError);
}

TEST_F(WordProcessorTest, TypingParagraphsAndBackspaces) {
    word->addDocument(report);
    word->goToBookmark(QStringLiteral("CZJE"));
    word->typeText(QStringLiteral("一"));
    word->typeParagraph();
    word->typeText(QStringLiteral("二\t"));
    EXPECT_THROW(word->pasteExcelTable(), OfficeError);
    word->typeBackspace(); // removes the TAB typed for the paste that failed
    word->typeText(QStringLiteral("三"));
    EXPECT_TRUE(word->documentText().contains(QStringLiteral("甲公司与甲公司一\n二三\n结束")))
        << word->documentText().toStdString();
}

TEST_F(WordProcessorTest, TheCellsOfTheFirstTable) {
    word->addDocument(report);
    word->setFirstTableCellText(2, 3, QStringLiteral("1,234.50"));
    EXPECT_EQ(word->firstTableCellText(2, 3), QStringLiteral("1,234.50"));
    EXPECT_EQ(word->firstTableCellText(1, 1), QStringLiteral("r1c1"));
    EXPECT_THROW(word->setFirstTableCellText(3, 1, QStringLiteral("x")), OfficeError);
    EXPECT_THROW(word->setFirstTableCellText(1, 4, QStringLiteral("x")), OfficeError);
}

// The table is found by a bookmark in one of its cells; the rows grow below a given row and a
// block of texts goes in with one call.
TEST_F(WordProcessorTest, TheTableThatHoldsABookmark) {
    const QString path =
        files.writeDocument(QStringLiteral("明细表.fodt"), {QStringLiteral("表前{gd}")}, 3, 2, QStringLiteral("mxb"));
    word->addDocument(path);
    word->insertTableRows(QStringLiteral("mxb"), 2, 2);
    word->setTableTexts(QStringLiteral("mxb"), 2, 1,
                        {{QStringLiteral("甲"), QStringLiteral("1.00")},
                         {QStringLiteral("乙"), QStringLiteral("2.00")},
                         {QStringLiteral("丙"), QStringLiteral("3.00")}});
    const auto rows = word->tableTexts(QStringLiteral("mxb"));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (QStringList{"r1c1", "r1c2"}));
    EXPECT_EQ(rows[1], (QStringList{"甲", "1.00"}));
    EXPECT_EQ(rows[3], (QStringList{"丙", "3.00"}));
    EXPECT_EQ(rows[4], (QStringList{"r3c1", "r3c2"}));
    EXPECT_THROW(word->insertTableRows(QStringLiteral("gd"), 1, 1), OfficeError); // outside a table
    EXPECT_THROW(word->tableTexts(QStringLiteral("无此书签")), OfficeError);
    EXPECT_THROW(word->insertTableRows(QStringLiteral("mxb"), 6, 1), OfficeError); // no row 6
    EXPECT_THROW(word->setTableTexts(QStringLiteral("mxb"), 5, 2, {{QStringLiteral("x"), QStringLiteral("y")}}),
                 OfficeError); // past the last column
}

// The shipped report's detail table has merged heading cells above its body rows: the body is
// read as it was filled, row by row, and stands in the document's text one cell a line.
TEST_F(WordProcessorTest, TheDetailTableUnderMergedHeadingsReadsAsFilled) {
    word->addDocument(programFolder() + QStringLiteral("/设立.dot"));
    const int headingRows = int(word->tableTexts(QStringLiteral("mxb")).size()) - 2;
    std::vector<QStringList> body;
    for (int row = 1; row <= 40; ++row) {
        QStringList cells{QStringLiteral("股东%1有限公司").arg(row)};
        for (int column = 2; column <= 11; ++column)
            cells << QStringLiteral("%1.%2").arg(row).arg(column);
        body.push_back(cells);
    }
    word->insertTableRows(QStringLiteral("mxb"), headingRows + 1, int(body.size()) - 1);
    word->setTableTexts(QStringLiteral("mxb"), headingRows + 1, 1, body);
    const auto rows = word->tableTexts(QStringLiteral("mxb"));
    ASSERT_EQ(rows.size(), size_t(headingRows) + body.size() + 1);
    QStringList cells;
    for (size_t row = 0; row < body.size(); ++row) {
        EXPECT_EQ(rows[size_t(headingRows) + row], body[row]) << row;
        cells << rows[size_t(headingRows) + row];
    }
    EXPECT_TRUE(word->documentText().contains(cells.join(u'\n')));
    // The rows below the headings alone, as the whole table reads them.
    const auto below = word->tableTextsFrom(QStringLiteral("mxb"), headingRows + 1);
    EXPECT_EQ(below, std::vector<QStringList>(rows.begin() + headingRows, rows.end()));
}

TEST_F(WordProcessorTest, StoresInTheFormatOfTheExtension) {
    word->addDocument(report);
    for (const QString& name : {QStringLiteral("报告.doc"), QStringLiteral("报告.docx"), QStringLiteral("报告.odt"),
                                QStringLiteral("报告.pdf")}) {
        const QString path = files.path(name);
        word->storeActiveDocumentAs(path);
        EXPECT_GT(QFileInfo(path).size(), 0) << name.toStdString();
    }
    EXPECT_THROW(word->storeActiveDocumentAs(files.path(QStringLiteral("报告.xyz"))), OfficeError);
    auto reopened = TestOffice::instance().backend().startWordProcessor();
    reopened->addDocument(files.path(QStringLiteral("报告.docx")));
    EXPECT_EQ(reopened->documentText(), word->documentText());
}

TEST_F(WordProcessorTest, VisibilityAndStatusBar) {
    EXPECT_FALSE(word->isVisible());
    word->addDocument(report);
    word->setDisplayStatusBar(false);
    EXPECT_FALSE(word->isStatusBarDisplayed());
    word->setDisplayStatusBar(true);
    EXPECT_TRUE(word->isStatusBarDisplayed());
    word->setVisible(true);
    EXPECT_TRUE(word->isVisible());
}

// Where documents never show (the command line), the status bar is shown in name only: the
// program asks the office to build none for the window. Whether the office builds one of its own
// for a window nobody sees is the office's affair and not told by this test: on a loaded machine
// it now and then does, before or after our calls (seen in 7 of 64 runs, 16 at once). A document
// there stays locked once filled, and is filled again, stored and closed as any other.
TEST_F(WordProcessorTest, WhereDocumentsNeverShowTheStatusBarIsShownInNameOnly) {
    office::UnoOfficeOptions options;
    options.pipeName = TestOffice::instance().pipeName();
    options.documentsStayHidden = true;
    const auto backend = office::makeUnoOfficeBackend(options);
    const auto hidden = backend->startWordProcessor();
    hidden->addDocument(report);
    hidden->setScreenUpdating(false);
    hidden->setVisible(true);
    hidden->setDisplayStatusBar(false);
    EXPECT_FALSE(hidden->isStatusBarDisplayed());
    hidden->replaceAll(QStringLiteral("FF"), QStringLiteral("100"));
    hidden->setScreenUpdating(true);
    hidden->setDisplayStatusBar(true);
    EXPECT_TRUE(hidden->isStatusBarDisplayed());
    const auto windows = backend->documentWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_FALSE(windows[0].shown);

    hidden->setScreenUpdating(false);
    hidden->goToBookmark(QStringLiteral("gd"));
    hidden->typeText(QStringLiteral("股东甲"));
    hidden->setScreenUpdating(true);
    const QString stored = files.path(QStringLiteral("报告.odt"));
    hidden->storeActiveDocumentAs(stored);
    hidden->closeDocument();
    EXPECT_EQ(TestOffice::instance().documentCount(), 0);
    word->addDocument(stored);
    EXPECT_TRUE(word->documentText().startsWith(QStringLiteral("致甲公司：股东甲股东共出资100万元。")))
        << word->documentText().toStdString();
}

// The program's filling kept out of the undo list: every kind of change the reports make leaves
// nothing to undo and the text as filled; the user's next edit is recorded again. Where
// recording was never held off, switching it on empties the list of what the filling left.
TEST_F(WordProcessorTest, AFillingWithUndoRecordingOffLeavesNothingToUndo) {
    const auto fill = [](office::WordProcessor& document) {
        document.replaceAll(QStringLiteral("FF"), QStringLiteral("100"));
        document.goToBookmark(QStringLiteral("gd"));
        document.typeText(QStringLiteral("股东甲"));
        document.typeParagraph();
        document.typeAtBookmarks({{QStringLiteral("CZJE"), QStringLiteral("人民币"), true}});
        document.setFirstTableCellText(1, 1, QStringLiteral("表头"));
    };
    word->addDocument(report);
    word->setUndoRecording(false);
    word->setUndoRecording(false); // held once: one switch back on lifts it
    fill(*word);
    word->setUndoRecording(true);
    EXPECT_EQ(word->undoTitles(), QStringList());
    const QString filled = word->documentText();
    EXPECT_TRUE(filled.contains(QStringLiteral("致甲公司：股东甲\n股东共出资100万元。"))) << filled.toStdString();
    EXPECT_TRUE(filled.contains(QStringLiteral("甲公司与甲公司人民币"))) << filled.toStdString();
    EXPECT_EQ(word->firstTableCellText(1, 1), QStringLiteral("表头"));
    word->typeText(QStringLiteral("用户"));
    EXPECT_EQ(word->undoTitles().size(), 1);

    auto recorded = TestOffice::instance().backend().startWordProcessor();
    recorded->addDocument(report);
    EXPECT_EQ(recorded->undoTitles(), QStringList());
    fill(*recorded);
    EXPECT_GE(recorded->undoTitles().size(), 5);
    recorded->setUndoRecording(true);
    EXPECT_EQ(recorded->undoTitles(), QStringList());
    EXPECT_EQ(recorded->documentText(), filled);
}

// A batch of typing at bookmarks leaves the same document and the same insertion point as the
// steps typed one by one: lists in row order, bookmarks at one point (b and c) sharing it, also
// when they are reached last of many and back again, the bookmarks left where typing leaves them,
// paragraph marks and TABs (a paragraph mark typed at a bookmark goes in front of it), a missing
// bookmark typing where the insertion point stands (at the start, before any bookmark was
// reached).
TEST_F(WordProcessorTest, ABatchAtBookmarksTypesAsTheStepsOneByOne) {
    using Steps = std::vector<office::BookmarkTyping>;
    Steps rows;
    for (int row = 3; row >= 1; --row) {
        const QString r = QString::number(row);
        rows.push_back({QStringLiteral("a"), QStringLiteral("名") + r + QStringLiteral("、"), false});
        rows.push_back({QStringLiteral("b"), QStringLiteral("句") + r + QStringLiteral("；"), true});
        rows.push_back({QStringLiteral("c"), QStringLiteral("付") + r + QStringLiteral("\t"), false});
        rows.push_back({QStringLiteral("无"), QStringLiteral("跟") + r, row == 2});
        rows.push_back({QStringLiteral("d"), QString(), true});
    }
    const std::vector<std::pair<const char*, Steps>> cases{
        {"rows", rows},
        {"missing first",
         {{QStringLiteral("无"), QStringLiteral("起"), false},
          {QStringLiteral("A"), QStringLiteral("x\ny"), false},
          {QStringLiteral("无"), QStringLiteral("跟"), true}}},
        {"backwards through the text",
         {{QStringLiteral("g"), QStringLiteral("庚"), false},
          {QStringLiteral("f"), QStringLiteral("己"), true},
          {QStringLiteral("e"), QStringLiteral("戊"), false},
          {QStringLiteral("d"), QStringLiteral("丁"), true},
          {QStringLiteral("a"), QStringLiteral("甲"), false},
          {QStringLiteral("c"), QStringLiteral("丙"), false},
          {QStringLiteral("b"), QStringLiteral("乙"), true},
          {QStringLiteral("c"), QStringLiteral("又"), false}}},
        {"paragraph marks first",
         {{QStringLiteral("b"), QString(), true},
          {QStringLiteral("b"), QStringLiteral("句"), true},
          {QStringLiteral("a"), QStringLiteral("\n名"), false},
          {QStringLiteral("a"), QStringLiteral("前"), false}}},
    };
    const QString marked = files.writeDocument(
        QStringLiteral("批量.fodt"), {QStringLiteral("开头{a}中间{b}{c}尾{e}一{f}二{g}"), QStringLiteral("{d}结尾")});
    for (const auto& [what, steps] : cases) {
        TestOffice::instance().closeAllDocuments();
        auto batch = TestOffice::instance().backend().startWordProcessor();
        batch->addDocument(marked);
        batch->typeAtBookmarks(steps);
        batch->typeText(QStringLiteral("光标"));
        auto oneByOne = TestOffice::instance().backend().startWordProcessor();
        oneByOne->addDocument(marked);
        oneByOne->office::WordProcessor::typeAtBookmarks(steps);
        oneByOne->typeText(QStringLiteral("光标"));
        // The bookmarks stand where the typing left them.
        for (const QString& bookmark : QStringList{"a", "b", "c", "d", "e", "f", "g"}) {
            for (const auto& word : {batch, oneByOne}) {
                word->goToBookmark(bookmark);
                word->typeText(QStringLiteral("〈%1〉").arg(bookmark));
            }
        }
        EXPECT_EQ(batch->documentText().toStdString(), oneByOne->documentText().toStdString()) << what;
    }
}

} // namespace
} // namespace quvena::testing
