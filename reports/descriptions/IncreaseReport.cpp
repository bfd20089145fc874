#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"

namespace quvena::reports {

// 增资报告: the capital-increase report from 增资.dot, texts of sheet ZZ. The shareholders after
// the change (新增注册资本实收情况表2) decide whether a row takes part; the subscribers of
// 新增注册资本实收情况表1 decide, within that, the subscription and payment lists.
const ReportDescription kIncreaseReport{
    .menu = {.name = QStringLiteral("slbg"), .index = 1},
    .caption = QStringLiteral("增资报告"),
    .alias = QStringLiteral("increase"),
    .type = types::VerificationTypeId::Increase,
    .hiddenSheetMessage = QStringLiteral("目前您刷新的“新增注册资本实收情况表1”、“新增注册资本实收情况表2”处于隐藏"
                                         "状态，如果您确定刷新的是增资的模板，请将该表显示出来在使用本功能。"),
    .parameterMessageFirst =
        QStringLiteral("目前您刷新的是增资验资报告，但增资的基本参数表却处于隐藏状态，因此系统禁止继续刷新。您必须"
                       "保证刷新的内容与该验资类型相匹配，请进行如下操作："),
    .parameterMessageSecond =
        QStringLiteral("请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“增资”类型，待增资验资类型基本"
                       "参数表显示出来后并录入正确的参数然后在使用本功能。"),
    .placeholders = {.firstRow = 9, .lastRow = 35, .placeholderColumn = 7, .valueColumn = 6},
    .lists =
        BookmarkTable{
            .lastRow = 58,
            .firstRow = 9,
            .key = {.dataSheet = 1, .column = 1, .threshold = 0}, // 新增注册资本实收情况表2
            .groups =
                {
                    {.condition = std::nullopt,
                     .steps =
                         {
                             {.bookmark = QStringLiteral("gd"), .column = 9},
                             {.bookmark = QStringLiteral("gd3"), .column = 9},
                         }},
                    {.condition = KeyCondition{.dataSheet = 0, // 新增注册资本实收情况表1
                                               .column = 1,
                                               .threshold = 0.0001},
                     .steps =
                         {
                             {.bookmark = QStringLiteral("gd1"), .column = 1},
                             // Received from those from whom something came in by the cut-off
                             // (column AE: property still owed is not paid in).
                             {.bookmark = QStringLiteral("gd2"), .column = 31},
                             {.bookmark = QStringLiteral("cz"), .column = 2},
                             {.bookmark = QStringLiteral("cz1"), .column = 3, .backspace = false, .paragraph = true},
                         }},
                    {.condition = std::nullopt,
                     .steps =
                         {
                             {.bookmark = QStringLiteral("cz2"), .column = 4},
                         }},
                },
        },
    .morePlaceholders = PlaceholderRange{.firstRow = 36, .lastRow = 58, .placeholderColumn = 7, .valueColumn = 6},
    .detailTable = attachmentDetailTable(15),
};
// A const object at namespace scope has internal linkage, so each description file can call its
// own object registered without a clash when the program is linked.
const ReportRegistration registered(kIncreaseReport);

} // namespace quvena::reports
