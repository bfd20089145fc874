/*
 * Checks contributions in kind against the sheet that lists the contributed assets one by one.
 * nonCashAssetsMatch sums the detail tables and the asset sheet separately, by shareholder and
 * method, and reports the pairs whose sums differ. nonCashAssetDetails then looks at each asset
 * row by itself: missing cells, agreed price against appraised value, and dates against the cutoff
 * date. Both take their rows from assetRows, and both work in the four method columns or the asset
 * columns fixed at the top. If the asset sheet cannot be read, the first still reports what the
 * tables contain, while the second does nothing.
 */
#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"

#include <QStringList>

#include <cmath>
#include <map>

namespace quvena::checks::rules {
namespace {

// The sheet of the assets and its columns.
const ShareholderTable kAssets{QStringLiteral("非货币出资")};
// The values are the sheet's column numbers counted from 1, so Transfer is 9. They also index
// kHeadings after subtracting 1, so a column added or moved here must be added or moved there.
enum AssetColumn { Holder = 1, Asset, Method, Valuer, ValuationReport, ValuationDate, Appraised, Agreed, Transfer };

const char16_t* const kHeadings[] = {u"出资人",     u"资产名称", u"出资方式", u"评估机构",      u"评估报告文号",
                                     u"评估基准日", u"评估价值", u"作价金额", u"财产权转移日期"};

// The method column (0 to 3 from the table's first non-monetary column) that an asset's method
// is counted in; -1 for a method the law's list does not name.
int methodOffset(const QString& method) {
    // Equity, debt and other property share offset 3, so an asset row of 股权 and one of 债权 for the
    // same shareholder are added together before the comparison.
    static const std::map<QString, int> offsets{{QStringLiteral("实物"), 0},       {QStringLiteral("知识产权"), 1},
                                                {QStringLiteral("土地使用权"), 2}, {QStringLiteral("股权"), 3},
                                                {QStringLiteral("债权"), 3},       {QStringLiteral("其他"), 3}};
    const auto found = offsets.find(method);
    return found == offsets.end() ? -1 : found->second;
}

// A cell without a value and a blank one both come back as an empty string; use filled where an
// error value has to count as content.
QString text(CheckContext& context, int row, int column) {
    const auto value = context.cells().value(kAssets.sheet, row, column);
    return value ? shownText(*value).trimmed() : QString();
}

bool filled(CheckContext& context, int row, int column) {
    const auto value = context.cells().value(kAssets.sheet, row, column);
    // An error value counts as filled, so it is not reported as missing.
    return value && (value->isError() || !shownText(*value).trimmed().isEmpty());
}

// Rows of 非货币出资 with anything typed in them.
std::vector<int> assetRows(CheckContext& context) {
    std::vector<int> rows;
    for (int row = kAssets.firstRow; row <= kAssets.lastRow; ++row)
        for (int column = Holder; column <= Transfer; ++column)
            if (filled(context, row, column)) {
                // One filled cell is enough to take the row, and the break keeps it from being
                // added again for its other cells.
                rows.push_back(row);
                break;
            }
    return rows;
}

// Names the asset in findings. The row number is used only when both holder and asset name are
// empty; if one is missing, a note in brackets takes its place.
QString asset(CheckContext& context, int row) {
    const QString name = text(context, row, Asset);
    const QString who = text(context, row, Holder);
    if (name.isEmpty() && who.isEmpty())
        return QStringLiteral("第%1行").arg(row);
    return QStringLiteral("%1的“%2”")
        .arg(who.isEmpty() ? QStringLiteral("（出资人未填）") : who,
             name.isEmpty() ? QStringLiteral("（资产名称未填）") : name);
}

} // namespace

void nonCashAssetsMatch(CheckContext& context) {
    static const char16_t* const kMethodNames[] = {u"实物", u"知识产权", u"土地使用权", u"其他"};
    // What the detail tables say each shareholder contributed by each non-monetary method, and
    // the cell a finding names (the first that holds an amount of it).
    struct Contributed {
        // The sum covers all rows of all tables with the same name and method, so one entry may
        // stand for several cells although a finding can point at just one.
        double sum = 0;
        QString sheet{};
        QString cell{};
        QString holder{};
    };
    std::map<std::pair<QString, int>, Contributed> contributed;
    QStringList names;
    QStringList tables;
    auto add = [&](const ShareholderTable& table, int row, int column, int offset, double amount) {
        const QString name = context.name(table, row);
        Contributed& entry = contributed[{name, offset}];
        entry.sum += amount;
        // The first cell seen is kept even if it holds 0, and gives way to the first cell that
        // brings a real amount. With 0, then 300, then 200: at 300 the sum equals the amount and
        // the cell moves there; at 200 the sum is 500, so it stays.
        if (entry.cell.isEmpty() || (amount != 0 && entry.sum == amount)) {
            entry.sheet = table.sheet;
            entry.cell = cellName(row, column);
            entry.holder = holder(context, table, row);
        }
    };
    for (const NonCashContributions& contributions : context.ledger().nonCash) {
        const ShareholderTable& table = contributions.table;
        tables << table.sheet;
        for (int row : context.shareholderRows(table)) {
            // Names are collected before any amount is looked at, so a shareholder who pays only
            // money is still known when holders are checked below.
            names << context.name(table, row);
            if (contributions.firstColumn != 0) {
                for (int offset = 0; offset < 4; ++offset) {
                    // The four methods stand side by side in the order of kMethodNames: a first
                    // column of 4 puts 实物 in 4 and 其他 in 7.
                    const int column = contributions.firstColumn + offset;
                    if (const auto amount = context.amount(table, row, column))
                        add(table, row, column, offset, *amount);
                }
                continue;
            }
            // A method named in a text: money (or none named) is no asset; another than the three
            // named kinds counts as other property.
            const auto named = context.cells().value(table.sheet, row, contributions.methodColumn);
            const QString method = named ? shownText(*named).trimmed() : QString();
            if (method.isEmpty() || method == QStringLiteral("货币"))
                continue;
            // An unknown method in a detail table falls under other property, whereas the same
            // text on the asset sheet is an error.
            const int offset = methodOffset(method);
            if (const auto amount = context.amount(table, row, contributions.amountColumn))
                add(table, row, contributions.amountColumn, offset < 0 ? 3 : offset, *amount);
        }
    }
    const bool sheetThere = context.cells().readable(kAssets.sheet);
    std::map<std::pair<QString, int>, double> listed;
    std::map<std::pair<QString, int>, int> firstListed;
    // Without the sheet no rows are read, so the listed sums stay empty and each non-zero
    // contribution reaches the finding about the absent sheet.
    for (int row : sheetThere ? assetRows(context) : std::vector<int>{}) {
        const QString holderName = text(context, row, Holder);
        const QString method = text(context, row, Method);
        const int offset = methodOffset(method);
        if (offset < 0) {
            context.error(kAssets.sheet, cellName(row, Method),
                          QStringLiteral("%1：出资方式“%2”应为实物、知识产权、土地使用权、股权、债权或其他")
                              .arg(asset(context, row), method));
            // A row with an unknown method or an unknown holder is left out of the sums, so the
            // shareholder's comparison may produce a finding of its own as well.
            continue;
        }
        // An empty holder passes this test; nonCashAssetDetails reports it as missing.
        if (!holderName.isEmpty() && !names.contains(holderName)) {
            context.error(kAssets.sheet, cellName(row, Holder),
                          QStringLiteral("%1：出资人“%2”不在%3中")
                              .arg(asset(context, row), holderName, tables.join(QStringLiteral("或"))));
            continue;
        }
        if (const auto agreed = context.amount(kAssets, row, Agreed)) {
            listed[{holderName, offset}] += *agreed;
            // emplace keeps the row already stored, so a finding points at the first asset row of
            // that holder and method. It is filled together with listed, which is why the lookup
            // by at below cannot fail.
            firstListed.emplace(std::make_pair(holderName, offset), row);
        }
    }
    // Every shareholder and method the tables or the asset rows name, compared once.
    std::map<std::pair<QString, int>, bool> keys;
    // Taking the keys of both sides catches an asset with no counterpart in the tables as well as
    // a contribution with no asset. The map also orders findings by name, then method.
    for (const auto& [key, entry] : contributed)
        keys[key] = true;
    for (const auto& [key, sum] : listed)
        keys[key] = true;
    for (const auto& [key, unused] : keys) {
        const auto found = contributed.find(key);
        // A side without an entry counts as 0, so a 0 in a detail table agrees with having no
        // asset row.
        const double inTables = found == contributed.end() ? 0.0 : found->second.sum;
        const auto assets = listed.find(key);
        const double assetsSum = assets == listed.end() ? 0.0 : assets->second;
        if (sameAmount(inTables, assetsSum))
            continue;
        const QString method = QString::fromUtf16(kMethodNames[key.second]);
        // A key missing from the tables must have come from the asset sheet, so the finding is
        // placed there; the others are placed in the detail table.
        if (found == contributed.end()) {
            context.error(kAssets.sheet, cellName(firstListed.at(key), Agreed),
                          QStringLiteral("股东 %1：“%2”表中以%3出资的资产作价合计 %4 元，而明细表中该股东没有以%3出资")
                              .arg(key.first, kAssets.sheet, method, yuanText(assetsSum)));
            continue;
        }
        const Contributed& entry = found->second;
        if (!sheetThere) {
            context.error(entry.sheet, entry.cell,
                          QStringLiteral("%1：%2出资 %3 元，但工作簿中没有“%4”表，无法逐项列示出资的资产")
                              .arg(entry.holder, method, yuanText(inTables), kAssets.sheet));
            continue;
        }
        context.error(entry.sheet, entry.cell,
                      QStringLiteral("%1：%2出资 %3 元，与“%4”表中该股东以%2出资的资产作价合计 %5 元不符")
                          .arg(entry.holder, method, yuanText(inTables), kAssets.sheet, yuanText(assetsSum)));
    }
}

void nonCashAssetDetails(CheckContext& context) {
    if (context.ledger().nonCash.empty() || !context.cells().readable(kAssets.sheet))
        return;
    // Taken from the first ledger entry only. If that date is unfilled or no date, the comparisons
    // with the cutoff below are skipped and the other checks still run.
    const auto cutoff = context.parameterDate(context.ledger().nonCash.front().cutoffRow);
    for (int row : assetRows(context)) {
        QStringList missing;
        // The transfer date is left out of this list because it has its own finding below, which
        // says what its absence means for the contribution.
        for (int column = Holder; column <= Transfer; ++column)
            if (column != Transfer && !filled(context, row, column))
                missing << QString::fromUtf16(kHeadings[column - 1]);
        // One finding covers the row's nine cells and lists the missing headings together, instead
        // of one finding for each cell.
        if (!missing.isEmpty())
            context.error(kAssets.sheet, cellName(row, Holder) + u':' + cellName(row, Transfer),
                          QStringLiteral("%1：未填写%2").arg(asset(context, row), missing.join(u'、')));
        const auto appraised = context.amount(kAssets, row, Appraised);
        const auto agreed = context.amount(kAssets, row, Agreed);
        // The sameAmount test keeps a difference it regards as none, such as rounding, from being
        // reported as overvaluation.
        if (appraised && agreed && *agreed > *appraised && !sameAmount(*agreed, *appraised))
            context.error(kAssets.sheet, cellName(row, Agreed),
                          QStringLiteral("%1：作价金额 %2 元高于评估价值 %3 元（非货币财产不得高估作价）")
                              .arg(asset(context, row), yuanText(*agreed), yuanText(*appraised)));
        for (int column : {ValuationDate, Transfer}) {
            const auto value = context.cells().value(kAssets.sheet, row, column);
            // Unfilled dates are skipped here, as they are already reported as missing.
            if (value && filled(context, row, column) && !dateOf(*value))
                context.error(
                    kAssets.sheet, cellName(row, column),
                    QStringLiteral("%1：%2“%3”不是日期")
                        .arg(asset(context, row), QString::fromUtf16(kHeadings[column - 1]), shownText(*value)));
        }
        const auto valued = context.cells().value(kAssets.sheet, row, ValuationDate);
        // Only a later day is reported: with a cutoff of 31 May, a valuation dated 31 May passes
        // and one dated 1 June does not.
        if (valued && cutoff && dateOf(*valued) && *dateOf(*valued) > *cutoff)
            context.error(kAssets.sheet, cellName(row, ValuationDate),
                          QStringLiteral("%1：评估基准日 %2 晚于审验截止日 %3")
                              .arg(asset(context, row), dateText(*dateOf(*valued)), dateText(*cutoff)));
        // A contribution in kind is paid in once the property is delivered or its title transferred.
        const auto moved = context.cells().value(kAssets.sheet, row, Transfer);
        // Three cases are kept apart: an empty cell is reported here, text that is no date was
        // reported by the loop above, and a real date is compared with the cutoff next.
        if (!filled(context, row, Transfer)) {
            context.error(kAssets.sheet, cellName(row, Transfer),
                          QStringLiteral("%1：未填写财产权转移（交付）日期；财产权尚未转移的，该项出资尚未缴纳")
                              .arg(asset(context, row)));
        } else if (moved && cutoff && dateOf(*moved) && *dateOf(*moved) > *cutoff) {
            context.error(
                kAssets.sheet, cellName(row, Transfer),
                QStringLiteral("%1：财产权转移（交付）日期 %2 晚于审验截止日 %3，截至审验截止日该项出资尚未缴纳")
                    .arg(asset(context, row), dateText(*dateOf(*moved)), dateText(*cutoff)));
        }
    }
}

} // namespace quvena::checks::rules
