/*
 * Builds the fixed table of data-check rules and answers which verification types a rule is meant
 * for. Each row joins the texts shown to the user, a list of types and a pointer to the function
 * that does the checking. A caller walks the span from allRules, asks appliesTo with the type of
 * the workbook at hand, and calls run with a CheckContext for the rows that match. The type lists
 * below are copied into the rows when the table is built, on the first call of allRules; that call
 * must therefore come after this file's namespace-scope constants are initialised, not from
 * another file's static initialiser.
 */
#include "checks/Rule.h"

#include "checks/rules/RuleFunctions.h"

#include <algorithm>

namespace quvena::checks {
namespace {

using T = types::VerificationTypeId;

// Written out by hand, with nothing tying it to the enumeration: a type added there and forgotten
// here is passed over by each rule that uses this list, and no message says so. The order of the
// entries has no effect, since appliesTo only searches for a match.
const std::vector<T> kAllTypes{T::Establishment,      T::Increase,  T::InstalmentFirst, T::InstalmentLater,
                               T::InstalmentIncrease, T::Reduction, T::ReserveIncrease};
// Leaves out Establishment and InstalmentFirst, which have no earlier state: there are no figures
// before the change to add up from and no previous report to quote.
const std::vector<T> kChanges{T::Increase, T::InstalmentLater, T::InstalmentIncrease, T::Reduction, T::ReserveIncrease};
// The types whose shareholders may contribute other property than money.
const std::vector<T> kNonCash{T::Establishment, T::Increase, T::InstalmentFirst, T::InstalmentLater,
                              T::InstalmentIncrease};
// The five types of kMoneyIn plus Reduction. A reduction thus has its method columns added up
// against the paid column (payments.methods) but is not asked for a list of incoming payments
// (papers.payments). ReserveIncrease is absent, yet payments.totals still runs for it because that
// row uses kAllTypes: the prefix of an id does not tell which types a rule covers.
const std::vector<T> kPayments{T::Establishment,   T::Increase,           T::InstalmentFirst,
                               T::InstalmentLater, T::InstalmentIncrease, T::Reduction};
// The types that receive money into a bank account.
const std::vector<T> kMoneyIn{T::Establishment, T::Increase, T::InstalmentFirst, T::InstalmentLater,
                              T::InstalmentIncrease};

} // namespace

// Only the rule's own list decides. A rule with an empty list applies to no type, so a row whose
// types were left out would never be selected. Whether run is set is not looked at here.
bool Rule::appliesTo(types::VerificationTypeId type) const {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The span is a view of one table shared by all callers. It stays valid until the program's static
// objects are destroyed, so callers may keep it and pointers to its rules.
std::span<const Rule> allRules() {
    // The values of a row follow the member order of Rule. The first three are all QString, so
    // swapping them still compiles but puts the wrong text into the findings' id. A row's place
    // sets where its findings are listed. Limits quoted in a description, such as 45天 or 25%, are
    // plain text: when a rule function changes its limit, the text has to be changed here as well.
    // The two capitals rows belong together: an amount on the sheet 大写 for which numeralsFen gives
    // nothing is skipped by capitals.numerals and reported by capitals.range, so dropping the
    // second would let it pass unnoticed.
    static const std::vector<Rule> table{
        {QStringLiteral("completeness.parameters"), QStringLiteral("参数填写完整"),
         QStringLiteral("报告引用的参数均已填写：报告文号、被审验单位、注册资本、审验截止日和缴存日期、开户银行与账号、"
                        "会计师事务所及地址、两名注册会计师、报告日期等；日期栏须为日期。报备号未填只作提醒。"),
         kAllTypes, &rules::requiredParameters},
        {QStringLiteral("completeness.error-values"), QStringLiteral("没有错误值"),
         QStringLiteral(
             "参数、明细表中报告读取的金额栏以及文字表的替换值中没有错误值（如 #VALUE!、#REF!），金额栏中没有"
             "不是数字的内容。"),
         kAllTypes, &rules::noErrorValues},
        {QStringLiteral("subscriptions.total"), QStringLiteral("认缴合计等于注册资本"),
         QStringLiteral("各股东的认缴出资额（变更类型：变更前、变更后的出资额）合计等于参数中的注册资本。"), kAllTypes,
         &rules::subscriptionTotals},
        {QStringLiteral("subscriptions.shares"), QStringLiteral("出资比例"),
         QStringLiteral("出资比例合计为 100%，且每名股东的比例等于其认缴额 ÷ 注册资本（精确到 0.01%）。"), kAllTypes,
         &rules::subscriptionShares},
        {QStringLiteral("payments.methods"), QStringLiteral("出资方式合计"),
         QStringLiteral("每名股东的货币、实物、知识产权、土地使用权和其他出资合计等于其实缴金额。"), kPayments,
         &rules::paymentMethods},
        {QStringLiteral("payments.above-subscription"), QStringLiteral("实缴超过认缴"),
         QStringLiteral("实缴金额超过认缴金额时提醒：超出部分计入资本公积，报告中应说明其金额。"), kPayments,
         &rules::paymentNotAboveSubscription},
        {QStringLiteral("payments.paid-in-full"),
         QStringLiteral("一次缴足"),
         QStringLiteral("设立（一次缴足）类型中每名股东的实缴金额等于其认缴金额。"),
         {T::Establishment},
         &rules::paidInFull},
        {QStringLiteral("payments.totals"), QStringLiteral("明细表合计行"),
         QStringLiteral("明细表合计行的每一金额等于各股东行之和。"), kAllTypes, &rules::tableTotals},
        {QStringLiteral("noncash.assets"), QStringLiteral("非货币出资逐项列示"),
         QStringLiteral(
             "明细表中每名股东以实物、知识产权、土地使用权和其他（含股权、债权）出资的金额，等于“非货币出资”表中该股东"
             "以该方式出资的各项资产作价金额之和；“非货币出资”表的出资人均为明细表中的股东，出资方式为实物、"
             "知识产权、土地使用权、股权、债权或其他之一。"),
         kNonCash, &rules::nonCashAssetsMatch},
        {QStringLiteral("noncash.details"), QStringLiteral("非货币资产评估与转移"),
         QStringLiteral(
             "“非货币出资”表每项资产的各栏均已填写；作价金额不高于评估价值，评估基准日不晚于审验截止日"
             "（公司法第四十八条）；财产权转移（动产交付）日期已填写且不晚于审验截止日，尚未转移的出资尚未缴纳"
             "（公司法第四十九条）。"),
         kNonCash, &rules::nonCashAssetDetails},
        {QStringLiteral("changes.add-up"), QStringLiteral("变更前后相符"),
         QStringLiteral("每名股东及合计：变更前金额 ± 本次变动 = 变更后金额；合计与参数中的变更前、变更后金额相符。"),
         kChanges, &rules::changesAddUp},
        {QStringLiteral("changes.previous-report"), QStringLiteral("前次验资报告"),
         QStringLiteral("变更验资须填写前次验资报告的文号和日期。"), kChanges, &rules::previousReport},
        {QStringLiteral("dates.order"), QStringLiteral("日期先后"),
         QStringLiteral(
             "章程（决议）日期不晚于缴存日期，缴存日期不晚于审验截止日，审验截止日不晚于报告日期；前次验资"
             "报告日期不晚于本次决议日期；分期补足后增资另录有补足出资缴存日期的，该日期不早于前次验资报告日期、"
             "不晚于审验截止日。"),
         kAllTypes, &rules::datesInOrder},
        {QStringLiteral("dates.instalment-five-years"),
         QStringLiteral("分期出资期限"),
         QStringLiteral("分期缴纳的出资，缴足期限不晚于公司成立之日起五年（公司法第四十七条）。首次出资以报告日期代替"
                        "尚未成立的公司的成立日期；非首次出资取“被审验单位基本情况”中的成立日期，未填写时以章程日期估计"
                        "并只作提醒。"),
         {T::InstalmentFirst, T::InstalmentLater},
         &rules::instalmentDeadline},
        {QStringLiteral("dates.instalment-due"),
         QStringLiteral("分期出资按期缴纳"),
         QStringLiteral(
             "分期(非首次)录入本期出资的缴纳期限、分期补足后增资录入前期未缴出资的原定缴纳期限（公司章程规定）；未填写"
             "时提醒，报告不写期限；缴存日期晚于该期限时提醒，报告写明未按期缴纳。"),
         {T::InstalmentLater, T::InstalmentIncrease},
         &rules::instalmentPaidWhenDue},
        {QStringLiteral("reduction.announcement"),
         QStringLiteral("减资公告45天"),
         QStringLiteral(
             "减资公告日期至审验截止日不少于45天，债权人申报期届满日不晚于审验截止日（公司法第二百二十四条）。"),
         {T::Reduction},
         &rules::reductionAnnouncement},
        {QStringLiteral("reduction.consent"),
         QStringLiteral("不按比例减资的全体股东同意"),
         QStringLiteral("减资前后任一股东的出资比例不同时，须录入全体股东一致同意的日期（公司法第二百二十四条）。"),
         {T::Reduction},
         &rules::reductionConsent},
        {QStringLiteral("reduction.creditors"),
         QStringLiteral("通知债权人和公告期限"),
         QStringLiteral(
             "通知已知债权人的日期不晚于减资决议之日起十日、减资公告日期不晚于决议之日起三十日（公司法第二百二十四"
             "条）；未填写通知债权人日期时提醒；退还已实缴出资时须填写退还出资款支付日期。"),
         {T::Reduction},
         &rules::reductionCreditors},
        {QStringLiteral("reserve.legal-reserve"),
         QStringLiteral("法定公积金留存25%"),
         QStringLiteral(
             "以法定盈余公积转增时，转增后留存的法定盈余公积不少于转增前注册资本的25%（公司法第二百一十四条）；"
             "各项转增额不超过其转增前余额；法定盈余公积部分不超过盈余公积转增额。"),
         {T::ReserveIncrease},
         &rules::legalReserveLeft},
        {QStringLiteral("reserve.income-tax"),
         QStringLiteral("转增个人所得税"),
         QStringLiteral(
             "自然人股东有应税转增额时，须填写个人所得税是否已代扣代缴（“是”或“否”），未填写时提醒，报告不说明"
             "个人所得税；已代扣代缴的，税额与按20%计算的应纳税额不一致或未填完税凭证号码时提醒；自然人股东"
             "以资本公积转增而未填写资本公积来源时提醒；资本公积来源为“股票溢价及其他资本公积”时须填写其中股票溢价的转"
             "增额"
             "（大于零且小于资本公积转增额），来源为单一来源时不得填写。"),
         {T::ReserveIncrease},
         &rules::reserveIncomeTax},
        {QStringLiteral("entity.credit-code"), QStringLiteral("统一社会信用代码"),
         QStringLiteral("参数中填写的被审验单位统一社会信用代码为18位，只用数字和除I、O、S、V、Z以外的大写字母，"
                        "末位校验码符合GB 32100-2015。"),
         kAllTypes, &rules::creditCodeValid},
        {QStringLiteral("papers.entity-assessment"), QStringLiteral("独立性与验资风险"),
         QStringLiteral("“被审验单位基本情况”中的独立性及专业胜任能力评价和初步评估的验资风险已填写；未填写时提醒。"),
         kAllTypes, &rules::entityAssessed},
        {QStringLiteral("letter.working-days"), QStringLiteral("约定书出具期限"),
         QStringLiteral(
             "底稿归档参数!E14 填写了业务约定书中出具报告的工作日数（正整数）；未填写时提醒，约定书只写“于双方商定的"
             "期限内”。"),
         kAllTypes, &rules::letterWorkingDays},
        {QStringLiteral("papers.payments"), QStringLiteral("入资明细与货币出资"),
         QStringLiteral("“入资明细”逐笔列示的缴款合计等于明细表中的货币出资，银行询证函与报告的金额一致；收到货币出资而"
                        "“入资明细”未填写、或缴款金额不是数字时提醒。"),
         kMoneyIn, &rules::paymentsListed},
        {QStringLiteral("names.valid"), QStringLiteral("股东名称"),
         QStringLiteral("股东名称不为空（有金额的行）、不重复、不是错误值；股东行之间的空行作提醒。"), kAllTypes,
         &rules::validNames},
        {QStringLiteral("names.list-window"), QStringLiteral("报告名单容量"),
         QStringLiteral("股东人数不超过报告名单可容纳的人数（50名），明细表股东行之外没有另行录入的股东。"), kAllTypes,
         &rules::listWindow},
        {QStringLiteral("names.linked"),
         QStringLiteral("两表股东一致"),
         QStringLiteral("缴款（减资）明细表中的每名股东也列在变更后的股东明细表中。"),
         {T::Increase, T::InstalmentIncrease, T::Reduction},
         &rules::linkedNames},
        {QStringLiteral("capitals.numerals"), QStringLiteral("大写金额"),
         QStringLiteral("每一大写金额与其数字金额相符（“大写”辅助表及报告文字中的“人民币……元（大写：……）”）。"),
         kAllTypes, &rules::capitalNumeralsMatch},
        {QStringLiteral("capitals.range"), QStringLiteral("大写金额范围"),
         QStringLiteral("报告中每一写出大写的金额（“大写”辅助表中的金额）小于1万亿元：大写金额最多写到"
                        "999,999,999,999.99 元，金额达到或超过1万亿元时为错误。"),
         kAllTypes, &rules::amountsWithinNumerals},
    };
    // The vector converts to a span that owns nothing. This works only because the table is
    // static; with an ordinary local vector the span would point at freed memory.
    return table;
}

} // namespace quvena::checks
