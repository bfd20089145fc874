// Every rule of the data check on the sample engagements in the real office: each sample passes
// without 错误, and each rule finds the one place where a copy of a sample is broken for it.
#include "TestOffice.h"

#include "checks/CheckEngine.h"
#include "checks/Rule.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace quvena::testing {
namespace {

// The folder macro has to expand to a string literal, because it is joined with "/" at compile
// time. Names are passed bare, with their extension, and nothing here checks that the file exists.
QString example(const QString& name) {
    return QStringLiteral(QUVENA_EXAMPLES_FOLDER "/") + name;
}

// One cell to overwrite in the opened copy. Values are text even for numbers and dates, so a case
// can also enter something that is neither, such as "下周一" for a date.
struct Edit {
    QString sheet;
    QString address;
    QString value; // as typed; "=" starts an R1C1 formula
};

// One row of the table in brokenCases(). Rows are filled by position, so the order of the members
// is part of the format: a case that pins its cells must also write out the severity before them.
struct BrokenCase {
    const char* name;
    QString workbook;
    // May be empty when the sample already gives the finding as it stands, as for the over-payment
    // reminder in the capital increase sample.
    std::vector<Edit> edits;
    QString rule;
    QString message; // a part of the finding's message
    // Compared on every finding that matches rule and message, so a case that expects a reminder
    // has to say so; leaving it out demands an error.
    office::Severity severity = office::Severity::Error;
    // Left empty, the place is not compared. Otherwise the text must equal the finding's cells
    // exactly, in the same form, so a range is written "A59:A59" even for one row.
    QString cells{}; // the cells the finding names, where the case pins them
};

// Builds the table for EachRuleFindsTheBrokenPlace. Each case is played on its own fresh copy, so
// the order of the rows does not matter and no edit carries over. A new rule needs at least one
// row here, or the loop over allRules() at the end of that test fails.
std::vector<BrokenCase> brokenCases() {
    using S = office::Severity;
    const QString est = QStringLiteral("设立示例.xls");
    // Shared by several samples: the plain one, the one with property and the one with 50
    // shareholders. Amounts in this sheet are in units of 10,000 yuan while messages print yuan:
    // 249.123456 typed in D9 is reported as 2,491,234.56, so six decimals reach down to the fen.
    const QString estSheet = QStringLiteral("设立注册资本实收情况表");
    const QString increase = QStringLiteral("增资示例.xls");
    const QString inKind = QStringLiteral("设立示例非货币出资.xls");
    // Amounts here are also in units of 10,000 yuan. The agreed value 260 in H9 reads as
    // 2,600,000.00 in the message and exceeds the appraised 2,563,000.00.
    const QString assets = QStringLiteral("非货币出资");
    // Unlike the two sheets above, this one holds whole yuan: 2400000 typed in D9 brings the
    // listed payments to 4,900,000.00 against 5,000,000.00 of cash. A value copied from the other
    // sheets without conversion would be off by a factor of 10,000.
    const QString payments = QStringLiteral("入资明细");
    // Many cases edit more than the broken cell so that the other sums still agree. Lowering E10
    // to 240 puts 10 into D10, which keeps the row at 250 while the assets still show 250 in kind.
    // In the agreed-value case B10 rises to 260 and B9 falls to 390, together 650. Some values sit
    // on a limit: a capital of 100000000 is exactly 1,000,000,000,000.00 yuan, the first amount
    // refused. Publication on 19 July is day 31 after the resolution of 18 June, one day too late.
    return {
        {"InKindAmountNotTheAssetsSum",
         inKind,
         {{estSheet, "E10", "240"}, {estSheet, "D10", "10"}},
         "noncash.assets",
         "股东 合肥科衡机械制造有限公司：实物出资 2,400,000.00 元，与“非货币出资”表中该股东以实物出资的资产作价合计 "
         "2,500,000.00 元不符",
         S::Error,
         "E10"},
        {"InKindWithoutAnyAssetListed",
         est,
         {{estSheet, "D9", "200"}, {estSheet, "G9", "50"}},
         "noncash.assets",
         "股东 王振宇：土地使用权出资 500,000.00 元，与“非货币出资”表中该股东以土地使用权出资的资产作价合计 0.00 "
         "元不符",
         S::Error,
         "G9"},
        {"AssetOfNoShareholder",
         inKind,
         {{assets, "A10", "宋雨"}},
         "noncash.assets",
         "出资人“宋雨”不在设立注册资本实收情况表中"},
        {"AssetMethodNotInTheLaw", inKind, {{assets, "C10", "专利"}}, "noncash.assets", "出资方式“专利”应为"},
        {"CompletionInKindWithoutAsset",
         "分期补足后增资示例.xls",
         {{"分期补足后增加注册资本", "D9", "实物"}},
         "noncash.assets",
         "股东 周建国：实物出资 1,920,000.00 元，与“非货币出资”表中该股东以实物出资的资产作价合计 0.00 元不符",
         S::Error,
         "H9"},
        {"AssetValuerMissing", inKind, {{assets, "D9", ""}}, "noncash.details", "：未填写评估机构"},
        {"AgreedAboveAppraised",
         inKind,
         {{assets, "H9", "260"},
          {estSheet, "E10", "260"},
          {estSheet, "B10", "260"},
          {estSheet, "B9", "390"},
          {estSheet, "D9", "390"}},
         "noncash.details",
         "作价金额 2,600,000.00 元高于评估价值 2,563,000.00 元",
         S::Error,
         "H9"},
        {"TransferPending",
         inKind,
         {{assets, "I10", ""}},
         "noncash.details",
         "未填写财产权转移（交付）日期；财产权尚未转移的，该项出资尚未缴纳",
         S::Error,
         "I10"},
        {"TransferAfterTheCutOff",
         inKind,
         {{assets, "I9", "2025年4月23日"}},
         "noncash.details",
         "财产权转移（交付）日期 2025年4月23日 晚于审验截止日 2025年4月22日"},
        {"MissingReportNumber",
         est,
         {{"参数", "E13", ""}},
         "completeness.parameters",
         "参数!E13（报告文号",
         S::Error,
         "E13"},
        {"ReportDateNoDate", est, {{"参数", "E21", "下周一"}}, "completeness.parameters", "不是日期"},
        {"ReportDateThatDoesNotExist",
         est,
         {{"参数", "E21", "2025年2月30日"}},
         "completeness.parameters",
         "“2025年2月30日”不是有效的日期"},
        // The deposit date of an increase is typed as text; a day that does not exist is no date.
        {"DepositDateThatDoesNotExist",
         increase,
         {{"参数", "G15", "2025年2月30日"}},
         "completeness.parameters",
         "不是有效的日期",
         S::Error,
         "G15"},
        {"ErrorValueInAmount",
         est,
         {{estSheet, "E10", "=NA()"}},
         "completeness.error-values",
         "为错误值 #N/A",
         S::Error,
         "E10"},
        {"SubscriptionsShortOfCapital",
         est,
         {{estSheet, "B9", "240"}},
         "subscriptions.total",
         "认缴注册资本合计 4,900,000.00 元，与参数!E7"},
        {"ShareTotalOf99Percent",
         "分期首次示例.xls",
         {{"分期注册资本实收情况表(首次)", "B9", "980"}},
         "subscriptions.shares",
         "出资比例合计 99.00%"},
        {"MethodsDoNotAddUp",
         est,
         {{estSheet, "I9", "300"}},
         "payments.methods",
         "各出资方式合计 2,500,000.00 元",
         S::Error,
         "I9"},
        {"OverPaymentNamesTheReserve",
         increase,
         {},
         "payments.above-subscription",
         "超出的 600,000.00 元计入资本公积",
         S::Reminder},
        {"ShortPayment",
         est,
         {{estSheet, "D9", "249.123456"}},
         "payments.paid-in-full",
         "股东 王振宇：实缴 2,491,234.56 元 少于认缴 2,500,000.00 元（设立类型要求一次缴足）",
         S::Error,
         "I9"},
        {"TotalsRowOff", est, {{estSheet, "B60", "1"}}, "payments.totals", "合计 B60 为 10,000.00 元"},
        {"ChangeDoesNotAddUp",
         increase,
         {{"新增注册资本实收情况表2", "D9", "700"}},
         "changes.add-up",
         "≠ 变更后出资额 7,000,000.00 元"},
        {"PreviousReportNumberMissing", increase, {{"参数", "G23", ""}}, "changes.previous-report", "参数!G23"},
        {"ReportBeforeCutOff",
         est,
         {{"参数", "E21", "2025年3月1日"}},
         "dates.order",
         "报告日期） 2025年3月1日 早于参数!E5（审验截止日） 2025年3月20日"},
        {"CompletionPaidAfterCutOff",
         "分期补足后增资示例.xls",
         {{"参数", "Q34", "2025年9月20日"}},
         "dates.order",
         "2025年9月9日 早于参数!Q34（补足出资缴存日期"},
        {"InstalmentDueAfterFiveYears",
         "分期首次示例.xls",
         {{"参数", "I28", "2031年1月1日"}},
         "dates.instalment-five-years",
         "公司法第四十七条"},
        {"ReductionAnnouncedTooLate",
         "减资示例.xls",
         {{"参数", "M32", "2025年7月20日"}},
         "reduction.announcement",
         "仅 30 天"},
        {"InstalmentPaidAfterItsDueDate",
         "分期非首次示例.xls",
         {{"参数", "K32", "2025年6月30日"}},
         "dates.instalment-due",
         "本期出资于参数!K15（货币资金缴存日期（按“2025年5月9日”格式录入）） 2025年7月4日 缴存，晚于",
         S::Reminder,
         "K15"},
        {"InstalmentDueDateNotEntered",
         "分期非首次示例.xls",
         {{"参数", "K32", ""}},
         "dates.instalment-due",
         "报告不写本期出资按公司章程应缴纳的期限",
         S::Reminder,
         "K32"},
        // A later instalment in property is listed asset by asset like any other.
        {"LaterInstalmentAssetNotInTheTable",
         "分期非首次示例.xls",
         {{"非货币出资", "A9", "林晓岚"}, {"非货币出资", "C9", "实物"}, {"非货币出资", "H9", "120"}},
         "noncash.assets",
         "股东 林晓岚：实物出资 0.00 元，与“非货币出资”表中该股东以实物出资的资产作价合计 1,200,000.00 元不符",
         S::Error,
         "L9"},
        {"CompletionAfterTheOriginalDueDate",
         "分期补足后增资示例.xls",
         {{"参数", "Q38", "2025年8月31日"}},
         "dates.instalment-due",
         "补足的前期出资于参数!Q34",
         S::Reminder,
         "Q34"},
        {"ReductionOutOfProportionWithoutConsent",
         "减资示例.xls",
         {{"参数", "M38", ""}},
         "reduction.consent",
         "股东 黄嘉明：减资前占注册资本 60.00%，减资后占 48.00%），须有全体股东一致同意",
         S::Error,
         "M38"},
        {"CreditorsNotifiedAfterTenDays",
         "减资示例.xls",
         {{"参数", "M39", "2025年7月1日"}},
         "reduction.creditors",
         "已 13 天：通知债权人应自作出减资决议之日起十日内进行",
         S::Error,
         "M39"},
        {"PublishedAfterThirtyDays",
         "减资示例.xls",
         {{"参数", "M32", "2025年7月19日"}, {"参数", "M28", "2025年9月2日"}, {"参数", "M5", "2025年9月5日"}},
         "reduction.creditors",
         "已 31 天：公告应自作出减资决议之日起三十日内进行",
         S::Error,
         "M32"},
        {"CreditorNoticeNotRecorded",
         "减资示例.xls",
         {{"参数", "M39", ""}},
         "reduction.creditors",
         "报告不写通知债权人一句",
         S::Reminder,
         "M39"},
        {"RefundWithoutItsDate",
         "减资示例.xls",
         {{"减少注册资本实收情况表1", "D9", "100"}, {"参数", "M15", ""}},
         "reduction.creditors",
         "本次向股东退还已实缴出资 1,000,000.00 元",
         S::Error,
         "M15"},
        {"LegalReserveBelowQuarter",
         "公积转增示例.xls",
         {{"资本、盈余、未分配利润增资 (主参表)", "Q9", "1000000"}},
         "reserve.legal-reserve",
         "的25%"},
        {"TaxWithheldDiffersFromTwentyPerCent",
         "公积转增示例.xls",
         {{"参数", "O37", "500000"}},
         "reserve.income-tax",
         "已代扣代缴个人所得税金额（元）） 500,000.00 元，与应税转增额 3,000,000.00 元按20%计算的税额 600,000.00 "
         "元不一致",
         S::Reminder,
         "O37"},
        {"TaxFactsNotEntered",
         "公积转增示例.xls",
         {{"参数", "O35", ""}},
         "reserve.income-tax",
         "自然人股东的应税转增额 3,000,000.00 元，参数!O35",
         S::Reminder,
         "O35"},
        {"WithheldNeitherYesNorNo",
         "公积转增示例.xls",
         {{"参数", "O35", "已缴"}},
         "reserve.income-tax",
         "“已缴”：请填“是”或“否”",
         S::Error,
         "O35"},
        {"CapitalReserveSourceNotGiven",
         "公积转增示例.xls",
         {{"参数", "O34", ""}},
         "reserve.income-tax",
         "自然人股东以资本公积转增 1,200,000.00 元",
         S::Reminder,
         "O34"},
        // Capital reserve of both kinds needs its share-premium part, or one source would be stated for a mix.
        {"BothCapitalReservesWithoutTheirParts",
         "公积转增示例.xls",
         {{"参数", "O34", "股票溢价及其他资本公积"}},
         "reserve.income-tax",
         "须填写其中来自股票溢价的转增额，大于零且小于资本公积转增额 2,000,000.00 元",
         S::Error,
         "O39"},
        {"ASharePremiumPartForOneSource",
         "公积转增示例.xls",
         {{"参数", "O39", "50"}},
         "reserve.income-tax",
         "资本公积来源为“其他资本公积”，报告不会写出两部分",
         S::Error,
         "O39"},
        {"ErrorValueAsName", est, {{estSheet, "A10", "=NA()"}}, "names.valid", "股东名称为错误值 #N/A"},
        {"DuplicateName", est, {{estSheet, "A10", "王振宇"}}, "names.valid", "“王振宇”重复出现（第9行、第10行）"},
        {"FiftyFirstShareholder",
         "设立示例50名股东.xls",
         {{estSheet, "A59", "第五十一名股东"}, {estSheet, "B59", "20"}, {estSheet, "D59", "20"}},
         "names.list-window",
         "第59至59行另有 1 名股东",
         S::Error,
         "A59:A59"},
        {"PayerMissingFromShareholders",
         increase,
         {{"新增注册资本实收情况表1", "A9", "钱多多"}},
         "names.linked",
         "“钱多多”不在新增注册资本实收情况表2中"},
        {"WrongCapitalNumerals",
         est,
         {{"大写", "S3", "人民币伍佰万元整整"}},
         "capitals.numerals",
         "大写!S3 的大写为“人民币伍佰万元整整”"},
        {"CapitalBeyondTheNumerals",
         est,
         {{"参数", "E7", "100000000"}},
         "capitals.range",
         "1,000,000,000,000.00 元达到或超过1万亿元"},
        {"IndependenceNotAssessed",
         est,
         {{"被审验单位基本情况", "B24", ""}},
         "papers.entity-assessment",
         "（独立性及专业胜任能力评价）未填写",
         S::Reminder,
         "B24"},
        {"LetterWithoutWorkingDays",
         increase,
         {{"底稿归档参数", "E14", ""}},
         "letter.working-days",
         "（出具报告的工作日数）未填写",
         S::Reminder,
         "E14"},
        {"PaymentsNotListed",
         est,
         {{payments, "A9", ""},
          {payments, "D9", ""},
          {payments, "A10", ""},
          {payments, "D10", ""},
          {payments, "A11", ""},
          {payments, "D11", ""}},
         "papers.payments",
         "“入资明细”未填写缴款：明细表中的货币出资为 5,000,000.00 元",
         S::Reminder,
         "A9"},
        {"PaymentsOtherThanTheCash",
         est,
         {{payments, "D9", "2400000"}},
         "papers.payments",
         "“入资明细”的缴款合计 4,900,000.00 元与明细表中的货币出资 5,000,000.00 元不符",
         S::Reminder,
         "D60"},
        {"PaymentAmountNoNumber",
         est,
         {{payments, "D10", "一百五十万"}},
         "papers.payments",
         "入资明细!D10 的缴款金额“一百五十万”不是数字",
         S::Reminder,
         "D10"},
        {"CreditCodeCheckCharacter",
         increase,
         {{"参数", "G27", "91330110MA2KX6QJ3R"}},
         "entity.credit-code",
         "校验码为“R”，按GB 32100-2015应为“9”",
         S::Error,
         "G27"},
    };
}

// Gives each test an office without open documents and a spreadsheet connection. The office itself
// is reached through one shared instance, so whatever a test leaves open would be met by the next
// one.
class CheckRules : public ::testing::Test {
protected:
    void SetUp() override {
        // One sample stands for the whole set. Skipping here returns before the spreadsheet is
        // attached, and GoogleTest then does not run the test body, so the null pointer is not
        // used.
        if (!QFile::exists(example(QStringLiteral("设立示例.xls"))))
            GTEST_SKIP() << "the samples are not built";
        // Closes leftovers before attaching, so that a test does not depend on how the previous
        // one ended.
        TestOffice::instance().closeAllDocuments();
        workbook = TestOffice::instance().backend().attachSpreadsheet();
    }
    // Also runs after a skip or a failed ASSERT, which leaves the test body early. It therefore
    // goes through the shared instance and does not touch workbook, which may still be null.
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    // An untitled copy of the sample with the edits made, as a user would type them.
    void open(const QString& sample, const std::vector<Edit>& edits) {
        workbook->openWorkbookCopy(example(sample));
        // The edits rely on the sample sheets being protected with the default password, if they
        // are protected at all.
        const QString password = office::Settings::defaultProtectionPassword();
        // Edits are applied in list order. Protection is lifted sheet by sheet, just before the
        // write, and is not put back, so the check afterwards sees the edited sheets as they were
        // left here.
        for (const Edit& edit : edits) {
            // A failure to unprotect is not the end of the case; the write below is still tried.
            // If that is refused as well, the case shows it later as a finding that did not
            // appear.
            try {
                workbook->unprotectSheet(edit.sheet, password);
            } catch (const office::OfficeError&) {
            }
            try {
                // Only OfficeError is swallowed. For "=NA()" the exception is expected and the
                // cell then holds #N/A, which the cases on error values depend on. Other
                // exceptions leave open() and fail the test.
                workbook->setCellValue(edit.sheet, edit.address, edit.value);
            } catch (const office::OfficeError&) {
                // A formula that gives an error value is refused as a write but stays in the cell.
            }
        }
    }

    // Null until SetUp has attached it. The same object serves every workbook a test opens in
    // turn, across the closeAllDocuments() calls in the loops.
    std::shared_ptr<office::Spreadsheet> workbook;
};

TEST_F(CheckRules, EverySamplePassesWithoutErrors) {
    // entryList gives bare file names, which is what open() expects, since it adds the folder
    // itself.
    const QStringList samples = QDir(QStringLiteral(QUVENA_EXAMPLES_FOLDER)).entryList({QStringLiteral("*.xls")});
    // A missing or empty folder yields an empty list, and the loop would then pass without
    // checking anything. The lower bound rules that out while leaving room for further samples.
    ASSERT_GE(samples.size(), 8);
    for (const QString& sample : samples) {
        // Adds the sample's name to each failure below, since all samples run through the same
        // assertions.
        SCOPED_TRACE(sample.toStdString());
        open(sample, {});
        const checks::CheckResult result = checks::checkWorkbook(*workbook);
        // The type is null when the workbook's type cell names none. ASSERT ends the whole test
        // here, so the remaining samples are not looked at; TearDown still closes the open one.
        ASSERT_NE(result.type, nullptr);
        // Reminders are allowed: the capital increase sample gives one for paying above the
        // subscription, and a case in the table below counts on it.
        for (const office::Finding& finding : result.findings)
            EXPECT_EQ(finding.severity, office::Severity::Reminder) << finding.message.toStdString();
        // Closed on every pass so that the next sample opens alone; TearDown would only do it
        // once, after the last.
        TestOffice::instance().closeAllDocuments();
    }
}

TEST_F(CheckRules, EachRuleFindsTheBrokenPlace) {
    // Collects the rule ids the cases name, whether or not the finding turned up. A missing
    // finding is reported by its own EXPECT, so the comparison at the end is purely about rules
    // without a case.
    std::set<QString> covered;
    for (const BrokenCase& broken : brokenCases()) {
        SCOPED_TRACE(broken.name);
        // Starts from the untouched sample again, so the edits of earlier cases have no effect on
        // this one.
        open(broken.workbook, broken.edits);
        const checks::CheckResult result = checks::checkWorkbook(*workbook);
        bool found = false;
        for (const office::Finding& finding : result.findings) {
            // The message needs only to contain the expected part, so a case can leave out wording
            // it does not care about. Findings of other rules are passed over: one edit may well
            // upset several rules, and the case answers for one.
            if (finding.rule != broken.rule || !finding.message.contains(broken.message))
                continue;
            if (!broken.cells.isEmpty() && finding.cells != broken.cells)
                continue;
            // Set before the severity is compared, so a finding of the wrong severity fails as
            // that and not as a missing one. The loop goes on, and further matches must have the
            // right severity too.
            found = true;
            EXPECT_EQ(finding.severity, broken.severity) << finding.message.toStdString();
        }
        // Lists everything the check did report, one finding per line, for the failure text. With
        // it a changed wording or a different rule id can be told from a rule that stayed silent.
        QString all;
        for (const office::Finding& finding : result.findings)
            all += finding.rule + QStringLiteral(": ") + finding.message + u'\n';
        EXPECT_TRUE(found) << "no " << broken.rule.toStdString() << " finding with \"" << broken.message.toStdString()
                           << "\" among:\n"
                           << all.toStdString();
        // Reached even after a failed EXPECT, so one failing case does not also make its rule look
        // uncovered.
        covered.insert(broken.rule);
        TestOffice::instance().closeAllDocuments();
    }
    // Every rule of the table has a workbook that breaks it.
    for (const checks::Rule& rule : checks::allRules())
        EXPECT_TRUE(covered.count(rule.id)) << rule.id.toStdString() << " has no case";
}

// Property alone, no money: no deposit day, bank or account is asked for, and nothing else is wrong.
TEST_F(CheckRules, AnEngagementWithoutMoneyAsksForNoDeposit) {
    const QString table = QStringLiteral("设立注册资本实收情况表");
    const QString assets = QStringLiteral("非货币出资");
    // Turns the cash into property while keeping the sums. The 400 of row 9 moves from D to H and
    // is backed by a new asset in row 11, agreed at 400 and appraised at 410. The cash in row 11
    // goes to F11, now 150, matched by H10 and G10 of the assets. The new transfer date, 21 April,
    // lies before this sample's cut-off of 22 April. The last three edits empty the deposit
    // parameters.
    open(QStringLiteral("设立示例非货币出资.xls"), {{table, "D9", "0"},
                                                    {table, "H9", "400"},
                                                    {table, "D11", "0"},
                                                    {table, "F11", "150"},
                                                    {assets, "H10", "150"},
                                                    {assets, "G10", "150"},
                                                    {assets, "A11", "黎志成"},
                                                    {assets, "B11", "合肥启衡精工有限公司20%股权"},
                                                    {assets, "C11", "股权"},
                                                    {assets, "D11", "安徽中正资产评估有限公司"},
                                                    {assets, "E11", "皖中正评报字〔2025〕第037号"},
                                                    {assets, "F11", "2025年3月31日"},
                                                    {assets, "G11", "410"},
                                                    {assets, "H11", "400"},
                                                    {assets, "I11", "2025年4月21日"},
                                                    {"参数", "E10", ""},
                                                    {"参数", "E11", ""},
                                                    {"参数", "E15", ""}});
    const checks::CheckResult result = checks::checkWorkbook(*workbook);
    // As with the samples, reminders may appear; a demand for one of the emptied deposit cells
    // would be an error and fail here.
    for (const office::Finding& finding : result.findings)
        EXPECT_EQ(finding.severity, office::Severity::Reminder) << finding.message.toStdString();

    // The same engagement with money in it does ask for them.
    workbook->setCellValue(table, QStringLiteral("D11"), QStringLiteral("10"));
    // With 10 in D11 this keeps the row at 150, so money is the only thing that changes.
    workbook->setCellValue(table, QStringLiteral("F11"), QStringLiteral("140"));
    // The asset has to follow F11 down to 140, or the in-kind amount would differ from the assets
    // listed. Its appraised value stays at 150, which is still not below the agreed one.
    workbook->setCellValue(assets, QStringLiteral("H10"), QStringLiteral("140"));
    // A set, because neither the order of the findings nor a cell named twice matters here.
    std::set<QString> asked;
    // The loop iterates over a member of a temporary result; binding it directly in the range
    // keeps the whole result alive until the loop ends.
    for (const office::Finding& finding : checks::checkWorkbook(*workbook).findings)
        if (finding.rule == QStringLiteral("completeness.parameters"))
            asked.insert(finding.cells);
    // Equality rather than inclusion: all three emptied cells must be asked for, and no other
    // parameter may be reported as incomplete.
    EXPECT_EQ(asked, (std::set<QString>{QStringLiteral("E10"), QStringLiteral("E11"), QStringLiteral("E15")}));
}

TEST_F(CheckRules, ACheckChangesNothingInTheWorkbook) {
    open(QStringLiteral("设立示例50名股东.xls"), {});
    // Read once and used for both passes, so the second reads the same sheets in the same order as
    // the first.
    const QStringList sheets = workbook->sheetNames();
    // One flat list, 20 columns per sheet: the first sheet fills entries 0 to 19, the second 20 to
    // 39. Cells beyond column 20 or row 120 are not compared.
    std::vector<std::vector<office::CellValue>> before;
    for (const QString& sheet : sheets)
        for (int column = 1; column <= 20; ++column)
            before.push_back(workbook->columnValues(sheet, column, 1, 120));
    const bool protectedBefore = workbook->isWorkbookProtected();
    // The result is dropped on purpose; only what the call does to the workbook counts here.
    checks::checkWorkbook(*workbook);
    // Walks the flat list in step with the loops below, which must nest and count exactly like
    // those that filled it.
    std::size_t index = 0;
    for (const QString& sheet : sheets)
        for (int column = 1; column <= 20; ++column)
            EXPECT_EQ(workbook->columnValues(sheet, column, 1, 120), before[index++]) << sheet.toStdString();
    EXPECT_EQ(workbook->isWorkbookProtected(), protectedBefore);
}

TEST_F(CheckRules, ATypeCellThatNamesNoTypeIsAnError) {
    // E1 of this sheet is the cell the engagement type is read from; the text entered here matches
    // no type.
    open(QStringLiteral("设立示例.xls"), {{"底稿归档参数", "E1", "验资"}});
    const checks::CheckResult result = checks::checkWorkbook(*workbook);
    EXPECT_EQ(result.type, nullptr);
    // Without a type the check reports just this one finding and none from the rules. ASSERT is
    // needed because front() on an empty list is undefined.
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings.front().cells, QStringLiteral("E1"));
    // Ties hasErrors() to the finding, so code that asks only for the flag also learns that the
    // workbook did not pass.
    EXPECT_TRUE(result.hasErrors());
}

} // namespace
} // namespace quvena::testing
