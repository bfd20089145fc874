// Every report builder with the shipped document templates and the sample engagements, in the
// real office: the lists at the bookmarks in row order with their separators, TABs and
// paragraphs, every placeholder replaced, the guards, the repeated lists and the figure table.
#include "TestOffice.h"

#include "Catalogues.h"
#include "office/CellValue.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "office/uno/UnoOffice.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "reports/FigureFormat.h"
#include "reports/ReportDescription.h"
#include "reports/ReportEngine.h"
#include "reports/ReportExtraSteps.h"
#include "tools/ProjectFiles.h"

#include "CommandFixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace quvena::testing {
namespace {

using office::CellValue;

// name becomes the last part of the gtest test name, so it must be unique and hold just letters,
// digits or underscores. workbook is a bare file name that SetUp looks up in the examples folder.
struct SampleCase {
    const char* name;
    const char* report; // the report's alias
    QString workbook;
};

// One report alias may stand here several times with workbooks of different sizes, and one
// workbook may serve two reports, as the establishment sample also does for the engagement letter.
// The suites further down pick their cases by name through sample(), so renaming a case here means
// renaming it there too.
std::vector<SampleCase> sampleCases() {
    return {
        {"Establishment", "establishment", "设立示例.xls"},
        {"Establishment50", "establishment", "设立示例50名股东.xls"},
        {"EstablishmentNonMonetary", "establishment", "设立示例非货币出资.xls"},
        {"Increase", "increase", "增资示例.xls"},
        {"IncreaseNonMonetary", "increase", "增资示例非货币出资.xls"},
        {"InstalmentFirst", "instalment-first", "分期首次示例.xls"},
        {"InstalmentLater", "instalment-later", "分期非首次示例.xls"},
        {"InstalmentIncrease", "instalment-increase", "分期补足后增资示例.xls"},
        {"Reduction", "reduction", "减资示例.xls"},
        {"ReserveIncrease", "reserve-increase", "公积转增示例.xls"},
        {"InstalmentIncrease7", "instalment-increase", "分期补足后增资示例7名股东.xls"},
        {"InstalmentIncrease50", "instalment-increase", "分期补足后增资示例50名股东.xls"},
        {"ReserveIncrease7", "reserve-increase", "公积转增示例7名股东.xls"},
        {"ReserveIncrease50", "reserve-increase", "公积转增示例50名股东.xls"},
        {"EngagementLetter", "engagement-letter", "设立示例.xls"},
    };
}

// Opens the case's workbook in the shared test office and offers run() to fill the report. The
// derived suites reuse this fixture with their own parameter lists, and the expectations are read
// from the same open workbook through cell() and text().
class SampleReports : public ::testing::TestWithParam<SampleCase> {
protected:
    // A sample that is not on disk skips the test instead of failing it. TearDown still runs after
    // a skip, which does no harm because it just closes what is open.
    void SetUp() override {
        const QString path = QStringLiteral(QUVENA_EXAMPLES_FOLDER "/") + GetParam().workbook;
        if (!QFile::exists(path))
            GTEST_SKIP() << "no sample " << path.toStdString();
        // The office is shared between tests, so documents left open by an earlier one must go
        // before the sample is opened; otherwise a session could find the wrong workbook or
        // report.
        TestOffice::instance().closeAllDocuments();
        app = TestOffice::instance().backend().attachSpreadsheet();
        app->openWorkbookCopy(path);
    }
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    void run() {
        // The environment is built anew at each call, so a test may run the report twice. The
        // messages object lives in the fixture and keeps its texts between runs, so a test that
        // checks a second run has to clear them first.
        env.emplace(office::Environment{excel, word, office::Settings{}, messages, dialogs, programFolder()});
        runReport(*env, GetParam().report);
    }
    CellValue cell(const QString& sheet, int row, int column) {
        // A read that fails in the office becomes an error value instead of an exception, so one
        // bad cell does not abort the computation of the expected lists.
        return office::valueOr([&] { return app->cellValue(sheet, row, column); }, CellValue::fromError("#READ"));
    }
    QString text(const QString& sheet, int row, int column) {
        // A failed read gives an empty string. Loops that walk down a column until the first empty
        // cell therefore also end when the office stops answering.
        return office::valueOr([&] { return office::toText(app->cellValue(sheet, row, column)); }, QString());
    }
    // What each bookmark must hold, computed from the workbook after the run: the texts of the
    // rows that take part, in ascending row order, with the TAB and paragraph marks of the step.
    std::map<QString, QString> expectedLists(const reports::ReportDescription& report) {
        // The report must have lists, since the optional is dereferenced without a check; the
        // general test returns early for reports that have none.
        const reports::BookmarkTable& table = *report.lists;
        const QString textSheet = reports::textSheet(report);
        std::map<QString, QString> lists;
        for (int row = table.firstRow; row <= table.lastRow; ++row) {
            // The table key decides for the whole row: a row whose key does not exceed the
            // threshold adds nothing to any bookmark, whatever its groups say.
            if (!office::exceedsThreshold(cell(reports::keySheet(report, table.key), row, table.key.column),
                                          table.key.threshold))
                continue;
            for (const reports::BookmarkGroup& group : table.groups) {
                // A group's own condition comes on top of the row key and drops just this group,
                // so the same row can still feed the bookmarks of the other groups.
                if (group.condition && !office::exceedsThreshold(cell(reports::keySheet(report, *group.condition), row,
                                                                      group.condition->column),
                                                                 group.condition->threshold))
                    continue;
                // For rows A and B a plain step yields "A, TAB, B, TAB"; with backspace the TAB
                // goes and the texts touch, "AB"; with paragraph but no backspace the TAB stays in
                // front of the line break. A bookmark for which no row takes part gets no entry in
                // the map, so at() on it would throw.
                for (const reports::BookmarkStep& step : group.steps)
                    lists[step.bookmark] +=
                        text(textSheet, row, step.column) + (step.backspace ? "" : "\t") + (step.paragraph ? "\n" : "");
            }
        }
        return lists;
    }

    std::shared_ptr<office::Spreadsheet> app;
    // Both sessions work on the backend of the shared test office, the same one that app was
    // attached through, so they see the workbook that SetUp opened.
    office::SpreadsheetSession excel{TestOffice::instance().backend()};
    office::WordSession word{TestOffice::instance().backend()};
    ScriptedMessages messages;
    RecordingDialogs dialogs;
    // Empty until a test builds it. Declared last, it is destroyed before the sessions, messages
    // and dialogs it was made from.
    std::optional<office::Environment> env;
};

TEST_P(SampleReports, FillsEveryBookmarkAndReplacesEveryPlaceholder) {
    const reports::ReportDescription& report = quvena::testing::report(GetParam().report);
    run();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    // An assertion, because everything below reads the document; an office failure while asking
    // counts as having no document.
    ASSERT_TRUE(office::valueOr([&] { return word.app().hasDocument(); }, false));
    EXPECT_TRUE(word.app().isVisible());
    EXPECT_TRUE(word.app().isStatusBarDisplayed());
    const QString document = word.app().documentText();

    const reports::PlaceholderRange& range = report.placeholders;
    int placeholders = 0;
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        const QString placeholder = text(reports::textSheet(report), row, range.placeholderColumn);
        if (placeholder.isEmpty())
            continue;
        ++placeholders;
        const QString value = text(reports::textSheet(report), row, range.valueColumn);
        // When the value itself contains the placeholder text, that text rightly stands in the
        // document after the replacement, so its absence can't be demanded for such a row.
        if (!value.contains(placeholder)) {
            EXPECT_FALSE(document.contains(placeholder)) << "row " << row << ": " << placeholder.toStdString();
        }
    }
    // Without this, a wrong row range or an unreadable text sheet would skip all rows and the loop
    // would pass having checked nothing.
    EXPECT_GT(placeholders, 0);
    // Catches placeholders that the template holds but the workbook's range does not list, which
    // the loop above can't notice.
    EXPECT_FALSE(document.contains(u'【')) << "a placeholder is left";
    // The wordings mean project workbook, printout, this system and software; a finished report
    // must not speak of any of them.
    for (const char* wording : {"项目工作簿", "打印件", "本系统", "软件"})
        EXPECT_FALSE(document.contains(QString::fromUtf8(wording))) << wording;
    // The filled report is the document as made: Ctrl+Z has nothing of the filling to take back.
    EXPECT_EQ(word.app().undoTitles(), QStringList());

    // Reports without repeated lists are done here.
    if (!report.lists)
        return;
    const auto lists = expectedLists(report);
    // An empty map would let the loop below pass without a single comparison, for example if no
    // row exceeded its threshold.
    ASSERT_FALSE(lists.empty());
    for (const auto& [bookmark, list] : lists) {
        // An empty text is contained in every document, so the check after this one would prove
        // nothing for it.
        ASSERT_FALSE(list.isEmpty()) << bookmark.toStdString();
        // The whole list is searched as one piece of text, so a missing row, a swapped order, or a
        // wrong TAB or paragraph mark between two entries fails the test.
        EXPECT_TRUE(document.contains(list)) << bookmark.toStdString() << " should hold: " << list.toStdString();
    }
}

// The lambda replaces gtest's running index by the case name, so that a failing test shows its
// sample and can be filtered by it.
INSTANTIATE_TEST_SUITE_P(ShippedTemplates, SampleReports, ::testing::ValuesIn(sampleCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A class of its own because gtest instantiates parameters per suite: the tests written here run
// with the shorter list below and not with all samples.
class SampleReport : public SampleReports {};

const SampleCase& sample(const char* name) {
    // The list is static because the function hands out references into it. A misspelt name throws
    // while gtest builds the parameter lists, before any test body runs, and not as a silently
    // missing case.
    static const std::vector<SampleCase> cases = sampleCases();
    for (const SampleCase& each : cases)
        if (std::string(each.name) == name)
            return each;
    throw std::logic_error(name);
}

TEST_P(SampleReport, ExactTexts) {
    // Each sample of this suite has its own branch below. A sample added to the instantiation
    // without a branch would pass without checking any text.
    const std::string name = GetParam().name;
    run();
    const QString document = word.app().documentText();
    if (name == "Establishment") {
        EXPECT_TRUE(document.contains(QStringLiteral("由股东王振宇、刘思敏、上海沛德投资管理有限公司于")));
        // The shares follow from the amounts: 250, 150 and 100 make 500 (万元), hence 50%, 30% and
        // 20%. The entries are joined by a semicolon and the last one ends with a full stop.
        EXPECT_TRUE(document.contains(
            QStringLiteral("王振宇出资人民币250万元，占注册资本的50%"
                           "，出资方式为货币；刘思敏出资人民币150万元，占注册资本的30%，出资方式为"
                           "货币；上海沛德投资管理有限公司出资人民币100万元，占注册资本的20%，出资方式为货币。")));
        // The leading line break and the one between the sentences show that each contributor's
        // sentence is a paragraph of its own. Here the amounts are written out in yuan: 250 万元
        // becomes 2,500,000.00.
        EXPECT_TRUE(
            document.contains(QStringLiteral("\n王振宇实际缴纳出资额人民币2,500,000.00元，其中：以货币出资人民币2,500,"
                                             "000.00元，于2025年3月18日缴存贵公司"
                                             "（筹）在招商银行股份有限公司上海张江支行开立的临时存款账户（账号：1219086"
                                             "54310201）。\n刘思敏实际缴纳出资额"
                                             "人民币1,500,000.00元，")));
    } else if (name == "Establishment50") {
        QString names;
        // Rows 9 to 58 are the 50 shareholders. The cells carry their own separators, so the texts
        // are simply strung together.
        for (int row = 9; row <= 58; ++row)
            names += text("J", row, 4);
        // Fifty names need 49 separators: one after each name except the last.
        EXPECT_EQ(names.count(u'、'), 49);
        EXPECT_TRUE(document.contains(names));
    } else if (name == "Increase") {
        // cz1: each paid-in sentence keeps its TAB before the paragraph mark.
        const auto lists = expectedLists(quvena::testing::report("increase"));
        // The list ends with a line break, so splitting leaves an empty last piece that must be
        // dropped.
        const QStringList paid = lists.at("cz1").split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(paid.isEmpty());
        for (const QString& line : paid) {
            EXPECT_TRUE(line.endsWith(QStringLiteral("。\t"))) << line.toStdString();
            // The line breaks on both sides prove that the sentence, with its TAB, fills a whole
            // paragraph and is not part of a longer one.
            EXPECT_TRUE(document.contains('\n' + line + '\n')) << line.toStdString();
        }
        EXPECT_FALSE(lists.at("gd").contains(u'\t'));
    } else if (name == "Reduction") {
        const auto lists = expectedLists(quvena::testing::report("reduction"));
        // The same two lists stand at two bookmarks each, so the text of the first must occur
        // exactly twice in the document; once would mean that one of the bookmarks stayed
        // unfilled.
        EXPECT_EQ(lists.at("cz1"), lists.at("cz3"));
        EXPECT_EQ(lists.at("cz2"), lists.at("cz4"));
        EXPECT_EQ(document.count(lists.at("cz1")), 2);
        // Checks both ends of the list: no separator before the first entry, and a full stop
        // instead of a separator after the last.
        EXPECT_TRUE(lists.at("cz1").startsWith(QStringLiteral("减少黄嘉明出资人民币")))
            << lists.at("cz1").toStdString();
        EXPECT_TRUE(lists.at("cz1").endsWith(QStringLiteral("万元。")));
    } else if (name == "ReserveIncrease") {
        const QString figures = QStringLiteral("资本、盈余、未分配利润增资 (主参表)");
        const auto table = word.app().tableTexts(reports::kReserveFigureTable);
        // An assertion, since the loops below index the rows directly and a shorter table would be
        // read past its end.
        ASSERT_EQ(table.size(), 6u);
        // Table rows 2 to 6 come from sheet rows 8 to 12 and table columns 2 to 5 from sheet
        // columns 17 to 20. The loop counts from one and the texts from zero, so row 2, column 2
        // is table[1][1] and comes from row 8, column 17.
        for (int column = 2; column <= 5; ++column)
            for (int row = 2; row <= 6; ++row)
                EXPECT_EQ(table[row - 1][column - 1],
                          reports::formatFigure(app->cellValue(figures, row + 6, column + 15)))
                    << row << "," << column;
        // Fixed figures next to the computed ones: the loop formats its expectation with the
        // reports' own function, so a mistake in that function would go unnoticed there.
        EXPECT_EQ(table[1][1], QStringLiteral("3,200,000.00"));
        EXPECT_EQ(table[2][1], QStringLiteral("4,000,000.00"));
        EXPECT_FALSE(table[0][0].isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedTemplates, SampleReport,
                         ::testing::Values(sample("Establishment"), sample("Establishment50"), sample("Increase"),
                                           sample("Reduction"), sample("ReserveIncrease")),
                         [](const auto& info) { return std::string(info.param.name); });

// The two reports whose text rows hold data row r + 6 while the formula writer tests row r:
// every shareholder of the data sheet, read there and not from the text sheet, stands in every
// list of the document, in row order, and every list ends on its last shareholder.
class OffsetSampleReports : public SampleReports {
protected:
    // Where the names and sentences of one report are found. contributorsColumn keeps its 0 for a
    // report that has no such list.
    struct Offset {
        QString dataSheet;
        int firstDataRow;
        int nameColumn; // the text-sheet column of the name list entries
        std::vector<int> sentenceColumns;
        // The list of those from whom something came in (every shareholder of the samples).
        int contributorsColumn = 0;
    };
    Offset offset() const {
        // The alias is a plain char pointer, so it is wrapped to compare the characters and not
        // the addresses. Any other alias gets the reserve-increase layout, so a third report in
        // this suite needs its own branch.
        if (QLatin1String(GetParam().report) == QLatin1String("instalment-increase"))
            return {QStringLiteral("分期补足后增加注册资本"), 9, 4, {5, 6, 7}, 35};
        return {QStringLiteral("资本、盈余、未分配利润增资 (主参表)"), 8, 5, {6}};
    }
};

TEST_P(OffsetSampleReports, EveryShareholderStandsInEveryListInRowOrder) {
    const reports::ReportDescription& report = quvena::testing::report(GetParam().report);
    const reports::BookmarkTable& table = *report.lists;
    const QString textSheet = reports::textSheet(report);
    const Offset layout = offset();
    QStringList names;
    // The names come from column 1 of the data sheet and end at the first empty cell, so their
    // number is independent of the text sheet and of the table's last row.
    for (int row = layout.firstDataRow; !text(layout.dataSheet, row, 1).isEmpty(); ++row)
        names << text(layout.dataSheet, row, 1);
    // Guards against a misread data sheet: with few or no names, most of the checks below would be
    // weak or empty.
    ASSERT_GE(names.size(), 7);
    run();
    const QString document = word.app().documentText();

    const QString nameList = names.join(u'、');
    int nameListSteps = 0;
    // Counts the steps of the first group that write the names or the contributors; each of them
    // puts the full name list into the document once, and the next line expects exactly that many.
    for (const reports::BookmarkStep& step : table.groups.front().steps)
        nameListSteps += step.column == layout.nameColumn || step.column == layout.contributorsColumn ? 1 : 0;
    EXPECT_EQ(document.count(nameList), nameListSteps) << nameList.toStdString();
    // A list with surplus entries would still contain the expected names. A separator after the
    // last name gives it away.
    EXPECT_FALSE(document.contains(nameList + u'、'));

    // Text row firstRow + i holds shareholder i; each sentence list names them all, in order.
    for (int column : layout.sentenceColumns) {
        // Start of the search for the next sentence. It moves forward to the place of the last
        // hit, so a sentence that stands only before its predecessor is not found.
        qsizetype from = 0;
        for (qsizetype i = 0; i < names.size(); ++i) {
            // The text sheet is read from the table's first row, not from the data sheet's,
            // because the same shareholder stands in different rows of the two sheets.
            const QString sentence = text(textSheet, table.firstRow + int(i), column);
            EXPECT_TRUE(sentence.contains(names[i])) << "column " << column << ": " << sentence.toStdString();
            const qsizetype at = document.indexOf(sentence, from);
            EXPECT_GE(at, from) << "column " << column << ", shareholder " << i + 1;
            // A sentence that was not found gives -1; the maximum keeps the search position, so
            // the following shareholders are still checked from the right place.
            from = std::max(from, at);
        }
        // The row after the last shareholder must hold no amount in 万, which would show that the
        // formulas run one row too far.
        EXPECT_FALSE(text(textSheet, table.firstRow + int(names.size()), column).contains(u'万'));
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedTemplates, OffsetSampleReports,
                         ::testing::Values(sample("InstalmentIncrease7"), sample("InstalmentIncrease50"),
                                           sample("ReserveIncrease7"), sample("ReserveIncrease50")),
                         [](const auto& info) { return std::string(info.param.name); });

// Attachment 1: one table row per shareholder of the type's detail table, in order, below the
// two heading rows, then the totals; the totals agree with the workbook's own figures on 参数.
class SampleDetailTables : public SampleReports {
protected:
    // The expected totals of one report type. Table columns count from one, as a reader of the
    // table would number them.
    struct Figures {
        QString dataSheet; // the shareholders, column A from firstRow
        int firstRow;
        // table column → 参数 cell (万元) that its total must equal
        std::vector<std::pair<int, QString>> totals;
    };
    // Chooses by alias; whatever is not named falls through to the reserve increase at the end. A
    // new report type in this suite therefore needs a branch, or it would be compared with the
    // wrong sheet.
    Figures figures() const {
        const QLatin1String alias(GetParam().report);
        if (alias == QLatin1String("establishment"))
            return {QStringLiteral("设立注册资本实收情况表"), 9, {{2, "E7"}, {10, "E8"}}};
        if (alias == QLatin1String("instalment-first"))
            return {QStringLiteral("分期注册资本实收情况表(首次)"), 9, {{2, "I7"}, {10, "I8"}}};
        if (alias == QLatin1String("increase"))
            return {QStringLiteral("新增注册资本实收情况表2"),
                    9,
                    {{2, "G7"}, {4, "G9"}, {6, "G8"}, {13, "G30"}, {14, "G31"}}};
        if (alias == QLatin1String("instalment-later"))
            return {QStringLiteral("累计注册资本实收情况(分期非首次)"),
                    8,
                    {{2, "K7"}, {6, "K8"}, {13, "K30"}, {14, "K31"}}};
        if (alias == QLatin1String("reduction"))
            return {QStringLiteral("减少注册资本实收情况表2"),
                    9,
                    {{2, "M7"}, {4, "M9"}, {6, "M8"}, {8, "M30"}, {10, "M31"}}};
        if (alias == QLatin1String("instalment-increase"))
            return {QStringLiteral("分期补足后增加注册资本"),
                    9,
                    {{2, "Q7"}, {4, "Q9"}, {6, "Q8"}, {8, "Q30"}, {12, "Q33"}}};
        return {QStringLiteral("资本、盈余、未分配利润增资 (主参表)"),
                8,
                {{2, "O7"}, {4, "O9"}, {6, "O8"}, {11, "O30"}, {12, "O31"}}};
    }
};

TEST_P(SampleDetailTables, OneRowPerShareholderAndTotalsThatAgreeWithTheWorkbook) {
    // The report must have a detail table, because the optional is dereferenced unchecked; just
    // reports with one belong in the instantiation below.
    const reports::DetailTable& detail = *quvena::testing::report(GetParam().report).detailTable;
    const Figures expected = figures();
    QStringList names;
    for (int row = expected.firstRow; !text(expected.dataSheet, row, 1).isEmpty(); ++row)
        names << text(expected.dataSheet, row, 1);
    ASSERT_FALSE(names.isEmpty());
    run();
    const auto table = word.app().tableTexts(detail.bookmark);
    // The extra row is the totals row. With two heading rows and 50 shareholders the table must
    // have 53 rows, so a leftover template row or a lost shareholder shows up here.
    ASSERT_EQ(int(table.size()), detail.headingRows + int(names.size()) + 1);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QStringList& row = table[detail.headingRows + i];
        // Makes the cell accesses below valid, and also fails if a row has merged or missing
        // cells.
        ASSERT_EQ(row.size(), detail.columns);
        EXPECT_EQ(row[0], names[i]);
        // Column 0 is the name, compared above. The others must hold some text, so a figure that
        // does not apply may not be left blank.
        for (int column = 1; column < detail.columns; ++column)
            EXPECT_FALSE(row[column].isEmpty()) << names[i].toStdString() << ", column " << column + 1;
    }
    const QStringList& totals = table.back();
    EXPECT_EQ(totals[0], QStringLiteral("合计"));
    for (const auto& [column, parameter] : expected.totals) {
        // 参数 gives the amounts in 万元 while the table shows yuan, hence the factor: 500 becomes
        // 5,000,000.00.
        const double wan =
            office::valueOr([&] { return app->cellValue(QStringLiteral("参数"), parameter); }, CellValue()).number;
        EXPECT_EQ(totals[column - 1], reports::formatFigure(wan * 10000))
            << "column " << column << " = 参数!" << parameter.toStdString();
    }
    // Shares: a figure with two decimals and a per cent sign; the subscribed shares add up to 100.
    static const QRegularExpression percent(QStringLiteral("^\\d{1,3}\\.\\d\\d%$"));
    EXPECT_TRUE(percent.match(totals[2]).hasMatch()) << totals[2].toStdString();
    EXPECT_EQ(totals[2], QStringLiteral("100.00%"));
}

INSTANTIATE_TEST_SUITE_P(ShippedTemplates, SampleDetailTables,
                         ::testing::Values(sample("Establishment"), sample("EstablishmentNonMonetary"),
                                           sample("Establishment50"), sample("Increase"), sample("IncreaseNonMonetary"),
                                           sample("InstalmentFirst"), sample("InstalmentLater"),
                                           sample("InstalmentIncrease"), sample("InstalmentIncrease50"),
                                           sample("Reduction"), sample("ReserveIncrease"), sample("ReserveIncrease7")),
                         [](const auto& info) { return std::string(info.param.name); });

// The sections of the shipped document list by a heading and a document only that section asks
// for, in the order of the list.
struct ListSectionText {
    const char* heading;
    const char* document;
};
// The order is the one typeSection() counts in. The short heading 减资 includes its line break so
// that it matches a complete heading line and not the beginning of a longer one.
constexpr ListSectionText kListSectionTexts[] = {
    {"设立验资（一次缴足、分期缴付首期）", "企业名称自主申报"},
    {"增资、分期缴付非首期及补足出资后增资", "不存在抽逃出资的书面说明"},
    {"减资\n", "刊登减资公告的报纸原件"},
    {"资本公积、盈余公积及未分配利润转增资本", "个人所得税的代扣代缴申报表"},
};

class SampleDocumentList : public SampleReports {
protected:
    // The section of the list that the sample's type needs.
    int typeSection() const {
        // Returns an index into kListSectionTexts. Establishment and the first instalment share a
        // section, and so do the increase, the later instalment and the instalment increase, which
        // end up at the last return.
        const std::string name = GetParam().name;
        if (name == "Establishment" || name == "InstalmentFirst")
            return 0;
        if (name == "Reduction")
            return 2;
        if (name == "ReserveIncrease")
            return 3;
        return 1;
    }
};

TEST_P(SampleDocumentList, NamesTheProjectsPartiesAndAsksForWhatItsTypeNeeds) {
    // Built by hand because run() would fill the sample's report; this test wants just the
    // document list made from the same workbook.
    env.emplace(office::Environment{excel, word, office::Settings{}, messages, dialogs, programFolder()});
    tools::ShowDocumentList(*env);
    const QString document = word.app().documentText();
    const QString client = text(QStringLiteral("J"), 38, 2);
    const QString firm = text(QStringLiteral("J"), 41, 2);
    // With an empty client name the next check would be satisfied by the salutation alone.
    ASSERT_FALSE(client.isEmpty());
    EXPECT_TRUE(document.contains(QStringLiteral("致：") + client)) << document.left(200).toStdString();
    EXPECT_TRUE(document.contains(QStringLiteral("\n会计师事务所：") + firm));
    EXPECT_FALSE(document.contains(u'【'));

    // The part every verification needs, then the type's own as part two; no other type's.
    EXPECT_TRUE(document.contains(QStringLiteral("请贵单位准备以下资料。"))) << document.toStdString();
    EXPECT_TRUE(document.contains(QStringLiteral("\n一、各类验资均需提供的资料\n")));
    // The sixth item closes the general part and the type's own part follows at once, with no
    // empty paragraph or other section between them.
    EXPECT_TRUE(document.contains(QStringLiteral("（六）管理层声明书。\n二、")));
    // Goes through all the sections, including those that do not apply: the heading and the
    // document must be present for the sample's own section and absent for the others.
    for (int each = 0; each < int(std::size(kListSectionTexts)); ++each) {
        const ListSectionText& section = kListSectionTexts[each];
        const QString heading = QStringLiteral("\n二、") + QString::fromUtf8(section.heading);
        EXPECT_EQ(document.contains(heading), each == typeSection()) << section.heading;
        EXPECT_EQ(document.contains(QString::fromUtf8(section.document)), each == typeSection()) << section.document;
    }
    // One general and one specific part are all there is, so no third or later part may be
    // numbered.
    for (const char* ordinal : {"三、", "四、", "五、"})
        EXPECT_FALSE(document.contains(QStringLiteral("\n") + QString::fromUtf8(ordinal))) << ordinal;
    // Removing the unneeded sections must not leave empty paragraphs behind.
    EXPECT_FALSE(document.contains(QStringLiteral("\n\n")));
    EXPECT_EQ(word.app().undoTitles(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(ShippedTemplates, SampleDocumentList,
                         ::testing::Values(sample("Establishment"), sample("Increase"), sample("InstalmentFirst"),
                                           sample("InstalmentLater"), sample("InstalmentIncrease"), sample("Reduction"),
                                           sample("ReserveIncrease")),
                         [](const auto& info) { return std::string(info.param.name); });

class SampleGuards : public SampleReports {};

TEST_P(SampleGuards, HiddenSheetsAndParameterColumnsStopWithOneMessage) {
    const reports::ReportDescription& report = quvena::testing::report(GetParam().report);
    const QString password = office::Settings{}.protectionPassword;
    // Hiding a sheet needs an unprotected workbook, and hiding columns an unprotected sheet.
    // Failures are passed over here, since what counts is that the two hiding calls below succeed.
    office::skipOnFailure([&] { app->unprotectWorkbook(password); });
    office::skipOnFailure([&] { app->unprotectSheet(QStringLiteral("参数"), password); });
    app->setColumnsHidden(QStringLiteral("参数"), reports::parameterColumn(report), true);
    run();
    EXPECT_EQ(messages.texts, QStringList{reports::parameterMessage(report)});
    // The guard has to stop before a document is made, not just report its message.
    EXPECT_FALSE(office::valueOr([&] { return word.app().hasDocument(); }, false));

    // Clears the first message so that the comparison below sees what the second run alone adds.
    messages.texts.clear();
    // The parameter column is still hidden at this point, yet just the hidden-sheet message is
    // expected: the sheets are checked before the column, and the first guard that strikes ends
    // the run.
    app->setSheetVisible(reports::guardedSheets(report).last(), false);
    run();
    EXPECT_EQ(messages.texts, QStringList{report.hiddenSheetMessage});
    EXPECT_FALSE(office::valueOr([&] { return word.app().hasDocument(); }, false));
}

INSTANTIATE_TEST_SUITE_P(ShippedTemplates, SampleGuards,
                         ::testing::Values(sample("Establishment"), sample("Increase"), sample("InstalmentFirst"),
                                           sample("InstalmentLater"), sample("InstalmentIncrease"), sample("Reduction"),
                                           sample("ReserveIncrease")),
                         [](const auto& info) { return std::string(info.param.name); });

// What a program prints for the arguments (a tool of the system: Python, the PDF tools).
QByteArray printed(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that can't be started, takes longer than a minute or ends with an error gives an
    // empty result, not a failure of its own; the callers' checks for empty output turn that into
    // a failed test.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The parts of a stored .docx by name, each with its content.
std::map<QString, QByteArray> docxParts(const QString& path) {
    // The script prints one line per part: the name, a zero byte and the content in hex. Hex keeps
    // line breaks and zero bytes inside a part from being taken for the separators.
    const QByteArray listing = printed(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral(
             "import sys, zipfile\n"
             "z = zipfile.ZipFile(sys.argv[1])\n"
             "for n in z.namelist(): sys.stdout.buffer.write(n.encode() + b'\\0' + z.read(n).hex().encode() + b'\\n')"),
         path});
    std::map<QString, QByteArray> parts;
    for (const QByteArray& line : listing.split('\n')) {
        const qsizetype end = line.indexOf('\0');
        // The output ends with a line break, so the last piece is empty and has no zero byte; the
        // condition drops it along with anything that has no name.
        if (end > 0)
            parts[QString::fromUtf8(line.left(end))] = QByteArray::fromHex(line.mid(end + 1));
    }
    return parts;
}

int pdfPages(const QString& path) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto match = pages.match(QString::fromUtf8(printed(QStringLiteral("pdfinfo"), {path})));
    // -1 stands for a PDF that could not be read, which no real page count can equal.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pdfText(const QString& path) {
    // The lone dash sends the text to standard output, and -layout keeps the arrangement on the
    // page, so the comparison also notices shifted columns.
    return QString::fromUtf8(
        printed(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

// The statistics a stored .docx carries agree: pages, words and paragraphs exactly. The office's
// character count of a 50-shareholder report comes out a few characters short now and then on a
// loaded machine, for a document that shows as for one that never does (seen: 19,179 for 19,183
// and 12,855 for 12,859 in either path), so the character counts may differ by as
// little as that; a count made halfway through the filling is thousands short.
bool sameStatistics(const QByteArray& left, const QByteArray& right) {
    // Reads one number from the statistics; -1 means that the element is missing, which both loops
    // below treat as a difference.
    const auto figure = [](const QByteArray& xml, const char* name) {
        const QRegularExpression element(QStringLiteral("<%1>(\\d+)</%1>").arg(QLatin1String(name)));
        const auto match = element.match(QString::fromUtf8(xml));
        return match.hasMatch() ? match.captured(1).toLongLong() : -1;
    };
    for (const char* exact : {"Pages", "Words", "Paragraphs"})
        if (figure(left, exact) < 0 || figure(left, exact) != figure(right, exact))
            return false;
    for (const char* counted : {"Characters", "CharactersWithSpaces"}) {
        const long long a = figure(left, counted);
        const long long b = figure(right, counted);
        // A gap of 4, as in 19,179 against 19,183, passes; from 9 on the statistics count as
        // different.
        if (a < 0 || b < 0 || std::llabs(a - b) > 8)
            return false;
    }
    return true;
}

class SampleNeverShown : public SampleReports {};

// The command line's documents never show: such a report stays locked from its filling until it
// closes, and the office builds no status bar for it. It is stored all the same as one made
// where it shows: the same .docx (its statistics included) and the same pages as a PDF.
TEST_P(SampleNeverShown, IsStoredAsTheReportMadeWhereItShows) {
    // Holds the four stored files and is deleted with its content when the test ends.
    QTemporaryDir folder;
    run();
    // The comparison is meaningful just if the first report was made in the way that shows, so the
    // test stops here otherwise.
    ASSERT_TRUE(word.app().isStatusBarDisplayed());
    word.app().storeActiveDocumentAs(folder.filePath(QStringLiteral("shown.docx")));
    word.app().storeActiveDocumentAs(folder.filePath(QStringLiteral("shown.pdf")));
    // Closes the first report and its workbook, so that the second run starts from a fresh copy
    // and can't pick up the documents of the first.
    TestOffice::instance().closeAllDocuments();

    office::UnoOfficeOptions options;
    // The same pipe leads to the same running office, so the two reports differ in being shown or
    // hidden and not in the office that made them.
    options.pipeName = TestOffice::instance().pipeName();
    options.documentsStayHidden = true;
    const auto neverShown = office::makeUnoOfficeBackend(options);
    neverShown->attachSpreadsheet()->openWorkbookCopy(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/") + GetParam().workbook);
    // Own sessions on the second backend; the fixture's excel and word would go through the first
    // one, where documents show.
    office::SpreadsheetSession hiddenExcel(*neverShown);
    office::WordSession hiddenWord(*neverShown);
    office::Environment hiddenEnv{hiddenExcel, hiddenWord, office::Settings{}, messages, dialogs, programFolder()};
    runReport(hiddenEnv, GetParam().report);
    EXPECT_TRUE(hiddenWord.app().isStatusBarDisplayed());
    hiddenWord.app().storeActiveDocumentAs(folder.filePath(QStringLiteral("never.docx")));
    hiddenWord.app().storeActiveDocumentAs(folder.filePath(QStringLiteral("never.pdf")));
    hiddenWord.app().closeDocument();

    const auto shown = docxParts(folder.filePath(QStringLiteral("shown.docx")));
    const auto never = docxParts(folder.filePath(QStringLiteral("never.docx")));
    // If unpacking failed, both maps would be empty and equal, and the loop below would compare
    // nothing.
    ASSERT_TRUE(shown.count(QStringLiteral("word/document.xml")));
    // Equal numbers of parts, together with the loop finding each name in the other file, mean
    // that both files have the same parts.
    ASSERT_EQ(shown.size(), never.size());
    for (const auto& [name, content] : shown) {
        if (name == QStringLiteral("docProps/core.xml"))
            continue; // the time it was stored
        // Holds the page, word and character counts, which get the comparison with a tolerance
        // instead of the byte-for-byte one.
        if (name == QStringLiteral("docProps/app.xml")) {
            EXPECT_TRUE(never.count(name) && sameStatistics(content, never.at(name)))
                << content.toStdString() << "\n"
                << (never.count(name) ? never.at(name).toStdString() : std::string());
            continue;
        }
        // The name is looked up before at() is called, so a missing part is a failed expectation
        // with a message and not an exception.
        EXPECT_TRUE(never.count(name) && never.at(name) == content)
            << name.toStdString() << "\n"
            << content.left(2000).toStdString() << "\n"
            << (never.count(name) ? never.at(name).left(2000).toStdString() : std::string());
    }
    const int pages = pdfPages(folder.filePath(QStringLiteral("shown.pdf")));
    // More than one page also rules out the -1 of an unreadable PDF.
    EXPECT_GT(pages, 1);
    // The page count stored in the .docx must be that of the finished layout: the PDF of the same
    // document serves as the independent measure.
    EXPECT_TRUE(
        shown.at(QStringLiteral("docProps/app.xml")).contains("<Pages>" + QByteArray::number(pages) + "</Pages>"))
        << shown.at(QStringLiteral("docProps/app.xml")).toStdString();
    EXPECT_EQ(pdfPages(folder.filePath(QStringLiteral("never.pdf"))), pages);
    const QString text = pdfText(folder.filePath(QStringLiteral("shown.pdf")));
    // Two failed extractions would both be empty and therefore equal, so the first text must have
    // content before the two are compared.
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(pdfText(folder.filePath(QStringLiteral("never.pdf"))), text);
}

INSTANTIATE_TEST_SUITE_P(ShippedTemplates, SampleNeverShown,
                         ::testing::Values(sample("Establishment50"), sample("InstalmentIncrease50"),
                                           sample("EngagementLetter")),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quvena::testing
