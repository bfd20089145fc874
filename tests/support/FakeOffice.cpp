/*
 * Plays the office for tests in memory: workbooks with sheets and cells, and a text document with
 * bookmarks and tables. An operation that goes through enter() is logged in calls first and can be
 * made to throw there by failWhen, before it changes any content. Spreadsheet commands act on the
 * bound workbook while there is a binding, otherwise on the active one. Bookmarks and the cursor
 * are character offsets into the document text, so the editing methods have to shift them along
 * with it. FakeOfficeBackend shares one spreadsheet among its callers but creates a new word
 * processor for each start.
 */
#include "FakeOffice.h"

#include "office/Address.h"
#include "office/OfficeError.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cassert>

namespace quvena::testing {

using office::CellValue;
using office::OfficeError;
using office::SheetVisibility;

namespace {

// Turns the parser's empty result into an OfficeError, so callers can use the row and column
// without a check of their own.
office::CellAddress cellOrThrow(const QString& address) {
    const auto cell = office::parseCellAddress(address);
    if (!cell)
        throw OfficeError(QStringLiteral("not a cell address: %1").arg(address));
    return *cell;
}

// Decides what typed text becomes in a cell: nothing, a number or text. setCellValue() comes
// through here; setCellText() does not, so a number typed there stays text.
CellValue typedValue(const QString& text) {
    if (text.isEmpty())
        return CellValue::empty();
    double number = 0;
    if (office::readsAsNumber(text, &number))
        return CellValue::fromNumber(number);
    return CellValue::fromText(text);
}

} // namespace

// --- FakeSheet / FakeWorkbook ----------------------------------------------------------------

FakeCell& FakeSheet::cell(const QString& address) {
    const auto at = cellOrThrow(address);
    // The key is row first, then column. A missing cell is created by this access, so even a look
    // from a test adds an entry to the sheet.
    return cells[{at.row, at.column}];
}

// Fills a sheet directly: no log entry, no protection check, no modified flag, and a formula in
// the cell stays beside the new value.
void FakeSheet::put(const QString& address, const CellValue& value) {
    cell(address).value = value;
}

// The reference points into the list of sheets, and adding another sheet may move them; look the
// sheet up again after that.
FakeSheet& FakeWorkbook::addSheet(const QString& name) {
    FakeSheet sheet;
    sheet.name = name;
    sheets.push_back(std::move(sheet));
    return sheets.back();
}

// Names are compared without regard to case, so "data" finds "Data". The result is null when
// nothing matches.
FakeSheet* FakeWorkbook::find(const QString& name) {
    for (FakeSheet& sheet : sheets)
        if (sheet.name.compare(name, Qt::CaseInsensitive) == 0)
            return &sheet;
    return nullptr;
}

FakeSheet& FakeWorkbook::sheet(const QString& name) {
    FakeSheet* found = find(name);
    assert(found && "the test names a sheet the fake workbook lacks");
    return *found;
}

// --- FakeSpreadsheet -------------------------------------------------------------------------

void FakeSpreadsheet::enter(const QString& operation, const QString& sheet, const QString& detail) {
    // Joins the parts that are not empty with spaces: cellValue on sheet "Data" at "B2" is logged
    // as "cellValue Data B2".
    QString entry = operation;
    if (!sheet.isEmpty())
        entry += u' ' + sheet;
    if (!detail.isEmpty())
        entry += u' ' + detail;
    // The entry is logged before failWhen is asked, so a call that fails on purpose can still be
    // found in calls.
    calls << entry;
    if (failWhen && failWhen(operation, sheet))
        throw OfficeError(QStringLiteral("%1 fails on purpose").arg(operation));
}

// The binding wins even when its index is -1. After the bound workbook is closed, commands fail
// instead of moving on to whichever workbook is active.
int FakeSpreadsheet::commandWorkbookIndex() const {
    return bound ? boundWorkbook : active;
}

FakeWorkbook& FakeSpreadsheet::activeWorkbook() {
    const int index = commandWorkbookIndex();
    if (index < 0 || index >= int(workbooks.size()))
        throw OfficeError(QStringLiteral("no active workbook"));
    return workbooks[index];
}

// The new workbook goes to the end and comes to the front: after two others it gets index 2. A
// binding moves along to it, so the commands after an open reach the workbook just opened.
FakeWorkbook& FakeSpreadsheet::addWorkbook(FakeWorkbook workbook) {
    workbooks.push_back(std::move(workbook));
    active = int(workbooks.size()) - 1;
    if (bound)
        boundWorkbook = active;
    return workbooks.back();
}

// Fixes the index that is active now. Later changes of the active workbook do not move the
// commands away, apart from addWorkbook() and the index shift in closeActiveWorkbook().
void FakeSpreadsheet::bindWorkbook() {
    bound = true;
    boundWorkbook = active;
}

void FakeSpreadsheet::releaseWorkbook() {
    bound = false;
    boundWorkbook = -1;
}

// Looks in the workbook the commands act on. The reference is good until that workbook's sheets or
// the list of workbooks change.
FakeSheet& FakeSpreadsheet::sheetOrThrow(const QString& sheet) {
    FakeSheet* found = activeWorkbook().find(sheet);
    if (!found)
        throw OfficeError(QStringLiteral("no sheet %1").arg(sheet));
    return *found;
}

void FakeSpreadsheet::openWorkbook(const QString& path) {
    enter(QStringLiteral("openWorkbook"), {}, path);
    if (!files.contains(path))
        throw OfficeError(QStringLiteral("no file %1").arg(path));
    // The open workbook is a copy of the stored one, so edits do not reach files until a store
    // method writes them there.
    FakeWorkbook workbook = files.value(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A template opens as a new workbook without a location, so its path is empty. The suffix was
    // lowered first, so "Form.XLT" counts as a template too.
    workbook.path = (suffix == u"xlt" || suffix == u"ots" || suffix == u"xltx") ? QString() : path;
    addWorkbook(std::move(workbook));
}

// Unlike openWorkbook(), this drops the path whatever the suffix is, so workbookLocation() is
// empty for the copy.
void FakeSpreadsheet::openWorkbookCopy(const QString& path) {
    enter(QStringLiteral("openWorkbookCopy"), {}, path);
    if (!files.contains(path))
        throw OfficeError(QStringLiteral("no file %1").arg(path));
    FakeWorkbook workbook = files.value(path);
    workbook.path.clear();
    addWorkbook(std::move(workbook));
}

// Hands back the answer set beforehand and opens nothing; the caller has to pass the path on to an
// open method. The counter shows how often the dialog came up.
QString FakeSpreadsheet::chooseFileToOpen() {
    enter(QStringLiteral("chooseFileToOpen"));
    ++openDialogShown;
    return fileChosenInDialog;
}

void FakeSpreadsheet::storeActiveWorkbookAs(const QString& path) {
    enter(QStringLiteral("storeActiveWorkbookAs"), {}, path);
    // Keeps the workbook as it is at this moment. Edits made afterwards stay out of the stored
    // copy until the next store.
    files[path] = activeWorkbook();
}

void FakeSpreadsheet::storeSheetsAsArchivePdf(const QString& path, const QStringList& sheets) {
    enter(QStringLiteral("storeSheetsAsArchivePdf"), {}, path);
    // The names are looked up for the exception alone: one missing sheet throws before anything is
    // stored. The entry then holds the whole workbook, not just the listed sheets.
    for (const QString& sheet : sheets)
        sheetOrThrow(sheet);
    files[path] = activeWorkbook();
}

void FakeSpreadsheet::closeActiveWorkbook() {
    enter(QStringLiteral("closeActiveWorkbook"));
    const int index = commandWorkbookIndex();
    if (index < 0 || index >= int(workbooks.size()))
        throw OfficeError(QStringLiteral("no active workbook"));
    workbooks.erase(workbooks.begin() + index);
    // Both indexes must follow the erase. With the bound workbook at 0 and the active one at 1,
    // closing the bound one sets its index to -1 and moves the active one down to 0.
    for (int* position : {&active, &boundWorkbook}) {
        if (*position == index)
            *position = -1;
        else if (*position > index)
            --*position;
    }
    // The office shows the last of the others in front.
    if (active < 0 && !workbooks.empty())
        active = int(workbooks.size()) - 1;
}

// Neither logs nor throws, so it can be asked before a command that needs a workbook.
bool FakeSpreadsheet::hasActiveWorkbook() {
    const int index = commandWorkbookIndex();
    return index >= 0 && index < int(workbooks.size());
}
QString FakeSpreadsheet::workbookLocation() {
    enter(QStringLiteral("workbookLocation"));
    return activeWorkbook().path;
}
bool FakeSpreadsheet::isWorkbookModified() {
    enter(QStringLiteral("isWorkbookModified"));
    return activeWorkbook().modified;
}
int FakeSpreadsheet::workbookCount() {
    return int(workbooks.size());
}

void FakeSpreadsheet::setVisible(bool value) {
    enter(QStringLiteral("setVisible"), {}, value ? QStringLiteral("true") : QStringLiteral("false"));
    visible = value;
}

bool FakeSpreadsheet::isVisible() {
    return visible;
}

void FakeSpreadsheet::setScreenUpdating(bool enabled) {
    enter(QStringLiteral("setScreenUpdating"), {}, enabled ? QStringLiteral("true") : QStringLiteral("false"));
    screenUpdating = enabled;
}

QString FakeSpreadsheet::activeSheetName() {
    enter(QStringLiteral("activeSheetName"));
    FakeWorkbook& workbook = activeWorkbook();
    return workbook.sheets.at(workbook.activeSheet).name;
}

int FakeSpreadsheet::activeCellRow() {
    enter(QStringLiteral("activeCellRow"));
    return activeWorkbook().activeRow;
}

int FakeSpreadsheet::activeCellColumn() {
    enter(QStringLiteral("activeCellColumn"));
    return activeWorkbook().activeColumn;
}

// The fake keeps no history; the steps go to their own log, apart from the calls.
void FakeSpreadsheet::openUndoStep(const QString& title) {
    // Called for its exception alone: opening a step needs a workbook.
    activeWorkbook();
    undoSteps << QStringLiteral("open ") + title;
}

void FakeSpreadsheet::closeUndoStep() {
    undoSteps << QStringLiteral("close");
}

QStringList FakeSpreadsheet::undoTitles() {
    return {};
}

void FakeSpreadsheet::stopRecordingUndo() {
    activeWorkbook();
    undoSteps << QStringLiteral("stop recording");
}

// Throws instead of doing nothing, so code that counts on an undo cannot pass unnoticed.
void FakeSpreadsheet::undo() {
    throw OfficeError(QStringLiteral("the fake office keeps no undo history"));
}

void FakeSpreadsheet::redo() {
    throw OfficeError(QStringLiteral("the fake office keeps no undo history"));
}

void FakeSpreadsheet::dragSelection(const QString& fromCell, const QString& toCell) {
    enter(QStringLiteral("dragSelection"), {}, fromCell + u':' + toCell);
    const auto from = office::parseCellAddress(fromCell);
    const auto to = office::parseCellAddress(toCell);
    if (!from || !to)
        throw OfficeError(QStringLiteral("not a cell address: %1 or %2").arg(fromCell, toCell));
    FakeWorkbook& workbook = activeWorkbook();
    // The active cell is where the drag began, while the columns are put in ascending order. A
    // drag from row 5, column 4 to row 2, column 2 leaves the active cell at 5,4 and selects
    // columns 2 to 4. The rows of the selection are not kept.
    workbook.activeRow = from->row;
    workbook.activeColumn = from->column;
    workbook.selectionFirstColumn = std::min(from->column, to->column);
    workbook.selectionLastColumn = std::max(from->column, to->column);
}

// Tries the address as a cell range first and as whole columns after that. The active cell becomes
// the first corner of the range.
void FakeSpreadsheet::selectRange(const QString& address) {
    enter(QStringLiteral("selectRange"), {}, address);
    FakeWorkbook& workbook = activeWorkbook();
    if (const auto range = office::parseRangeAddress(address)) {
        workbook.activeRow = range->first.row;
        workbook.activeColumn = range->first.column;
        workbook.selectionFirstColumn = range->first.column;
        workbook.selectionLastColumn = range->second.column;
        return;
    }
    // Whole columns put the active cell in row 1 of the first one. Several separate column ranges
    // are refused, because the workbook keeps a single first and last column.
    const auto columns = office::parseColumnRanges(address);
    if (columns.size() != 1)
        throw OfficeError(QStringLiteral("not a range: %1").arg(address));
    workbook.activeRow = 1;
    workbook.activeColumn = columns.front().first;
    workbook.selectionFirstColumn = columns.front().first;
    workbook.selectionLastColumn = columns.front().second;
}

QStringList FakeSpreadsheet::sheetNames() {
    enter(QStringLiteral("sheetNames"));
    QStringList names;
    for (const FakeSheet& sheet : activeWorkbook().sheets)
        names << sheet.name;
    return names;
}

bool FakeSpreadsheet::hasSheet(const QString& sheet) {
    enter(QStringLiteral("hasSheet"), sheet);
    return activeWorkbook().find(sheet) != nullptr;
}

SheetVisibility FakeSpreadsheet::sheetVisibility(const QString& sheet) {
    enter(QStringLiteral("sheetVisibility"), sheet);
    return sheetOrThrow(sheet).visibility;
}

// The order of the checks matters: a request that changes nothing passes first, then a protected
// structure refuses, then the rule about the last visible sheet. A state other than Visible counts
// as hidden in the first check.
void FakeSpreadsheet::setSheetVisible(const QString& sheet, bool value) {
    enter(QStringLiteral("setSheetVisible"), sheet, value ? QStringLiteral("true") : QStringLiteral("false"));
    FakeWorkbook& workbook = activeWorkbook();
    FakeSheet& target = sheetOrThrow(sheet);
    // A sheet that already has the state asked for stays as it is, protected structure or not.
    if ((target.visibility == SheetVisibility::Visible) == value)
        return;
    if (workbook.structureProtected)
        throw OfficeError(QStringLiteral("the workbook structure is protected"));
    if (!value) {
        // Counted before the change: with two visible sheets one may go, with a single one the
        // call throws, so a workbook keeps a sheet that can be selected.
        int visibleCount = 0;
        for (const FakeSheet& each : workbook.sheets)
            visibleCount += each.visibility == SheetVisibility::Visible;
        if (visibleCount == 1 && target.visibility == SheetVisibility::Visible)
            throw OfficeError(QStringLiteral("the last visible sheet cannot be hidden"));
    }
    target.visibility = value ? SheetVisibility::Visible : SheetVisibility::Hidden;
}

void FakeSpreadsheet::selectSheet(const QString& sheet) {
    enter(QStringLiteral("selectSheet"), sheet);
    FakeWorkbook& workbook = activeWorkbook();
    FakeSheet& target = sheetOrThrow(sheet);
    if (target.visibility != SheetVisibility::Visible)
        throw OfficeError(QStringLiteral("a hidden sheet cannot be selected"));
    // The sheets lie next to each other in memory, so the distance from the first one is the
    // index; the third sheet gives 2.
    workbook.activeSheet = int(&target - workbook.sheets.data());
    // The active cell belongs to the workbook, not to the sheet, so selecting a sheet starts at
    // row 1, column 1 and forgets the earlier place.
    workbook.activeRow = 1;
    workbook.activeColumn = 1;
}

CellValue FakeSpreadsheet::cellValue(const QString& sheet, const QString& address) {
    enter(QStringLiteral("cellValue"), sheet, address);
    const auto at = cellOrThrow(address);
    FakeSheet& target = sheetOrThrow(sheet);
    // Uses find() so that reading does not create a cell. Formulas are not calculated here: a
    // formula cell answers with the value it held before or was given with put().
    const auto found = target.cells.find({at.row, at.column});
    return found == target.cells.end() ? CellValue::empty() : found->second.value;
}

// Goes through the address text, so the log entry is the same whichever overload the caller uses.
CellValue FakeSpreadsheet::cellValue(const QString& sheet, int row, int column) {
    return cellValue(sheet, office::cellAddressText(row, column));
}

// Gives one value per row with empty ones for the gaps, so the index is the row minus firstRow:
// rows 3 to 5 give three values, the first for row 3. When lastRow is before firstRow the result
// is empty.
std::vector<CellValue> FakeSpreadsheet::columnValues(const QString& sheet, int column, int firstRow, int lastRow) {
    enter(QStringLiteral("columnValues"), sheet,
          QStringLiteral("%1:%2").arg(office::cellAddressText(firstRow, column),
                                      office::cellAddressText(lastRow, column)));
    FakeSheet& target = sheetOrThrow(sheet);
    std::vector<CellValue> values;
    for (int row = firstRow; row <= lastRow; ++row) {
        const auto found = target.cells.find({row, column});
        values.push_back(found == target.cells.end() ? CellValue::empty() : found->second.value);
    }
    return values;
}

void FakeSpreadsheet::setCellValue(const QString& sheet, const QString& address, const QString& text) {
    enter(QStringLiteral("setCellValue"), sheet, address + u' ' + text);
    const auto at = cellOrThrow(address);
    FakeSheet& target = sheetOrThrow(sheet);
    // A cell not used before is created here, and its default lock state then decides the check
    // below.
    FakeCell& cell = target.cells[{at.row, at.column}];
    // Both conditions are needed: an unlocked cell can still be written on a protected sheet, and
    // a locked one on an unprotected sheet.
    if (target.isProtected && cell.locked)
        throw OfficeError(QStringLiteral("the cell is locked on a protected sheet"));
    // A lone "=" is no formula: it stands in the cell as text, as the office types it.
    activeWorkbook().modified = true;
    if (text.startsWith(u'=') && text.size() > 1) {
        // The formula is kept as text and the cell's value stays as it was, so a test that needs a
        // result has to put one there.
        cell.formula = text;
        return;
    }
    // Without this, cellFormulaR1C1() would go on reporting the formula that the constant has
    // replaced.
    cell.formula.clear();
    cell.value = typedValue(text);
}

void FakeSpreadsheet::setCellValue(const QString& sheet, int row, int column, const QString& text) {
    setCellValue(sheet, office::cellAddressText(row, column), text);
}

// Stores the characters as they are: "=A1" becomes text here, while setCellValue() makes it a
// formula. Empty text empties the cell.
void FakeSpreadsheet::setCellText(const QString& sheet, const QString& address, const QString& text) {
    enter(QStringLiteral("setCellText"), sheet, address + u' ' + text);
    const auto at = cellOrThrow(address);
    FakeSheet& target = sheetOrThrow(sheet);
    FakeCell& cell = target.cells[{at.row, at.column}];
    if (target.isProtected && cell.locked)
        throw OfficeError(QStringLiteral("the cell is locked on a protected sheet"));
    cell.formula.clear();
    cell.value = text.isEmpty() ? office::CellValue::empty() : office::CellValue::fromText(text);
    activeWorkbook().modified = true;
}

// Returns the formula as it was entered, with no conversion between notations. A cell without a
// formula and a cell that does not exist both give an empty string.
QString FakeSpreadsheet::cellFormulaR1C1(const QString& sheet, const QString& address) {
    enter(QStringLiteral("cellFormulaR1C1"), sheet, address);
    const auto at = cellOrThrow(address);
    FakeSheet& target = sheetOrThrow(sheet);
    const auto found = target.cells.find({at.row, at.column});
    return found == target.cells.end() ? QString() : found->second.formula;
}

int FakeSpreadsheet::fontColorIndex(const QString& sheet, const QString& address) {
    enter(QStringLiteral("fontColorIndex"), sheet, address);
    const auto at = cellOrThrow(address);
    FakeSheet& target = sheetOrThrow(sheet);
    const auto found = target.cells.find({at.row, at.column});
    return found == target.cells.end() ? 1 : found->second.colorIndex;
}

void FakeSpreadsheet::setFontColorIndex(const QString& sheet, const QString& address, int colorIndex) {
    enter(QStringLiteral("setFontColorIndex"), sheet, address + u' ' + QString::number(colorIndex));
    const auto at = cellOrThrow(address);
    // Cell formatting stays allowed on a protected sheet.
    sheetOrThrow(sheet).cells[{at.row, at.column}].colorIndex = colorIndex;
}

// True only when the whole span is hidden: with rows 3 and 5 hidden and row 4 shown, asking for 3
// to 5 gives false.
bool FakeSpreadsheet::rowsHidden(const QString& sheet, int firstRow, int lastRow) {
    enter(QStringLiteral("rowsHidden"), sheet, QStringLiteral("%1:%2").arg(firstRow).arg(lastRow));
    if (firstRow < 1 || lastRow < firstRow)
        throw OfficeError(QStringLiteral("no rows %1 to %2").arg(firstRow).arg(lastRow));
    const FakeSheet& target = sheetOrThrow(sheet);
    for (int row = firstRow; row <= lastRow; ++row)
        if (!target.hiddenRows.count(row))
            return false;
    return true;
}

void FakeSpreadsheet::setRowsHidden(const QString& sheet, int firstRow, int lastRow, bool hidden) {
    enter(QStringLiteral("setRowsHidden"), sheet,
          QStringLiteral("%1:%2 %3")
              .arg(firstRow)
              .arg(lastRow)
              .arg(hidden ? QStringLiteral("true") : QStringLiteral("false")));
    if (firstRow < 1 || lastRow < firstRow)
        throw OfficeError(QStringLiteral("no rows %1 to %2").arg(firstRow).arg(lastRow));
    // The hidden rows form a set, so hiding a row twice counts once and a single call shows it
    // again.
    FakeSheet& target = sheetOrThrow(sheet);
    for (int row = firstRow; row <= lastRow; ++row)
        if (hidden)
            target.hiddenRows.insert(row);
        else
            target.hiddenRows.erase(row);
}

bool FakeSpreadsheet::columnsHidden(const QString& sheet, const QString& address) {
    enter(QStringLiteral("columnsHidden"), sheet, address);
    // One address may name several column ranges. The answer is true only when the columns of each
    // range are hidden; an address without any range throws instead of counting as hidden.
    const auto ranges = office::parseColumnRanges(address);
    if (ranges.empty())
        throw OfficeError(QStringLiteral("not a column address: %1").arg(address));
    FakeSheet& target = sheetOrThrow(sheet);
    for (const auto& [first, last] : ranges)
        for (int column = first; column <= last; ++column)
            if (!target.hiddenColumns.count(column))
                return false;
    return true;
}

void FakeSpreadsheet::setColumnsHidden(const QString& sheet, const QString& address, bool hidden) {
    enter(QStringLiteral("setColumnsHidden"), sheet,
          address + (hidden ? QStringLiteral(" true") : QStringLiteral(" false")));
    const auto ranges = office::parseColumnRanges(address);
    if (ranges.empty())
        throw OfficeError(QStringLiteral("not a column address: %1").arg(address));
    FakeSheet& target = sheetOrThrow(sheet);
    // Checked before the first column changes, so a refused call leaves no range half done.
    if (target.isProtected)
        throw OfficeError(QStringLiteral("columns of a protected sheet cannot be hidden or shown"));
    // insert() and erase() return different types, so both results are cast to void to fit in one
    // conditional expression.
    for (const auto& [first, last] : ranges)
        for (int column = first; column <= last; ++column)
            hidden ? void(target.hiddenColumns.insert(column)) : void(target.hiddenColumns.erase(column));
}

double FakeSpreadsheet::columnWidth(const QString& sheet, const QString& column) {
    enter(QStringLiteral("columnWidth"), sheet, column);
    const auto ranges = office::parseColumnRanges(column);
    if (ranges.empty())
        throw OfficeError(QStringLiteral("not a column address: %1").arg(column));
    FakeSheet& target = sheetOrThrow(sheet);
    // Only the first column of the address counts. The answer for a column without a width of its
    // own has to stay the same as in activeCellColumnWidth().
    const auto found = target.columnWidths.find(ranges.front().first);
    return found == target.columnWidths.end() ? 8.43 : found->second;
}

void FakeSpreadsheet::protectSheet(const QString& sheet, const QString& password) {
    enter(QStringLiteral("protectSheet"), sheet);
    FakeSheet& target = sheetOrThrow(sheet);
    // Protecting again changes nothing, the password included: after "a" and then "b", the sheet
    // still opens with "a".
    if (target.isProtected)
        return;
    target.isProtected = true;
    target.password = password;
}

void FakeSpreadsheet::unprotectSheet(const QString& sheet, const QString& password) {
    enter(QStringLiteral("unprotectSheet"), sheet);
    FakeSheet& target = sheetOrThrow(sheet);
    // An unprotected sheet accepts any password here, because nothing is compared.
    if (!target.isProtected)
        return;
    if (target.password != password)
        throw OfficeError(QStringLiteral("wrong password"));
    target.isProtected = false;
    // The limit on selecting goes with the protection, so it has to be set again once the sheet is
    // protected anew.
    target.selectionUnlockedOnly = false;
}

bool FakeSpreadsheet::isSheetProtected(const QString& sheet) {
    enter(QStringLiteral("isSheetProtected"), sheet);
    return sheetOrThrow(sheet).isProtected;
}

void FakeSpreadsheet::setSelectionUnlockedOnly(const QString& sheet) {
    enter(QStringLiteral("setSelectionUnlockedOnly"), sheet);
    sheetOrThrow(sheet).selectionUnlockedOnly = true;
}

// Protects the structure: it stops setSheetVisible() but not edits to cells. As with sheets, a
// second call keeps the first password.
void FakeSpreadsheet::protectWorkbook(const QString& password) {
    enter(QStringLiteral("protectWorkbook"));
    FakeWorkbook& workbook = activeWorkbook();
    if (workbook.structureProtected)
        return;
    workbook.structureProtected = true;
    workbook.password = password;
}

void FakeSpreadsheet::unprotectWorkbook(const QString& password) {
    enter(QStringLiteral("unprotectWorkbook"));
    FakeWorkbook& workbook = activeWorkbook();
    if (!workbook.structureProtected)
        return;
    if (workbook.password != password)
        throw OfficeError(QStringLiteral("wrong password"));
    workbook.structureProtected = false;
}

bool FakeSpreadsheet::isWorkbookProtected() {
    enter(QStringLiteral("isWorkbookProtected"));
    return activeWorkbook().structureProtected;
}

double FakeSpreadsheet::activeCellColumnWidth() {
    enter(QStringLiteral("activeCellColumnWidth"));
    FakeWorkbook& workbook = activeWorkbook();
    const FakeSheet& sheet = workbook.sheets.at(workbook.activeSheet);
    const auto found = sheet.columnWidths.find(workbook.activeColumn);
    return found == sheet.columnWidths.end() ? 8.43 : found->second;
}

void FakeSpreadsheet::setSelectionColumnWidth(const QString& widthText) {
    enter(QStringLiteral("setSelectionColumnWidth"), {}, widthText);
    FakeWorkbook& workbook = activeWorkbook();
    FakeSheet& sheet = workbook.sheets.at(workbook.activeSheet);
    double width = 0;
    // The number is read first, so the limits are tested on a width that was really parsed. 0 and
    // 255 themselves are allowed.
    if (!office::readsAsNumber(widthText, &width) || width < 0 || width > 255)
        throw OfficeError(QStringLiteral("the width must be a number from 0 to 255"));
    if (sheet.isProtected)
        throw OfficeError(QStringLiteral("column widths of a protected sheet cannot change"));
    for (int column = workbook.selectionFirstColumn; column <= workbook.selectionLastColumn; ++column)
        sheet.columnWidths[column] = width;
}

// Measures a width in characters, not by font: the longest text in the column plus one. A column
// whose longest text is "Total" becomes 6 wide, an empty one 1.
void FakeSpreadsheet::autoFitSelectionColumns() {
    enter(QStringLiteral("autoFitSelectionColumns"));
    FakeWorkbook& workbook = activeWorkbook();
    FakeSheet& sheet = workbook.sheets.at(workbook.activeSheet);
    if (sheet.isProtected)
        throw OfficeError(QStringLiteral("column widths of a protected sheet cannot change"));
    for (int column = workbook.selectionFirstColumn; column <= workbook.selectionLastColumn; ++column) {
        int longest = 0;
        // Cells are keyed by row first, so finding those of one column means going through the
        // whole sheet.
        for (const auto& [at, cell] : sheet.cells)
            if (at.second == column && cell.value.kind != CellValue::Kind::Empty)
                longest = std::max(longest, int(office::toText(cell.value).size()));
        sheet.columnWidths[column] = longest + 1;
    }
}

void FakeSpreadsheet::printPreview(const QString& sheet) {
    enter(QStringLiteral("printPreview"), sheet);
    // Records the name as the workbook spells it, not as the caller did: asking for "data" adds
    // "Data".
    previewed << sheetOrThrow(sheet).name;
}

void FakeSpreadsheet::printOut(const QString& sheet) {
    enter(QStringLiteral("printOut"), sheet);
    // The sheet is looked up before the printer is considered, so a wrong name gives the plain
    // OfficeError even when the printer is missing. A sheet that fails to print does not get into
    // printed.
    const QString name = sheetOrThrow(sheet).name;
    if (printerMissing)
        throw office::PrintFailure(QStringLiteral("no printer for %1").arg(name));
    printed << name;
}

// --- FakeDocument / FakeWordProcessor --------------------------------------------------------

FakeDocument FakeDocument::fromMarkedText(const QString& marked, Table table, std::map<QString, Table> tables) {
    // Takes the marks out of the text and keeps their places: "Dear {name}," becomes "Dear ," with
    // the bookmark name at 5. Braces around other characters than letters, digits and underscores
    // stay in the text. When a name occurs twice, the later place counts.
    FakeDocument document;
    document.table = std::move(table);
    document.tables = std::move(tables);
    static const QRegularExpression mark(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    qsizetype from = 0;
    auto match = mark.match(marked, from);
    while (match.hasMatch()) {
        document.text += marked.mid(from, match.capturedStart() - from);
        // The offset is the length of the text built so far, so marks already taken out do not
        // count: "{a}x{b}" gives a at 0 and b at 1.
        document.bookmarks[match.captured(1)] = int(document.text.size());
        from = match.capturedEnd();
        match = mark.match(marked, from);
    }
    document.text += marked.mid(from);
    return document;
}

QString FakeDocument::markedText() const {
    std::vector<std::pair<int, QString>> marks;
    for (const auto& [name, position] : bookmarks)
        marks.emplace_back(position, name);
    // The marks go in from the back to the front, because an insertion would shift the offsets
    // behind it. Bookmarks at the same offset may come out in either order.
    std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QString marked = text;
    for (const auto& [position, name] : marks)
        marked.insert(position, u'{' + name + u'}');
    return marked;
}

void FakeWordProcessor::enter(const QString& operation, const QString& detail) {
    calls << (detail.isEmpty() ? operation : operation + u' ' + detail);
    if (failWhen && failWhen(operation))
        throw OfficeError(QStringLiteral("%1 fails on purpose").arg(operation));
    // The operations that change the document leave an undo step where it is recorded.
    static const QStringList kChanges{QStringLiteral("replaceAll"),
                                      QStringLiteral("typeText"),
                                      QStringLiteral("typeBackspace"),
                                      QStringLiteral("typeParagraph"),
                                      QStringLiteral("setFirstTableCellText"),
                                      QStringLiteral("insertTableRows"),
                                      QStringLiteral("setTableTexts"),
                                      QStringLiteral("replaceBetweenBookmarks")};
    // The newest step goes first, which is the order undoTitles() returns. An operation that
    // failWhen stopped does not get this far.
    if (documentAdded && undoRecording && kChanges.contains(operation))
        undoSteps.prepend(operation);
}

// Called after enter() in the logged operations, so an attempt without a document still shows up
// in calls.
void FakeWordProcessor::requireDocument() {
    if (!documentAdded)
        throw OfficeError(QStringLiteral("no document"));
}

void FakeWordProcessor::addDocument(const QString& templatePath) {
    enter(QStringLiteral("addDocument"), templatePath);
    if (!m_templates || !m_templates->contains(templatePath))
        throw OfficeError(QStringLiteral("no template %1").arg(templatePath));
    // Works on a copy, so the template stays unchanged for the next document. A document that is
    // already open is replaced, together with its cursor and undo steps.
    document = m_templates->value(templatePath);
    documentAdded = true;
    cursor = 0;
    undoRecording = true;
    undoSteps.clear();
}

void FakeWordProcessor::setVisible(bool value) {
    enter(QStringLiteral("setVisible"), value ? QStringLiteral("true") : QStringLiteral("false"));
    visible = value;
}

void FakeWordProcessor::setDisplayStatusBar(bool display) {
    enter(QStringLiteral("setDisplayStatusBar"), display ? QStringLiteral("true") : QStringLiteral("false"));
    statusBar = display;
}

void FakeWordProcessor::replaceAll(const QString& text, const QString& replacement) {
    enter(QStringLiteral("replaceAll"), text + QStringLiteral(" → ") + replacement);
    requireDocument();
    // An empty search text would match at every position, so it replaces nothing.
    if (text.isEmpty())
        return;
    qsizetype at = document.text.indexOf(text);
    while (at >= 0) {
        document.text.replace(at, text.size(), replacement);
        const int delta = int(replacement.size() - text.size());
        // Offsets behind the start of the match move by the change in length, but not to before
        // that start. Replacing four characters at 10 with one gives a delta of -3: a bookmark at
        // 20 goes to 17, one at 11 would land on 8 and is held at 10. The cursor follows the same
        // rule.
        for (auto& [name, position] : document.bookmarks)
            if (position > at)
                position = std::max(int(at), position + delta);
        if (cursor > at)
            cursor = std::max(int(at), cursor + delta);
        // The search goes on behind the inserted text, so replacing "a" with "aa" ends instead of
        // finding its own result again.
        at = document.text.indexOf(text, at + replacement.size());
    }
}

void FakeWordProcessor::goToBookmark(const QString& name) {
    enter(QStringLiteral("goToBookmark"), name);
    requireDocument();
    const auto found = document.bookmarks.find(name);
    if (found == document.bookmarks.end())
        throw OfficeError(QStringLiteral("no bookmark %1").arg(name));
    cursor = found->second;
}

// A bookmark right at the cursor stays in front of the new text; those further on move. Inserting
// "Ann" at 5 leaves a bookmark at 5, moves one from 8 to 11 and puts the cursor at 8, so the next
// text follows on.
void FakeWordProcessor::insert(const QString& text) {
    document.text.insert(cursor, text);
    for (auto& [name, position] : document.bookmarks)
        if (position > cursor)
            position += int(text.size());
    cursor += int(text.size());
}

void FakeWordProcessor::setScreenUpdating(bool enabled) {
    screenUpdating = enabled;
}

void FakeWordProcessor::setUndoRecording(bool enabled) {
    // Asks failWhen itself instead of calling enter(), so the switch can be made to fail but does
    // not appear in calls.
    if (failWhen && failWhen(QStringLiteral("setUndoRecording")))
        throw OfficeError(QStringLiteral("setUndoRecording fails on purpose"));
    requireDocument();
    undoRecording = enabled;
    // Switching on starts an empty list; switching off keeps the steps recorded so far and adds no
    // new ones.
    if (enabled)
        undoSteps.clear();
}

QStringList FakeWordProcessor::undoTitles() {
    requireDocument();
    return undoSteps;
}

void FakeWordProcessor::typeText(const QString& text) {
    enter(QStringLiteral("typeText"), text);
    requireDocument();
    insert(text);
}

// Fails after being logged, with or without a document, because this fake holds no clipboard.
void FakeWordProcessor::pasteExcelTable() {
    enter(QStringLiteral("pasteExcelTable"));
    throw OfficeError(QStringLiteral("nothing to paste"));
}

void FakeWordProcessor::typeBackspace() {
    enter(QStringLiteral("typeBackspace"));
    requireDocument();
    if (cursor == 0)
        return;
    document.text.remove(cursor - 1, 1);
    // The removed character stood just before the cursor, so a bookmark at the cursor moves back
    // with it: with the cursor at 5, one at 5 goes to 4 and one at 4 stays. The cursor is at least
    // 1 here, so no offset falls below zero.
    for (auto& [name, position] : document.bookmarks)
        if (position >= cursor)
            --position;
    --cursor;
}

// A paragraph end is a single character in the text, so one typeBackspace() takes it away again.
void FakeWordProcessor::typeParagraph() {
    enter(QStringLiteral("typeParagraph"));
    requireDocument();
    insert(QStringLiteral("\n"));
}

void FakeWordProcessor::setFirstTableCellText(int row, int column, const QString& text) {
    enter(QStringLiteral("setFirstTableCellText"), QStringLiteral("%1,%2 %3").arg(row).arg(column).arg(text));
    requireDocument();
    // Rows and columns count from 1. The row has to be tested before its length is read, and rows
    // may differ in length.
    if (row < 1 || column < 1 || row > int(document.table.size()) || column > int(document.table[row - 1].size()))
        throw OfficeError(QStringLiteral("no such table cell"));
    document.table[row - 1][column - 1] = text;
}

FakeDocument::Table& FakeWordProcessor::tableAt(const QString& bookmark) {
    requireDocument();
    // Tables are found by their own key; the name need not be a bookmark in the document text.
    const auto found = document.tables.find(bookmark);
    if (found == document.tables.end())
        throw OfficeError(QStringLiteral("no table holds bookmark %1").arg(bookmark));
    return found->second;
}

void FakeWordProcessor::insertTableRows(const QString& bookmark, int row, int count) {
    enter(QStringLiteral("insertTableRows"), QStringLiteral("%1 %2+%3").arg(bookmark).arg(row).arg(count));
    FakeDocument::Table& table = tableAt(bookmark);
    if (row < 1 || row > int(table.size()))
        throw OfficeError(QStringLiteral("no such table row"));
    // The new rows copy the number of cells of the row they follow, not its texts.
    const std::vector<QString> empty(table[row - 1].size());
    // The rows go in below the given one: two rows after row 2 of three become rows 3 and 4, and
    // the old row 3 becomes row 5. A negative count adds none.
    table.insert(table.begin() + row, std::max(count, 0), empty);
}

void FakeWordProcessor::setTableTexts(const QString& bookmark, int row, int column,
                                      const std::vector<QStringList>& texts) {
    enter(QStringLiteral("setTableTexts"), QStringLiteral("%1 %2,%3 %4")
                                               .arg(bookmark)
                                               .arg(row)
                                               .arg(column)
                                               .arg(texts.empty() ? QString() : texts.front().join(u'|')));
    FakeDocument::Table& table = tableAt(bookmark);
    // The whole block is tested before the first cell is written, so one that does not fit leaves
    // the table as it was.
    for (size_t r = 0; r < texts.size(); ++r)
        for (qsizetype c = 0; c < texts[r].size(); ++c) {
            // Signed numbers keep a row or column below 1 negative, so the test below catches it.
            // With row 2 and column 1, the second text of the first list goes to index 1,1.
            const int targetRow = row - 1 + int(r), targetColumn = column - 1 + int(c);
            if (targetRow < 0 || targetColumn < 0 || targetRow >= int(table.size()) ||
                targetColumn >= int(table[targetRow].size()))
                throw OfficeError(QStringLiteral("no such table cell"));
        }
    for (size_t r = 0; r < texts.size(); ++r)
        for (qsizetype c = 0; c < texts[r].size(); ++c)
            table[row - 1 + r][column - 1 + c] = texts[r][c];
}

std::vector<QStringList> FakeWordProcessor::tableTexts(const QString& bookmark) {
    std::vector<QStringList> rows;
    for (const auto& row : tableAt(bookmark))
        rows.push_back(QStringList(row.begin(), row.end()));
    return rows;
}

void FakeWordProcessor::replaceBetweenBookmarks(const QString& from, const QString& to, const QString& text) {
    enter(QStringLiteral("replaceBetweenBookmarks"), QStringLiteral("%1 %2 %3").arg(from, to, text));
    requireDocument();
    const auto start = document.bookmarks.find(from);
    const auto end = document.bookmarks.find(to);
    if (start == document.bookmarks.end() || end == document.bookmarks.end() || end->second < start->second)
        throw OfficeError(QStringLiteral("no range from bookmark %1 to %2").arg(from, to));
    // Both offsets are copied because the loop below erases bookmarks, the one `start` points at
    // among them.
    const int first = start->second;
    const int last = end->second;
    document.text.replace(first, last - first, text);
    // With `from` at 5, `to` at 10 and "Ann" as the new text, delta is -2: `to` moves to 8, a
    // bookmark at 12 to 10, and one at 7 is dropped.
    const int delta = int(text.size()) - (last - first);
    // As in the office: `from` and the bookmarks inside the range go, `to` and those behind it
    // move with the text.
    for (auto it = document.bookmarks.begin(); it != document.bookmarks.end();) {
        // The added 1 matters when both bookmarks stand at the same offset: the range is then
        // empty, and without it `from` would be kept. The name test protects `to`, even when both
        // names are the same.
        if (it->first != to && it->second >= first && it->second < last + (it->first == from ? 1 : 0)) {
            it = document.bookmarks.erase(it);
            continue;
        }
        it->second = it->second >= last ? it->second + delta : it->second;
        ++it;
    }
    // A cursor behind the range moves with the text, one inside it or at its end goes to its
    // start, and one before it stays. In the example above 12 becomes 10, 7 becomes 5, and 3
    // remains.
    cursor = cursor > last ? cursor + delta : std::min(cursor, first);
}

void FakeWordProcessor::storeActiveDocumentAs(const QString& path) {
    enter(QStringLiteral("storeActiveDocumentAs"), path);
    requireDocument();
    // The path alone is recorded, not the content. PDF exports go into the same list, so it shows
    // the order of both kinds of storing.
    storedPaths << path;
}

void FakeWordProcessor::storeActiveDocumentAsArchivePdf(const QString& path) {
    enter(QStringLiteral("storeActiveDocumentAsArchivePdf"), path);
    requireDocument();
    storedPaths << path;
}

void FakeWordProcessor::closeDocument() {
    enter(QStringLiteral("closeDocument"));
    requireDocument();
    documentAdded = false;
    // The content goes with the document, so texts have to be read before closing. The undo steps
    // remain until the next addDocument().
    document = FakeDocument{};
}

QString FakeWordProcessor::documentText() {
    requireDocument();
    return document.text;
}

QString FakeWordProcessor::firstTableCellText(int row, int column) {
    requireDocument();
    if (row < 1 || column < 1 || row > int(document.table.size()) || column > int(document.table[row - 1].size()))
        throw OfficeError(QStringLiteral("no such table cell"));
    return document.table[row - 1][column - 1];
}

// --- FakeOfficeBackend -----------------------------------------------------------------------

std::shared_ptr<office::Spreadsheet> FakeOfficeBackend::attachSpreadsheet() {
    if (!running)
        throw OfficeError(QStringLiteral("no spreadsheet application is running"));
    // Files set up on the backend are added at each attach, so ones that came later arrive too. An
    // existing path is left alone, otherwise an attach would undo what the spreadsheet has stored
    // there.
    for (auto it = workbookFiles.cbegin(); it != workbookFiles.cend(); ++it)
        if (!running->files.contains(it.key()))
            running->files.insert(it.key(), it.value());
    return running;
}

std::shared_ptr<office::Spreadsheet> FakeOfficeBackend::startSpreadsheet() {
    if (!canStart)
        throw OfficeError(QStringLiteral("the office cannot be started"));
    // A running spreadsheet is used again with its workbooks, and the counter rises only when a
    // new one is created.
    if (!running) {
        running = std::make_shared<FakeSpreadsheet>();
        ++spreadsheetsStarted;
    }
    return attachSpreadsheet();
}

std::shared_ptr<office::WordProcessor> FakeOfficeBackend::startWordProcessor() {
    if (!canStart)
        throw OfficeError(QStringLiteral("the office cannot be started"));
    // The new instance keeps a pointer to the backend's templates, so the backend has to outlive
    // its use of addDocument(). Templates added later are found as well.
    auto instance = std::make_shared<FakeWordProcessor>(&documentTemplates);
    // Copied at the start: changing wordFailWhen afterwards affects later instances, not this one.
    instance->failWhen = wordFailWhen;
    // The backend shares ownership, so a test can still inspect the instance after the code under
    // test has let go of it.
    wordInstances.push_back(instance);
    return instance;
}

} // namespace quvena::testing
