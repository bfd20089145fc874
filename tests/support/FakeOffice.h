#pragma once

#include "office/CellValue.h"
#include "office/OfficeBackend.h"
#include "office/Spreadsheet.h"
#include "office/WordProcessor.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// An in-memory office for fast logic tests. It behaves like the real office where the commands
// look (case-insensitive sheet names, protection that refuses writes, bookmarks that stay in
// front of typed text) and logs every call. It computes no formulas: writing a formula stores
// its text and keeps the value the test put into the cell, as if the formula had yielded it.
namespace quvena::testing {

struct FakeCell {
    office::CellValue value;
    QString formula;
    bool locked = true;
    int colorIndex = 1;
};

struct FakeSheet {
    QString name;
    office::SheetVisibility visibility = office::SheetVisibility::Visible;
    bool isProtected = false;
    QString password;
    bool selectionUnlockedOnly = false;
    std::map<std::pair<int, int>, FakeCell> cells; // (row, column)
    std::set<int> hiddenColumns;
    std::set<int> hiddenRows;
    std::map<int, double> columnWidths; // absent: 8.43

    FakeCell& cell(const QString& address);
    void put(const QString& address, const office::CellValue& value);
    void putText(const QString& address, const QString& text) { put(address, office::CellValue::fromText(text)); }
    void putNumber(const QString& address, double number) { put(address, office::CellValue::fromNumber(number)); }
    void unlock(const QString& address) { cell(address).locked = false; }
};

struct FakeWorkbook {
    QString path;          // empty: untitled
    bool modified = false; // a cell written since it was opened or saved
    std::vector<FakeSheet> sheets;
    bool structureProtected = false;
    QString password;
    int activeSheet = 0;
    int activeRow = 1;
    int activeColumn = 1;
    int selectionFirstColumn = 1;
    int selectionLastColumn = 1;

    FakeSheet& addSheet(const QString& name);
    FakeSheet* find(const QString& name);  // case-insensitive
    FakeSheet& sheet(const QString& name); // asserts that it exists
};

class FakeSpreadsheet : public office::Spreadsheet {
public:
    std::vector<FakeWorkbook> workbooks;
    int active = -1; // the workbook the office shows in front; a test may change it mid-command
    // While a command is bound: the workbook it works on (-1: none).
    bool bound = false;
    int boundWorkbook = -1;
    bool visible = false;
    bool screenUpdating = true;
    QMap<QString, FakeWorkbook> files; // what a path on disk holds
    QStringList calls;                 // "setCellValue J D9 =IF(...)", "protectSheet 参数", ...
    QStringList undoSteps;             // "open 设立报告", "close"
    QStringList printed;               // sheet names, in printing order
    QStringList previewed;
    bool printerMissing = false; // every print-out then fails as the office reports it
    int openDialogShown = 0;
    QString fileChosenInDialog; // what the user picks in the open dialog; empty: cancelled
    // Returns true to make the named operation fail ("setCellValue", "unprotectSheet", ...).
    std::function<bool(const QString& operation, const QString& sheet)> failWhen;

    FakeWorkbook& activeWorkbook();
    FakeWorkbook& addWorkbook(FakeWorkbook workbook = {});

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
    void setVisible(bool value) override;
    bool isVisible() override;
    void setScreenUpdating(bool enabled) override;
    QString activeSheetName() override;
    int activeCellRow() override;
    int activeCellColumn() override;
    void openUndoStep(const QString& title) override;
    void closeUndoStep() override;
    QStringList undoTitles() override;
    void undo() override;
    void redo() override;
    void stopRecordingUndo() override;
    void dragSelection(const QString& fromCell, const QString& toCell) override;
    void selectRange(const QString& address) override;
    QStringList sheetNames() override;
    bool hasSheet(const QString& sheet) override;
    office::SheetVisibility sheetVisibility(const QString& sheet) override;
    void setSheetVisible(const QString& sheet, bool visible) override;
    void selectSheet(const QString& sheet) override;
    office::CellValue cellValue(const QString& sheet, const QString& address) override;
    office::CellValue cellValue(const QString& sheet, int row, int column) override;
    std::vector<office::CellValue> columnValues(const QString& sheet, int column, int firstRow, int lastRow) override;
    void setCellValue(const QString& sheet, const QString& address, const QString& text) override;
    void setCellValue(const QString& sheet, int row, int column, const QString& text) override;
    void setCellText(const QString& sheet, const QString& address, const QString& text) override;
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
    int commandWorkbookIndex() const;
    void enter(const QString& operation, const QString& sheet = {}, const QString& detail = {});
    FakeSheet& sheetOrThrow(const QString& sheet);
};

// A document template for the fake word processor: text with bookmarks written as {name}
// ("股东{gd}出资"), plus an optional first table (rows of cells) and tables that hold a bookmark
// of their own (by that bookmark's name; the text does not name those bookmarks).
struct FakeDocument {
    using Table = std::vector<std::vector<QString>>;
    QString text;
    std::map<QString, int> bookmarks; // name → position in text
    Table table;
    std::map<QString, Table> tables;
    static FakeDocument fromMarkedText(const QString& marked, Table table = {}, std::map<QString, Table> tables = {});
    // The text with each bookmark shown again as {name}, for readable assertions.
    QString markedText() const;
};

class FakeWordProcessor : public office::WordProcessor {
public:
    explicit FakeWordProcessor(const QMap<QString, FakeDocument>* templates) : m_templates(templates) {}

    bool visible = false;
    bool statusBar = true;
    bool screenUpdating = true; // not in calls: it changes nothing in the document
    bool documentAdded = false;
    bool modified = true; // what isDocumentModified says of an added document
    QString location{};   // where the user saved the document; empty: never
    // Not in calls either: whether the document's changes are recorded for undo, and the
    // operations recorded, the latest first.
    bool undoRecording = true;
    QStringList undoSteps;
    FakeDocument document;
    int cursor = 0;
    QStringList calls;
    QStringList storedPaths;
    std::function<bool(const QString& operation)> failWhen;

    void addDocument(const QString& templatePath) override;
    bool hasDocument() override { return documentAdded; }
    void setVisible(bool value) override;
    bool isVisible() override { return visible; }
    void setDisplayStatusBar(bool display) override;
    bool isStatusBarDisplayed() override { return statusBar; }
    void replaceAll(const QString& text, const QString& replacement) override;
    void goToBookmark(const QString& name) override;
    void setScreenUpdating(bool enabled) override;
    void setUndoRecording(bool enabled) override;
    QStringList undoTitles() override;
    void typeText(const QString& text) override;
    void pasteExcelTable() override;
    void typeBackspace() override;
    void typeParagraph() override;
    void setFirstTableCellText(int row, int column, const QString& text) override;
    void insertTableRows(const QString& bookmark, int row, int count) override;
    void setTableTexts(const QString& bookmark, int row, int column, const std::vector<QStringList>& texts) override;
    std::vector<QStringList> tableTexts(const QString& bookmark) override;
    void replaceBetweenBookmarks(const QString& from, const QString& to, const QString& text) override;
    void storeActiveDocumentAs(const QString& path) override;
    void storeActiveDocumentAsArchivePdf(const QString& path) override;
    void closeDocument() override;
    QString documentText() override;
    QString firstTableCellText(int row, int column) override;
    bool isDocumentModified() override { return documentAdded && modified; }
    QString documentLocation() override { return location; }

private:
    void enter(const QString& operation, const QString& detail = {});
    void requireDocument();
    void insert(const QString& text);
    FakeDocument::Table& tableAt(const QString& bookmark);
    const QMap<QString, FakeDocument>* m_templates;
};

class FakeOfficeBackend : public office::OfficeBackend {
public:
    std::shared_ptr<FakeSpreadsheet> running; // the user's office; null when none runs
    bool canStart = true;
    int spreadsheetsStarted = 0;
    QMap<QString, FakeWorkbook> workbookFiles; // copied into every spreadsheet started or attached
    QMap<QString, FakeDocument> documentTemplates;
    std::vector<std::shared_ptr<FakeWordProcessor>> wordInstances;
    std::function<bool(const QString& operation)> wordFailWhen; // given to every word processor started

    std::shared_ptr<office::Spreadsheet> attachSpreadsheet() override;
    std::shared_ptr<office::Spreadsheet> startSpreadsheet() override;
    std::shared_ptr<office::WordProcessor> startWordProcessor() override;
    // What the next takeOfficeLoss() reports: set it to play an office that ends or stops
    // answering during a command.
    office::OfficeLoss loss = office::OfficeLoss::None;
    office::OfficeLoss takeOfficeLoss() override { return std::exchange(loss, office::OfficeLoss::None); }
    office::OfficeLoss officeLossSoFar() const override { return loss; }
    FakeWordProcessor* lastWord() { return wordInstances.empty() ? nullptr : wordInstances.back().get(); }
};

} // namespace quvena::testing
