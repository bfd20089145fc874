#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"

namespace quvena::reports {

// 分期与增资: the instalment-completion-and-increase report from 增资与分期.dot, texts of sheet slzz
// (the marker sheet), rows 52 down to 3, each holding data row k + 6: all fifty shareholder rows 9 to 58
// (the rows the formula writer fills), not only the first nineteen.
const ReportDescription kInstalmentIncreaseReport{
    .menu = {.name = QStringLiteral("slbg"), .index = 4},
    .caption = QStringLiteral("分期与增资"),
    .alias = QStringLiteral("instalment-increase"),
    .type = types::VerificationTypeId::InstalmentIncrease,
    .guard = DataSheetGuard::FirstDataSheet,
    .hiddenSheetMessage = QStringLiteral("目前您刷新的“分期补足后增加注册资本”处于隐藏状态，如果您确定刷新的是分期"
                                         "补足后增加注册资本的模板，请将该表显示出来在使用本功能。"),
    .parameterMessageFirst =
        QStringLiteral("目前您刷新的是分期补足后增资验资报告，但分期补足后增资的基本参数表却处于隐藏状态，因此系统"
                       "禁止继续刷新。您必须保证刷新的内容与该验资类型相匹配，请进行如下操作："),
    .parameterMessageSecond =
        QStringLiteral("请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“分期补足后增资”类型，待分期补"
                       "足后增资验资类型基本参数表显示出来后并录入正确的参数然后在使用本功能。"),
    .placeholders = {.firstRow = 3, .lastRow = 27, .placeholderColumn = 3, .valueColumn = 2},
    .lists =
        BookmarkTable{
            .lastRow = 52,
            .firstRow = 3,
            .key = {.column = 4, .threshold = 0},
            .groups =
                {
                    {.condition = std::nullopt,
                     .steps =
                         {
                             {.bookmark = QStringLiteral("gd"), .column = 4},
                             {.bookmark = QStringLiteral("gd1"), .column = 4},
                             {.bookmark = QStringLiteral("cz"), .column = 5},
                             // Received from those from whom something came in by the cut-off
                             // (column AI: property still owed is not paid in).
                             {.bookmark = QStringLiteral("cz1"), .column = 35},
                             {.bookmark = QStringLiteral("cz2"), .column = 6, .paragraph = true},
                             {.bookmark = QStringLiteral("cz3"), .column = 7},
                         }},
                },
        },
    .morePlaceholders = PlaceholderRange{.firstRow = 28, .lastRow = 52, .placeholderColumn = 3, .valueColumn = 2},
    .detailTable = attachmentDetailTable(13),
};
// The catalogue gives out pointers to descriptions, so the description passed here has to live as
// long as the program does, which its place at namespace scope ensures.
const ReportRegistration registered(kInstalmentIncreaseReport);

} // namespace quvena::reports
