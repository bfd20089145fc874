/*
 * Fills the sheets a report reads, runs it and compares the text that ends up in the fake
 * document. In a template string a name in braces sets a bookmark and leaves no text behind, while
 * the bars are plain text that keeps the slots apart in the result. A report replaces placeholders
 * from column C with values from column B and types list rows at its bookmarks, skipping rows
 * whose key does not count. Many cells hold their own address, so a wrong row or column shows in
 * the text. Sheets must be complete before the run.
 */
#include "Catalogues.h"

#include "office/Address.h"
#include "office/CellValue.h"

#include "CommandFixture.h"

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::CellValue;

namespace {

QString cellName(const char* column, int row) {
    return QString::fromLatin1(column) + QString::number(row);
}

// The establishment report with its data sheet and sheet J filled as the formulas would.
struct EstablishmentFixture : CommandFixture {
    EstablishmentFixture() {
        sheet("设立注册资本实收情况表");
        sheet("J");
    }
    // Enters a shareholder on the data sheet and, in the same row, in the list columns of sheet J.
    // E and F receive their own address, so row 9 yields E9 and F9. The separator belongs to
    // nameEntry, because the report types entries as they are.
    void addShareholder(int row, const QString& nameEntry) {
        sheet("设立注册资本实收情况表").putText(cellName("A", row), nameEntry);
        FakeSheet& j = sheet("J");
        j.putText(cellName("D", row), nameEntry);
        j.putText(cellName("E", row), cellName("E", row));
        j.putText(cellName("F", row), cellName("F", row));
        // The template's list of those from whom something came in by the cut-off.
        j.putText(cellName("AE", row), nameEntry);
    }
    // Call it last, since the report reads the sheets during this call. The word processor is used
    // without a null check, so the run has to get far enough to start one.
    QString run(const QString& markedTemplate) {
        addTemplate("设立.dot", markedTemplate);
        quvena::testing::runReport(env, "establishment");
        return wordProcessor()->document.text;
    }
};

TEST(EstablishmentReport, ListsReadInRowOrderWithParagraphsWhereMarked) {
    EstablishmentFixture fixture;
    fixture.addShareholder(9, "甲公司、");
    fixture.addShareholder(10, "乙公司、");
    fixture.addShareholder(11, "丙某");
    FakeSheet& j = fixture.sheet("J");
    j.putText("C5", "【公司名称】");
    j.putText("B5", "某某有限公司");
    j.putText("C24", "【日期】");
    j.putText("B24", "二〇二六年一月五日");
    const QString text = fixture.run("{gd}|{CZJE}|{gd1}|{CZJE1}|{gd2}|【公司名称】【日期】【公司名称】");
    EXPECT_EQ(text, "甲公司、乙公司、丙某|E9E10E11|甲公司、乙公司、丙某|F9\nF10\nF11\n|甲公司、乙公司、丙某|"
                    "某某有限公司二〇二六年一月五日某某有限公司");
    // The bookmarks stay in front of their lists.
    EXPECT_EQ(fixture.wordProcessor()->document.markedText().section(u'|', 0, 0), "{gd}甲公司、乙公司、丙某");
}

// The notice names the report, then the shareholders its lists are typed for, and goes at the end.
TEST(EstablishmentReport, TheProgressNoticeCountsTheShareholders) {
    EstablishmentFixture fixture;
    fixture.addShareholder(9, "甲");
    fixture.addShareholder(10, "乙");
    fixture.sheet("J").putNumber("D11", 0); // no shareholder in this row
    fixture.run("{gd}");
    // The first notice carries no number; the second follows with 2, as the 0 in D11 adds no
    // shareholder.
    EXPECT_EQ(fixture.messages.progress, QStringList({"正在生成设立报告…", "正在生成设立报告… 共 2 名股东", "(end)"}));
}

TEST(EstablishmentReport, TheSecondPlaceholderBlockIsReplacedAfterTheListsWithinItsRows) {
    EstablishmentFixture fixture;
    fixture.addShareholder(9, "甲");
    FakeSheet& j = fixture.sheet("J");
    // A list text holding a placeholder of the second block shows that the block comes after the lists.
    j.putText("E9", "认缴【条款】");
    // Rows 25 and 36 are read and row 37 is not, so 【不读】 has to survive although B37 holds a value
    // for it.
    j.putText("C25", "【条款】");
    j.putText("B25", "（无）");
    j.putText("C36", "【城市】");
    j.putText("B36", "中国·上海");
    j.putText("C37", "【不读】");
    j.putText("B37", "读了");
    EXPECT_EQ(fixture.run("{gd}|{CZJE}|{gd1}|{CZJE1}|{gd2}|【城市】|【不读】"),
              "甲|认缴（无）|甲|F9\n|甲|中国·上海|【不读】");
}

TEST(EstablishmentReport, OneShareholderAndAGapRow) {
    EstablishmentFixture fixture;
    fixture.addShareholder(9, "甲");
    // Row 10 is passed over although E10 holds text, and row 11 still follows: a 0 in D drops its
    // row without ending the list.
    fixture.sheet("J").putNumber("D10", 0); // a formula of an earlier run, now yielding 0
    fixture.sheet("J").putText("E10", "旧句子");
    fixture.addShareholder(11, "丙");
    EXPECT_EQ(fixture.run("{gd}|{CZJE}|{gd1}|{CZJE1}|{gd2}"), "甲丙|E9E11|甲丙|F9\nF11\n|甲丙");
}

TEST(EstablishmentReport, EveryRowOfTheWindowTakesPartAndNoRowOutsideIt) {
    EstablishmentFixture fixture;
    QString expected;
    // Rows 1 to 8 and 59 to 60 are filled too, so a window that is off by one row at either end
    // changes the result. Rows 9 to 58 make fifty.
    for (int row = 1; row <= 60; ++row) {
        fixture.sheet("J").putText(cellName("D", row), QStringLiteral("<%1>").arg(row));
        if (row >= 9 && row <= 58)
            expected += QStringLiteral("<%1>").arg(row);
    }
    EXPECT_EQ(fixture.run("{gd}|{CZJE}|{gd1}|{CZJE1}|{gd2}").section(u'|', 0, 0), expected);
}

TEST(EstablishmentReport, AnErrorValueTypesNothingAndAMissingBookmarkTypesWhereTheCursorStands) {
    EstablishmentFixture fixture;
    fixture.addShareholder(9, "甲");
    // E9 types nothing, but the cursor has already moved to CZJE, so the 甲 meant for gd1 fills
    // that slot and the text reads 甲|甲|F9.
    fixture.sheet("J").put("E9", CellValue::fromError("#VALUE!"));
    // No bookmark gd1: its text lands right after the previous step's text.
    EXPECT_EQ(fixture.run("{gd}|{CZJE}|{CZJE1}|{gd2}"), "甲|甲|F9\n|甲");
}

// The document is locked from before the first placeholder to after the last list entry, and
// unlocked again at the end, also when every filling step fails.
TEST(EstablishmentReport, TheDocumentIsLockedWhileItIsFilled) {
    for (const bool failing : {false, true}) {
        EstablishmentFixture fixture;
        fixture.addShareholder(9, "甲");
        fixture.sheet("J").putText("C5", "【公司名称】");
        fixture.sheet("J").putText("B5", "某某有限公司");
        QStringList filled;
        // The failure hook doubles as a probe: when a filling operation consults it, it notes
        // whether screenUpdating was off at that moment, which counts as locked.
        fixture.backend.wordFailWhen = [&](const QString& operation) {
            if (operation == u"replaceAll" || operation == u"goToBookmark" || operation == u"typeText")
                filled << operation + (fixture.wordProcessor()->screenUpdating ? " 未锁定" : " 锁定");
            // addDocument must succeed even in the failing round, or there would be no document to
            // fill.
            return failing && operation != u"addDocument";
        };
        fixture.run("{gd}|{CZJE}|{gd1}|{CZJE1}|{gd2}|【公司名称】");
        EXPECT_FALSE(filled.isEmpty());
        for (const QString& step : filled)
            EXPECT_TRUE(step.endsWith(" 锁定")) << step.toStdString() << (failing ? " (failing)" : "");
        EXPECT_TRUE(fixture.wordProcessor()->screenUpdating);
    }
}

TEST(ReportPlaceholders, RowsAscendingLaterRowsReplaceAgainEmptyValuesRemoveErrorsSkip) {
    EstablishmentFixture fixture;
    FakeSheet& j = fixture.sheet("J");
    // Row 5 puts 【乙】 into the text and row 6 then replaces it, so 【甲】 ends as 含乙值的值. In the
    // opposite order the inner 【乙】 would stay.
    j.putText("C5", "【甲】");
    j.putText("B5", "含【乙】的值");
    j.putText("C6", "【乙】");
    j.putText("B6", "乙值");
    // B7 is left empty, so 【空】 is replaced by nothing, whereas the error value in B8 makes the run
    // skip the call and leaves 【错】 standing.
    j.putText("C7", "【空】");
    j.putText("C8", "【错】");
    j.put("B8", CellValue::fromError("#REF!"));
    j.putNumber("C9", 12.5); // a number placeholder reads as its general text
    j.putNumber("B9", 3);
    const QString text = fixture.run("【甲】/【空】/【错】/12.5/【乙】");
    EXPECT_EQ(text, "含乙值的值//【错】/3/乙值");
    QStringList replaced;
    for (const QString& call : fixture.wordProcessor()->calls)
        if (call.startsWith("replaceAll"))
            replaced << call;
    EXPECT_EQ(replaced, (QStringList{"replaceAll 【甲】 → 含【乙】的值", "replaceAll 【乙】 → 乙值",
                                     "replaceAll 【空】 → ", "replaceAll 12.5 → 3"}));
}

// A row counts when its key in A8 of the data sheet is above zero. Text is judged too: 0 as text
// fails, while 12 as text and a name pass. An error value also passes.
TEST(ReportKeyCondition, ThresholdZeroOnTheDataSheet) {
    struct KeyCase {
        const char* what;
        CellValue key;
        bool takesPart;
    };
    const std::vector<KeyCase> cases{
        {"empty", CellValue::empty(), false},
        {"0", CellValue::fromNumber(0), false},
        {"-3", CellValue::fromNumber(-3), false},
        {"text 0", CellValue::fromText("0"), false},
        {"a name", CellValue::fromText("张三"), true},
        {"text 12", CellValue::fromText("12"), true},
        {"0.0005", CellValue::fromNumber(0.0005), true},
        {"error", CellValue::fromError("#N/A"), true},
    };
    for (const KeyCase& key : cases) {
        CommandFixture fixture;
        fixture.sheet("累计注册资本实收情况(分期非首次)").put("A8", key.key);
        fixture.sheet("fsc").putText("A8", "名单");
        fixture.sheet("fsc").putText("AE8", "名单"); // the template's list of those who paid this instalment
        fixture.addTemplate("分期非首次.dot", "{gd}|{gd5}|{gd1}|{gd2}|{gd3}|{gd4}");
        quvena::testing::runReport(fixture.env, "instalment-later");
        // When the row counts, gd3 gets its line feed although there is no text for it; when it
        // does not, even the line feed is missing.
        EXPECT_EQ(fixture.wordProcessor()->document.text,
                  key.takesPart ? QStringLiteral("名单|名单|||\n|") : QStringLiteral("|||||"))
            << key.what;
    }
}

TEST(IncreaseReport, NestedConditionsAndTheTabOfThePaymentList) {
    CommandFixture fixture;
    for (const char* name : {"新增注册资本实收情况表1", "新增注册资本实收情况表2", "ZZ"})
        fixture.sheet(name); // all sheets first: adding one moves the others
    FakeSheet& subscribers = fixture.sheet("新增注册资本实收情况表1");
    FakeSheet& after = fixture.sheet("新增注册资本实收情况表2");
    FakeSheet& zz = fixture.sheet("ZZ");
    const QStringList names{"甲", "乙", "丙", "丁"};
    for (int i = 0; i < 4; ++i) {
        const int row = 9 + i;
        for (const char* column : {"A", "B", "C", "D", "I", "AE"})
            zz.putText(cellName(column, row), QString::fromLatin1(column) + names[i]);
    }
    after.putText("A9", "甲");
    subscribers.putText("A9", "甲");
    after.putText("A10", "乙");
    subscribers.putNumber("A10", 0.00005); // not above the inner threshold 0.0001
    after.putText("A11", "丙");
    subscribers.putText("A11", "丙");
    subscribers.putText("A12", "丁"); // a subscriber without a shareholder after the change
    fixture.addTemplate("增资.dot", "{gd}|{gd3}|{gd1}|{gd2}|{cz}|{cz1}|{cz2}");
    quvena::testing::runReport(fixture.env, "increase");
    EXPECT_EQ(fixture.wordProcessor()->document.text,
              "I甲I乙I丙|I甲I乙I丙|A甲A丙|AE甲AE丙|B甲B丙|C甲\t\nC丙\t\n|D甲D乙D丙");
}

// All fifty text rows 3 to 52 (data rows 9 to 58) take part, and no row outside them.
TEST(InstalmentIncreaseReport, ReadsSlzzRowsThreeToFiftyTwo) {
    CommandFixture fixture;
    fixture.sheet("分期补足后增加注册资本");
    FakeSheet& slzz = fixture.sheet("slzz");
    // Rows 2 and 53 lie just outside the window. The trailing space marks where an address ends,
    // so that D2 can be told from D21 in the last check.
    for (int row = 2; row <= 53; ++row)
        for (const char* column : {"D", "E", "F", "G"})
            slzz.putText(cellName(column, row), cellName(column, row) + ' ');
    fixture.addTemplate("增资与分期.dot", "{gd}|{cz2}|{gd1}|{cz}|{cz1}|{cz3}");
    quvena::testing::runReport(fixture.env, "instalment-increase");
    const QString text = fixture.wordProcessor()->document.text;
    EXPECT_TRUE(text.startsWith("D3 D4 ")) << qPrintable(text);
    EXPECT_TRUE(text.contains("D21 D22 ")) << qPrintable(text);
    EXPECT_TRUE(text.contains("D52 |F3 \nF4 \n")) << qPrintable(text);
    EXPECT_FALSE(text.contains("D2 ") || text.contains("D53") || text.contains("F53"));
}

TEST(ReductionReport, RepeatedBookmarksHoldTheSameTexts) {
    CommandFixture fixture;
    fixture.sheet("减少注册资本实收情况表1");
    fixture.sheet("减少注册资本实收情况表2");
    FakeSheet& f = fixture.sheet("F");
    for (int row : {9, 10}) {
        f.putText(cellName("A", row), "名");
        for (const char* column : {"B", "C", "D", "E"})
            f.putText(cellName(column, row), cellName(column, row));
    }
    // Row 11 has text in C but 0 in A, so 旧 must not show up at cz1 or cz3, which both list column
    // C.
    f.putNumber("A11", 0);
    f.putText("C11", "旧");
    fixture.addTemplate("减资.dot", "{cz}|{cz1}|{cz2}|{cz3}|{cz4}|{cz5}");
    quvena::testing::runReport(fixture.env, "reduction");
    EXPECT_EQ(fixture.wordProcessor()->document.text, "B9B10|C9C10|D9D10|C9C10|D9D10|E9E10");
}

struct ReserveFixture : CommandFixture {
    ReserveFixture() {
        sheet("资本、盈余、未分配利润增资（正表）");
        FakeSheet& figures = sheet("资本、盈余、未分配利润增资 (主参表)");
        // A number spells its own cell as row times 100 plus column: T12 is 12 * 100 + 20 = 1220.
        // The block P7 to U13 reaches one cell further on each side than Q8 to T12, the part the
        // report uses.
        for (int row = 7; row <= 13; ++row)
            for (int column = 16; column <= 21; ++column)
                figures.putNumber(office::columnLetters(column) + QString::number(row), row * 100 + column);
        figures.putNumber("Q8", 1234.5);
        figures.putNumber("R8", 0);
        figures.putNumber("S8", -5);
        figures.put("T8", CellValue::fromError("#DIV/0!"));
        sheet("6").putText("E2", "甲、");
        sheet("6").putText("E3", "乙");
        sheet("6").putText("F2", " 甲句。");
        sheet("6").putText("F3", " 乙句。");
    }
};

// The figures go to the table that holds the bookmark zzb, not to the document's first table
// (attachment 1's detail table stands before it).
TEST(ReserveIncreaseReport, FillsTheFigureTableColumnByColumnAndEndsAtIndex1) {
    ReserveFixture fixture;
    // Each cell starts as 模板, so cells the report leaves alone can be recognised, and so can a
    // write to the wrong table.
    const FakeDocument::Table table(6, std::vector<QString>(5, QStringLiteral("模板")));
    fixture.addTemplate("资本公积增资.dot", "{gd}|{gd3}|{cz1}|{index_1}", table, {{"zzb", table}});
    quvena::testing::runReport(fixture.env, "reserve-increase");
    FakeWordProcessor& word = *fixture.wordProcessor();
    EXPECT_EQ(word.document.text, "甲、乙|甲、乙| 甲句。\n 乙句。\n|");
    const auto figures = word.tableTexts("zzb");
    EXPECT_EQ(figures[1][1], "1,234.50");
    EXPECT_EQ(figures[1][2], "0.00");
    EXPECT_EQ(figures[1][3], "-5.00");
    EXPECT_EQ(figures[1][4], "模板"); // an error value is skipped
    // Indexes count from 0, so this is row 6, column 5 of the table. It comes from T12: the sheet
    // position lies 6 rows and 15 columns further on.
    EXPECT_EQ(figures[5][4], "1,220.00");
    EXPECT_EQ(figures[0][0], "模板");
    EXPECT_EQ(figures[2][0], "模板");
    EXPECT_EQ(word.firstTableCellText(2, 2), "模板");

    QStringList order;
    int lastGoTo = -1;
    for (int i = 0; i < word.calls.size(); ++i) {
        if (word.calls[i].startsWith("setTableTexts zzb"))
            order << word.calls[i].section(u' ', 2, 2);
        if (word.calls[i].startsWith("goToBookmark"))
            lastGoTo = i;
    }
    // Five rows by four columns would make 20 writes. The entry 2,5 is absent because T8 is an
    // error value, which leaves 19.
    EXPECT_EQ(order, (QStringList{"2,2", "3,2", "4,2", "5,2", "6,2", "2,3", "3,3", "4,3", "5,3", "6,3", "2,4", "3,4",
                                  "4,4", "5,4", "6,4", "3,5", "4,5", "5,5", "6,5"}));
    EXPECT_EQ(word.calls[lastGoTo], "goToBookmark index_1");
    // The run leaves the cursor at index_1, so nothing may be typed there after the last jump.
    EXPECT_EQ(word.cursor, word.document.bookmarks.at("index_1"));
    EXPECT_EQ(word.calls.last(), "setDisplayStatusBar true");
}

TEST(ReserveIncreaseReport, ASmallerTableTakesWhatFits) {
    ReserveFixture fixture;
    // With four table rows, sheet rows 8 to 10 go to rows 2 to 4. Sheet rows 11 and 12 find no
    // place and are left out, and the figures that fit stay correct, down to T10 with 1020.
    fixture.addTemplate("资本公积增资.dot", "{gd}", {}, {{"zzb", FakeDocument::Table(4, std::vector<QString>(5))}});
    quvena::testing::runReport(fixture.env, "reserve-increase");
    const auto figures = fixture.wordProcessor()->tableTexts("zzb");
    EXPECT_EQ(figures[3][4], "1,020.00");
    EXPECT_EQ(figures[2][1], "917.00");
}

} // namespace
