#pragma once

#include "types/VerificationType.h"

#include <QString>

#include <utility>
#include <vector>

namespace quvena::checks {

// Where one verification type keeps the figures the rules look at: the rows of 参数 its report
// reads and the columns of its detail tables. Rows and columns count from 1; the amounts of
// the tables and of 参数 are in 万元. One ledger per type; a rule reads what it needs from it.

// A detail table with one shareholder per row from firstRow to lastRow; the totals row stands
// two rows below the last one.
struct ShareholderTable {
    QString sheet{};
    int firstRow = 9;
    int lastRow = 58;
    bool typedNames = true; // column A is typed in (not taken from another table by formula)
    int totalsRow() const { return lastRow + 2; }
};

// Subscribed amounts that add up to a registered capital of 参数, with the share column that
// shows each of them as a fraction of it (0: none).
struct Subscription {
    ShareholderTable table{};
    int amountColumn = 0;
    int shareColumn = 0;
    int registeredRow = 0; // row of 参数 holding the registered capital these add up to
    QString what{};        // "认缴注册资本"
};

// A payment: the methods' columns add up to the paid column; the paid amount is compared with
// the subscribed column (0: no comparison).
struct Payment {
    ShareholderTable table{};
    int paidColumn = 0;
    int firstMethodColumn = 0; // 0: the paid column has no method columns
    int lastMethodColumn = 0;
    int subscribedColumn = 0;
    QString paid{};       // "实缴"
    QString subscribed{}; // "认缴"
};

// before + sign × change = after, per shareholder; the totals of the three columns are
// compared with rows of 参数 where given (0: none).
struct Change {
    ShareholderTable table{};
    int beforeColumn = 0;
    int changeColumn = 0;
    int afterColumn = 0;
    int sign = 1;
    QString before{};
    QString change{};
    QString after{};
    int beforeTotalRow = 0;
    int afterTotalRow = 0;
};

// Columns of a table whose totals row must equal the sum of their rows.
struct Totals {
    ShareholderTable table{};
    std::vector<int> columns{};
};

// Contributions other than money, described asset by asset on the sheet 非货币出资 (one asset a
// row: 出资人, 资产名称, 出资方式, 评估机构, 评估报告文号, 评估基准日, 评估价值, 作价金额, 财产权转移日期).
// The table's four non-monetary method columns from firstColumn (实物, 知识产权, 土地使用权, 其他)
// hold each shareholder's sums of the asset rows' agreed values; 股权 counts as 其他. The column
// left of them holds the money, which alone is deposited.
struct NonCashContributions {
    ShareholderTable table{};
    int firstColumn = 0;  // the four method columns from here; 0: the table names its method in a text
    int methodColumn = 0; // with firstColumn 0: the column that names the method ("货币", "实物", …)
    int amountColumn = 0; // and the amount contributed by it
    int cutoffRow = 5;    // row of 参数 holding the cut-off date the transfers must not come after
    int moneyColumn = 0;  // with firstColumn: the money column, when it is not the one left of firstColumn
};

// Money paid in for this verification, in a column of a detail table; with a method column, only
// the rows whose method there is 货币 (or left empty) are money.
struct CashPaid {
    ShareholderTable table{};
    int amountColumn = 0;
    int methodColumn = 0;
};

// A row of 参数 with the severity an empty cell gets.
struct RequiredParameter {
    int row = 0;
    bool reminderOnly = false;
    bool forMoney = false; // the deposit's day, bank or account: asked for only when money came in
};

// The placeholder rows of the type's text sheet: the value column the report copies.
struct PlaceholderValues {
    QString sheet{};
    int firstRow = 0;
    int lastRow = 0;
    int valueColumn = 0;
};

// Dates of 参数 that must not come before the one in front of them.
using DateOrder = std::vector<int>;

struct Ledger {
    types::VerificationTypeId type{};
    QString valueColumn{}; // the type's value column of 参数 ("E"); the label column is left of it
    std::vector<RequiredParameter> required{};
    std::vector<int> dateRows{}; // rows of 参数 that hold dates
    std::vector<ShareholderTable> shareholders{};
    // Every name of the first table must stand in the second one as well (a payment table and
    // the table of all shareholders after the change).
    std::vector<std::pair<ShareholderTable, ShareholderTable>> nameLinks{};
    std::vector<Subscription> subscriptions{};
    std::vector<Payment> payments{};
    std::vector<Change> changes{};
    std::vector<Totals> totals{};
    std::vector<NonCashContributions> nonCash{};
    std::vector<CashPaid> cash{}; // none: the type receives no money
    std::vector<DateOrder> dateOrders{};
    PlaceholderValues placeholders{};
};

// The ledger of a type; every type has one.
const Ledger& ledger(types::VerificationTypeId type);

} // namespace quvena::checks
