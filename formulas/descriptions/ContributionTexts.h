#pragma once

#include <QString>

#include <vector>

namespace quvena::formulas::contribution {

// The pieces of the subscription and payment sentences that name a shareholder's methods of
// contribution, as R1C1 formula text. Every reference is given as the receiving cell sees it,
// with its sheet ("设立注册资本实收情况表!RC[-2]"), so one text serves every row.

// A method of contribution and its amount column (in 万元).
struct Method {
    QString name{};      // formula text that yields the name as the sentence says it: R"("货币")" or a cell
    QString reference{}; // the row's cell of that column
};

// A reference to the cell of the data sheet (its prefix, e.g. "'表(首次)'!") in the column
// `column`, seen from the receiving cell in column `from`, rowOffset rows below the receiving row.
QString cell(const QString& sheet, int column, int from, int rowOffset = 0);

// The helper columns the workbook template keeps beside each row of a detail table on the text
// sheet of its type (see the template's received.py): from kReceivedColumn (AF) the four
// non-monetary amounts that came in by the cut-off (a contribution in kind counts once its
// property is delivered or transferred), then the whole contribution received, the part of it
// credited to capital, and the name of the shareholder's fifth method ("股权", "其他非货币财产").
inline constexpr int kReceivedColumn = 32;
inline constexpr int kReceivedTotalColumn = 36;
inline constexpr int kFifthNameColumn = 38;

// A helper cell of that row on the text sheet `textSheet` ("" for the receiving cell's own sheet).
QString helper(const QString& textSheet, int column, int from, int rowOffset = 0);

// The methods of a data sheet's columns D to H (or C to G): money, then the four kinds of
// non-monetary contribution, the first column being `first`; the fifth named by `fifthName`.
std::vector<Method> methods(const QString& sheet, int first, int from, int rowOffset, const QString& fifthName);

// The methods as far as they came in by the cut-off: money from `money`, the others from the
// helper columns of the text sheet `textSheet` ("" for the receiving cell's own), rowOffset rows
// below the receiving row.
std::vector<Method> receivedMethods(const QString& money, int from, const QString& textSheet = QString(),
                                    int rowOffset = 0);

// "货币、知识产权": the methods whose amount in the row is not zero; "" when none is.
QString methodNames(const std::vector<Method>& methods);

// The amount of a 万元 cell in 元 with thousands separators ("2,500,000.00").
QString yuan(const QString& reference);

// "；以货币出资人民币300,000.00元，于…账号内；以实物出资人民币2,500,000.00元": one part per
// method with an amount, each led by "；". The money part carries `deposit` (formula text that
// yields the rest of its clause, e.g. "，于2025年4月18日缴存…账号内"); only money is deposited.
QString methodAmounts(const std::vector<Method>& methods, const QString& deposit);

// The payment sentence: "<name><wording>人民币<total>元，其中：<methods>。" (wording formula
// text such as R"("实际缴纳出资额")"), or "…人民币0.00元。" when nothing came in; 0 for a row
// without a name.
QString paymentSentence(const QString& name, const QString& wording, const QString& total,
                        const std::vector<Method>& methods, const QString& deposit);

} // namespace quvena::formulas::contribution
