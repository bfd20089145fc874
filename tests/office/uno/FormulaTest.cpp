// Formula texts as the formula writers hold them (R1C1, English function names, commas),
// with Chinese and quoted sheet names, checked by the texts the office computes from them.
#include "WorkbookFixture.h"

#include "office/OfficeError.h"

#include <QProcess>
#include <QRegularExpression>

namespace quvena::testing {
namespace {

using office::CellValue;
using office::OfficeError;

const QString kEstablishment = QStringLiteral("设立注册资本实收情况表");
const QString kInstalment = QStringLiteral("分期注册资本实收情况表(首次)");

// The name-list entry of the establishment text sheet J, column D.
const QString kEstablishmentNameList = QStringLiteral(
    "=IF(设立注册资本实收情况表!R[1]C[-3]<>0,设立注册资本实收情况表!RC[-3]&\"、\",设立注册资本实收情况表!RC[-3])");
// The subscription sentence of the first-instalment text sheet G, column N.
const QString kInstalmentSentence = QStringLiteral(
    "=IF('分期注册资本实收情况表(首次)'!RC[-13]<>0,IF('分期注册资本实收情况表(首次)'!R[1]C[-13]<>0,G!RC[-13]&"
    "\"应出资人民币\"&RC[-10]&\"万元，占注册资本的\"&ROUND(RC[-9],2)&\"%，出资方式为货币；\",G!RC[-13]&"
    "\"应出资人民币\"&RC[-10]&\"万元，占注册资本的\"&ROUND(RC[-9],2)&\"%，出资方式为货币。\"),0)");
// The name-list entry of the increase text sheet ZZ, column A, with its blanks around "&" and ">".
const QString kIncreaseNameList = QStringLiteral(
    "=IF(新增注册资本实收情况表2!R[1]C >0.001,新增注册资本实收情况表2!RC & \"、\"  ,新增注册资本实收情况表2!RC)");

// The content.xml of the active workbook stored as .ods (the flat format leaves out the comments
// of a document loaded as a template).
QString storedContent(office::Spreadsheet& app, const QString& path) {
    app.storeActiveWorkbookAs(path);
    QProcess unzip;
    unzip.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral(
                     "import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read('content.xml'))"),
                 path});
    if (!unzip.waitForFinished(30000))
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The comment of each stored row of the first sheet, "" for a row without one.
QStringList commentsByRow(const QString& content) {
    static const QRegularExpression row(QStringLiteral("<table:table-row\\b.*?</table:table-row>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression comment(QStringLiteral("<office:annotation\\b.*?</office:annotation>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression metadata(QStringLiteral("<dc:(\\w+)\\b.*?</dc:\\1>|<[^>]*>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const qsizetype end = content.indexOf(QStringLiteral("</table:table>"));
    QStringList comments;
    for (auto it = row.globalMatch(content.left(end)); it.hasNext();)
        comments << comment.match(it.next().captured()).captured().remove(metadata);
    return comments;
}

class FormulaTest : public WorkbookFixture {
protected:
    FormulaTest()
        : WorkbookFixture({QStringLiteral("J"), kEstablishment, QStringLiteral("G"), kInstalment, QStringLiteral("ZZ"),
                           QStringLiteral("新增注册资本实收情况表2")}) {}
};

TEST_F(FormulaTest, EstablishmentNameListJoinsTheShareholders) {
    app->setCellValue(kEstablishment, QStringLiteral("A9"), QStringLiteral("张三"));
    app->setCellValue(kEstablishment, QStringLiteral("A10"), QStringLiteral("北京某某有限公司"));
    for (int row : {9, 10, 11})
        app->setCellValue(QStringLiteral("J"), row, 4, kEstablishmentNameList);
    EXPECT_EQ(app->cellValue(QStringLiteral("J"), QStringLiteral("D9")), CellValue::fromText(QStringLiteral("张三、")));
    EXPECT_EQ(app->cellValue(QStringLiteral("j"), QStringLiteral("d10")),
              CellValue::fromText(QStringLiteral("北京某某有限公司")));
    // A reference to an empty cell yields 0, as in the spreadsheet application.
    EXPECT_EQ(app->cellValue(QStringLiteral("J"), QStringLiteral("D11")), CellValue::fromNumber(0));
    EXPECT_EQ(app->cellFormulaR1C1(QStringLiteral("J"), QStringLiteral("D10")), kEstablishmentNameList);
}

// A batch parses each formula text once for all its cells: the relative references must still
// count from each receiving cell, and a failed write (an error value, a missing sheet, no cell
// address) fails just its own cell.
TEST_F(FormulaTest, ABatchWritesEveryCellAsItsOwnWriteWould) {
    app->setCellValue(kEstablishment, QStringLiteral("A9"), QStringLiteral("张三"));
    app->setCellValue(kEstablishment, QStringLiteral("A10"), QStringLiteral("李四"));
    const QString j = QStringLiteral("J");
    const std::vector<bool> done = app->setCellValues({
        {j, QStringLiteral("D9"), kEstablishmentNameList},
        {j, QStringLiteral("D10"), kEstablishmentNameList},
        {j, QStringLiteral("D11"), QStringLiteral("=1/0")},
        {QStringLiteral("无此表"), QStringLiteral("A1"), QStringLiteral("x")},
        {j, QStringLiteral("第一格"), QStringLiteral("x")},
        {QStringLiteral("j"), QStringLiteral("d12"), kEstablishmentNameList},
        {j, QStringLiteral("A12"), QStringLiteral("12")},
        {j, QStringLiteral("B12"), QStringLiteral("=R[-3]C[2]")},
    });
    EXPECT_EQ(done, (std::vector<bool>{true, true, false, false, false, true, true, true}));
    EXPECT_EQ(app->cellValue(j, QStringLiteral("D9")), CellValue::fromText(QStringLiteral("张三、")));
    EXPECT_EQ(app->cellValue(j, QStringLiteral("D10")), CellValue::fromText(QStringLiteral("李四")));
    EXPECT_EQ(app->cellFormulaR1C1(j, QStringLiteral("D10")), kEstablishmentNameList);
    EXPECT_EQ(app->cellValue(j, QStringLiteral("D12")), CellValue::fromNumber(0));
    EXPECT_EQ(app->cellFormulaR1C1(j, QStringLiteral("D11")), QStringLiteral("=1/0")); // the cell keeps it
    EXPECT_EQ(app->cellValue(j, QStringLiteral("A12")), CellValue::fromNumber(12));
    EXPECT_EQ(app->cellValue(j, QStringLiteral("B12")), CellValue::fromText(QStringLiteral("张三、")));
}

// A batch made again on the same workbook leaves the cells that hold their formula alone (an
// undo step around it leaves no trace) and rewrites every cell whose formula differs, however
// little: another row, an absolute reference with the same value, another formula, a value,
// an empty cell.
TEST_F(FormulaTest, ABatchAgainWritesOnlyTheCellsThatDoNotHoldTheirFormula) {
    app->setCellValue(kEstablishment, QStringLiteral("A9"), QStringLiteral("张三"));
    app->setCellValue(kEstablishment, QStringLiteral("A10"), QStringLiteral("李四"));
    const QString j = QStringLiteral("J");
    const QString tagged = QStringLiteral("=RC[-1]&\"！\"");
    std::vector<office::CellWrite> writes;
    for (int row = 9; row <= 14; ++row) {
        writes.push_back({j, QStringLiteral("D%1").arg(row), kEstablishmentNameList});
        writes.push_back({j, QStringLiteral("E%1").arg(row), tagged});
    }
    const std::vector<bool> allDone(writes.size(), true);
    EXPECT_EQ(app->setCellValues(writes), allDone);
    app->openUndoStep(QStringLiteral("再次写入"));
    EXPECT_EQ(app->setCellValues(writes), allDone);
    app->closeUndoStep();
    EXPECT_FALSE(app->undoTitles().contains(QStringLiteral("再次写入")));

    const QString nextRow =
        QString(kEstablishmentNameList).replace(QStringLiteral("R[1]C[-3]"), QStringLiteral("R[2]C[-3]"));
    const QString absolute = QString(kEstablishmentNameList).replace(QStringLiteral("RC[-3]"), QStringLiteral("R9C1"));
    app->setCellValue(j, QStringLiteral("D9"), absolute); // the same value at this row
    app->setCellValue(j, QStringLiteral("D10"), nextRow);
    app->setCellValue(j, QStringLiteral("D11"), QStringLiteral("=RC[-3]"));
    app->setCellValue(j, QStringLiteral("D12"), QStringLiteral("7"));
    app->setCellValue(j, QStringLiteral("E13"), QStringLiteral(""));
    app->setCellValue(j, QStringLiteral("E14"), QStringLiteral("=RC[-1]&\"!\""));
    app->openUndoStep(QStringLiteral("修复"));
    EXPECT_EQ(app->setCellValues(writes), allDone);
    app->closeUndoStep();
    EXPECT_EQ(app->undoTitles().value(0), QStringLiteral("修复"));
    for (int row = 9; row <= 14; ++row) {
        EXPECT_EQ(app->cellFormulaR1C1(j, QStringLiteral("D%1").arg(row)), kEstablishmentNameList) << row;
        EXPECT_EQ(app->cellFormulaR1C1(j, QStringLiteral("E%1").arg(row)), tagged) << row;
    }
    EXPECT_EQ(app->cellValue(j, QStringLiteral("E9")), CellValue::fromText(QStringLiteral("张三、！")));
    EXPECT_EQ(app->cellValue(j, QStringLiteral("E10")), CellValue::fromText(QStringLiteral("李四！")));
}

// Undoing a batch gives every cell back what it held, formulas on other sheets' cells included.
TEST_F(FormulaTest, UndoingABatchGivesBackWhatTheCellsHeld) {
    const QString j = QStringLiteral("J");
    const QString earlier =
        QString(kEstablishmentNameList).replace(QStringLiteral("R[1]C[-3]"), QStringLiteral("R[2]C[-3]"));
    app->setCellValue(j, QStringLiteral("D9"), earlier);
    app->setCellValue(j, QStringLiteral("D10"), QStringLiteral("原有"));
    app->openUndoStep(QStringLiteral("批量"));
    app->setCellValues({{j, QStringLiteral("D9"), kEstablishmentNameList},
                        {j, QStringLiteral("D10"), kEstablishmentNameList},
                        {j, QStringLiteral("D11"), kEstablishmentNameList}});
    app->closeUndoStep();
    app->undo();
    EXPECT_EQ(app->cellFormulaR1C1(j, QStringLiteral("D9")), earlier);
    EXPECT_EQ(app->cellValue(j, QStringLiteral("D10")), CellValue::fromText(QStringLiteral("原有")));
    EXPECT_TRUE(app->cellValue(j, QStringLiteral("D11")).isEmpty());
}

// The office calculates as before once a batch is written: its formulas and the cells that read
// them follow a later change of their inputs.
TEST_F(FormulaTest, AfterABatchTheWorkbookCalculatesAsBefore) {
    const QString j = QStringLiteral("J");
    app->setCellValue(kEstablishment, QStringLiteral("A9"), QStringLiteral("张三"));
    app->setCellValue(kEstablishment, QStringLiteral("A10"), QStringLiteral("李四"));
    app->setCellValue(j, QStringLiteral("F9"), QStringLiteral("=RC[-2]&R[1]C[-2]"));
    std::vector<office::CellWrite> writes;
    for (int row = 9; row <= 12; ++row)
        writes.push_back({j, QStringLiteral("D%1").arg(row), kEstablishmentNameList});
    app->openUndoStep(QStringLiteral("批量"));
    EXPECT_EQ(app->setCellValues(writes), std::vector<bool>(writes.size(), true));
    app->closeUndoStep();
    EXPECT_EQ(app->cellValue(j, QStringLiteral("F9")), CellValue::fromText(QStringLiteral("张三、李四")));
    app->setCellValue(kEstablishment, QStringLiteral("A10"), QStringLiteral("王五"));
    app->setCellValue(kEstablishment, QStringLiteral("A11"), QStringLiteral("赵六"));
    EXPECT_EQ(app->cellValue(j, QStringLiteral("D10")), CellValue::fromText(QStringLiteral("王五、")));
    EXPECT_EQ(app->cellValue(j, QStringLiteral("D11")), CellValue::fromText(QStringLiteral("赵六")));
    EXPECT_EQ(app->cellValue(j, QStringLiteral("F9")), CellValue::fromText(QStringLiteral("张三、王五、")));
}

// On a protected sheet each cell of a column block is refused or written by its own lock.
TEST_F(FormulaTest, ABatchOnAProtectedSheetRefusesEachLockedCellOfAColumn) {
    const QString j = QStringLiteral("J");
    app->protectSheet(j, QStringLiteral("密码"));
    const std::vector<bool> done = app->setCellValues({
        {j, QStringLiteral("B1"), QStringLiteral("=1+1")},
        {j, QStringLiteral("B2"), QStringLiteral("=1+2")}, // unlocked
        {j, QStringLiteral("B3"), QStringLiteral("=1+3")},
    });
    EXPECT_EQ(done, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(app->cellValue(j, QStringLiteral("B1")).isEmpty());
    EXPECT_EQ(app->cellValue(j, QStringLiteral("B2")), CellValue::fromNumber(3));
    EXPECT_TRUE(app->cellValue(j, QStringLiteral("B3")).isEmpty());
}

// A workbook that records no undo (the command line's copy) takes the runs of a column block at
// once: every cell ends as a batch on a workbook with undo leaves it, a locked cell of a
// protected sheet is still refused, a formula with an error value still fails its cell, and a
// cell that holds its formula already is left alone.
TEST_F(FormulaTest, ABatchWithoutUndoLeavesEveryCellAsABatchWithUndo) {
    app->setCellValue(kEstablishment, QStringLiteral("A9"), QStringLiteral("张三"));
    app->setCellValue(kEstablishment, QStringLiteral("A10"), QStringLiteral("李四"));
    app->setCellValue(kEstablishment, QStringLiteral("A11"), QStringLiteral("王五"));
    const QString j = QStringLiteral("J");
    const QString g = QStringLiteral("G");
    const QString tagged = QStringLiteral("=RC[-1]&\"！\"");
    std::vector<office::CellWrite> writes;
    for (int row = 9; row <= 14; ++row) {
        writes.push_back({j, QStringLiteral("D%1").arg(row), kEstablishmentNameList});
        writes.push_back({j, QStringLiteral("E%1").arg(row), row == 12 ? QStringLiteral("=1/0") : tagged});
    }
    for (int row = 1; row <= 3; ++row) // only B2 is unlocked
        writes.push_back({g, QStringLiteral("B%1").arg(row), QStringLiteral("=ROW()*10")});
    app->protectSheet(g, QStringLiteral("密码"));
    const auto contents = [&] {
        std::vector<std::pair<QString, CellValue>> cells;
        for (const office::CellWrite& write : writes)
            cells.emplace_back(app->cellFormulaR1C1(write.sheet, write.address),
                               app->cellValue(write.sheet, write.address));
        return cells;
    };
    const std::vector<bool> withUndo = app->setCellValues(writes);
    const auto written = contents();
    EXPECT_EQ(written[2].second, CellValue::fromText(QStringLiteral("李四、"))); // J D10
    EXPECT_EQ(written[13].second, CellValue::fromNumber(20));                    // G B2

    for (const office::CellWrite& write : writes)
        if (write.sheet == j || write.address == QStringLiteral("B2"))
            app->setCellValue(write.sheet, write.address, QString());
    app->setCellValue(j, QStringLiteral("D10"), kEstablishmentNameList); // holds its formula
    app->stopRecordingUndo();
    EXPECT_EQ(app->setCellValues(writes), withUndo);
    EXPECT_EQ(withUndo[7], false);  // E12, the error value
    EXPECT_EQ(withUndo[12], false); // G B1, locked
    const auto again = contents();
    for (size_t index = 0; index < writes.size(); ++index) {
        EXPECT_EQ(again[index].first, written[index].first) << writes[index].address.toStdString();
        EXPECT_EQ(again[index].second, written[index].second) << writes[index].address.toStdString();
    }
}

// The office's range-wide write would take a cell's comment with its old content: a cell with a
// comment is written on its own, and keeps the comment.
TEST_F(FormulaTest, ABatchWithoutUndoKeepsTheCommentsOfItsCells) {
    const QString sheet = QStringLiteral("批注");
    app->openWorkbookCopy(
        files.writeCommentedWorkbook(QStringLiteral("批注.fods"), sheet, 3, QStringLiteral("核对过")));
    app->stopRecordingUndo();
    std::vector<office::CellWrite> writes;
    for (int row = 1; row <= 5; ++row)
        writes.push_back({sheet, QStringLiteral("A%1").arg(row), QStringLiteral("=ROW()*2")});
    EXPECT_EQ(app->setCellValues(writes), std::vector<bool>(5, true));
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(app->cellValue(sheet, QStringLiteral("A%1").arg(row)), CellValue::fromNumber(row * 2)) << row;
    const QString content = storedContent(*app, files.path(QStringLiteral("存储.ods")));
    EXPECT_TRUE(content.contains(QStringLiteral("office:annotation")));
    EXPECT_TRUE(content.contains(QStringLiteral("核对过")));
}

// Where undo is recorded, a column block goes in at once and one undo gives back exactly what
// every cell held: empty, a number, a text, a formula, a comment (on an empty and on a filled
// cell), its font colour; a hidden row gets its formula too, also where it held a text that reads
// as that formula. On a protected sheet each locked
// cell is refused and keeps what it held. A redo writes the block again, and so does the batch
// made again after an undo.
class BlockUndoTest : public FormulaTest {
protected:
    void writeUndoAndRedo(bool isProtected) {
        using Kind = ColumnCell::Kind;
        // On the protected sheet rows 3 and 9 are locked.
        const std::vector<ColumnCell> column{
            {.comment = QStringLiteral("首行"), .unlocked = true},
            {.kind = Kind::Number, .content = QStringLiteral("7"), .unlocked = true},
            {.kind = Kind::Text, .content = QStringLiteral("原有文字")},
            {.kind = Kind::Formula, .content = QStringLiteral("of:=[.B4]*3"), .unlocked = true, .result = 12},
            {.comment = QStringLiteral("核对过"), .unlocked = true},
            {.kind = Kind::Number, .content = QStringLiteral("8"), .comment = QStringLiteral("已填"), .unlocked = true},
            {.red = true, .unlocked = true},
            {.unlocked = true, .hiddenRow = true},
            {.kind = Kind::Formula, .content = QStringLiteral("of:=[.B9]+100"), .red = true, .result = 109},
            {.unlocked = true},
            {.kind = Kind::Text, .content = QStringLiteral("末行"), .unlocked = true},
            {.unlocked = true},
            // a text that reads as the formula's own text, in a hidden row
            {.kind = Kind::Text, .content = QStringLiteral("=B13*10+1"), .unlocked = true, .hiddenRow = true},
            {.unlocked = true},
        };
        const QString sheet = QStringLiteral("混合");
        const QString formula = QStringLiteral("=RC[1]*10+1");
        app->openWorkbookCopy(files.writeColumnWorkbook(QStringLiteral("混合.fods"), sheet, column));
        if (isProtected)
            app->protectSheet(sheet, QStringLiteral("密码"));
        std::vector<office::CellWrite> writes;
        std::vector<bool> expected;
        for (size_t index = 0; index < column.size(); ++index) {
            writes.push_back({sheet, QStringLiteral("A%1").arg(index + 1), formula});
            expected.push_back(!isProtected || column[index].unlocked);
        }
        const auto contents = [&] {
            std::vector<std::tuple<QString, CellValue, int>> cells;
            for (const office::CellWrite& write : writes)
                cells.emplace_back(app->cellFormulaR1C1(sheet, write.address), app->cellValue(sheet, write.address),
                                   app->fontColorIndex(sheet, write.address));
            return cells;
        };
        const auto comments = [&](const QString& name) {
            return commentsByRow(storedContent(*app, files.path(name + QStringLiteral(".ods"))));
        };
        const auto before = contents();
        const QStringList commentsBefore = comments(QStringLiteral("前"));
        ASSERT_EQ(commentsBefore.value(0), QStringLiteral("首行"));
        ASSERT_EQ(commentsBefore.value(4), QStringLiteral("核对过"));
        ASSERT_EQ(commentsBefore.value(5), QStringLiteral("已填"));
        ASSERT_EQ(std::get<2>(before[6]), 3); // red
        ASSERT_EQ(std::get<1>(before[3]), CellValue::fromNumber(12));

        app->openUndoStep(QStringLiteral("写入公式"));
        EXPECT_EQ(app->setCellValues(writes), expected);
        app->closeUndoStep();
        const auto written = contents();
        for (size_t index = 0; index < column.size(); ++index) {
            SCOPED_TRACE(index + 1);
            if (expected[index]) {
                EXPECT_EQ(std::get<0>(written[index]), formula);
                EXPECT_EQ(std::get<1>(written[index]), CellValue::fromNumber(double(index + 1) * 10 + 1));
            } else {
                EXPECT_EQ(std::get<0>(written[index]), std::get<0>(before[index]));
                EXPECT_EQ(std::get<1>(written[index]), std::get<1>(before[index]));
            }
            EXPECT_EQ(std::get<2>(written[index]), std::get<2>(before[index])); // its own font colour
        }
        EXPECT_EQ(comments(QStringLiteral("写入")), commentsBefore);
        EXPECT_EQ(app->undoTitles().value(0), QStringLiteral("写入公式"));

        app->undo();
        EXPECT_EQ(contents(), before);
        EXPECT_EQ(comments(QStringLiteral("撤销")), commentsBefore);
        app->redo();
        EXPECT_EQ(contents(), written);
        EXPECT_EQ(comments(QStringLiteral("重做")), commentsBefore);
        // Written again after an undo, as by a user who undid a report and makes it once more.
        app->undo();
        app->openUndoStep(QStringLiteral("再次写入"));
        EXPECT_EQ(app->setCellValues(writes), expected);
        app->closeUndoStep();
        EXPECT_EQ(contents(), written);
        app->undo();
        EXPECT_EQ(contents(), before);
    }
};

TEST_F(BlockUndoTest, OnASheetWithoutProtection) {
    writeUndoAndRedo(false);
}

TEST_F(BlockUndoTest, OnAProtectedSheet) {
    writeUndoAndRedo(true);
}

TEST_F(FormulaTest, InstalmentSentenceReadsTheQuotedSheetAndItsOwnSheet) {
    app->setCellValue(kInstalment, QStringLiteral("A9"), QStringLiteral("李四"));
    app->setCellValue(kInstalment, QStringLiteral("A10"), QStringLiteral("王五"));
    const QString sheet = QStringLiteral("G");
    const struct {
        int row;
        const char16_t* name;
        const char16_t* amount;
        const char16_t* percent;
    } rows[] = {{9, u"李四", u"60", u"60.004"}, {10, u"王五", u"40", u"39.996"}};
    for (const auto& row : rows) {
        app->setCellValue(sheet, row.row, 1, QString::fromUtf16(row.name));
        app->setCellValue(sheet, row.row, 4, QString::fromUtf16(row.amount));
        app->setCellValue(sheet, row.row, 5, QString::fromUtf16(row.percent));
        app->setCellValue(sheet, row.row, 14, kInstalmentSentence);
    }
    app->setCellValue(sheet, 11, 14, kInstalmentSentence);
    EXPECT_EQ(app->cellValue(sheet, QStringLiteral("N9")),
              CellValue::fromText(QStringLiteral("李四应出资人民币60万元，占注册资本的60%，出资方式为货币；")));
    EXPECT_EQ(app->cellValue(sheet, QStringLiteral("N10")),
              CellValue::fromText(QStringLiteral("王五应出资人民币40万元，占注册资本的40%，出资方式为货币。")));
    EXPECT_EQ(app->cellValue(sheet, QStringLiteral("N11")), CellValue::fromNumber(0));
}

TEST_F(FormulaTest, BlanksAroundOperatorsAreKept) {
    const QString data = QStringLiteral("新增注册资本实收情况表2");
    app->setCellValue(data, QStringLiteral("A9"), QStringLiteral("甲"));
    app->setCellValue(data, QStringLiteral("A10"), QStringLiteral("乙"));
    app->setCellValue(QStringLiteral("ZZ"), QStringLiteral("A9"), kIncreaseNameList);
    app->setCellValue(QStringLiteral("ZZ"), QStringLiteral("A10"), kIncreaseNameList);
    EXPECT_EQ(app->cellValue(QStringLiteral("ZZ"), QStringLiteral("A9")), CellValue::fromText(QStringLiteral("甲、")));
    EXPECT_EQ(app->cellValue(QStringLiteral("ZZ"), QStringLiteral("A10")), CellValue::fromText(QStringLiteral("乙")));
}

TEST_F(FormulaTest, AFormulaOnAMissingSheetIsAFailedWrite) {
    EXPECT_THROW(app->setCellValue(QStringLiteral("J"), QStringLiteral("D9"),
                                   QStringLiteral("=IF(不存在的表!R[1]C[-3]<>0,不存在的表!RC[-3]&\"、\",1)")),
                 OfficeError);
}

} // namespace
} // namespace quvena::testing
