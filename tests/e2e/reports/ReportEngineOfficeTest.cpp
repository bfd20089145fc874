// The report builders against the real office: workbooks and document templates that the
// tests write themselves, the lists and tables as Writer ends up holding them.
#include "OfficeFiles.h"
#include "TestOffice.h"

#include "Catalogues.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "reports/ReportExtraSteps.h"

#include "CommandFixture.h"

#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace quvena::testing {
namespace {

// A word processor that, like a user clicking about, brings another workbook to the front of
// the office when it is started and again at every step of its document: in the middle of a
// report.
class WorkbookActivatingWordProcessor : public office::WordProcessor {
public:
    // Calls activate once at construction, which stands for the moment the word processor starts.
    // From then on the command finds another workbook in front.
    WorkbookActivatingWordProcessor(std::shared_ptr<office::WordProcessor> word, std::function<void()> activate)
        : m_word(std::move(word)), m_activate(std::move(activate)) {
        m_activate();
    }
    // The real call comes first and the activation after it, so the other workbook is in front
    // when the command next turns to the spreadsheet. The other steps with one activation keep
    // this order.
    void addDocument(const QString& path) override {
        m_word->addDocument(path);
        m_activate();
    }
    bool hasDocument() override { return m_word->hasDocument(); }
    void closeDocument() override { m_word->closeDocument(); }
    void setVisible(bool visible) override { m_word->setVisible(visible); }
    bool isVisible() override { return m_word->isVisible(); }
    void setDisplayStatusBar(bool display) override { m_word->setDisplayStatusBar(display); }
    bool isStatusBarDisplayed() override { return m_word->isStatusBarDisplayed(); }
    void setScreenUpdating(bool enabled) override { m_word->setScreenUpdating(enabled); }
    void setUndoRecording(bool enabled) override { m_word->setUndoRecording(enabled); }
    QStringList undoTitles() override { return m_word->undoTitles(); }
    void replaceAll(const QString& text, const QString& replacement) override {
        m_word->replaceAll(text, replacement);
        m_activate();
    }
    void goToBookmark(const QString& name) override {
        m_word->goToBookmark(name);
        m_activate();
    }
    // Passed on unchanged, like the queries and display settings; the disturbance comes from the
    // steps that call m_activate.
    void typeText(const QString& text) override { m_word->typeText(text); }
    void pasteExcelTable() override { m_word->pasteExcelTable(); }
    void typeBackspace() override { m_word->typeBackspace(); }
    void typeParagraph() override { m_word->typeParagraph(); }
    // Activates on both sides of the batch: the other workbook is in front while the steps are
    // typed and again when the command goes on.
    void typeAtBookmarks(const std::vector<office::BookmarkTyping>& steps) override {
        m_activate();
        m_word->typeAtBookmarks(steps);
        m_activate();
    }
    void replaceBetweenBookmarks(const QString& from, const QString& to, const QString& text) override {
        m_word->replaceBetweenBookmarks(from, to, text);
        m_activate();
    }
    void setFirstTableCellText(int row, int column, const QString& text) override {
        m_word->setFirstTableCellText(row, column, text);
    }
    // Activates after the rows are in, so that the figures read for them afterwards are read with
    // the wrong workbook in front.
    void insertTableRows(const QString& bookmark, int row, int count) override {
        m_word->insertTableRows(bookmark, row, count);
        m_activate();
    }
    void setTableTexts(const QString& bookmark, int row, int column, const std::vector<QStringList>& texts) override {
        m_word->setTableTexts(bookmark, row, column, texts);
    }
    std::vector<QStringList> tableTexts(const QString& bookmark) override { return m_word->tableTexts(bookmark); }
    void storeActiveDocumentAs(const QString& path) override { m_word->storeActiveDocumentAs(path); }
    void storeActiveDocumentAsArchivePdf(const QString& path) override {
        m_word->storeActiveDocumentAsArchivePdf(path);
    }
    QString documentText() override { return m_word->documentText(); }
    QString firstTableCellText(int row, int column) override { return m_word->firstTableCellText(row, column); }
    bool isDocumentModified() override { return m_word->isDocumentModified(); }
    QString documentLocation() override { return m_word->documentLocation(); }

private:
    // Shared ownership keeps the real word processor alive as long as the wrapper.
    std::shared_ptr<office::WordProcessor> m_word;
    std::function<void()> m_activate;
};

// Hands out the real spreadsheets unchanged and wraps just the word processor, so a wrong cell in
// the report can come only from which workbook was in front.
class WorkbookActivatingBackend : public office::OfficeBackend {
public:
    explicit WorkbookActivatingBackend(std::function<void()> activate) : m_activate(std::move(activate)) {}
    std::shared_ptr<office::Spreadsheet> attachSpreadsheet() override {
        return TestOffice::instance().backend().attachSpreadsheet();
    }
    std::shared_ptr<office::Spreadsheet> startSpreadsheet() override {
        return TestOffice::instance().backend().startSpreadsheet();
    }
    std::shared_ptr<office::WordProcessor> startWordProcessor() override {
        // Wrapping the new word processor already runs m_activate once, through the wrapper's
        // constructor.
        return std::make_shared<WorkbookActivatingWordProcessor>(TestOffice::instance().backend().startWordProcessor(),
                                                                 m_activate);
    }

private:
    std::function<void()> m_activate;
};

// Holds two ways into the office: app, with which the tests fill and check the workbook, and the
// excel and word sessions, which the commands use through env. Both reach the same running office,
// so a command finds the workbook that app opened last.
class ReportOfficeTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestOffice::instance().closeAllDocuments();
        app = TestOffice::instance().backend().attachSpreadsheet();
    }
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    // A project workbook with these sheets besides slzz (marker) and 参数.
    void openWorkbook(QStringList sheets) {
        // Prepended in reverse: 参数 goes in first and slzz before it, so {J} becomes slzz, 参数, J.
        sheets.prepend(QStringLiteral("参数"));
        sheets.prepend(QStringLiteral("slzz"));
        // The file is written anew under the same name and opened as a copy. Cells put in
        // afterwards are in the open copy and not in 项目.fods.
        app->openWorkbookCopy(files.writeWorkbook(QStringLiteral("项目.fods"), sheets));
        // The marker comes from default Settings, the same that run gives to the command; without
        // it the command takes the workbook for a foreign one and ends silently.
        put("slzz", "A1", office::Settings{}.projectMarkerText);
    }
    // Writes into the workbook that is active for app, so openWorkbook has to come first. An
    // office error is dropped here; a cell that was not written shows in the later expectations.
    void put(const QString& sheet, const QString& address, const QString& text) {
        try {
            app->setCellValue(sheet, address, text);
        } catch (const office::OfficeError&) {
        }
    }
    // With the defaults the document has paragraphs and no table. Rows, columns and the table's
    // bookmark are given together.
    void writeTemplate(const QString& name, const QStringList& paragraphs, int rows = 0, int columns = 0,
                       const QString& tableBookmark = {}) {
        files.writeDocument(name, paragraphs, rows, columns, tableBookmark);
    }
    // Runs a command with a fresh environment whose program folder holds the test's templates.
    void run(const char* report) {
        // The file x need not exist: absolutePath just cuts off the last part and leaves the
        // folder of the templates. The sessions, messages and dialogs are the fixture's and live
        // on between runs, so a test that runs twice clears the messages itself.
        env.emplace(office::Environment{excel, word, office::Settings{}, messages, dialogs,
                                        QFileInfo(files.path(QStringLiteral("x"))).absolutePath()});
        runReport(*env, report);
    }
    // Falls back to false when the question itself fails, so it can also be asked after a run that
    // stopped at a guard.
    bool documentMade() {
        return office::valueOr([&] { return word.app().hasDocument(); }, false);
    }
    QStringList paragraphs() { return word.app().documentText().split(u'\n'); }
    // The text between 【name】 and 【/name】 in the document.
    QString between(const QString& name) {
        // The brackets are part of the search, so 【gd】 does not match in 【gd1】. In 【gd】甲、乙【/gd】
        // the opening mark is at 0 and 4 long and the closing one at 7, so mid takes 3 characters
        // from 4: 甲、乙.
        const QString text = word.app().documentText();
        const QString open = u'【' + name + u'】';
        const qsizetype from = text.indexOf(open);
        const qsizetype to = text.indexOf(QStringLiteral("【/") + name + u'】');
        // Returns a text that names the mark, so a failed comparison says which one is gone
        // instead of showing an empty string.
        if (from < 0 || to < 0)
            return QStringLiteral("<missing %1>").arg(name);
        return text.mid(from + open.size(), to - from - open.size());
    }
    // marked("gd") gives 【gd】{gd}【/gd】. The command fills the place in braces and leaves the
    // marks, by which between finds the text again.
    static QString marked(const QString& name) {
        return u'【' + name + QStringLiteral("】{") + name + QStringLiteral("}【/") + name + u'】';
    }

    // The order matters: env is built from the sessions, messages and dialogs above it, and being
    // last it is destroyed before them.
    OfficeFiles files;
    std::shared_ptr<office::Spreadsheet> app;
    office::SpreadsheetSession excel{TestOffice::instance().backend()};
    office::WordSession word{TestOffice::instance().backend()};
    ScriptedMessages messages;
    RecordingDialogs dialogs;
    std::optional<office::Environment> env;
};

// Follows one workbook through the whole command: three shareholders in rows 9 to 11, placeholder
// pairs on sheet J, and a template that uses the lists inside sentences and as paragraphs of their
// own.
TEST_F(ReportOfficeTest, EstablishmentReportInWriter) {
    const QString data = QStringLiteral("设立注册资本实收情况表");
    openWorkbook({data, QStringLiteral("J")});
    const QStringList names{QStringLiteral("甲公司"), QStringLiteral("乙公司"), QStringLiteral("丙某")};
    const QStringList amounts{QStringLiteral("60"), QStringLiteral("30"), QStringLiteral("10")};
    for (int i = 0; i < 3; ++i) {
        const QString row = QString::number(9 + i);
        put(data, "A" + row, names[i]);
        put(data, "B" + row, amounts[i]);
        // The share is a fraction, 60 / 100.0 = 0.6, and the report is expected to print it as
        // 60%.
        put(data, "C" + row, QString::number(amounts[i].toInt() / 100.0));
        put(data, "D" + row, amounts[i]);
        put(data, "I" + row, amounts[i]);
        // What the workbook template keeps beside the row: the list of those from whom something
        // came in (AE) and what came in (AJ).
        put("J", "AE" + row, names[i] + (i < 2 ? QStringLiteral("、") : QString()));
        put("J", "AJ" + row, amounts[i]);
    }
    put("J", "B8", QStringLiteral("2026年1月5日"));
    put("J", "B13", QStringLiteral("中国银行"));
    put("J", "B14", QStringLiteral("NO-1"));
    // Column C holds a placeholder and column B of the same row its value. Row 7 below gets a
    // placeholder and no value, to try the empty case.
    put("J", "C5", QStringLiteral("【公司名称】"));
    put("J", "B5", QStringLiteral("华夏科技有限公司"));
    put("J", "C6", QStringLiteral("【报告日期】"));
    put("J", "B6", QStringLiteral("二〇二六年一月八日"));
    put("J", "C7", QStringLiteral("【空值】"));
    // {CZJE1} stands alone without marks, because its list makes several paragraphs and is checked
    // by line. 【公司名称】 appears in the first and last paragraph, so replacing just the first one
    // would be noticed.
    writeTemplate(QStringLiteral("设立.dot"),
                  {QStringLiteral("致【公司名称】："), "股东" + marked("gd") + "出资", "认缴：" + marked("CZJE"),
                   marked("gd1"), QStringLiteral("{CZJE1}"), marked("gd2") + QStringLiteral("【空值】"),
                   QStringLiteral("【公司名称】 【报告日期】")});
    run("establishment");

    ASSERT_TRUE(documentMade());
    EXPECT_TRUE(messages.texts.isEmpty());
    const QString list = QStringLiteral("甲公司、乙公司、丙某");
    EXPECT_EQ(between("gd"), list);
    EXPECT_EQ(between("gd1"), list);
    EXPECT_EQ(between("gd2"), list);
    // Items are joined by ； and the last one ends with 。, so the sentence closes properly whatever
    // the number of shareholders.
    EXPECT_EQ(between("CZJE"), QStringLiteral("甲公司出资人民币60万元，占注册资本的60%，出资方式为货币；"
                                              "乙公司出资人民币30万元，占注册资本的30%，出资方式为货币；"
                                              "丙某出资人民币10万元，占注册资本的10%，出资方式为货币。"));
    const QStringList lines = paragraphs();
    // Lines up to index 8 are read below. The seven template paragraphs grow by three: 0 to 3
    // stay, 4 to 6 are the list, 7 is the bookmark's own, then 8 and 9.
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("致华夏科技有限公司："));
    for (int i = 0; i < 3; ++i) {
        // Amounts are in units of 10,000 yuan: 60 times 10 is 600, and with ",000.00" behind it
        // 600,000.00. The shortcut holds while the product stays below 1,000.
        const QString yuan = QStringLiteral("%1,000.00").arg(amounts[i].toInt() * 10);
        EXPECT_EQ(lines[4 + i],
                  names[i] + QStringLiteral("实际缴纳出资额人民币") + yuan +
                      QStringLiteral("元，其中：以货币出资人民币") + yuan +
                      QStringLiteral("元，于2026年1月5日缴存贵公司（筹）在中国银行开立的临时存款账户（账号：NO-1）。"));
    }
    EXPECT_EQ(lines[7], QString());                             // the bookmark's own paragraph, now behind the list
    EXPECT_TRUE(lines[8].endsWith(QStringLiteral("【/gd2】"))); // an empty value removes its placeholder
    EXPECT_EQ(lines.last(), QStringLiteral("华夏科技有限公司 二〇二六年一月八日"));
    // The command ends with a visible document that has not been saved: storing it is left to the
    // user.
    EXPECT_TRUE(word.app().isVisible());
    EXPECT_TRUE(word.app().isStatusBarDisplayed());
    EXPECT_TRUE(word.app().isDocumentModified());
}

TEST_F(ReportOfficeTest, IncreaseReportNestedConditionsAndTheTab) {
    const QString s1 = QStringLiteral("新增注册资本实收情况表1");
    const QString s2 = QStringLiteral("新增注册资本实收情况表2");
    openWorkbook({s1, s2, QStringLiteral("ZZ")});
    // The second sheet holds both shareholders, the first just 甲. Lists built from the second
    // therefore name two, and those that also need a row in the first name one.
    put(s2, "A9", QStringLiteral("甲"));
    put(s2, "D9", QStringLiteral("150"));
    put(s2, "E9", QStringLiteral("0.75"));
    put(s2, "A10", QStringLiteral("乙"));
    put(s2, "D10", QStringLiteral("50"));
    put(s2, "E10", QStringLiteral("0.25"));
    put(s1, "A9", QStringLiteral("甲"));
    put(s1, "B9", QStringLiteral("100"));
    put(s1, "C9", QStringLiteral("100"));
    put(s1, "H9", QStringLiteral("100"));
    put(s1, "J9", QStringLiteral("1"));
    put(QStringLiteral("ZZ"), "AJ9", QStringLiteral("100")); // what came in, beside the row
    put(QStringLiteral("参数"), "G15", QStringLiteral("2026年2月1日"));
    put(QStringLiteral("参数"), "G10", QStringLiteral("招商银行"));
    put(QStringLiteral("参数"), "G11", QStringLiteral("6225"));
    // Seven bookmarks in seven paragraphs; {cz1} again stands without marks because it writes
    // whole paragraphs.
    writeTemplate(QStringLiteral("增资.dot"), {marked("gd"), marked("gd3"), marked("gd1"), marked("gd2"), marked("cz"),
                                               QStringLiteral("{cz1}"), marked("cz2")});
    run("increase");
    ASSERT_TRUE(documentMade());
    EXPECT_EQ(between("gd"), QStringLiteral("甲、乙"));
    EXPECT_EQ(between("gd3"), QStringLiteral("甲、乙"));
    EXPECT_EQ(between("gd1"), QStringLiteral("甲、")); // only the row that also holds a subscriber
    EXPECT_EQ(between("cz"), QStringLiteral("甲认缴人民币100万元，占新增注册资本的100%，出资方式为货币。"));
    EXPECT_EQ(
        between("cz2"),
        QStringLiteral("甲出资为人民币150万元，占变更后注册资本的75%；乙出资为人民币50万元，占变更后注册资本的25%。"));
    const QStringList lines = paragraphs();
    // {cz1} is the paragraph with index 5. Its one entry takes that place and the bookmark's own
    // empty paragraph moves to 6, so at least seven lines must exist.
    ASSERT_GE(lines.size(), 7);
    // cz1 keeps the TAB of its step in front of the paragraph mark.
    EXPECT_EQ(
        lines[5],
        QStringLiteral("甲实际缴纳新增出资额人民币1,000,000.00元，其中：以货币出资人民币1,000,000.00元，于2026年2月1日"
                       "缴存贵公司在招商银行开立的账户（账号：6225）。\t"));
    EXPECT_EQ(lines[6], QString());
}

// The guards are tried from the last to the first: each round adds a further obstacle and leaves
// the earlier ones in place, so the message shown also proves the order of the checks.
TEST_F(ReportOfficeTest, GuardsShowTheirMessagesAndMakeNoDocument) {
    const QString data = QStringLiteral("设立注册资本实收情况表");
    openWorkbook({data, QStringLiteral("J")});
    writeTemplate(QStringLiteral("设立.dot"), {QStringLiteral("正文")});
    // A hidden column D on 参数 is enough to stop the establishment report with a message.
    app->setColumnsHidden(QStringLiteral("参数"), QStringLiteral("D:D"), true);
    run("establishment");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("目前您刷新的是新设立验资报告")));
    // Two blank lines, so the message has three blocks.
    EXPECT_EQ(messages.texts[0].count(QStringLiteral("\n\n")), 2);
    EXPECT_FALSE(documentMade());

    // The messages pile up over the runs, so they are cleared before the next one is judged.
    messages.texts.clear();
    // Column D is still hidden, yet the one message expected now is about the sheet: that check
    // comes before the column check.
    app->setSheetVisible(data, false);
    run("establishment");
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("目前您刷新的“设立注册资本实收情况表”处于隐藏状态，如果您确定刷新的是新设立"
                                         "的模板，请将该表显示出来在使用本功能。")});
    EXPECT_FALSE(documentMade());
    // The command stopped before it wrote its formulas, so a refused run leaves the workbook as it
    // was.
    EXPECT_TRUE(app->cellFormulaR1C1("J", "D9").isEmpty());

    messages.texts.clear();
    // Without the marker the command ends with no message, although the sheet and the column are
    // still hidden: the marker is checked before both.
    put("slzz", "A1", QStringLiteral("别的工作簿"));
    run("establishment");
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_FALSE(documentMade());
}

TEST_F(ReportOfficeTest, ReductionRepeatsItsListsAndReserveFillsTheFigureTable) {
    const QString r1 = QStringLiteral("减少注册资本实收情况表1");
    const QString r2 = QStringLiteral("减少注册资本实收情况表2");
    const QString main = QStringLiteral("资本、盈余、未分配利润增资 (主参表)");
    const QString body = QStringLiteral("资本、盈余、未分配利润增资（正表）");
    // Holds the sheets of both reports, so that the second half can open the same file again.
    openWorkbook({r1, r2, QStringLiteral("F"), main, body, QStringLiteral("6")});
    // Rows 9 and 10 get 10 each on the first sheet, and the second sheet repeats just the names.
    for (const auto& [row, name] : {std::pair{"9", "甲"}, std::pair{"10", "乙"}}) {
        put(r1, QStringLiteral("A") + row, name);
        put(r1, QStringLiteral("B") + row, QStringLiteral("10"));
        put(r2, QStringLiteral("A") + row, name);
    }
    writeTemplate(QStringLiteral("减资.dot"),
                  {marked("cz"), marked("cz1"), marked("cz2"), marked("cz3"), marked("cz4"), marked("cz5")});
    // Opened beforehand because the command is expected to close it; otherwise the check after the
    // run would prove nothing.
    dialogs.show(office::DialogId::VerificationType);
    run("reduction");
    ASSERT_TRUE(documentMade());
    EXPECT_EQ(between("cz1"), QStringLiteral("减少甲出资人民币10万元，减少乙出资人民币10万元。"));
    // cz3 repeats cz1, and cz4 repeats cz2, the version with 应.
    EXPECT_EQ(between("cz1"), between("cz3"));
    EXPECT_EQ(between("cz2"), QStringLiteral("减少甲应出资人民币10万元，减少乙应出资人民币10万元。"));
    EXPECT_EQ(between("cz2"), between("cz4"));
    EXPECT_FALSE(dialogs.isOpen(office::DialogId::VerificationType));

    // The first half's document has to go, or documentMade could not tell the second report from
    // it.
    TestOffice::instance().closeAllDocuments();
    app->openWorkbookCopy(files.path(QStringLiteral("项目.fods")));
    // 项目.fods was written without the marker, which went into the open copy alone, so it is put in
    // again after reopening.
    put("slzz", "A1", office::Settings{}.projectMarkerText);
    put(main, "A8", QStringLiteral("甲"));
    put(main, "Q8", QStringLiteral("1234.5"));
    put(main, "R8", QStringLiteral("0"));
    put(main, "S8", QStringLiteral("-5"));
    // 1000000.125 is exact in binary, so this is a true half: the expected 1,000,000.13 shows
    // rounding away from zero, where rounding to even would give .12.
    put(main, "T12", QStringLiteral("1000000.125"));
    put(main, "A2", QStringLiteral("键"));
    // Six rows by five columns: a heading row and a label column around the figures, with the
    // bookmark by which the command finds the table.
    writeTemplate(QStringLiteral("资本公积增资.dot"),
                  {marked("gd"), marked("gd3"), QStringLiteral("{cz1}"), QStringLiteral("表格：{index_1}")}, 6, 5,
                  reports::kReserveFigureTable);
    run("reserve-increase");
    ASSERT_TRUE(documentMade());
    EXPECT_EQ(between("gd"), QStringLiteral("甲"));
    const auto table = word.app().tableTexts(reports::kReserveFigureTable);
    // Must hold before the cells are indexed. Sheet row 8 is table row 1 and column Q is table
    // column 1, so T12 lands at [5][4].
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[1][1], QStringLiteral("1,234.50"));
    EXPECT_EQ(table[1][2], QStringLiteral("0.00"));
    EXPECT_EQ(table[1][3], QStringLiteral("-5.00"));
    EXPECT_EQ(table[2][1], QStringLiteral("0.00")); // an empty figure cell
    EXPECT_EQ(table[5][4], QStringLiteral("1,000,000.13"));
    // The template's own text, counted from 1: the heading row and the label column are not
    // overwritten by the figures.
    EXPECT_EQ(table[0][0], QStringLiteral("r1c1"));
    EXPECT_EQ(table[3][0], QStringLiteral("r4c1"));
}

TEST_F(ReportOfficeTest, EngagementLetterReplacesItsFivePlaceholders) {
    openWorkbook({QStringLiteral("J")});
    QStringList template_;
    // Five pairs on J, rows 38 to 42, such as 【约定38】 in C and 值38 in B.
    for (int row = 38; row <= 42; ++row) {
        put("J", QStringLiteral("C%1").arg(row), QStringLiteral("【约定%1】").arg(row));
        put("J", QStringLiteral("B%1").arg(row), QStringLiteral("值%1").arg(row));
        // arg fills both %1 with the same number, so the placeholder stands twice in a paragraph
        // and both have to be replaced.
        template_ << QStringLiteral("【约定%1】与【约定%1】").arg(row);
    }
    // The letter is made although these columns are hidden, including D, which stops the
    // establishment report.
    app->setColumnsHidden(QStringLiteral("参数"), QStringLiteral("d:q"), true);
    writeTemplate(QStringLiteral("验资业务约定书.dot"), template_);
    run("engagement-letter");
    ASSERT_TRUE(documentMade());
    // The whole list is compared, so an extra paragraph would fail as well as a placeholder left
    // over.
    EXPECT_EQ(paragraphs(), (QStringList{"值38与值38", "值39与值39", "值40与值40", "值41与值41", "值42与值42"}));
}

// The report reads and writes the workbook that was active when it started, while another
// project workbook keeps coming to the front of the office, from before the marker guard to
// the last list; the other workbook gets no formula.
TEST_F(ReportOfficeTest, AWorkbookActivatedMidCommandChangesNothing) {
    const QString data = QStringLiteral("设立注册资本实收情况表");
    // Writes through put into the workbook active at that moment, so it is called straight after
    // the openWorkbook it belongs to.
    const auto fillEngagement = [&](const QString& company, const QStringList& names) {
        for (int i = 0; i < int(names.size()); ++i) {
            put(data, QStringLiteral("A%1").arg(9 + i), names[i]);
            put(data, QStringLiteral("B%1").arg(9 + i), QStringLiteral("10"));
        }
        put("J", "C5", QStringLiteral("【公司名称】"));
        put("J", "B5", company);
    };
    openWorkbook({data, QStringLiteral("J")});
    fillEngagement(QStringLiteral("乙方他人有限公司"), {QStringLiteral("他人甲"), QStringLiteral("他人乙")});
    const QString otherPath = files.path(QStringLiteral("他人项目.ods"));
    // Stored as a file of its own, so that it can be opened by path again and again while the
    // report runs.
    app->storeActiveWorkbookAs(otherPath);
    TestOffice::instance().closeAllDocuments();
    // A second connection to the same office plays the user's part, apart from app and from the
    // session the command reads through.
    auto clicking = TestOffice::instance().backend().attachSpreadsheet();
    clicking->openWorkbook(otherPath);
    // Opened after the other one, so the right engagement is active when the command starts.
    openWorkbook({data, QStringLiteral("J")});
    fillEngagement(QStringLiteral("甲方本人有限公司"),
                   {QStringLiteral("本人甲"), QStringLiteral("本人乙"), QStringLiteral("本人丙")});
    writeTemplate(QStringLiteral("设立.dot"), {QStringLiteral("致【公司名称】："), "股东" + marked("gd") + "出资",
                                               QStringLiteral("{CZJE}{gd1}{CZJE1}{gd2}")});

    // The file is already open, so opening its path again serves to bring it to the front.
    WorkbookActivatingBackend activating([&] { clicking->openWorkbook(otherPath); });
    // The fixture's word session uses the plain backend, so the report needs one on the activating
    // backend. The excel session stays the fixture's.
    office::WordSession activatingWord(activating);
    office::Environment activatingEnv{
        excel,    activatingWord, office::Settings{},
        messages, dialogs,        QFileInfo(files.path(QStringLiteral("x"))).absolutePath()};
    // Called directly, because the fixture's run would build an Environment with the undisturbed
    // word session.
    quvena::testing::runReport(activatingEnv, "establishment");

    ASSERT_TRUE(office::valueOr([&] { return activatingWord.app().hasDocument(); }, false));
    EXPECT_TRUE(messages.texts.isEmpty());
    const QString text = activatingWord.app().documentText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("致甲方本人有限公司："))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("股东【gd】本人甲、本人乙、本人丙【/gd】出资"))) << qPrintable(text);
    // The other workbook's names and company all contain 他人, so one search covers them.
    EXPECT_FALSE(text.contains(QStringLiteral("他人"))) << qPrintable(text);
    // Read through clicking, whose workbook is the other one: a command that wrote to whatever was
    // in front would have left its formula there.
    EXPECT_EQ(clicking->cellFormulaR1C1(QStringLiteral("J"), QStringLiteral("D9")), QString());
}

} // namespace
} // namespace quvena::testing
