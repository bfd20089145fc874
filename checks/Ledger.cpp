/*
 * Holds, as data, what the checks need to know about each verification type: which parameter rows
 * it reads, which tables hold its shareholders, and which columns and dates have to agree. The
 * rules receive one type's ledger through CheckContext, so a difference between types is expressed
 * here. Rows and columns count from 1 as in the sheets, and a change to a workbook's layout has to
 * be followed here. The tables are built once, on the first call of ledger(), and only read after
 * that.
 */
#include "checks/Ledger.h"

#include <array>
#include <cassert>

namespace quvena::checks {
namespace {

using types::VerificationTypeId;

// Takes one capital letter: 'A' gives 1 and 'P' gives 16. Since no capital gives 0, a plain 0 in a
// column's place below names no column, as in the payments of InstalmentLater.
constexpr int col(char letter) {
    return letter - 'A' + 1;
}

// A plain requirement, with neither flag set by the caller; most rows of the lists below use it.
RequiredParameter must(int row) {
    return {row, false};
}
// Sets the second member, which must() leaves false. Only row 29, added by withCommon, uses it.
RequiredParameter should(int row) {
    return {row, true};
}
// Sets the third member. It occurs only in the five types that also fill .cash; Reduction and
// ReserveIncrease have neither. A row may be forMoney in one type and must in another: row 15 is
// forMoney for Establishment but must for InstalmentIncrease, where row 5 is the forMoney one.
RequiredParameter forMoney(int row) {
    return {row, false, true};
}

// The parameter rows every report reads: the report number (13, 14, 16), the entity (3), the
// cut-off date, the registered capital (7), the firm and its address (17, 18), the two CPAs
// (19, 20) and the report date (21); the filing number (29) is asked for by some provinces only.
std::vector<RequiredParameter> withCommon(std::vector<RequiredParameter> rows) {
    // The common rows go behind the type's own, and nothing removes duplicates, so a type's list
    // must not name any of them or row 29 itself. Establishment passes 6 rows and gets 17 back.
    for (int row : {3, 7, 13, 14, 16, 17, 18, 19, 20, 21})
        rows.push_back(must(row));
    rows.push_back(should(29));
    return rows;
}

// The names have to match the workbook's sheets character for character, brackets and spaces
// included. A sheet that cannot be read under its name ends up as a completeness.sheets finding in
// checkWorkbook.
const ShareholderTable kEstablishment{QStringLiteral("设立注册资本实收情况表")};
// Used by both Increase and InstalmentIncrease, so a change here affects the two types.
const ShareholderTable kIncreaseNew{QStringLiteral("新增注册资本实收情况表1")};
const ShareholderTable kIncreaseAfter{QStringLiteral("新增注册资本实收情况表2")};
const ShareholderTable kInstalmentFirst{QStringLiteral("分期注册资本实收情况表(首次)")};
// This table and kReserveMain pass 8 and 57 themselves; the others take the defaults of
// ShareholderTable. A change of those defaults therefore leaves these two as they are.
const ShareholderTable kInstalmentLater{QStringLiteral("累计注册资本实收情况(分期非首次)"), 8, 57};
const ShareholderTable kReductionChange{QStringLiteral("减少注册资本实收情况表1")};
const ShareholderTable kReductionAfter{QStringLiteral("减少注册资本实收情况表2")};
const ShareholderTable kInstalmentIncrease{QStringLiteral("分期补足后增加注册资本")};
const ShareholderTable kReserveMain{QStringLiteral("资本、盈余、未分配利润增资 (主参表)"), 8, 57};

// In the types that use both wordings, the same column goes by this longer name in .subscriptions
// and by kSubscribedShort in .payments: column B for Establishment and InstalmentFirst, D for
// InstalmentLater.
const QString kSubscribed = QStringLiteral("认缴注册资本");
const QString kPaid = QStringLiteral("实缴");
const QString kSubscribedShort = QStringLiteral("认缴");

// A field that a type leaves out keeps its default, so ReserveIncrease has no payments. Each
// .dateOrders chain lists parameter rows from the earliest date to the latest, and in every type
// one chain ends at the report date, row 21. InstalmentIncrease has rows 5 and 15 the other way
// round from the other money types. The forMoney date row, 15 or there 5, is in a chain but not in
// .dateRows. The 1 or -1 in .changes is the sign of the change: with -1, 500 before and 200
// reduced leave 300.
std::array<Ledger, 7> makeLedgers() {
    return {{
        {
            .type = VerificationTypeId::Establishment,
            .valueColumn = QStringLiteral("E"),
            .required = withCommon({must(5), forMoney(10), forMoney(11), forMoney(15), must(26), must(28)}),
            .dateRows = {5, 21, 26, 28},
            .shareholders = {kEstablishment},
            .subscriptions = {{kEstablishment, col('B'), col('C'), 7, kSubscribed}},
            .payments = {{kEstablishment, col('I'), col('D'), col('H'), col('B'), kPaid, kSubscribedShort}},
            .totals = {{kEstablishment,
                        {col('B'), col('D'), col('E'), col('F'), col('G'), col('H'), col('I'), col('J'), col('L')}}},
            .nonCash = {{kEstablishment, col('E')}},
            .cash = {{kEstablishment, col('D')}},
            .dateOrders = {{26, 15, 5, 21}},
            .placeholders = {QStringLiteral("J"), 5, 24, col('B')},
        },
        {
            .type = VerificationTypeId::Increase,
            .valueColumn = QStringLiteral("G"),
            .required = withCommon(
                {must(5), must(8), forMoney(10), forMoney(11), forMoney(15), must(22), must(25), must(26), must(28)}),
            .dateRows = {5, 21, 24, 25, 26, 28},
            .shareholders = {kIncreaseNew, kIncreaseAfter},
            .nameLinks = {{kIncreaseNew, kIncreaseAfter}},
            .subscriptions = {{kIncreaseAfter, col('B'), col('F'), 7, QStringLiteral("变更前出资额")},
                              {kIncreaseAfter, col('D'), col('E'), 9, QStringLiteral("变更后出资额")}},
            .payments = {{kIncreaseNew, col('B'), col('C'), col('G'), col('H'), QStringLiteral("实际缴纳新增出资"),
                          QStringLiteral("认缴新增注册资本")}},
            .changes = {{kIncreaseAfter, col('B'), col('C'), col('D'), 1, QStringLiteral("变更前出资额"),
                         QStringLiteral("本次新增出资额"), QStringLiteral("变更后出资额")}},
            .totals = {{kIncreaseNew,
                        {col('B'), col('C'), col('D'), col('E'), col('F'), col('G'), col('H'), col('I'), col('K')}},
                       {kIncreaseAfter, {col('B'), col('C'), col('D')}}},
            .nonCash = {{kIncreaseNew, col('D')}},
            .cash = {{kIncreaseNew, col('C')}},
            .dateOrders = {{25, 15, 5, 21}, {26, 15}, {24, 25}},
            .placeholders = {QStringLiteral("ZZ"), 9, 35, col('F')},
        },
        {
            .type = VerificationTypeId::InstalmentFirst,
            .valueColumn = QStringLiteral("I"),
            .required =
                withCommon({must(4), must(5), must(9), forMoney(10), forMoney(11), forMoney(15), must(26), must(28)}),
            .dateRows = {5, 21, 26, 28},
            .shareholders = {kInstalmentFirst},
            .subscriptions = {{kInstalmentFirst, col('B'), col('C'), 7, kSubscribed}},
            .payments = {{kInstalmentFirst, col('I'), col('D'), col('H'), col('B'), QStringLiteral("本期实缴"),
                          kSubscribedShort}},
            .totals = {{kInstalmentFirst,
                        {col('B'), col('D'), col('E'), col('F'), col('G'), col('H'), col('I'), col('K')}}},
            .nonCash = {{kInstalmentFirst, col('E')}},
            .cash = {{kInstalmentFirst, col('D')}},
            .dateOrders = {{26, 15, 5, 21}},
            .placeholders = {QStringLiteral("G"), 1, 24, col('Q')},
        },
        {
            .type = VerificationTypeId::InstalmentLater,
            .valueColumn = QStringLiteral("K"),
            .required = withCommon({must(5), must(9), forMoney(10), forMoney(11), forMoney(12), forMoney(15), must(22),
                                    must(25), must(26), must(27), must(28)}),
            // Row 32: the day by which the articles have this instalment paid.
            .dateRows = {5, 21, 24, 25, 26, 28, 32},
            .shareholders = {kInstalmentLater},
            .subscriptions = {{kInstalmentLater, col('D'), col('C'), 7, kSubscribed}},
            .payments = {{kInstalmentLater, col('H'), 0, 0, col('D'), QStringLiteral("累计实缴"), kSubscribedShort}},
            .changes = {{kInstalmentLater, col('E'), col('P'), col('H'), 1, QStringLiteral("前期累计实缴"),
                         QStringLiteral("本期实缴"), QStringLiteral("本期变更后累计实缴"), 0, 0}},
            .totals = {{kInstalmentLater,
                        {col('D'), col('E'), col('F'), col('H'), col('J'), col('L'), col('M'), col('N'), col('O'),
                         col('P')}}},
            // This instalment in property (L to O); its money is F.
            .nonCash = {{kInstalmentLater, col('L'), 0, 0, 5, col('F')}},
            .cash = {{kInstalmentLater, col('F')}},
            .dateOrders = {{26, 15, 5, 21}, {24, 5}, {32, 28}},
            .placeholders = {QStringLiteral("fsc"), 1, 28, col('P')},
        },
        {
            .type = VerificationTypeId::Reduction,
            .valueColumn = QStringLiteral("M"),
            .required = withCommon({must(5), must(8), must(22), must(25), must(26), must(27), must(28), must(32),
                                    must(33), must(34), must(35)}),
            // Rows 38 and 39: the shareholders' consent to a reduction out of proportion, the notice to creditors.
            .dateRows = {5, 15, 21, 24, 25, 26, 28, 32, 34, 35, 38, 39},
            .shareholders = {kReductionChange, kReductionAfter},
            .nameLinks = {{kReductionChange, kReductionAfter}},
            .subscriptions = {{kReductionAfter, col('F'), col('G'), 7, QStringLiteral("变更前认缴出资")},
                              {kReductionAfter, col('I'), col('J'), 9, QStringLiteral("变更后认缴出资")}},
            .payments = {{kReductionChange, col('B'), col('C'), col('D'), 0, QStringLiteral("本次减少出资额"), {}}},
            .changes = {{kReductionAfter, col('F'), col('H'), col('I'), -1, QStringLiteral("变更前认缴出资"),
                         QStringLiteral("本次减少出资"), QStringLiteral("变更后认缴出资")},
                        {kReductionAfter, col('B'), col('D'), col('E'), -1, QStringLiteral("变更前实缴出资"),
                         QStringLiteral("本次减少实缴出资"), QStringLiteral("变更后实缴出资"), 8, 31}},
            .totals = {{kReductionChange, {col('B'), col('C'), col('D')}},
                       {kReductionAfter, {col('B'), col('D'), col('E'), col('F'), col('H'), col('I')}}},
            .dateOrders = {{25, 32, 5, 21}, {26, 5}, {24, 25}, {25, 39, 5}, {38, 5}},
            .placeholders = {QStringLiteral("F"), 9, 35, col('I')},
        },
        {
            .type = VerificationTypeId::InstalmentIncrease,
            .valueColumn = QStringLiteral("Q"),
            .required = withCommon(
                {forMoney(5), must(8), forMoney(10), forMoney(11), must(15), must(22), must(25), must(26), must(28)}),
            // Row 34: the completion payment's own deposit date, when it differs from the new money's (row 5).
            // Row 38: the day by which the articles had the earlier contributions paid.
            .dateRows = {15, 21, 24, 25, 26, 28, 34, 38},
            .shareholders = {kInstalmentIncrease, kIncreaseNew},
            .nameLinks = {{kIncreaseNew, kInstalmentIncrease}},
            .subscriptions = {{kInstalmentIncrease, col('B'), col('C'), 7, QStringLiteral("原认缴出资")},
                              {kInstalmentIncrease, col('M'), col('N'), 9, QStringLiteral("变更后认缴出资")}},
            .payments = {{kInstalmentIncrease, col('H'), 0, 0, col('E'), QStringLiteral("本次补足出资"),
                          QStringLiteral("前期未缴出资")},
                         {kIncreaseNew, col('B'), col('C'), col('G'), col('H'), QStringLiteral("实际缴纳新增出资"),
                          QStringLiteral("认缴新增注册资本")}},
            .changes = {{kInstalmentIncrease, col('B'), col('L'), col('M'), 1, QStringLiteral("原认缴出资"),
                         QStringLiteral("本次新增认缴出资"), QStringLiteral("变更后认缴出资")},
                        {kInstalmentIncrease, col('F'), col('H'), col('I'), 1, QStringLiteral("前期已实缴出资"),
                         QStringLiteral("本次补足出资"), QStringLiteral("补足后实缴出资"), 8, 0}},
            .totals = {{kInstalmentIncrease,
                        {col('B'), col('E'), col('F'), col('H'), col('I'), col('J'), col('K'), col('L'), col('M')}},
                       {kIncreaseNew, {col('B'), col('C'), col('H')}}},
            .nonCash = {{kIncreaseNew, col('D'), 0, 0, 15}, {kInstalmentIncrease, 0, col('D'), col('H'), 15}},
            .cash = {{kInstalmentIncrease, col('H'), col('D')}, {kIncreaseNew, col('C')}},
            .dateOrders = {{26, 5, 15, 21}, {25, 5}, {24, 25}, {24, 34, 15}},
            .placeholders = {QStringLiteral("slzz"), 3, 27, col('B')},
        },
        {
            .type = VerificationTypeId::ReserveIncrease,
            .valueColumn = QStringLiteral("O"),
            .required = withCommon({must(5), must(8), must(15), must(22), must(25), must(32), must(33)}),
            .dateRows = {5, 15, 21, 24, 25, 28},
            .shareholders = {kReserveMain},
            .subscriptions = {{kReserveMain, col('C'), col('D'), 7, QStringLiteral("转增前出资")},
                              {kReserveMain, col('H'), col('M'), 9, QStringLiteral("转增后出资")}},
            .changes = {{kReserveMain, col('C'), col('E'), col('H'), 1, QStringLiteral("转增前出资"),
                         QStringLiteral("本次转增"), QStringLiteral("转增后出资")}},
            .totals = {{kReserveMain, {col('C'), col('E'), col('H'), col('I'), col('J'), col('K'), col('L')}}},
            .dateOrders = {{15, 5, 21}, {25, 5}, {24, 25}},
            .placeholders = {QStringLiteral("6"), 1, 23, col('B')},
        },
    }};
}

} // namespace

// Searches by the type field, so the order of the entries need not follow the enum. The size 7 is
// repeated here and in makeLedgers, and both have to grow with a new type.
const Ledger& ledger(types::VerificationTypeId type) {
    // Static because callers keep the reference: CheckContext stores it for the whole check.
    // Initialisation runs once, even when several threads make the first call together.
    static const std::array<Ledger, 7> ledgers = makeLedgers();
    for (const Ledger& entry : ledgers)
        if (entry.type == type)
            return entry;
    // Where asserts are disabled, a type without an entry gets the first ledger, Establishment's,
    // since the function has to return a reference to something.
    assert(false && "every type has a ledger");
    return ledgers.front();
}

} // namespace quvena::checks
