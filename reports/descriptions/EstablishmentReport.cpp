/*
 * Supplies the data from which runReport builds the establishment report; no steps of its own run
 * here. Placeholder rows 5 to 24 are replaced before the shareholder list is typed and rows 25 to
 * 36 after it, so only the second range can reach a placeholder that list text brings in. The list
 * is walked from row 58 up to row 9, yet it reads top row first: names in rows 9 and 10 come out
 * as 甲公司、乙公司. The attachment's detail table is filled last.
 */
#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"

namespace quvena::reports {

// 设立报告: the establishment report from 设立.dot, texts of sheet J.
const ReportDescription kEstablishmentReport{
    .menu = {.name = QStringLiteral("slbg"), .index = 0},
    .caption = QStringLiteral("设立报告"),
    .alias = QStringLiteral("establishment"),
    .type = types::VerificationTypeId::Establishment,
    .hiddenSheetMessage = QStringLiteral("目前您刷新的“设立注册资本实收情况表”处于隐藏状态，如果您确定刷新的是新设"
                                         "立的模板，请将该表显示出来在使用本功能。"),
    .parameterMessageFirst =
        QStringLiteral("目前您刷新的是新设立验资报告，但新设立的基本参数表却处于隐藏状态，因此系统禁止继续刷新。您"
                       "必须保证刷新的内容与该验资类型相匹配，请进行如下操作："),
    .parameterMessageSecond =
        QStringLiteral("请点击本系统工具条左起第三个按钮，在弹出“验资类型”窗口中选择“设立”类型，待新设立验资类型基"
                       "本参数表显示出来后并录入正确的参数然后在使用本功能。"),
    .placeholders = {.firstRow = 5, .lastRow = 24, .placeholderColumn = 3, .valueColumn = 2},
    .lists =
        BookmarkTable{
            .lastRow = 58,
            .firstRow = 9,
            .key = {.column = 4, .threshold = 0},
            .groups =
                {
                    {.condition = std::nullopt,
                     .steps =
                         {
                             {.bookmark = QStringLiteral("gd"), .column = 4},
                             {.bookmark = QStringLiteral("CZJE"), .column = 5},
                             // Received from, and certificates for, those from whom something came
                             // in by the cut-off (column AE: property still owed is not paid in).
                             {.bookmark = QStringLiteral("gd1"), .column = 31},
                             {.bookmark = QStringLiteral("CZJE1"), .column = 6, .paragraph = true},
                             {.bookmark = QStringLiteral("gd2"), .column = 31},
                         }},
                },
        },
    .morePlaceholders = PlaceholderRange{.firstRow = 25, .lastRow = 36, .placeholderColumn = 3, .valueColumn = 2},
    .detailTable = attachmentDetailTable(11),
};
// Must stay below the description: objects at namespace scope in one file are initialised in order
// of definition.
const ReportRegistration registered(kEstablishmentReport);

} // namespace quvena::reports
