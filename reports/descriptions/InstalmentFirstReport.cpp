#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"

namespace quvena::reports {

// 分期报告: the first-instalment report from 分期.dot, texts of sheet G; the key cell lies on the
// data sheet, so rows left over from an earlier run on G are skipped once the data row is empty.
const ReportDescription kInstalmentFirstReport{
    .menu = {.name = QStringLiteral("slbg"), .index = 2},
    .caption = QStringLiteral("分期报告"),
    .alias = QStringLiteral("instalment-first"),
    .type = types::VerificationTypeId::InstalmentFirst,
    .hiddenSheetMessage =
        QStringLiteral("目前您刷新的“分期注册资本实收情况表(首次)"
                       "”处于隐藏状态，如果您确定刷新的是分期设立的模板，请将该表显示出来在使用本功能。"),
    .parameterMessageFirst =
        QStringLiteral("目前您刷新的是分期（首次）验资报告，但分期（首次）的基本参数表却处于隐藏状态，因此系统禁止"
                       "继续刷新。您必须保证刷新的内容与该验资类型相匹配，请进行如下操作："),
    .parameterMessageSecond =
        QStringLiteral("请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“分期（首次）”类型，待分期（首"
                       "次）验资类型基本参数表显示出来后并录入正确的参数然后在使用本功能。"),
    .placeholders = {.firstRow = 1, .lastRow = 24, .placeholderColumn = 18, .valueColumn = 17},
    .lists =
        BookmarkTable{
            .lastRow = 58,
            .firstRow = 9,
            .key = {.dataSheet = 0, .column = 1, .threshold = 0}, // the data sheet
            .groups =
                {
                    {.condition = std::nullopt,
                     .steps =
                         {
                             {.bookmark = QStringLiteral("gd"), .column = 1},
                             {.bookmark = QStringLiteral("gd1"), .column = 1},
                             // Received from, and certificates for, those from whom something came
                             // in by the cut-off (column AE: property still owed is not paid in).
                             {.bookmark = QStringLiteral("gd2"), .column = 31},
                             {.bookmark = QStringLiteral("gd3"), .column = 31},
                             {.bookmark = QStringLiteral("cz"), .column = 14},
                             {.bookmark = QStringLiteral("gd4"), .column = 1},
                             {.bookmark = QStringLiteral("cz1"), .column = 15, .paragraph = true},
                         }},
                },
        },
    .morePlaceholders = PlaceholderRange{.firstRow = 25, .lastRow = 58, .placeholderColumn = 18, .valueColumn = 17},
    .detailTable = attachmentDetailTable(11),
};
const ReportRegistration registered(kInstalmentFirstReport);

} // namespace quvena::reports
