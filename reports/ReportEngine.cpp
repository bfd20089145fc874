#include "reports/ReportEngine.h"

#include "formulas/FormulaEngine.h"
#include "office/CellValue.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/UnrecordedFilling.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "ports/UserMessages.h"
#include "reports/CellReader.h"
#include "reports/DetailTableStep.h"
#include "reports/ReportDescription.h"
#include "reports/ReportOmissions.h"

#include <optional>

namespace quvena::reports {
namespace {

using office::holdsUnlessFails;
using office::skipOnFailure;

const QString kParameterSheet = QStringLiteral("参数");

// The data-sheet guard: the first data sheet that is hidden or missing, with the message that
// says so; none when they all pass.
std::optional<QString> dataSheetRefusal(office::Environment& env, const ReportDescription& report,
                                        const QStringList& sheets) {
    for (const QString& sheet : sheets) {
        // Only the plain hidden state counts; very hidden passes. A sheet that cannot be looked
        // at counts as hidden, unless it is not there at all or the office itself went (the
        // front end says so then).
        try {
            if (env.excel.app().sheetVisibility(sheet) == office::SheetVisibility::Hidden)
                return report.hiddenSheetMessage;
        } catch (const office::OfficeError& error) {
            if (error.loss() != office::OfficeLoss::None)
                return std::nullopt;
            if (!office::valueOr([&] { return env.excel.app().hasSheet(sheet); }, true))
                return missingSheetMessage(report, sheet);
            return report.hiddenSheetMessage;
        }
    }
    return std::nullopt;
}

bool parameterColumnHidden(office::Environment& env, const QString& column) {
    return holdsUnlessFails([&] { return env.excel.app().columnsHidden(kParameterSheet, column); });
}

bool keyHolds(CellReader& cells, const QString& sheet, const KeyCondition& key, int row) {
    return holdsUnlessFails(
        [&] { return office::exceedsThreshold(cells.read(sheet, row, key.column), key.threshold); });
}

// Locks the word processor's document from construction to destruction, on every path out.
class ScreenUpdatingSuspended {
public:
    explicit ScreenUpdatingSuspended(office::Environment& env) : m_env(env) {
        skipOnFailure([&] { m_env.word.app().setScreenUpdating(false); });
    }
    ~ScreenUpdatingSuspended() {
        skipOnFailure([&] { m_env.word.app().setScreenUpdating(true); });
    }
    ScreenUpdatingSuspended(const ScreenUpdatingSuspended&) = delete;
    ScreenUpdatingSuspended& operator=(const ScreenUpdatingSuspended&) = delete;

private:
    office::Environment& m_env;
};

void startWordProcessor(office::Environment& env) {
    // When none can be started the reference keeps what it held; the document steps then go
    // to that instance or fail one by one.
    skipOnFailure([&] { env.word.startNew(); });
}

} // namespace

QString parameterMessageNote() {
    return QStringLiteral("注：如果您仍然感到迷惑，请参阅本系统帮助文件中的相关章节！");
}

QString missingSheetMessage(const ReportDescription& report, const QString& sheet) {
    return QStringLiteral("工作簿中没有工作表“%1”，无法刷新%2。请打开或者新建标准验资项目表。")
        .arg(sheet, report.caption);
}

QString parameterMessage(const ReportDescription& report) {
    return report.parameterMessageFirst + QStringLiteral("\n\n") + report.parameterMessageSecond +
           QStringLiteral("\n\n") + parameterMessageNote();
}

namespace {

// Returns the rows whose placeholder or value could not be read.
std::vector<UnreadPlaceholder> replacePlaceholderRange(office::Environment& env, const QString& sheet,
                                                       const PlaceholderRange& range) {
    std::vector<UnreadPlaceholder> unread;
    CellReader cells(env.excel, range.firstRow, range.lastRow);
    cells.prefetch(sheet, {range.placeholderColumn, range.valueColumn});
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        // A placeholder or value that cannot be read (a missing sheet, an error value) skips
        // its row; so does an empty placeholder cell, which has nothing to find.
        QString placeholder;
        try {
            placeholder = office::toText(cells.read(sheet, row, range.placeholderColumn));
            const office::CellValue value = cells.read(sheet, row, range.valueColumn);
            if (value.isError()) {
                if (!placeholder.isEmpty())
                    unread.push_back(
                        {sheet, row, range.valueColumn, placeholder, QStringLiteral("为错误值 %1").arg(value.text)});
                continue;
            }
            if (!placeholder.isEmpty())
                env.word.app().replaceAll(placeholder, office::toText(value));
        } catch (const office::OfficeError&) {
            unread.push_back({sheet, row, range.valueColumn, placeholder, QStringLiteral("无法读取")});
        }
    }
    return unread;
}

} // namespace

void replacePlaceholders(office::Environment& env, const ReportDescription& report) {
    replacePlaceholderRange(env, textSheet(report), report.placeholders);
}

office::BookmarkTyping bookmarkTyping(const QString& bookmark, const QString& text, bool backspace, bool paragraph) {
    // The text, a TAB, the table paste and a backspace unless the step keeps the TAB: the office
    // layer never pastes (pasteExcelTable always fails, as on an empty clipboard), so the
    // backspace only takes the TAB out again, and a step without backspace keeps it.
    return {bookmark, backspace ? text : text + u'\t', paragraph};
}

// The text of the progress notice: the report, and the shareholders of its lists once counted.
QString progressText(const ReportDescription& report, int shareholders = 0) {
    QString text = QStringLiteral("正在生成%1…").arg(report.caption);
    if (shareholders > 0)
        text += QStringLiteral(" 共 %1 名股东").arg(shareholders);
    return text;
}

void fillBookmarkLists(office::Environment& env, const ReportDescription& report, const BookmarkTable& table,
                       office::ProgressNotice& progress) {
    const QString sheet = textSheet(report);
    const QString key = keySheet(report, table.key);
    CellReader cells(env.excel, table.firstRow, table.lastRow);
    std::vector<int> textColumns;
    for (const BookmarkGroup& group : table.groups)
        for (const BookmarkStep& step : group.steps)
            textColumns.push_back(step.column);
    cells.prefetch(sheet, textColumns);
    // The whole walk goes to the word processor as one batch, with the same document as a
    // result as typing it step by step.
    std::vector<office::BookmarkTyping> typing;
    int shareholders = 0;
    for (int row = table.lastRow; row >= table.firstRow; --row) {
        if (!keyHolds(cells, key, table.key, row))
            continue;
        ++shareholders;
        for (const BookmarkGroup& group : table.groups) {
            if (group.condition && !keyHolds(cells, keySheet(report, *group.condition), *group.condition, row))
                continue;
            for (const BookmarkStep& step : group.steps) {
                // A text that cannot be read (an error value, a missing text sheet) types
                // nothing: the TAB alone goes in and the backspace takes it out again.
                const QString text =
                    office::valueOr([&] { return office::toText(cells.read(sheet, row, step.column)); }, QString());
                typing.push_back(bookmarkTyping(step.bookmark, text, step.backspace, step.paragraph));
            }
        }
    }
    progress.update(progressText(report, shareholders));
    if (!typing.empty())
        skipOnFailure([&] { env.word.app().typeAtBookmarks(typing); });
}

ReportOutcome runReport(office::Environment& env, const ReportDescription& report) {
    // Every read of the report and the formula writer's writes go to the workbook active now.
    const office::WorkbookBinding binding(env.excel);
    if (!report.startsWordAfterMarkerGuard)
        startWordProcessor(env);
    if (!env.excel.checkProjectWorkbook(env.settings))
        return {};
    const QStringList guarded = guardedSheets(report);
    if (const std::optional<QString> refusal = dataSheetRefusal(env, report, guarded)) {
        env.messages.inform(*refusal);
        return {};
    }
    const QString column = parameterColumn(report);
    if (!column.isEmpty() && parameterColumnHidden(env, column)) {
        env.messages.inform(parameterMessage(report));
        return {};
    }
    office::ProgressNotice progress(env.messages, progressText(report));
    if (const formulas::FormulaWriterDescription* writer = formulaWriter(report))
        formulas::runFormulaWriter(env, *writer);
    if (report.startsWordAfterMarkerGuard)
        startWordProcessor(env);
    const bool added = skipOnFailure([&] { env.word.app().addDocument(env.templateFile(templateFile(report))); });
    std::vector<UnreadPlaceholder> unread;
    {
        // The document's windows are locked while it is filled, and it shows once it is whole,
        // with nothing to undo: the filling is the document as made, not the user's edits. Only
        // a document made here is kept so; where none could be made, the steps go to whatever
        // the instance holds, and its undo list is the user's.
        std::optional<office::UnrecordedFilling> unrecorded;
        if (added)
            unrecorded.emplace(env.word);
        const ScreenUpdatingSuspended locked(env);
        skipOnFailure([&] { env.word.app().setVisible(true); });
        skipOnFailure([&] { env.word.app().setDisplayStatusBar(false); });
        unread = replacePlaceholderRange(env, textSheet(report), report.placeholders);
        if (report.lists)
            fillBookmarkLists(env, report, *report.lists, progress);
        if (report.morePlaceholders) {
            const auto more = replacePlaceholderRange(env, textSheet(report), *report.morePlaceholders);
            unread.insert(unread.end(), more.begin(), more.end());
        }
        if (report.detailTable)
            fillDetailTable(env, textSheet(report), *report.detailTable);
        if (report.extraSteps)
            report.extraSteps(env);
    }
    skipOnFailure([&] { env.word.app().setDisplayStatusBar(true); });
    ReportOutcome outcome;
    outcome.documentMade = office::valueOr([&] { return !env.word.isEmpty() && env.word.app().hasDocument(); }, false);
    if (outcome.documentMade)
        outcome.omissions = findOmissions(env, report, unread);
    return outcome;
}

} // namespace quvena::reports
