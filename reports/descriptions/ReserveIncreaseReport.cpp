/*
 * Describes one report as data, combined with a function that fills a further table which the
 * bookmark steps do not cover. The lists run over fifty rows, 2 to 51, keyed on column 5, which is
 * also the text of gd and gd3; column 6 goes to cz1. The placeholders stand in columns 2 and 3 of
 * the same sheet, so both uses share rows but no columns. The guard is named outright instead of
 * being left at its default.
 */
#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"
#include "reports/ReportExtraSteps.h"

namespace quvena::reports {

// 资本公积增资: the reserve-conversion increase report from 资本公积增资.dot, texts of sheet "6", rows 51
// down to 2; afterwards the figure table is filled from (主参表) Q8:T12.
const ReportDescription kReserveIncreaseReport{
    .menu = {.name = QStringLiteral("slbg"), .index = 6},
    .caption = QStringLiteral("资本公积增资"),
    .alias = QStringLiteral("reserve-increase"),
    .type = types::VerificationTypeId::ReserveIncrease,
    .guard = DataSheetGuard::FirstDataSheet,
    .hiddenSheetMessage =
        QStringLiteral("目前您刷新的“资本、盈余、未分配利润增资（正表）”处于隐藏状态，如果您确定刷新的是盈余公积、"
                       "未分配利润等增资的模板，请将该表显示出来再使用本功能。"),
    .parameterMessageFirst = QStringLiteral(
        "目前您刷新的是盈余公积、未分配利润等增资验资报告，但盈余公积、未分配利润等增资的基本参数表却处于隐藏状态，"
        "因此系统禁止继续刷新。您必须保证刷新的内容与该验资类型相匹配，请进行如下操作："),
    .parameterMessageSecond =
        QStringLiteral("请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“盈余公积、未分配利润等增资”类"
                       "型，待该验资类型基本参数表显示出来后并录入正确的参数然后在使用本功能。"),
    .placeholders = {.firstRow = 1, .lastRow = 23, .placeholderColumn = 3, .valueColumn = 2},
    .lists =
        BookmarkTable{
            .lastRow = 51,
            .firstRow = 2,
            .key = {.column = 5, .threshold = 0},
            .groups =
                {
                    {.condition = std::nullopt,
                     .steps =
                         {
                             {.bookmark = QStringLiteral("gd"), .column = 5},
                             {.bookmark = QStringLiteral("gd3"), .column = 5},
                             {.bookmark = QStringLiteral("cz1"), .column = 6, .paragraph = true},
                         }},
                },
        },
    .morePlaceholders = PlaceholderRange{.firstRow = 24, .lastRow = 50, .placeholderColumn = 3, .valueColumn = 2},
    .detailTable = attachmentDetailTable(13),
    .extraSteps = &fillReserveConversionTable,
};
// Needs the finished description, including the address of its extra step, and gets it because
// definitions in one source file are initialised from top to bottom.
const ReportRegistration registered(kReserveIncreaseReport);

} // namespace quvena::reports
