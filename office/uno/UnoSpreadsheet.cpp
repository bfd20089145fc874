/*
 * Carries out spreadsheet commands in an office reached over UNO: it finds the workbook, sheet,
 * cells, columns or rows that a call means, then reads or changes them. The commands make their
 * office calls inside run() and reach the workbook through activeWorkbook() and a sheet through
 * findSheet(). Between bindWorkbook() and releaseWorkbook() the workbook stays fixed unless
 * makeActive() changes it; otherwise the office is asked for its current component. The connection
 * object holds the last workbook, the opened ones and the visibility asked for.
 */
#include "office/uno/UnoSpreadsheet.h"

#include "office/Address.h"
#include "office/uno/UnoCells.h"
#include "office/uno/UnoColorPalette.h"
#include "office/uno/UnoConnection.h"
#include "office/uno/UnoDocuments.h"
#include "office/uno/UnoFormula.h"
#include "office/uno/UnoPageNumbers.h"
#include "office/uno/UnoStrings.h"
#include "office/uno/UnoTextRuns.h"

#include <QFileInfo>

#include <algorithm>
#include <map>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XPrintAreas.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/ui/dialogs/ExecutableDialogResults.hpp>
#include <com/sun/star/ui/dialogs/FilePicker.hpp>
#include <com/sun/star/ui/dialogs/TemplateDescription.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XProtectable.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

using namespace css;

namespace quvena::office::lo {
namespace {

bool isSheetVisible(const uno::Reference<sheet::XSpreadsheet>& xSheet) {
    // The >>= operator writes only when the types match, so a value of another type leaves the
    // sheet counted as visible.
    bool visible = true;
    uno::Reference<beans::XPropertySet>(xSheet, uno::UNO_QUERY_THROW)->getPropertyValue("IsVisible") >>= visible;
    return visible;
}

// The first range of a selection (a cell, a range, or several ranges).
table::CellRangeAddress firstSelectedRange(const uno::Any& selection) {
    // A null reference here is no error: the selection may be of another kind, and the next
    // interface is tried.
    const uno::Reference<sheet::XCellRangeAddressable> xRange(selection, uno::UNO_QUERY);
    if (xRange.is())
        return xRange->getRangeAddress();
    const uno::Reference<sheet::XSheetCellRanges> xRanges(selection, uno::UNO_QUERY);
    if (xRanges.is() && xRanges->getRangeAddresses().hasElements())
        return xRanges->getRangeAddresses()[0];
    throw OfficeError(QStringLiteral("the selection holds no cells"));
}

// All ranges of a multiple selection, in the order the office gives them. A selection without
// XSheetCellRanges goes through firstSelectedRange(), which throws when it holds no cells; one
// that has the interface but no ranges gives an empty list.
std::vector<table::CellRangeAddress> selectedRanges(const uno::Any& selection) {
    const uno::Reference<sheet::XSheetCellRanges> xRanges(selection, uno::UNO_QUERY);
    if (xRanges.is()) {
        const auto addresses = xRanges->getRangeAddresses();
        return {addresses.begin(), addresses.end()};
    }
    return {firstSelectedRange(selection)};
}

} // namespace

QString sheetNameOf(const uno::Reference<sheet::XSpreadsheet>& xSheet) {
    return toQString(uno::Reference<container::XNamed>(xSheet, uno::UNO_QUERY_THROW)->getName());
}

UnoSpreadsheet::UnoSpreadsheet(std::shared_ptr<UnoConnection> connection) : m_connection(std::move(connection)) {}

UnoSpreadsheet::~UnoSpreadsheet() {
    // Redrawing that this object suspended must not stay suspended after it; an office that
    // does not answer is not waited for.
    const UnoConnection::Operation bounded(*m_connection);
    try {
        // The workbook locked by setScreenUpdating() may have been closed since, so it is unlocked
        // only while it is still open.
        if (isOpen(m_xScreenLocked))
            m_xScreenLocked->unlockControllers();
    } catch (const uno::Exception&) {
    }
}

// --- workbooks -------------------------------------------------------------------------------

std::vector<uno::Reference<frame::XModel>> UnoSpreadsheet::openWorkbooks() {
    std::vector<uno::Reference<frame::XModel>> workbooks;
    const auto xEnumeration = m_connection->desktop()->getComponents()->createEnumeration();
    while (xEnumeration->hasMoreElements()) {
        // The desktop lists components of every kind; one that is no document model becomes a null
        // reference and is passed over.
        const uno::Reference<frame::XModel> xModel(xEnumeration->nextElement(), uno::UNO_QUERY);
        if (xModel.is() && isSpreadsheetDocument(xModel))
            workbooks.push_back(xModel);
    }
    return workbooks;
}

// Fixes the workbook for the calls that follow. The flag is set first, so when no workbook is
// found the object is still bound, to nothing: activeWorkbook() then throws until makeActive()
// supplies a workbook.
void UnoSpreadsheet::bindWorkbook() {
    m_bound = true;
    m_xBoundWorkbook.clear();
    m_boundSheets.clear();
    run([&] {
        try {
            // currentWorkbook() is called directly, as activeWorkbook() would already answer from
            // the reference just cleared.
            m_xBoundWorkbook = currentWorkbook();
        } catch (const OfficeError&) {
            // An office that has gone can end in an OfficeError too. Only while the connection is
            // alive is the error taken to mean that no workbook is open.
            if (!m_connection->isAlive())
                throw;
            // No workbook open: the command has none until it opens one.
        }
    });
}

// Ends the binding. The sheets found go with it, as they are kept by name alone and the same name
// may mean another workbook's sheet next time.
void UnoSpreadsheet::releaseWorkbook() {
    m_bound = false;
    m_xBoundWorkbook.clear();
    m_boundSheets.clear();
}

// A bound object keeps the workbook found when it was bound; a document closed meanwhile then
// fails every call, and no other workbook takes its place. Unbound, the office names its
// current component on every call (the user may switch windows between two calls); when it is
// the same object as last time, it is known to be that workbook without asking the office what
// kind of document it is.
uno::Reference<frame::XModel> UnoSpreadsheet::activeWorkbook() {
    if (!m_bound)
        return currentWorkbook();
    if (!m_xBoundWorkbook.is())
        throw OfficeError(QStringLiteral("no active workbook"));
    return m_xBoundWorkbook;
}

// Tries three sources in turn: the office's current component if it is a spreadsheet, the workbook
// used last if it is still open, and the first open workbook the office lists. The later two serve
// when, for instance, a text document is in front. Whichever is returned is also lastWorkbook, so
// the next call that needs the fallback stays with the same workbook.
uno::Reference<frame::XModel> UnoSpreadsheet::currentWorkbook() {
    const uno::Reference<lang::XComponent> xComponent = m_connection->desktop()->getCurrentComponent();
    // get() compares plain pointers, whereas == on two UNO references may query both objects for
    // their base interface.
    if (xComponent.is() && xComponent.get() == m_xCurrentComponent.get() && m_xCurrentWorkbook.is()) {
        m_connection->lastWorkbook = m_xCurrentWorkbook;
        return m_xCurrentWorkbook;
    }
    const uno::Reference<frame::XModel> xCurrent(xComponent, uno::UNO_QUERY);
    if (xCurrent.is() && isSpreadsheetDocument(xCurrent)) {
        // Component and workbook are stored together, because the shortcut above returns the one
        // on the strength of the other.
        m_xCurrentComponent = xComponent;
        m_xCurrentWorkbook = xCurrent;
        m_connection->lastWorkbook = xCurrent;
        return xCurrent;
    }
    if (isOpen(m_connection->lastWorkbook))
        return m_connection->lastWorkbook;
    const auto workbooks = openWorkbooks();
    if (workbooks.empty())
        throw OfficeError(QStringLiteral("no active workbook"));
    m_connection->lastWorkbook = workbooks.front();
    return workbooks.front();
}

// Makes the workbook the one that later calls work on. A bound object moves over to it and drops
// the sheets found in the former workbook. A workbook without a controller or frame is taken all
// the same, but there is no window to activate.
void UnoSpreadsheet::makeActive(const uno::Reference<frame::XModel>& xModel) {
    m_connection->lastWorkbook = xModel;
    if (m_bound && m_xBoundWorkbook != xModel) {
        m_xBoundWorkbook = xModel;
        m_boundSheets.clear();
    }
    const uno::Reference<frame::XController> xController = xModel->getCurrentController();
    if (xController.is() && xController->getFrame().is())
        xController->getFrame()->activate();
}

uno::Reference<sheet::XSpreadsheetView> UnoSpreadsheet::activeView() {
    // The query gives null both for a workbook without a controller and for a controller that is
    // no spreadsheet view, so both cases end in the error below.
    const uno::Reference<sheet::XSpreadsheetView> xView(activeWorkbook()->getCurrentController(), uno::UNO_QUERY);
    if (!xView.is())
        throw OfficeError(QStringLiteral("the active workbook shows no sheet (print preview?)"));
    return xView;
}

// A workbook file that is already open is made active again rather than opened a second time
// (which the office would offer read-only, or ask about in a dialog).
void UnoSpreadsheet::openWorkbook(const QString& path) {
    run([&] {
        if (!isTemplateFile(path)) {
            // canonicalFilePath() resolves links and "..", so two spellings of one file compare
            // equal. It is empty for a file that does not exist; without the check for that, a
            // missing path would match an open workbook that has no file either.
            const QString wanted = QFileInfo(path).canonicalFilePath();
            for (const auto& xModel : openWorkbooks())
                if (!wanted.isEmpty() && QFileInfo(localPath(xModel->getURL())).canonicalFilePath() == wanted) {
                    makeActive(xModel);
                    return;
                }
        }
        // remembered() runs before makeActive(), so the workbook is already in the connection's
        // list if activating it throws.
        makeActive(
            remembered(loadDocument(*m_connection, path, isTemplateFile(path), !m_connection->spreadsheetVisible)));
    });
}

// Does not look for an open workbook as openWorkbook() does: each call loads another document,
// with true passed where openWorkbook() passes whether the file is a template.
void UnoSpreadsheet::openWorkbookCopy(const QString& path) {
    run([&] { makeActive(remembered(loadDocument(*m_connection, path, true, !m_connection->spreadsheetVisible))); });
}

// The workbooks this connection opened, the closed ones forgotten.
const uno::Reference<frame::XModel>& UnoSpreadsheet::remembered(const uno::Reference<frame::XModel>& xModel) {
    auto& opened = m_connection->openedWorkbooks;
    // Closed workbooks are dropped only when a new one is added. In between the list may still
    // hold some, which is why setVisible() asks isOpen() again.
    std::erase_if(opened, [](const uno::Reference<frame::XModel>& xOpened) { return !isOpen(xOpened); });
    opened.push_back(xModel);
    // Hands back the reference passed in, so that the call can be nested inside makeActive(). For
    // a temporary argument it is valid until the end of that full expression and must not be
    // stored as a reference.
    return xModel;
}

// Returns an empty string when the user chooses nothing; a choice that has no local path throws
// instead.
QString UnoSpreadsheet::chooseFileToOpen() {
    return run([&] {
        const auto xPicker = ui::dialogs::FilePicker::createWithMode(m_connection->context(),
                                                                     ui::dialogs::TemplateDescription::FILEOPEN_SIMPLE);
        const sal_Int16 answer = [&] {
            // The lambda limits this object's life to the dialog: it is destroyed as soon as
            // execute() returns or throws, before the answer is looked at and the file list is
            // fetched.
            const UnoConnection::UserWait waitingForTheUser(*m_connection);
            return xPicker->execute();
        }();
        if (answer != ui::dialogs::ExecutableDialogResults::OK)
            return QString(); // cancelled: nothing opens
        const auto files = xPicker->getSelectedFiles();
        if (!files.hasElements())
            return QString();
        const QString path = localPath(files[0]);
        if (path.isEmpty())
            throw OfficeError(QStringLiteral("only local files can be opened"));
        return path;
    });
}

void UnoSpreadsheet::storeActiveWorkbookAs(const QString& path) {
    run([&] { storeDocumentCopy(activeWorkbook(), DocumentKind::Spreadsheet, path); });
}

// Prints the named sheets into one PDF. The sheets are looked up and the selection is built before
// the page styles are touched, so an unknown sheet name throws while the numbering is still as it
// was.
void UnoSpreadsheet::storeSheetsAsArchivePdf(const QString& path, const QStringList& sheets) {
    run([&] {
        const uno::Reference<frame::XModel> xWorkbook = activeWorkbook();
        // The export prints a selection of ranges, each on its own sheet's pages: the print
        // ranges of each sheet named, or its used cells.
        const uno::Reference<sheet::XSheetCellRangeContainer> xRanges(
            uno::Reference<lang::XMultiServiceFactory>(xWorkbook, uno::UNO_QUERY_THROW)
                ->createInstance("com.sun.star.sheet.SheetCellRanges"),
            uno::UNO_QUERY_THROW);
        for (const QString& name : sheets) {
            const auto xSheet = findSheet(name);
            const uno::Sequence<table::CellRangeAddress> areas =
                uno::Reference<sheet::XPrintAreas>(xSheet, uno::UNO_QUERY_THROW)->getPrintAreas();
            if (areas.hasElements()) {
                // The false asks the office not to merge ranges, so two print areas that touch
                // stay two ranges.
                xRanges->addRangeAddresses(areas, false);
                continue;
            }
            const uno::Reference<sheet::XSheetCellCursor> xCursor = xSheet->createCursor();
            // The order matters: the first call moves the cursor to the first used cell without
            // extending it, the second extends it from there to the last. With cells used from B2
            // to D9, the cursor ends up covering B2:D9.
            uno::Reference<sheet::XUsedAreaCursor>(xCursor, uno::UNO_QUERY_THROW)->gotoStartOfUsedArea(false);
            uno::Reference<sheet::XUsedAreaCursor>(xCursor, uno::UNO_QUERY_THROW)->gotoEndOfUsedArea(true);
            xRanges->addRangeAddress(
                uno::Reference<sheet::XCellRangeAddressable>(xCursor, uno::UNO_QUERY_THROW)->getRangeAddress(), false);
        }
        uno::Sequence<beans::PropertyValue> filterData = archivePdfFilterData();
        // realloc keeps the entries there are and adds an empty one at the end: with 5 entries the
        // length becomes 6, and "Selection" goes to index 5.
        filterData.realloc(filterData.getLength() + 1);
        filterData.getArray()[filterData.getLength() - 1] = property("Selection", uno::Any(xRanges));
        // One file, one run of page numbers: "第 X 页 共 Y 页" counts the file's pages.
        ContinuousPageNumbers numbering(xWorkbook);
        storeDocumentCopy(xWorkbook, DocumentKind::Spreadsheet, path, filterData);
        // Called openly so that a failure to put the numbers back reaches the caller. If the
        // export throws, the destructor of numbering does the same work but keeps its own office
        // errors to itself.
        numbering.restore();
    });
}

// The bound reference is not cleared: a bound object does not move on to another open workbook by
// itself after closing its own.
void UnoSpreadsheet::closeActiveWorkbook() {
    run([&] { closeModel(activeWorkbook()); });
}

QString UnoSpreadsheet::workbookLocation() {
    return run([&] {
        const uno::Reference<frame::XStorable> xStorable(activeWorkbook(), uno::UNO_QUERY_THROW);
        // A workbook that was never saved has no location and gives an empty string.
        return xStorable->hasLocation() ? localPath(xStorable->getLocation()) : QString();
    });
}

bool UnoSpreadsheet::isWorkbookModified() {
    // The office answers with its own one-byte boolean type; the cast makes the lambda's result a
    // real bool.
    return run(
        [&] { return bool(uno::Reference<util::XModifiable>(activeWorkbook(), uno::UNO_QUERY_THROW)->isModified()); });
}

// Bound, this speaks of the bound workbook alone, even when others are open. Unbound, any open
// workbook that currentWorkbook() can fall back on counts, and asking may change lastWorkbook.
bool UnoSpreadsheet::hasActiveWorkbook() {
    return run([&] {
        if (m_bound)
            return isOpen(m_xBoundWorkbook);
        try {
            activeWorkbook();
            return true;
        } catch (const OfficeError&) {
            // As in bindWorkbook(), the error means "no workbook" only while the connection is
            // alive; otherwise it goes on to the caller.
            if (!m_connection->isAlive())
                throw;
            return false;
        }
    });
}

// Counts the open spreadsheets the office lists, including those that this connection did not
// open.
int UnoSpreadsheet::workbookCount() {
    return run([&] { return int(openWorkbooks().size()); });
}

// --- application -----------------------------------------------------------------------------

// The application's visibility is that of the workbooks this connection opened: hidden, the
// next ones load hidden too; shown, those that are hidden come up, the active one last, so that
// it is in front. The user's own windows are never hidden or shown again: they keep their place
// in the stack, size, maximized state and bars. A connection whose documents stay hidden shows
// nothing.
void UnoSpreadsheet::setVisible(bool visible) {
    run([&] {
        // Noted before the early return, so isVisible() reports what was last asked for even when
        // the documents stay hidden.
        m_connection->spreadsheetVisible = visible;
        if (m_connection->options().documentsStayHidden)
            return;
        std::vector<uno::Reference<frame::XModel>> workbooks;
        // Workbooks that already have the wanted state are left out, so their windows are not
        // touched.
        for (const auto& xModel : m_connection->openedWorkbooks)
            if (isOpen(xModel) && isDocumentVisible(xModel) != visible)
                workbooks.push_back(xModel);
        uno::Reference<frame::XModel> xActive;
        try {
            xActive = activeWorkbook();
        } catch (const OfficeError&) {
            // none: the order stays as opened
        }
        // Moves the active workbook to the end and keeps the others in the order they were opened:
        // with A active, A, B, C becomes B, C, A. Without an active workbook the condition holds
        // for each entry and the order does not change.
        std::stable_partition(workbooks.begin(), workbooks.end(),
                              [&](const uno::Reference<frame::XModel>& xModel) { return xModel != xActive; });
        for (const auto& xModel : workbooks)
            setDocumentVisible(xModel, visible);
    });
}

bool UnoSpreadsheet::isVisible() {
    return run([&] {
        m_connection->desktop(); // an office that has gone fails here
        return m_connection->spreadsheetVisible;
    });
}

// Suspending redrawing locks the controllers of the active workbook; enabling it again
// unlocks them. Only one lock is held at a time, so the locks always balance.
void UnoSpreadsheet::setScreenUpdating(bool enabled) {
    run([&] {
        if (enabled) {
            if (isOpen(m_xScreenLocked))
                m_xScreenLocked->unlockControllers();
            m_xScreenLocked.clear();
            return;
        }
        const uno::Reference<frame::XModel> xModel = activeWorkbook();
        // A second lock on the same workbook would need a second unlock, while enabling unlocks
        // once.
        if (m_xScreenLocked == xModel)
            return;
        // The active workbook has changed since the last lock, so the lock moves: the former
        // workbook is released before the new one is locked.
        if (isOpen(m_xScreenLocked))
            m_xScreenLocked->unlockControllers();
        xModel->lockControllers();
        m_xScreenLocked = xModel;
    });
}

// --- active objects --------------------------------------------------------------------------

QString UnoSpreadsheet::activeSheetName() {
    return run([&] { return sheetNameOf(activeView()->getActiveSheet()); });
}

void UnoSpreadsheet::selectRange(const QString& address) {
    run([&] {
        // Text that is no range address ends here with its own message, before the office is asked
        // to make something of it.
        if (!parseRangeAddress(address))
            throw OfficeError(QStringLiteral("not a range address: %1").arg(address));
        const uno::Reference<sheet::XSpreadsheetView> xView = activeView();
        // The address is resolved on the sheet shown at this moment; to select on another sheet,
        // selectSheet() has to come first.
        const uno::Reference<table::XCellRange> xSheet(xView->getActiveSheet(), uno::UNO_QUERY_THROW);
        const uno::Reference<view::XSelectionSupplier> xSelection(xView, uno::UNO_QUERY_THROW);
        if (!xSelection->select(uno::Any(xSheet->getCellRangeByName(toOUString(address)))))
            throw OfficeError(QStringLiteral("the range %1 cannot be selected").arg(address));
    });
}

// --- sheets ----------------------------------------------------------------------------------

// Sheet names of the office are matched without regard to letter case ("f" finds "F"), and a
// name made of digits is a name, never a position.
// While bound, each sheet is looked up once per command (the command's workbook stays the same).
uno::Reference<sheet::XSpreadsheet> UnoSpreadsheet::findSheet(const QString& sheet) {
    const auto xSheets = activeSheets();
    if (!m_bound)
        return findSheet(xSheets, sheet);
    // Lower case gives "Data" and "DATA" one entry. The map is emptied whenever the bound workbook
    // changes, so the name is enough as a key.
    const QString key = sheet.toLower();
    const auto found = m_boundSheets.find(key);
    if (found != m_boundSheets.end())
        return found->second;
    const auto xSheet = findSheet(xSheets, sheet);
    // Only sheets that were found are stored. A missing one throws above and is looked up afresh
    // next time, so a sheet added during the command is found.
    m_boundSheets.emplace(key, xSheet);
    return xSheet;
}

// Looks in the collection it is given and leaves m_boundSheets alone, so it also serves callers
// that have already settled on a workbook.
uno::Reference<sheet::XSpreadsheet> UnoSpreadsheet::findSheet(const uno::Reference<container::XNameAccess>& xSheets,
                                                              const QString& sheet) {
    uno::Any found;
    try {
        found = xSheets->getByName(toOUString(sheet));
    } catch (const container::NoSuchElementException&) {
        throw OfficeError(QStringLiteral("no sheet %1").arg(sheet));
    }
    uno::Reference<sheet::XSpreadsheet> xSheet;
    // A value that does not yield the sheet type directly is queried for it, and the query throws
    // if the object lacks the interface. The caller never gets a null reference.
    if (!(found >>= xSheet))
        xSheet.set(found, uno::UNO_QUERY_THROW);
    return xSheet;
}

// The sheet collection of the active workbook, asked for once per workbook (every cell access
// goes through it).
uno::Reference<container::XNameAccess> UnoSpreadsheet::activeSheets() {
    return sheetsOf(activeWorkbook());
}

uno::Reference<container::XNameAccess> UnoSpreadsheet::sheetsOf(const uno::Reference<frame::XModel>& xModel) {
    // m_xSheetsOwner says which workbook the kept collection belongs to. It is updated after the
    // look-up, so if that throws, the old collection is still paired with its own workbook.
    if (m_xSheetsOwner != xModel || !m_xSheets.is()) {
        m_xSheets.set(uno::Reference<sheet::XSpreadsheetDocument>(xModel, uno::UNO_QUERY_THROW)->getSheets(),
                      uno::UNO_QUERY_THROW);
        m_xSheetsOwner = xModel;
    }
    return m_xSheets;
}

QStringList UnoSpreadsheet::sheetNames() {
    return run([&] {
        QStringList names;
        // Hidden sheets are among the names.
        for (const rtl::OUString& name : activeSheets()->getElementNames())
            names << toQString(name);
        return names;
    });
}

bool UnoSpreadsheet::hasSheet(const QString& sheet) {
    // A missing sheet is a plain false here, where findSheet() would throw.
    return run([&] { return bool(activeSheets()->hasByName(toOUString(sheet))); });
}

// The office knows visible and hidden sheets only; a very hidden sheet of a workbook file
// reads as hidden, so VeryHidden is never reported.
SheetVisibility UnoSpreadsheet::sheetVisibility(const QString& sheet) {
    return run([&] { return isSheetVisible(findSheet(sheet)) ? SheetVisibility::Visible : SheetVisibility::Hidden; });
}

void UnoSpreadsheet::setSheetVisible(const QString& sheet, bool visible) {
    run([&] {
        const auto xSheet = findSheet(sheet);
        // A sheet already in the wanted state returns before the protection check, so such a call
        // succeeds on a protected workbook too.
        if (isSheetVisible(xSheet) == visible)
            return;
        requireStructureUnprotected("sheets of a structure-protected workbook cannot be hidden or shown");
        if (!visible) {
            const auto xSheets = activeSheets();
            // The sheet itself is visible at this point, or the method would have returned above,
            // so a count of 1 means that it is the only one. With three sheets of which two are
            // hidden, the sum is 1 and hiding is refused.
            int visibleSheets = 0;
            for (const rtl::OUString& name : xSheets->getElementNames())
                visibleSheets +=
                    isSheetVisible(uno::Reference<sheet::XSpreadsheet>(xSheets->getByName(name), uno::UNO_QUERY_THROW));
            if (visibleSheets <= 1)
                throw OfficeError(QStringLiteral("the last visible sheet cannot be hidden"));
        }
        uno::Reference<beans::XPropertySet>(xSheet, uno::UNO_QUERY_THROW)
            ->setPropertyValue("IsVisible", uno::Any(visible));
        // Read back because the office may leave the property as it was without throwing.
        if (isSheetVisible(xSheet) != visible)
            throw OfficeError(QStringLiteral("the office refused to change the visibility of %1").arg(sheet));
    });
}

void UnoSpreadsheet::selectSheet(const QString& sheet) {
    run([&] {
        const auto xSheet = findSheet(sheet);
        // Checked before the view is fetched, so for a hidden sheet this message comes first, even
        // when the workbook shows no sheet view.
        if (!isSheetVisible(xSheet))
            throw OfficeError(QStringLiteral("a hidden sheet cannot be selected: %1").arg(sheet));
        activeView()->setActiveSheet(xSheet);
    });
}

// --- cells -----------------------------------------------------------------------------------

uno::Reference<table::XCell> UnoSpreadsheet::cellAt(const QString& sheet, int row, int column) {
    if (row < 1 || column < 1)
        throw OfficeError(QStringLiteral("no cell at row %1, column %2").arg(row).arg(column));
    // Rows and columns count from 1 here and from 0 in the office, which also takes the column
    // first: row 3, column 2 (B3) becomes getCellByPosition(1, 2).
    return findSheet(sheet)->getCellByPosition(column - 1, row - 1);
}

uno::Reference<table::XCell> UnoSpreadsheet::cellAt(const QString& sheet, const QString& address) {
    const auto cell = parseCellAddress(address);
    if (!cell)
        throw OfficeError(QStringLiteral("not a cell address: %1").arg(address));
    return cellAt(sheet, cell->row, cell->column);
}

// Keeps one helper, for the workbook used last, and replaces it when another workbook comes along.
// The reference returned is therefore valid only until a call for a different workbook.
UnoFormula& UnoSpreadsheet::formulaOf(const uno::Reference<frame::XModel>& xModel) {
    if (!m_formula || !m_formula->belongsTo(xModel))
        m_formula = std::make_unique<UnoFormula>(xModel);
    return *m_formula;
}

CellValue UnoSpreadsheet::cellValue(const QString& sheet, const QString& address) {
    return run([&] { return readCell(cellAt(sheet, address)); });
}

CellValue UnoSpreadsheet::cellValue(const QString& sheet, int row, int column) {
    return run([&] { return readCell(cellAt(sheet, row, column)); });
}

std::vector<CellValue> UnoSpreadsheet::columnValues(const QString& sheet, int column, int firstRow, int lastRow) {
    return run([&] { return readColumn(findSheet(sheet), column, firstRow, lastRow); });
}

std::vector<std::vector<CellValue>> UnoSpreadsheet::columnsValues(const QString& sheet, int firstColumn, int lastColumn,
                                                                  int firstRow, int lastRow) {
    return run([&] { return readColumns(findSheet(sheet), firstColumn, lastColumn, firstRow, lastRow); });
}

void UnoSpreadsheet::setCellValue(const QString& sheet, const QString& address, const QString& text) {
    // Parsed outside run(): text that is no address fails without a call to the office.
    const auto cell = parseCellAddress(address);
    if (!cell)
        throw OfficeError(QStringLiteral("not a cell address: %1").arg(address));
    setCellValue(sheet, cell->row, cell->column, text);
}

// The active workbook and the sheet are looked up once for the write.
void UnoSpreadsheet::setCellValue(const QString& sheet, int row, int column, const QString& text) {
    run([&] {
        if (row < 1 || column < 1)
            throw OfficeError(QStringLiteral("no cell at row %1, column %2").arg(row).arg(column));
        // The sheet and the formula helper are both taken from this one reference. Asking for the
        // active workbook twice could give two different ones if the user switches windows in
        // between.
        const uno::Reference<frame::XModel> xModel = activeWorkbook();
        const auto xSheet = findSheet(sheetsOf(xModel), sheet);
        const auto xCell = xSheet->getCellByPosition(column - 1, row - 1);
        // Both conditions are needed: a protected sheet still takes values in its unlocked cells.
        // The lock is asked for only when the sheet is protected, which spares a check on ordinary
        // sheets.
        if (uno::Reference<util::XProtectable>(xSheet, uno::UNO_QUERY_THROW)->isProtected() && isCellLocked(xCell))
            throw OfficeError(QStringLiteral("the cell %1 of the protected sheet %2 is locked")
                                  .arg(cellAddressText(row, column), sheet));
        writeCell(xCell, text, formulaOf(xModel));
    });
}

void UnoSpreadsheet::setCellText(const QString& sheet, const QString& address, const QString& text) {
    const auto cell = parseCellAddress(address);
    if (!cell)
        throw OfficeError(QStringLiteral("not a cell address: %1").arg(address));
    run([&] {
        const uno::Reference<frame::XModel> xModel = activeWorkbook();
        const auto xSheet = findSheet(sheetsOf(xModel), sheet);
        const auto xCell = xSheet->getCellByPosition(cell->column - 1, cell->row - 1);
        if (uno::Reference<util::XProtectable>(xSheet, uno::UNO_QUERY_THROW)->isProtected() && isCellLocked(xCell))
            throw OfficeError(QStringLiteral("the cell %1 of the protected sheet %2 is locked").arg(address, sheet));
        // setString() stores the characters as text, so "12" stays a string and "=A1" does not
        // become a formula. setCellValue() goes through writeCell() instead.
        uno::Reference<text::XText>(xCell, uno::UNO_QUERY_THROW)->setString(toOUString(text));
    });
}

QString UnoSpreadsheet::cellFormulaR1C1(const QString& sheet, const QString& address) {
    return run([&] { return formulaOf(activeWorkbook()).read(cellAt(sheet, address)); });
}

int UnoSpreadsheet::fontColorIndex(const QString& sheet, const QString& address) {
    return run([&] {
        const uno::Reference<table::XCellRange> xSheet(findSheet(sheet), uno::UNO_QUERY_THROW);
        const uno::Reference<beans::XPropertySet> xRange(xSheet->getCellRangeByName(toOUString(address)),
                                                         uno::UNO_QUERY_THROW);
        // Stays -1 when the property holds no number. The office itself uses -1 for the automatic
        // font colour.
        sal_Int32 color = -1;
        xRange->getPropertyValue("CharColor") >>= color;
        // The colour a rich-text cell shows is the one of its runs.
        const auto runs = textRunsColour(uno::Reference<table::XCellRange>(xRange, uno::UNO_QUERY_THROW));
        return colorIndexOf(runs.value_or(color));
    });
}

// Cell formatting stays allowed on a protected sheet, as the standard protection allows it.
void UnoSpreadsheet::setFontColorIndex(const QString& sheet, const QString& address, int colorIndex) {
    run([&] {
        const sal_Int32 color = colorOfIndex(colorIndex);
        const uno::Reference<table::XCellRange> xSheet(findSheet(sheet), uno::UNO_QUERY_THROW);
        const uno::Reference<beans::XPropertySet> xRange(xSheet->getCellRangeByName(toOUString(address)),
                                                         uno::UNO_QUERY_THROW);
        xRange->setPropertyValue("CharColor", uno::Any(color));
        // Runs of a rich-text cell carry colours of their own, which would go on showing over the
        // cell's new colour. fontColorIndex() also prefers the colour of the runs, so both have to
        // be set to read back the same.
        colourTextRuns(uno::Reference<table::XCellRange>(xRange, uno::UNO_QUERY_THROW), color);
    });
}

// --- columns ---------------------------------------------------------------------------------

std::vector<uno::Reference<table::XTableColumns>>
UnoSpreadsheet::columnsOf(const uno::Reference<sheet::XSpreadsheet>& xSheet, const QString& address) {
    // One entry comes back per area of the address, so an address with several areas gives several
    // column collections, in the parser's order.
    const auto areas = parseColumnRanges(address);
    if (areas.empty())
        throw OfficeError(QStringLiteral("not a column address: %1").arg(address));
    std::vector<uno::Reference<table::XTableColumns>> columns;
    for (const auto& [first, last] : areas) {
        // Column numbers count from 1, positions from 0: C:E is 3 to 5 and becomes positions 2 to
        // 4. One row is enough, as getColumns() gives whole columns.
        const uno::Reference<table::XColumnRowRange> xRange(xSheet->getCellRangeByPosition(first - 1, 0, last - 1, 0),
                                                            uno::UNO_QUERY_THROW);
        columns.push_back(xRange->getColumns());
    }
    return columns;
}

// The columns that the selection touches on the active sheet, one collection per selected range.
// Ranges that share columns give them more than once: A1:A3 together with A5 yields column A
// twice.
std::vector<uno::Reference<table::XTableColumns>> UnoSpreadsheet::selectedColumns() {
    const uno::Reference<sheet::XSpreadsheetView> xView = activeView();
    const uno::Reference<view::XSelectionSupplier> xSelection(xView, uno::UNO_QUERY_THROW);
    const auto xSheet = xView->getActiveSheet();
    std::vector<uno::Reference<table::XTableColumns>> columns;
    // These addresses come from the office and already count from 0, so nothing is subtracted as
    // it is in columnsOf(): B2:C3 gives positions 1 to 2.
    for (const table::CellRangeAddress& range : selectedRanges(xSelection->getSelection())) {
        const uno::Reference<table::XColumnRowRange> xRange(
            xSheet->getCellRangeByPosition(range.StartColumn, 0, range.EndColumn, 0), uno::UNO_QUERY_THROW);
        columns.push_back(xRange->getColumns());
    }
    return columns;
}

// True only when no column of any area is visible; the first visible one settles the answer. A mix
// of hidden and visible columns therefore counts as not hidden.
bool UnoSpreadsheet::columnsHidden(const QString& sheet, const QString& address) {
    return run([&] {
        for (const auto& xColumns : columnsOf(findSheet(sheet), address))
            for (sal_Int32 index = 0; index < xColumns->getCount(); ++index) {
                bool visible = true;
                uno::Reference<beans::XPropertySet>(xColumns->getByIndex(index), uno::UNO_QUERY_THROW)
                    ->getPropertyValue("IsVisible") >>= visible;
                if (visible)
                    return false;
            }
        return true;
    });
}

void UnoSpreadsheet::setColumnsHidden(const QString& sheet, const QString& address, bool hidden) {
    run([&] {
        const auto xSheet = findSheet(sheet);
        // The address is resolved before the protection is checked, so a bad address is reported
        // as such on a protected sheet too, and both checks come before the first change.
        const auto columns = columnsOf(xSheet, address);
        requireUnprotected(xSheet, "columns of a protected sheet cannot be hidden or shown");
        for (const auto& xColumns : columns)
            uno::Reference<beans::XPropertySet>(xColumns, uno::UNO_QUERY_THROW)
                ->setPropertyValue("IsVisible", uno::Any(!hidden));
    });
}

namespace {

// The rows from firstRow to lastRow, both included and counted from 1. Rows 5 to 7 become
// positions 4 to 6 in the first column, from which getRows() gives the whole rows. A first row
// below 1 or a reversed range throws before the office is asked.
uno::Reference<table::XTableRows> rowsOf(const uno::Reference<sheet::XSpreadsheet>& xSheet, int firstRow, int lastRow) {
    if (firstRow < 1 || lastRow < firstRow)
        throw OfficeError(QStringLiteral("no rows %1 to %2").arg(firstRow).arg(lastRow));
    return uno::Reference<table::XColumnRowRange>(xSheet->getCellRangeByPosition(0, firstRow - 1, 0, lastRow - 1),
                                                  uno::UNO_QUERY_THROW)
        ->getRows();
}

} // namespace

// As with columns, one visible row makes the answer false, so the rows are asked one by one until
// one turns up.
bool UnoSpreadsheet::rowsHidden(const QString& sheet, int firstRow, int lastRow) {
    return run([&] {
        const auto xRows = rowsOf(findSheet(sheet), firstRow, lastRow);
        for (sal_Int32 index = 0; index < xRows->getCount(); ++index) {
            bool visible = true;
            uno::Reference<beans::XPropertySet>(xRows->getByIndex(index), uno::UNO_QUERY_THROW)
                ->getPropertyValue("IsVisible") >>= visible;
            if (visible)
                return false;
        }
        return true;
    });
}

void UnoSpreadsheet::setRowsHidden(const QString& sheet, int firstRow, int lastRow, bool hidden) {
    run([&] {
        // The property is set once on the whole row collection: hiding rows 5 to 7 takes one
        // property call, not three.
        uno::Reference<beans::XPropertySet>(rowsOf(findSheet(sheet), firstRow, lastRow), uno::UNO_QUERY_THROW)
            ->setPropertyValue("IsVisible", uno::Any(!hidden));
    });
}

} // namespace quvena::office::lo
