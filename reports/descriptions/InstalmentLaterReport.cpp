/*
 * Describes the later-instalment report as data that runReport works through. The key is tested on
 * the data sheet while the texts come from fsc at the same row number, so the two sheets have to
 * stay aligned row for row. Each row from 57 up to 8 whose key exceeds 0 types at six bookmarks,
 * in the order of the steps. The two placeholder ranges meet without a gap, 1 to 28 before the
 * list and 29 to 57 after it, and the detail table follows them.
 */
#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"

namespace quvena::reports {

// 分期非首次: the later-instalment report from 分期非首次.dot, texts of sheet fsc, rows 57 down to 8.
const ReportDescription kInstalmentLaterReport{
    .menu = {.name = QStringLiteral("slbg"), .index = 5},
    .caption = QStringLiteral("分期非首次"),
    .alias = QStringLiteral("instalment-later"),
    .type = types::VerificationTypeId::InstalmentLater,
    .hiddenSheetMessage =
        QStringLiteral("目前您刷新的“累计注册资本实收情况(分期非首次)"
                       "”处于隐藏状态，如果您确定刷新的是分期设立的模板，请将该表显示出来在使用本功能。"),
    .parameterMessageFirst =
        QStringLiteral("目前您刷新的是分期（非首次）验资报告，但分期（非首次）的基本参数表却处于隐藏状态，因此系统"
                       "禁止继续刷新。您必须保证刷新的内容与该验资类型相匹配，请进行如下操作："),
    .parameterMessageSecond =
        QStringLiteral("请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“分期（非首次）”类型，待分期（"
                       "非首次）验资类型基本参数表显示出来后并录入正确的参数然后在使用本功能。"),
    .placeholders = {.firstRow = 1, .lastRow = 28, .placeholderColumn = 17, .valueColumn = 16},
    .lists =
        BookmarkTable{
            .lastRow = 57,
            .firstRow = 8,
            .key = {.dataSheet = 0, .column = 1, .threshold = 0}, // the data sheet
            .groups =
                {
                    {.condition = std::nullopt,
                     .steps =
                         {
                             {.bookmark = QStringLiteral("gd"), .column = 1},
                             // Received from those from whom something came in by the cut-off
                             // (column AE: property still owed is not paid in).
                             {.bookmark = QStringLiteral("gd5"), .column = 31},
                             {.bookmark = QStringLiteral("gd1"), .column = 11},
                             {.bookmark = QStringLiteral("gd2"), .column = 12},
                             {.bookmark = QStringLiteral("gd3"), .column = 13, .paragraph = true},
                             {.bookmark = QStringLiteral("gd4"), .column = 14},
                         }},
                },
        },
    .morePlaceholders = PlaceholderRange{.firstRow = 29, .lastRow = 57, .placeholderColumn = 17, .valueColumn = 16},
    .detailTable = attachmentDetailTable(15),
};
// Being const at namespace scope, this name is local to the file, so the other descriptions can
// reuse it without a clash at link time.
const ReportRegistration registered(kInstalmentLaterReport);

} // namespace quvena::reports
