// The formula writers against the real office: the texts that their formulas yield.
#include "OfficeFiles.h"
#include "QStringPrinter.h"
#include "TestOffice.h"

#include "FormulaWriters.h"
#include "TestDoubles.h"
#include "formulas/FormulaWriterDescription.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "ports/UserMessages.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <ostream>

namespace quvena::testing {
namespace {

using office::CellValue;

class FormulaTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestOffice::instance().closeAllDocuments();
        app = TestOffice::instance().backend().attachSpreadsheet();
    }
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    void openWorkbook(const QStringList& sheets) {
        app->openWorkbookCopy(files.writeWorkbook(QStringLiteral("项目.fods"), sheets));
    }
    // Writes a cell as typed input; a formula that yields an error value still stands.
    void put(const QString& sheet, const QString& address, const QString& text) {
        try {
            app->setCellValue(sheet, address, text);
        } catch (const office::OfficeError&) {
        }
    }
    void run(types::VerificationTypeId type) {
        office::SpreadsheetSession excel(TestOffice::instance().backend());
        office::WordSession word(TestOffice::instance().backend());
        office::Environment env{excel, word, office::Settings{}, user, dialogs, programFolder()};
        writeFormulas(env, type);
    }
    // What the workbook template keeps beside a detail-table row on the text sheet: the four
    // non-monetary amounts that came in by the cut-off (AF to AI), the whole contribution received
    // (AJ) and the name of the shareholder's fifth method (AL).
    void received(const QString& sheet, int row, const QStringList& kinds, const QString& total,
                  const QString& fifth = QStringLiteral("其他非货币财产")) {
        const QString r = QString::number(row);
        for (int i = 0; i < 4; ++i)
            put(sheet, QStringList{"AF", "AG", "AH", "AI"}[i] + r, kinds.value(i, QStringLiteral("0")));
        put(sheet, "AJ" + r, total);
        put(sheet, "AL" + r, fifth);
    }
    QString text(const QString& sheet, const QString& address) {
        return office::toText(app->cellValue(sheet, address));
    }

    OfficeFiles files;
    std::shared_ptr<office::Spreadsheet> app;
    ScriptedMessages user;
    office::NoDialogHost dialogs;
};

TEST_F(FormulaTextsTest, EstablishmentListsAndSentences) {
    const QString data = QStringLiteral("设立注册资本实收情况表");
    openWorkbook({data, QStringLiteral("J")});
    // 甲公司 pays money, 乙公司 equipment not yet delivered, 丙某 money and shares in another
    // company (columns D, E, H; I the total).
    struct Shareholder {
        const char* name;
        const char* subscribed;
        const char* share;
        std::vector<std::pair<const char*, const char*>> methods;
    };
    const Shareholder shareholders[] = {
        {"甲公司", "60", "0.6", {{"D", "60"}}},
        {"乙公司", "30", "0.3", {{"E", "30"}}},
        {"丙某", "10", "0.1", {{"D", "4"}, {"H", "6"}}},
    };
    for (int i = 0; i < 3; ++i) {
        const QString row = QString::number(9 + i);
        put(data, "A" + row, QString::fromUtf8(shareholders[i].name));
        put(data, "B" + row, QString::fromUtf8(shareholders[i].subscribed));
        put(data, "C" + row, QString::fromUtf8(shareholders[i].share));
        put(data, "I" + row, QString::fromUtf8(shareholders[i].subscribed));
        for (const auto& [column, amount] : shareholders[i].methods)
            put(data, column + row, QString::fromUtf8(amount));
    }
    received("J", 9, {}, QStringLiteral("60"));
    received("J", 10, {}, QStringLiteral("0"));
    received("J", 11, {"0", "0", "0", "6"}, QStringLiteral("10"), QStringLiteral("股权"));
    put("J", "B8", QStringLiteral("2026年1月5日"));
    put("J", "B13", QStringLiteral("中国工商银行北京分行"));
    put("J", "B14", QStringLiteral("0200-001234"));
    run(types::VerificationTypeId::Establishment);

    EXPECT_EQ(text("J", "D9"), QStringLiteral("甲公司、"));
    EXPECT_EQ(text("J", "D10"), QStringLiteral("乙公司、"));
    EXPECT_EQ(text("J", "D11"), QStringLiteral("丙某"));
    // Each subscription names the shareholder's own methods.
    EXPECT_EQ(text("J", "E9"), QStringLiteral("甲公司出资人民币60万元，占注册资本的60%，出资方式为货币；"));
    EXPECT_EQ(text("J", "E10"), QStringLiteral("乙公司出资人民币30万元，占注册资本的30%，出资方式为实物；"));
    EXPECT_EQ(text("J", "E11"), QStringLiteral("丙某出资人民币10万元，占注册资本的10%，出资方式为货币、股权。"));
    // Each payment gives what came in by the cut-off, by method; only money is deposited.
    const QString deposit =
        QStringLiteral("于2026年1月5日缴存贵公司（筹）在中国工商银行北京分行开立的临时存款账户（账号："
                       "0200-001234）");
    EXPECT_EQ(text("J", "F9"),
              QStringLiteral("甲公司实际缴纳出资额人民币600,000.00元，其中：以货币出资人民币600,000.00元，") + deposit +
                  u'。');
    EXPECT_EQ(text("J", "F10"), QStringLiteral("乙公司实际缴纳出资额人民币0.00元。"));
    EXPECT_EQ(text("J", "F11"),
              QStringLiteral("丙某实际缴纳出资额人民币100,000.00元，其中：以货币出资人民币40,000.00元，") + deposit +
                  QStringLiteral("；以股权出资人民币60,000.00元。"));
    // The writer touched nothing below the last shareholder.
    EXPECT_TRUE(app->cellValue("J", "D12").isEmpty());
    EXPECT_EQ(app->cellFormulaR1C1("J", "D12"), QString());
}

// Pins which key cells in column A make the writer fill a row. Rows 9 to 15 cover a name, a tiny
// number, a text zero, an error value, a blank, another name and a blank after the end.
TEST_F(FormulaTextsTest, KeyCellsInTheRealOffice) {
    const QString data = QStringLiteral("设立注册资本实收情况表");
    openWorkbook({data, QStringLiteral("J")});
    put(data, "A9", QStringLiteral("甲"));
    // A number this close to zero is treated like a blank key, so D10 must stay without a formula.
    put(data, "A10", QStringLiteral("0.0005"));
    // The formula yields the text "0", not the number, and the row is skipped all the same.
    put(data, "A11", QStringLiteral("=\"0\""));
    // An error value does count as a key, so D12 is written. The put helper swallows the error
    // that the office may raise for this input.
    put(data, "A12", QStringLiteral("=NA()"));
    put(data, "A14", QStringLiteral("丁"));
    run(types::VerificationTypeId::Establishment);
    // D14 is written although row 13 is blank, so a gap in the names does not end the list.
    for (const char* written : {"D9", "D12", "D14"})
        EXPECT_FALSE(app->cellFormulaR1C1("J", written).isEmpty()) << written;
    // Only the formula is looked at, since the question is whether the writer wrote to the cell
    // and not what the cell shows.
    for (const char* skipped : {"D10", "D11", "D13", "D15"})
        EXPECT_TRUE(app->cellFormulaR1C1("J", skipped).isEmpty()) << skipped;
}

TEST_F(FormulaTextsTest, IncreaseTextsWithTheBlanksOfTheNameList) {
    const QString s1 = QStringLiteral("新增注册资本实收情况表1");
    const QString s2 = QStringLiteral("新增注册资本实收情况表2");
    openWorkbook({s1, s2, QStringLiteral("ZZ"), QStringLiteral("参数")});
    put(s2, "A9", QStringLiteral("甲"));
    put(s2, "D9", QStringLiteral("150"));
    put(s2, "E9", QStringLiteral("0.75"));
    put(s2, "A10", QStringLiteral("乙"));
    put(s2, "D10", QStringLiteral("50"));
    put(s2, "E10", QStringLiteral("0.25"));
    put(s1, "A9", QStringLiteral("乙"));
    put(s1, "B9", QStringLiteral("50"));
    put(s1, "C9", QStringLiteral("10"));
    put(s1, "F9", QStringLiteral("40"));
    put(s1, "H9", QStringLiteral("50"));
    put(s1, "J9", QStringLiteral("1"));
    received(QStringLiteral("ZZ"), 9, {"0", "0", "40"}, QStringLiteral("50"));
    put(QStringLiteral("参数"), "G15", QStringLiteral("2026年2月1日"));
    put(QStringLiteral("参数"), "G10", QStringLiteral("招商银行"));
    put(QStringLiteral("参数"), "G11", QStringLiteral("6225"));
    run(types::VerificationTypeId::Increase);
    EXPECT_EQ(text("ZZ", "A9"), QStringLiteral("甲、"));
    EXPECT_EQ(text("ZZ", "A10"), QStringLiteral("乙"));
    EXPECT_EQ(text("ZZ", "I9"), QStringLiteral("甲、"));
    EXPECT_EQ(text("ZZ", "B9"),
              QStringLiteral("乙认缴人民币50万元，占新增注册资本的100%，出资方式为货币、土地使用权。"));
    EXPECT_EQ(text("ZZ", "C9"),
              QStringLiteral(
                  "乙实际缴纳新增出资额人民币500,000.00元，其中：以货币出资人民币100,000.00元，于2026年2月1日缴存贵"
                  "公司在招商银行开立的账户（账号：6225）；以土地使用权出资人民币400,000.00元。"));
    EXPECT_EQ(text("ZZ", "D9"), QStringLiteral("甲出资为人民币150万元，占变更后注册资本的75%；"));
    EXPECT_EQ(text("ZZ", "D10"), QStringLiteral("乙出资为人民币50万元，占变更后注册资本的25%。"));
    // Row 10 has no subscriber: its sentences yield 0.
    EXPECT_EQ(text("ZZ", "B10"), QStringLiteral("0"));
}

TEST_F(FormulaTextsTest, InstalmentSheetsWithBracketsInTheirNames) {
    const QString first = QStringLiteral("分期注册资本实收情况表(首次)");
    const QString later = QStringLiteral("累计注册资本实收情况(分期非首次)");
    openWorkbook({first, later, QStringLiteral("G"), QStringLiteral("fsc"), QStringLiteral("参数")});
    put(first, "A9", QStringLiteral("甲"));
    put(first, "E9", QStringLiteral("20"));
    put(first, "I9", QStringLiteral("20"));
    received(QStringLiteral("G"), 9, {"20"}, QStringLiteral("20"));
    put("G", "A9", QStringLiteral("甲"));
    put("G", "D9", QStringLiteral("100"));
    put("G", "E9", QStringLiteral("100"));
    put("G", "Q4", QStringLiteral("3月1日"));
    put("G", "Q10", QStringLiteral("农行"));
    put("G", "Q11", QStringLiteral("88"));
    run(types::VerificationTypeId::InstalmentFirst);
    // The workbook holds the methods of this instalment only: the subscription names none.
    EXPECT_EQ(text("G", "N9"), QStringLiteral("甲应出资人民币100万元，占注册资本的100%。"));
    // Equipment only: no deposit.
    EXPECT_EQ(text("G", "O9"),
              QStringLiteral("甲本期实际缴纳出资额人民币200,000.00元，其中：以实物出资人民币200,000.00元。"));

    // Column A of G carries the list separator; the sentence names the shareholder without it.
    put(first, "A10", QStringLiteral("乙"));
    put("G", "A9", QStringLiteral("甲、"));
    run(types::VerificationTypeId::InstalmentFirst);
    EXPECT_EQ(text("G", "N9"), QStringLiteral("甲应出资人民币100万元，占注册资本的100%；"));

    put(later, "A8", QStringLiteral("甲"));
    put(later, "A9", QStringLiteral("乙"));
    put(later, "B8", QStringLiteral("货币"));
    put(later, "D8", QStringLiteral("40"));
    put(later, "D9", QStringLiteral("60"));
    put(later, "F8", QStringLiteral("30"));
    put(later, "G8", QStringLiteral("0.3"));
    put(later, "H8", QStringLiteral("70"));
    put(later, "I8", QStringLiteral("0.7"));
    put(later, "K8", QStringLiteral("0.5"));
    // What the template keeps on fsc: the instalment (P4), what came in by the cut-off beside each
    // row and, in AM to AO, the paid-in capital after it with its two shares.
    put(QStringLiteral("参数"), "K7", QStringLiteral("100"));
    put("fsc", "P4", QStringLiteral("第3期"));
    received(QStringLiteral("fsc"), 8, {}, QStringLiteral("30"));
    put("fsc", "AM8", QStringLiteral("70"));
    put("fsc", "AN8", QStringLiteral("0.7"));
    put("fsc", "AO8", QStringLiteral("0.5"));
    received(QStringLiteral("fsc"), 9, {"0", "0", "0", "20"}, QStringLiteral("20"), QStringLiteral("股权"));
    run(types::VerificationTypeId::InstalmentLater);
    EXPECT_EQ(text("fsc", "A8"), QStringLiteral("甲、"));
    EXPECT_EQ(text("fsc", "A9"), QStringLiteral("乙"));
    // Full-width commas between the shareholders' subscriptions and after the last one, which the
    // report's sentence goes on from.
    EXPECT_EQ(text("fsc", "K8"), QStringLiteral("甲以货币出资40万元，"));
    // No method typed for 乙: the subscription names none.
    EXPECT_EQ(text("fsc", "K9"), QStringLiteral("乙认缴出资60万元，"));
    EXPECT_EQ(text("fsc", "L8"), QStringLiteral("甲第3期缴纳的出资额人民币30万元，占注册资本的30%，出资方式为货币；"));
    EXPECT_TRUE(text("fsc", "M8")
                    .startsWith(QStringLiteral(
                        "甲第3期实际缴纳出资额人民币300,000.00元，其中：以货币出资人民币300,000.00元，于")));
    // Shares of another company for 乙: no deposit.
    EXPECT_EQ(text("fsc", "L9"), QStringLiteral("乙第3期缴纳的出资额人民币20万元，占注册资本的20%，出资方式为股权。"));
    EXPECT_EQ(text("fsc", "M9"),
              QStringLiteral("乙第3期实际缴纳出资额人民币200,000.00元，其中：以股权出资人民币200,000.00元。"));
    // The company exists: its deposit account is its own, not that of a company being founded.
    EXPECT_TRUE(text("fsc", "M8").contains(QStringLiteral("缴存贵公司在")));
    EXPECT_EQ(text("fsc", "N8"),
              QStringLiteral("本次变更后甲出资为人民币70万元，占注册资本的70%，占累计实收资本的50%；"));
}

TEST_F(FormulaTextsTest, ReductionThroughBothSpellingsOfItsSheet) {
    const QString s1 = QStringLiteral("减少注册资本实收情况表1");
    const QString s2 = QStringLiteral("减少注册资本实收情况表2");
    openWorkbook({s1, s2, QStringLiteral("F")});
    // The figures for 甲 agree with each other: 100 before, less 20, leaves 80. For 乙 the second
    // sheet has just the name, so only the texts built from the first sheet are checked in row 10.
    put(s1, "A9", QStringLiteral("甲"));
    put(s1, "B9", QStringLiteral("20"));
    put(s2, "A9", QStringLiteral("甲"));
    put(s2, "F9", QStringLiteral("100"));
    put(s2, "G9", QStringLiteral("0.5"));
    put(s2, "I9", QStringLiteral("80"));
    put(s2, "J9", QStringLiteral("0.125"));
    put(s1, "A10", QStringLiteral("乙"));
    put(s1, "B10", QStringLiteral("5"));
    put(s2, "A10", QStringLiteral("乙"));
    run(types::VerificationTypeId::Reduction);
    EXPECT_EQ(text("F", "A9"), QStringLiteral("甲、"));
    // 甲 is followed by 乙, so this phrase and the one in E9 end in "；", while the phrases in C and
    // D are joined by commas.
    EXPECT_EQ(text("F", "B9"), QStringLiteral("甲出资100万元，占原注册资本的50%；"));
    // Full-width commas between the shareholders' phrases, "。" after the last.
    EXPECT_EQ(text("F", "C9"), QStringLiteral("减少甲出资人民币20万元，"));
    EXPECT_EQ(text("F", "D9"), QStringLiteral("减少甲应出资人民币20万元，"));
    EXPECT_EQ(text("F", "C10"), QStringLiteral("减少乙出资人民币5万元。"));
    // 0.125 has to appear as 12.5%, so the percentage must not be rounded to a whole number.
    EXPECT_EQ(text("F", "E9"), QStringLiteral("变更后甲出资为人民币80万元，占变更后注册资本的12.5%；"));
}

TEST_F(FormulaTextsTest, OffsetWritersReadDataRowSixBelow) {
    const QString completion = QStringLiteral("分期补足后增加注册资本");
    const QString s1 = QStringLiteral("新增注册资本实收情况表1");
    const QString main = QStringLiteral("资本、盈余、未分配利润增资 (主参表)");
    const QString body = QStringLiteral("资本、盈余、未分配利润增资（正表）");
    openWorkbook({completion, s1, QStringLiteral("slzz"), QStringLiteral("ZZ"), QStringLiteral("参数"), main, body,
                  QStringLiteral("6")});
    put(completion, "A3", QStringLiteral("键"));
    put(completion, "A9", QStringLiteral("甲"));
    put(completion, "M9", QStringLiteral("120"));
    put(completion, "N9", QStringLiteral("1"));
    put(s1, "A9", QStringLiteral("甲"));
    put(s1, "B9", QStringLiteral("50"));
    put(s1, "C9", QStringLiteral("50"));
    put(QStringLiteral("ZZ"), "AJ9", QStringLiteral("50")); // what came in, beside the data row on ZZ
    run(types::VerificationTypeId::InstalmentIncrease);
    EXPECT_EQ(text("slzz", "D3"), QStringLiteral("甲"));
    EXPECT_EQ(text("slzz", "G3"), QStringLiteral("甲出资为人民币120万元，占变更后注册资本的100%。"));
    EXPECT_TRUE(text("slzz", "F3")
                    .startsWith(QStringLiteral(
                        "甲实际缴纳新增出资额人民币500,000.00元，其中：以货币出资人民币500,000.00元，于")));
    EXPECT_TRUE(app->cellFormulaR1C1("slzz", "D4").isEmpty());

    put(main, "A2", QStringLiteral("键"));
    put(main, "A8", QStringLiteral("甲"));
    put(main, "I8", QStringLiteral("1"));
    put(main, "J8", QStringLiteral("2"));
    put(main, "K8", QStringLiteral("0.5"));
    put(main, "L8", QStringLiteral("3"));
    put(body, "H8", QStringLiteral("6"));
    put(body, "I8", QStringLiteral("106"));
    // A company limited by shares says so in its name and holds 股本; any other company holds 出资额.
    const struct {
        const char* company;
        const char* holding;
    } forms[] = {
        {"南京恒岳电子股份有限公司", "股本总额106万元，其中本次增加股本6万元"},
        {"南京恒岳股份公司", "股本总额106万元，其中本次增加股本6万元"},
        {"南京恒岳电子有限公司", "出资额106万元，其中本次增加出资额6万元"},
        {"南京恒岳电子有限责任公司", "出资额106万元，其中本次增加出资额6万元"},
    };
    for (const auto& form : forms) {
        put(QStringLiteral("参数"), "O3", QString::fromUtf8(form.company));
        run(types::VerificationTypeId::ReserveIncrease);
        EXPECT_EQ(text("6", "E2"), QStringLiteral("甲"));
        EXPECT_EQ(text("6", "F2"), QStringLiteral(" 甲") + QString::fromUtf8(form.holding) +
                                       QStringLiteral("，以资本公积转增1万元，以盈余公积转增2万元（其中以法定盈余公积转"
                                                      "增0.5万元），以未分配利润转增3万元。"))
            << form.company;
    }
    // A source with nothing converted from it has no clause; the statutory part only with its surplus reserve.
    put(main, "I8", QStringLiteral("0"));
    put(main, "K8", QStringLiteral("0"));
    run(types::VerificationTypeId::ReserveIncrease);
    EXPECT_EQ(
        text("6", "F2"),
        QStringLiteral(" 甲出资额106万元，其中本次增加出资额6万元，以盈余公积转增2万元，以未分配利润转增3万元。"));
    put(main, "J8", QStringLiteral("0"));
    run(types::VerificationTypeId::ReserveIncrease);
    EXPECT_EQ(text("6", "F2"), QStringLiteral(" 甲出资额106万元，其中本次增加出资额6万元，以未分配利润转增3万元。"));
}

// The sheets a writer's formulas and key cells name, so that none of its formulas fails for
// want of a sheet.
QStringList sheetsOf(const formulas::FormulaWriterDescription& writer) {
    // The sheet that is written, the sheet with the key cells and 参数 are added without searching,
    // as a formula need not name them.
    QStringList sheets{formulas::textSheet(writer), formulas::keySheet(writer), QStringLiteral("参数")};
    // Quoted texts are removed first, so that an exclamation mark inside a sentence is not taken
    // for the end of a sheet name.
    static const QRegularExpression texts(QStringLiteral("\"[^\"]*\""));
    // Matches a sheet name before "!" in either form. A quoted name such as '分期注册资本实收情况表(首次)'!
    // lands in the first group and may contain brackets and spaces; a bare one such as 参数! lands
    // in the second and stops at operators, brackets, commas and blanks.
    static const QRegularExpression named(QStringLiteral("(?:'([^']+)'|([^\\s(),&=<>+*/!'-]+))!"));
    for (const formulas::FormulaCell& cell : writer.cells) {
        // The text is removed from a copy, because QString::remove changes the string it is called
        // on and the description must keep its formula.
        const QString formula = QString(cell.formula).remove(texts);
        for (const auto& match : named.globalMatch(formula))
            sheets << (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
    }
    // Spreadsheets ignore case in sheet names, so two spellings that differ only in case mean one
    // sheet and must not be created twice. The first spelling found is kept.
    QStringList distinct;
    for (const QString& sheet : sheets)
        if (!distinct.contains(sheet, Qt::CaseInsensitive))
            distinct << sheet;
    return distinct;
}

// Every formula of every writer, written as a batch over a few rows, stands in each cell
// exactly as the cell's own single write leaves it: the same formula, the same result.
TEST_F(FormulaTextsTest, EveryWriterFormulaInABatchIsItsOwnSingleWrite) {
    for (const formulas::FormulaWriterDescription* writer : formulas::formulaWriters()) {
        // SetUp runs once for the whole test, so each writer needs its own clean start here.
        TestOffice::instance().closeAllDocuments();
        const QStringList sheets = sheetsOf(*writer);
        openWorkbook(sheets);
        // Each cell gets its own address as text, such as C10 in column C, row 10, so a reference
        // that slips by a row or column changes the result. The filled rows reach one above and
        // two below the rows written.
        for (const QString& sheet : sheets)
            for (int row = 8; row <= 14; ++row)
                for (const char* column : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"})
                    put(sheet, column + QString::number(row), QStringLiteral("%1%2").arg(column).arg(row));
        std::vector<office::CellWrite> writes;
        // Rows 9 to 12 get the writer's whole set of formulas. A cell without a sheet spelling of
        // its own goes to the writer's text sheet.
        for (int row = 9; row <= 12; ++row)
            for (const formulas::FormulaCell& cell : writer->cells)
                writes.push_back({cell.sheetSpelling.isEmpty() ? formulas::textSheet(*writer) : cell.sheetSpelling,
                                  cell.column + QString::number(row), cell.formula});
        std::vector<QString> formulas;
        std::vector<CellValue> values;
        // First pass: one write at a time, with the formula and its result noted at the same index
        // as the write. These are the reference for the batch.
        for (const office::CellWrite& write : writes) {
            put(write.sheet, write.address, write.text);
            formulas.push_back(app->cellFormulaR1C1(write.sheet, write.address));
            values.push_back(app->cellValue(write.sheet, write.address));
        }
        // Empties the cells again, as formulas left from the first pass would let a batch that
        // wrote nothing pass. The filler text they once held is not put back, but the batch covers
        // every one of these cells.
        for (const office::CellWrite& write : writes)
            put(write.sheet, write.address, QString());
        // Called directly and not through put, so an OfficeError from the batch fails the test
        // instead of being swallowed.
        app->setCellValues(writes);
        for (size_t index = 0; index < writes.size(); ++index) {
            const office::CellWrite& write = writes[index];
            EXPECT_EQ(app->cellFormulaR1C1(write.sheet, write.address), formulas[index]) << write.address.toStdString();
            EXPECT_EQ(app->cellValue(write.sheet, write.address), values[index]) << write.address.toStdString();
        }
    }
}

} // namespace
} // namespace quvena::testing
