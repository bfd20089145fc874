#pragma once

#include "office/CellValue.h"
#include "office/OfficeError.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quvena::office {

enum class SheetVisibility { Visible, Hidden, VeryHidden };

// One cell write of a batch (Spreadsheet::setCellValues).
struct CellWrite {
    QString sheet{};
    QString address{};
    QString text{};
};

// One running spreadsheet application, as the commands see it. Every operation works on the
// application's active workbook and throws OfficeError when it fails: no active workbook, a
// missing sheet, a wrong password, a write that the protection forbids, an office that has gone.
// While a command runs, the active workbook is the command's own (bindWorkbook).
//
// Sheet names are matched without regard to letter case; "6" is a name, never a position.
// Addresses are A1 addresses in any letter case ("a1", "D:E"); a column address may join
// areas with a comma ("d:e,h:q"). Rows and columns count from 1.
class Spreadsheet {
public:
    virtual ~Spreadsheet() = default;

    // --- workbooks ---------------------------------------------------------------------------
    // Workbooks.Open: a template file opens as a new, unsaved workbook based on it; any other
    // file opens as itself. The workbook becomes the active one. Macros are never run.
    virtual void openWorkbook(const QString& path) = 0;
    // Opens a file as a new untitled copy of it (the file itself is never changed), made active.
    virtual void openWorkbookCopy(const QString& path) = 0;
    // Dialogs(1).Show, its choosing half: the office's own file-open dialog. Returns the local
    // file the user chose, empty when they cancelled; the caller opens it.
    virtual QString chooseFileToOpen() = 0;
    // Stores the active workbook at path, in the format of its extension (.xls .xlsx .ods .xlt
    // .ots). The active workbook stays untitled when it was.
    virtual void storeActiveWorkbookAs(const QString& path) = 0;
    // Stores the named sheets of the active workbook, in the workbook's order, at path (.pdf) as
    // one PDF/A-2b, each as it prints (its print ranges, or its used cells where it has none, and
    // its page set-up), every font embedded. The workbook does not change; a sheet shows in the
    // PDF whether it is hidden or not. Fails on a missing sheet.
    virtual void storeSheetsAsArchivePdf(const QString& path, const QStringList& sheets) = 0;
    // Closes the active workbook without saving it (the command line, with what it opened).
    virtual void closeActiveWorkbook() = 0;
    virtual bool hasActiveWorkbook() = 0;
    // The local file the active workbook is stored in; empty for a new workbook, a copy opened
    // untitled, or one stored elsewhere than a local file.
    virtual QString workbookLocation() = 0;
    // Whether the active workbook holds changes not yet saved to its file.
    virtual bool isWorkbookModified() = 0;
    // How many workbooks the application has open (tests and start-up).
    virtual int workbookCount() = 0;

    // --- the command's workbook --------------------------------------------------------------
    // From bindWorkbook() to releaseWorkbook() "the active workbook" is one document: the one
    // active at bindWorkbook() (none when no workbook is open), or the one a later open made
    // active. Whatever the office shows in front meanwhile (the user may click another window,
    // another program may drive the same office), every read and write goes to that document,
    // and fails once it has been closed. Without a binding each operation takes the workbook
    // active then. bindWorkbook() throws OfficeError when the office fails; the binding then
    // holds no workbook.
    virtual void bindWorkbook() = 0;
    virtual void releaseWorkbook() = 0;

    // --- undo --------------------------------------------------------------------------------
    // Opens an undo step with this title on the active workbook: its changes until the matching
    // closeUndoStep() are undone as one (Ctrl+Z undoes a whole command). Steps nest; a step with
    // no changes leaves no trace. closeUndoStep() closes the step on the workbook it was opened
    // on, whichever is active by then, and never fails.
    virtual void openUndoStep(const QString& title) = 0;
    virtual void closeUndoStep() = 0;
    // The titles of the active workbook's undo steps, the latest first (tests).
    virtual QStringList undoTitles() = 0;
    // Undoes the latest step of the active workbook (tests).
    virtual void undo() = 0;
    // Redoes the latest undone step of the active workbook (tests).
    virtual void redo() = 0;
    // The active workbook records no undo steps from now on: for a copy that is closed unsaved,
    // where nobody could undo anything. Its formula batches may then take fewer office calls.
    virtual void stopRecordingUndo() = 0;

    // --- application -------------------------------------------------------------------------
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() = 0;
    virtual void setScreenUpdating(bool enabled) = 0;

    // --- active objects ----------------------------------------------------------------------
    virtual QString activeSheetName() = 0;
    // The active cell is the view's cell cursor: where a drag started, where the keyboard
    // anchors a selection; not necessarily the top-left cell of the selection.
    virtual int activeCellRow() = 0;
    virtual int activeCellColumn() = 0;
    // Selects a range of the active sheet; its top-left cell becomes the active cell.
    virtual void selectRange(const QString& address) = 0;
    // Selects the range between two cells of the active sheet as a mouse drag from the first to
    // the second does: the first stays the active cell (tests; a drag from C9 up to C2).
    virtual void dragSelection(const QString& fromCell, const QString& toCell) = 0;

    // --- sheets ------------------------------------------------------------------------------
    virtual QStringList sheetNames() = 0;
    virtual bool hasSheet(const QString& sheet) = 0;
    virtual SheetVisibility sheetVisibility(const QString& sheet) = 0;
    // Shows or hides a sheet (hidden, not very hidden). Hiding the last visible sheet fails.
    virtual void setSheetVisible(const QString& sheet, bool visible) = 0;
    // Makes a visible sheet the active one; selecting a hidden sheet fails.
    virtual void selectSheet(const QString& sheet) = 0;

    // --- cells -------------------------------------------------------------------------------
    virtual CellValue cellValue(const QString& sheet, const QString& address) = 0;
    virtual CellValue cellValue(const QString& sheet, int row, int column) = 0;
    // One column of a sheet from firstRow to lastRow in a single call.
    virtual std::vector<CellValue> columnValues(const QString& sheet, int column, int firstRow, int lastRow) = 0;
    // Columns firstColumn to lastColumn of a sheet from firstRow to lastRow, each as
    // columnValues gives it; an implementation may read them all in a single call.
    virtual std::vector<std::vector<CellValue>> columnsValues(const QString& sheet, int firstColumn, int lastColumn,
                                                              int firstRow, int lastRow) {
        std::vector<std::vector<CellValue>> columns;
        for (int column = firstColumn; column <= lastColumn; ++column)
            columns.push_back(columnValues(sheet, column, firstRow, lastRow));
        return columns;
    }
    // Writes a cell as typed input would: a text starting with "=" is a formula in R1C1
    // notation whose relative references count from that cell; a text that reads as a number
    // becomes that number; anything else a text; "" clears the cell. A formula that the
    // office turns into an error value is a failed write (the cell keeps the formula).
    // Fails on a locked cell of a protected sheet.
    virtual void setCellValue(const QString& sheet, const QString& address, const QString& text) = 0;
    virtual void setCellValue(const QString& sheet, int row, int column, const QString& text) = 0;
    // Writes the text into the cell as a text, even one that reads as a number or starts with
    // "=" ("018" stays "018"). Fails on a locked cell of a protected sheet.
    virtual void setCellText(const QString& sheet, const QString& address, const QString& text) = 0;
    // Writes the cells in their order, each exactly as setCellValue(sheet, address, text) would:
    // a write that fails (a locked cell, a formula giving an error value, a missing sheet) fails
    // just that cell, and the next one is still written. Returns whether each write was done.
    // An implementation may take fewer office calls for the batch than for single writes.
    virtual std::vector<bool> setCellValues(const std::vector<CellWrite>& writes) {
        std::vector<bool> done;
        done.reserve(writes.size());
        for (const CellWrite& write : writes) {
            try {
                setCellValue(write.sheet, write.address, write.text);
                done.push_back(true);
            } catch (const OfficeError&) {
                done.push_back(false);
            }
        }
        return done;
    }
    // The formula of a cell in R1C1 notation, "" when it holds none (tests).
    virtual QString cellFormulaR1C1(const QString& sheet, const QString& address) = 0;
    // Font colour as a palette index: 1 black, 3 red; an automatic colour reads as 1.
    virtual int fontColorIndex(const QString& sheet, const QString& address) = 0;
    virtual void setFontColorIndex(const QString& sheet, const QString& address, int colorIndex) = 0;

    // --- columns -----------------------------------------------------------------------------
    // True when every column of the address is hidden.
    virtual bool columnsHidden(const QString& sheet, const QString& address) = 0;
    virtual void setColumnsHidden(const QString& sheet, const QString& address, bool hidden) = 0;
    // Width of one column of a sheet, in characters of the default font (tests).
    virtual double columnWidth(const QString& sheet, const QString& column) = 0;

    // --- rows --------------------------------------------------------------------------------
    // True when every row from firstRow to lastRow (1-based) is hidden.
    virtual bool rowsHidden(const QString& sheet, int firstRow, int lastRow) = 0;
    // Hides or shows the rows; allowed on a protected sheet (what is printed, not its content).
    virtual void setRowsHidden(const QString& sheet, int firstRow, int lastRow, bool hidden) = 0;

    // --- protection --------------------------------------------------------------------------
    // Protect with the password; drawing objects, contents and scenarios protected, cell
    // formatting allowed. Protecting a protected sheet again is no failure.
    virtual void protectSheet(const QString& sheet, const QString& password) = 0;
    // Fails when the password is wrong; unprotecting an unprotected sheet is no failure.
    virtual void unprotectSheet(const QString& sheet, const QString& password) = 0;
    virtual bool isSheetProtected(const QString& sheet) = 0;
    // EnableSelection = 1: only unlocked cells can be selected.
    virtual void setSelectionUnlockedOnly(const QString& sheet) = 0;
    // Structure protection of the active workbook.
    virtual void protectWorkbook(const QString& password) = 0;
    virtual void unprotectWorkbook(const QString& password) = 0;
    virtual bool isWorkbookProtected() = 0;

    // --- column width of the active sheet -----------------------------------------------------
    virtual double activeCellColumnWidth() = 0;
    // Sets the width of the selected columns; the text must read as a number from 0 to 255.
    // Fails on a protected sheet.
    virtual void setSelectionColumnWidth(const QString& widthText) = 0;
    // Fits the selected columns to their content. Fails on a protected sheet.
    virtual void autoFitSelectionColumns() = 0;

    // --- printing ----------------------------------------------------------------------------
    // Shows the office's print preview of the sheet; returns when the user has closed it.
    virtual void printPreview(const QString& sheet) = 0;
    // Prints the sheet once (Copies 1, Collate True) on the current printer. Throws PrintFailure
    // when the office reports that the job was not printed (no printer, a printer that refused it).
    virtual void printOut(const QString& sheet) = 0;
};

} // namespace quvena::office
