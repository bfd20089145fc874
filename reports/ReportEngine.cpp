#include "reports/ReportEngine.h"

#include "office/CellValue.h"
#include "office/Environment.h"
#include "office/FailureRules.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/UserMessages.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "reports/CellReader.h"
#include "reports/DetailTableStep.h"
#include "reports/ReportDescription.h"

namespace quvena::reports {
namespace {

using office::holdsUnlessFails;
using office::skipOnFailure;

const QString kParameterSheet = QStringLiteral("参数");

bool anyDataSheetHidden(office::Environment& env, const QStringList& sheets) {
    for (const QString& sheet : sheets) {
        // Only the plain hidden state counts; very hidden passes. A sheet that cannot be
        // looked up counts as hidden.
        if (holdsUnlessFails([&] { return env.excel.app().sheetVisibility(sheet) == office::SheetVisibility::Hidden; }))
            return true;
    }
    return false;
}

bool parameterColumnHidden(office::Environment& env, const QString& column) {
    return holdsUnlessFails([&] { return env.excel.app().columnsHidden(kParameterSheet, column); });
}

bool keyHolds(CellReader& cells, const KeyCondition& key, int row) {
    return holdsUnlessFails(
        [&] { return office::exceedsThreshold(cells.read(key.sheet, row, key.column), key.threshold); });
}

void startWordProcessor(office::Environment& env) {
    // When none can be started the reference keeps what it held; the document steps then go
    // to that instance or fail one by one.
    skipOnFailure([&] { env.word.startNew(); });
}

} // namespace

QString parameterMessageNote() {
    return QStringLiteral("注：如果您仍然感到迷惑，请参阅本系统帮助文件中的相关章节！");
}

QString parameterMessage(const ReportDescription& report) {
    return report.parameterMessageFirst + QStringLiteral("\n\n") + report.parameterMessageSecond +
           QStringLiteral("\n\n") + parameterMessageNote();
}

void replacePlaceholders(office::Environment& env, const PlaceholderRange& range) {
    CellReader cells(env.excel, range.firstRow, range.lastRow);
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        // A placeholder or value that cannot be read (a missing sheet, an error value) skips
        // its row; so does an empty placeholder cell, which has nothing to find.
        skipOnFailure([&] {
            const QString placeholder = office::toText(cells.read(range.sheet, row, range.placeholderColumn));
            const QString value = office::toText(cells.read(range.sheet, row, range.valueColumn));
            if (!placeholder.isEmpty())
                env.word.app().replaceAll(placeholder, value);
        });
    }
}

void insertAtBookmark(office::Environment& env, const QString& bookmark, const QString& text, bool backspace,
                      bool paragraph) {
    skipOnFailure([&] { env.word.app().goToBookmark(bookmark); });
    if (backspace) {
        // The text, a TAB, the table paste and a backspace: the office layer never pastes
        // (pasteExcelTable always fails), so the backspace would only take out the TAB again.
        // Typing the text alone leaves the same document with a third of the office calls.
        if (!text.isEmpty())
            skipOnFailure([&] { env.word.app().typeText(text); });
    } else {
        // The text and the TAB behind it go in as one typing call; the TAB stays.
        skipOnFailure([&] { env.word.app().typeText(text + u'\t'); });
        skipOnFailure([&] { env.word.app().pasteExcelTable(); });
    }
    if (paragraph)
        skipOnFailure([&] { env.word.app().typeParagraph(); });
}

void fillBookmarkLists(office::Environment& env, const BookmarkTable& table) {
    CellReader cells(env.excel, table.firstRow, table.lastRow);
    for (int row = table.lastRow; row >= table.firstRow; --row) {
        if (!keyHolds(cells, table.key, row))
            continue;
        for (const BookmarkGroup& group : table.groups) {
            if (group.condition && !keyHolds(cells, *group.condition, row))
                continue;
            for (const BookmarkStep& step : group.steps) {
                // A text that cannot be read (an error value, a missing text sheet) types
                // nothing: the TAB alone goes in and the backspace takes it out again.
                const QString text = office::valueOr(
                    [&] { return office::toText(cells.read(table.textSheet, row, step.column)); }, QString());
                insertAtBookmark(env, step.bookmark, text, step.backspace, step.paragraph);
            }
        }
    }
}

void runReport(office::Environment& env, const ReportDescription& report) {
    env.excel.attach();
    if (!report.startsWordAfterMarkerGuard)
        startWordProcessor(env);
    if (!env.excel.checkProjectWorkbook(env.settings))
        return;
    if (!report.dataSheets.isEmpty() && anyDataSheetHidden(env, report.dataSheets)) {
        env.messages.inform(report.hiddenSheetMessage);
        return;
    }
    if (!report.parameterColumn.isEmpty() && parameterColumnHidden(env, report.parameterColumn)) {
        env.messages.inform(parameterMessage(report));
        return;
    }
    if (report.formulaWriter)
        report.formulaWriter(env);
    if (report.startsWordAfterMarkerGuard)
        startWordProcessor(env);
    skipOnFailure([&] { env.word.app().addDocument(env.programFile(report.templateFile)); });
    skipOnFailure([&] { env.word.app().setVisible(true); });
    skipOnFailure([&] { env.word.app().setDisplayStatusBar(false); });
    replacePlaceholders(env, report.placeholders);
    if (report.lists)
        fillBookmarkLists(env, *report.lists);
    if (report.detailTable)
        fillDetailTable(env, *report.detailTable);
    if (report.extraSteps)
        report.extraSteps(env);
    skipOnFailure([&] { env.word.app().setDisplayStatusBar(true); });
}

} // namespace quvena::reports
