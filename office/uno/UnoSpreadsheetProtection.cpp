// Sheet and workbook protection. The office's API itself ignores protection on writes, so the
// checks that refuse them live here and in the write operations that call them.
#include "office/uno/UnoSpreadsheet.h"

#include "office/uno/UnoConnection.h"
#include "office/uno/UnoStrings.h"

#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/util/XProtectable.hpp>
#include <ooo/vba/excel/XGlobals.hpp>
#include <ooo/vba/excel/XWorkbook.hpp>
#include <ooo/vba/excel/XWorksheet.hpp>
#include <ooo/vba/excel/XlEnableSelection.hpp>

using namespace css;

namespace quvena::office::lo {
namespace {

uno::Reference<util::XProtectable> protectable(const uno::Reference<uno::XInterface>& xObject) {
    return uno::Reference<util::XProtectable>(xObject, uno::UNO_QUERY_THROW);
}

void unprotectWith(const uno::Reference<util::XProtectable>& xProtectable, const QString& password) {
    if (!xProtectable->isProtected())
        return;
    try {
        xProtectable->unprotect(toOUString(password));
    } catch (const lang::IllegalArgumentException&) {
        throw OfficeError(QStringLiteral("wrong password"));
    }
    if (xProtectable->isProtected())
        throw OfficeError(QStringLiteral("wrong password"));
}

} // namespace

void UnoSpreadsheet::requireUnprotected(const uno::Reference<sheet::XSpreadsheet>& xSheet, const char* what) {
    if (protectable(xSheet)->isProtected())
        throw OfficeError(QString::fromLatin1(what));
}

void UnoSpreadsheet::requireStructureUnprotected(const char* what) {
    if (protectable(activeWorkbook())->isProtected())
        throw OfficeError(QString::fromLatin1(what));
}

// The office's sheet protection protects contents, drawing objects and scenarios and leaves
// its options at their defaults; protecting a protected sheet again keeps its password.
void UnoSpreadsheet::protectSheet(const QString& sheet, const QString& password) {
    run([&] {
        const auto xProtectable = protectable(findSheet(sheet));
        if (!xProtectable->isProtected())
            xProtectable->protect(toOUString(password));
    });
}

void UnoSpreadsheet::unprotectSheet(const QString& sheet, const QString& password) {
    run([&] { unprotectWith(protectable(findSheet(sheet)), password); });
}

bool UnoSpreadsheet::isSheetProtected(const QString& sheet) {
    return run([&] { return bool(protectable(findSheet(sheet))->isProtected()); });
}

// Only the office's compatibility objects offer the "select unlocked cells only" option; it
// is kept by the sheet protection and saved with the workbook.
void UnoSpreadsheet::setSelectionUnlockedOnly(const QString& sheet) {
    run([&] {
        const uno::Reference<frame::XModel> xModel = activeWorkbook();
        const QString name = sheetNameOf(findSheet(sheet));
        makeActive(xModel); // the compatibility objects work on the office's current document
        const uno::Reference<lang::XMultiServiceFactory> xFactory(xModel, uno::UNO_QUERY_THROW);
        const uno::Reference<ooo::vba::excel::XGlobals> xGlobals(xFactory->createInstance("ooo.vba.VBAGlobals"),
                                                                 uno::UNO_QUERY_THROW);
        const uno::Reference<ooo::vba::excel::XWorksheet> xWorksheet(
            xGlobals->getActiveWorkbook()->Worksheets(uno::Any(toOUString(name))), uno::UNO_QUERY_THROW);
        xWorksheet->setEnableSelection(ooo::vba::excel::XlEnableSelection::xlUnlockedCells);
    });
}

void UnoSpreadsheet::protectWorkbook(const QString& password) {
    run([&] {
        const auto xProtectable = protectable(activeWorkbook());
        if (!xProtectable->isProtected())
            xProtectable->protect(toOUString(password));
    });
}

void UnoSpreadsheet::unprotectWorkbook(const QString& password) {
    run([&] { unprotectWith(protectable(activeWorkbook()), password); });
}

bool UnoSpreadsheet::isWorkbookProtected() {
    return run([&] { return bool(protectable(activeWorkbook())->isProtected()); });
}

} // namespace quvena::office::lo
