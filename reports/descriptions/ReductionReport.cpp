/*
 * Describes one report as data and adds a function to run once the document's ordinary parts are
 * done. The lists cover rows 9 to 58; column 1 serves only as the key and goes to no bookmark, and
 * columns 2 to 5 supply the texts. Two columns are used twice, column 3 and column 4, so a change
 * to either shows at two places of the document. Unlike the other reports with lists, no step here
 * sets the paragraph flag.
 */
#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"
#include "reports/ReportExtraSteps.h"

namespace quvena::reports {

// 减资报告: the capital-reduction report from 减资.dot, texts of sheet F. cz1/cz3 and cz2/cz4 receive the
// same texts. Afterwards the verification-type dialog is closed.
const ReportDescription kReductionReport{
    .menu = {.name = QStringLiteral("slbg"), .index = 3},
    .caption = QStringLiteral("减资报告"),
    .alias = QStringLiteral("reduction"),
    .type = types::VerificationTypeId::Reduction,
    .hiddenSheetMessage = QStringLiteral("目前您刷新的“减少注册资本实收情况表1”、“减少注册资本实收情况表2”处于隐藏"
                                         "状态，如果您确定刷新的是减资的模板，请将该表显示出来在使用本功能。"),
    .parameterMessageFirst =
        QStringLiteral("目前您刷新的是减资验资报告，但减资的基本参数表却处于隐藏状态，因此系统禁止继续刷新。您必须"
                       "保证刷新的内容与该验资类型相匹配，请进行如下操作："),
    .parameterMessageSecond =
        QStringLiteral("请点击本系统工具条左起第三个按钮。在弹出“验资类型”窗口中选择“减资”类型，待减资验资类型基本"
                       "参数表显示出来后并录入正确的参数然后在使用本功能。"),
    .placeholders = {.firstRow = 9, .lastRow = 35, .placeholderColumn = 10, .valueColumn = 9},
    .lists =
        BookmarkTable{
            .lastRow = 58,
            .firstRow = 9,
            .key = {.column = 1, .threshold = 0},
            .groups =
                {
                    {.condition = std::nullopt,
                     .steps =
                         {
                             {.bookmark = QStringLiteral("cz"), .column = 2},
                             {.bookmark = QStringLiteral("cz1"), .column = 3},
                             {.bookmark = QStringLiteral("cz2"), .column = 4},
                             {.bookmark = QStringLiteral("cz3"), .column = 3},
                             {.bookmark = QStringLiteral("cz4"), .column = 4},
                             {.bookmark = QStringLiteral("cz5"), .column = 5},
                         }},
                },
        },
    .morePlaceholders = PlaceholderRange{.firstRow = 36, .lastRow = 58, .placeholderColumn = 10, .valueColumn = 9},
    .detailTable = attachmentDetailTable(11),
    .extraSteps = &closeVerificationTypeDialog,
};
// Keeps to the pattern of one description and one registration per source file; the description's
// extra step is stored as a function address and is not called while this object is built.
const ReportRegistration registered(kReductionReport);

} // namespace quvena::reports
