#pragma once

#include "office/Spreadsheet.h"
#include "office/uno/UnoGuard.h"

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <map>
#include <memory>
#include <vector>

namespace quvena::office::lo {

class UnoConnection;
class UnoFormula;

// The spreadsheet application on LibreOffice Calc. The active workbook is the spreadsheet
// document the office has in front; when the office has another kind of document in front
// (a report), it is the workbook this layer last made active, else the first one open. While
// bound (a command runs), it is the document found so once, or the one opened since.
//
// LibreOffice's API writes through sheet protection and lets a structure-protected document
// change; this class refuses those writes itself where the spreadsheet application would.
class UnoSpreadsheet : public Spreadsheet {
public:
    explicit UnoSpreadsheet(std::shared_ptr<UnoConnection> connection);
    ~UnoSpreadsheet() override;

    void openWorkbook(const QString& path) override;
    void openWorkbookCopy(const QString& path) override;
    QString chooseFileToOpen() override;
    void storeActiveWorkbookAs(const QString& path) override;
    void storeSheetsAsArchivePdf(const QString& path, const QStringList& sheets) override;
    void closeActiveWorkbook() override;
    bool hasActiveWorkbook() override;
    QString workbookLocation() override;
    bool isWorkbookModified() override;
    int workbookCount() override;

    void bindWorkbook() override;
    void releaseWorkbook() override;

    void openUndoStep(const QString& title) override;
    void closeUndoStep() override;
    QStringList undoTitles() override;
    void undo() override;
    void redo() override;
    void stopRecordingUndo() override;

    void setVisible(bool visible) override;
    bool isVisible() override;
    void setScreenUpdating(bool enabled) override;

    QString activeSheetName() override;
    int activeCellRow() override;
    int activeCellColumn() override;
    void selectRange(const QString& address) override;
    void dragSelection(const QString& fromCell, const QString& toCell) override;

    QStringList sheetNames() override;
    bool hasSheet(const QString& sheet) override;
    SheetVisibility sheetVisibility(const QString& sheet) override;
    void setSheetVisible(const QString& sheet, bool visible) override;
    void selectSheet(const QString& sheet) override;

    CellValue cellValue(const QString& sheet, const QString& address) override;
    CellValue cellValue(const QString& sheet, int row, int column) override;
    std::vector<CellValue> columnValues(const QString& sheet, int column, int firstRow, int lastRow) override;
    std::vector<std::vector<CellValue>> columnsValues(const QString& sheet, int firstColumn, int lastColumn,
                                                      int firstRow, int lastRow) override;
    void setCellValue(const QString& sheet, const QString& address, const QString& text) override;
    void setCellValue(const QString& sheet, int row, int column, const QString& text) override;
    void setCellText(const QString& sheet, const QString& address, const QString& text) override;
    std::vector<bool> setCellValues(const std::vector<CellWrite>& writes) override;
    QString cellFormulaR1C1(const QString& sheet, const QString& address) override;
    int fontColorIndex(const QString& sheet, const QString& address) override;
    void setFontColorIndex(const QString& sheet, const QString& address, int colorIndex) override;

    bool columnsHidden(const QString& sheet, const QString& address) override;
    bool rowsHidden(const QString& sheet, int firstRow, int lastRow) override;
    void setRowsHidden(const QString& sheet, int firstRow, int lastRow, bool hidden) override;
    void setColumnsHidden(const QString& sheet, const QString& address, bool hidden) override;
    double columnWidth(const QString& sheet, const QString& column) override;

    void protectSheet(const QString& sheet, const QString& password) override;
    void unprotectSheet(const QString& sheet, const QString& password) override;
    bool isSheetProtected(const QString& sheet) override;
    void setSelectionUnlockedOnly(const QString& sheet) override;
    void protectWorkbook(const QString& password) override;
    void unprotectWorkbook(const QString& password) override;
    bool isWorkbookProtected() override;

    double activeCellColumnWidth() override;
    void setSelectionColumnWidth(const QString& widthText) override;
    void autoFitSelectionColumns() override;

    void printPreview(const QString& sheet) override;
    void printOut(const QString& sheet) override;

private:
    template <class Operation> auto run(Operation&& operation) {
        return guarded(*m_connection, std::forward<Operation>(operation));
    }
    std::vector<css::uno::Reference<css::frame::XModel>> openWorkbooks();
    css::uno::Reference<css::frame::XModel> activeWorkbook();
    css::uno::Reference<css::frame::XModel> currentWorkbook();
    css::uno::Reference<css::sheet::XSpreadsheetView> activeView();
    // The cell cursor of the active sheet's view, 0-based (column, row).
    std::pair<int, int> cursorCell();
    void makeActive(const css::uno::Reference<css::frame::XModel>& xModel);
    const css::uno::Reference<css::frame::XModel>& remembered(const css::uno::Reference<css::frame::XModel>& xModel);
    css::uno::Reference<css::container::XNameAccess> activeSheets();
    css::uno::Reference<css::container::XNameAccess> sheetsOf(const css::uno::Reference<css::frame::XModel>& xModel);
    css::uno::Reference<css::sheet::XSpreadsheet> findSheet(const QString& sheet);
    css::uno::Reference<css::sheet::XSpreadsheet>
    findSheet(const css::uno::Reference<css::container::XNameAccess>& xSheets, const QString& sheet);
    css::uno::Reference<css::table::XCell> cellAt(const QString& sheet, int row, int column);
    css::uno::Reference<css::table::XCell> cellAt(const QString& sheet, const QString& address);
    UnoFormula& formulaOf(const css::uno::Reference<css::frame::XModel>& xModel);
    // The column ranges of an address ("d:e,h:q"); throws for anything that is no column address.
    std::vector<css::uno::Reference<css::table::XTableColumns>>
    columnsOf(const css::uno::Reference<css::sheet::XSpreadsheet>& xSheet, const QString& address);
    std::vector<css::uno::Reference<css::table::XTableColumns>> selectedColumns();
    void requireUnprotected(const css::uno::Reference<css::sheet::XSpreadsheet>& xSheet, const char* what);
    void requireStructureUnprotected(const char* what);

    std::shared_ptr<UnoConnection> m_connection;
    std::unique_ptr<UnoFormula> m_formula;
    css::uno::Reference<css::frame::XModel> m_xScreenLocked;
    // The office's current component as last seen, and the workbook it was.
    css::uno::Reference<css::lang::XComponent> m_xCurrentComponent;
    css::uno::Reference<css::frame::XModel> m_xCurrentWorkbook;
    // The command's workbook while bound; empty until an operation first needs one.
    bool m_bound = false;
    css::uno::Reference<css::frame::XModel> m_xBoundWorkbook;
    std::map<QString, css::uno::Reference<css::sheet::XSpreadsheet>> m_boundSheets; // by name in lower case
    // The undo managers of the open undo steps, innermost last.
    std::vector<css::uno::Reference<css::document::XUndoManager>> m_openUndoSteps;
    css::uno::Reference<css::frame::XModel> m_xSheetsOwner;
    css::uno::Reference<css::container::XNameAccess> m_xSheets;
};

QString sheetNameOf(const css::uno::Reference<css::sheet::XSpreadsheet>& xSheet);
// Whether the document takes undo actions (its undo manager is not locked).
bool recordsUndo(const css::uno::Reference<css::frame::XModel>& xModel);

} // namespace quvena::office::lo
