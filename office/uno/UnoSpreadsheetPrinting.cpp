// Print preview and print-out of one sheet.
#include "office/uno/UnoSpreadsheet.h"

#include "office/uno/UnoConnection.h"
#include "office/uno/UnoDocuments.h"
#include "office/uno/UnoStrings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <atomic>

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/view/PrintableState.hpp>
#include <com/sun/star/view/XPrintJobBroadcaster.hpp>
#include <com/sun/star/view/XPrintJobListener.hpp>
#include <com/sun/star/view/XPrintable.hpp>

#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

using namespace css;

namespace quvena::office::lo {
namespace {

// How long the office may take to switch a frame to its print preview.
constexpr int kPreviewStartBound = 15000; // ms
// How long a print job may take to report how it ended once the office has returned from it.
constexpr int kPrintEndBound = 5000; // ms

// A file in the folder named after the sheet that no earlier print-out has taken.
QString freePdfPath(const QString& folder, const QString& sheet) {
    QDir().mkpath(folder);
    QString path = QDir(folder).filePath(sheet + QStringLiteral(".pdf"));
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(sheet).arg(number));
    return path;
}

// Whether the preview has ended: the frame shows its sheets again, or it was closed.
bool previewHasEnded(const uno::Reference<frame::XFrame>& xFrame, const uno::Reference<frame::XModel>& xModel) {
    try {
        const uno::Reference<frame::XController> xController = xFrame->getController();
        return !xController.is() || !isOpen(xModel) ||
               uno::Reference<sheet::XSpreadsheetView>(xController, uno::UNO_QUERY).is();
    } catch (const lang::DisposedException&) {
        return true;
    }
}

// Whether the frame shows the preview: its controller is no sheet view any more, or it has gone.
bool previewHasBegun(const uno::Reference<frame::XFrame>& xFrame, const uno::Reference<frame::XModel>& xModel) {
    try {
        const uno::Reference<frame::XController> xController = xFrame->getController();
        return !xController.is() || !isOpen(xModel) ||
               !uno::Reference<sheet::XSpreadsheetView>(xController, uno::UNO_QUERY).is();
    } catch (const lang::DisposedException&) {
        return true;
    }
}

void pauseForOffice() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(50);
}

// The workbook's window in front of the office's other windows (a report the user was reading),
// shown again when it was minimised, and the office's active frame.
void bringToFront(const uno::Reference<frame::XFrame>& xFrame) {
    const uno::Reference<awt::XTopWindow> xTopWindow(xFrame->getContainerWindow(), uno::UNO_QUERY);
    if (xTopWindow.is())
        xTopWindow->toFront();
    xFrame->activate();
}

// How a print job of the office went, as the office reports it to its listeners. Without a
// printer the office takes the job and then reports that it could not spool it.
class PrintJobWatch : public cppu::WeakImplHelper1<view::XPrintJobListener> {
public:
    void SAL_CALL printJobEvent(const view::PrintJobEvent& event) override {
        switch (event.State) {
        case view::PrintableState_JOB_SPOOLED:
            m_ended = true;
            break;
        case view::PrintableState_JOB_ABORTED:
        case view::PrintableState_JOB_FAILED:
        case view::PrintableState_JOB_SPOOLING_FAILED:
            m_failed = true;
            m_ended = true;
            break;
        default:
            m_started = true;
            break;
        }
    }
    void SAL_CALL disposing(const lang::EventObject&) override { m_ended = true; }

    // Once the print call has returned: waits a bounded time for a job that has begun to report
    // its end. A job that reports nothing counts as printed.
    bool failed() const {
        QDeadlineTimer ending(kPrintEndBound);
        while (m_started && !m_ended && !ending.hasExpired())
            pauseForOffice();
        return m_failed;
    }

private:
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_failed{false};
};

} // namespace

// A modal preview: the office's own print preview of the sheet, and the call returns once the
// user has closed it (the frame shows its sheets again, or was closed). A headless office has
// no screen to show a preview on and no user to close it: the call fails there.
void UnoSpreadsheet::printPreview(const QString& sheet) {
    run([&] {
        const auto xSheet = findSheet(sheet);
        if (m_connection->isHeadless())
            throw OfficeError(QStringLiteral("a headless office cannot show a print preview"));
        const uno::Reference<frame::XModel> xModel = activeWorkbook();
        activeView()->setActiveSheet(xSheet);
        const uno::Reference<frame::XFrame> xFrame = xModel->getCurrentController()->getFrame();
        const bool wasVisible = isDocumentVisible(xModel);
        if (!wasVisible)
            setDocumentVisible(xModel, true);
        // The preview shows in the workbook's own window, which may lie behind a report: the user
        // must see it come up.
        bringToFront(xFrame);
        const auto xHelper = frame::DispatchHelper::create(m_connection->context());
        xHelper->executeDispatch(uno::Reference<frame::XDispatchProvider>(xFrame, uno::UNO_QUERY_THROW),
                                 ".uno:PrintPreview", "", 0, {});
        // A busy office may return from the dispatch before the frame has switched to the preview:
        // wait for the preview to begin (a bounded wait; a preview that never begins has nothing to
        // wait for), then for the user to end it.
        QDeadlineTimer beginning(kPreviewStartBound);
        while (!previewHasBegun(xFrame, xModel) && !beginning.hasExpired())
            pauseForOffice();
        while (!previewHasEnded(xFrame, xModel))
            pauseForOffice();
        // The preview also ends with the office: that is its loss, not an end the user chose.
        if (!isOpen(xModel) && m_connection->hasEnded())
            throw m_connection->lost(OfficeLoss::Ended);
        if (!wasVisible && !m_connection->spreadsheetVisible && isOpen(xModel))
            setDocumentVisible(xModel, false);
    });
}

// Copies 1, Collate True. With a print folder set, the sheet goes into a PDF file there
// instead of to a printer. A job the office reports as not printed (no printer) fails.
void UnoSpreadsheet::printOut(const QString& sheet) {
    run([&] {
        const auto xSheet = findSheet(sheet);
        const uno::Reference<frame::XModel> xModel = activeWorkbook();
        const QString folder = m_connection->options().printToFolder;
        if (!folder.isEmpty()) {
            const auto filterData = properties({property("Selection", uno::Any(xSheet))});
            storeDocumentCopy(xModel, DocumentKind::Spreadsheet, freePdfPath(folder, sheetNameOf(xSheet)), filterData);
            return;
        }
        // The office prints the active sheet; the sheet that was active is active again after.
        const uno::Reference<sheet::XSpreadsheetView> xView = activeView();
        const auto xPrevious = xView->getActiveSheet();
        xView->setActiveSheet(xSheet);
        const auto options = properties({
            property("CopyCount", uno::Any(sal_Int16(1))),
            property("Collate", uno::Any(true)),
            property("Wait", uno::Any(true)),
        });
        const uno::Reference<view::XPrintJobBroadcaster> xJobs(xModel, uno::UNO_QUERY);
        const rtl::Reference<PrintJobWatch> watch = new PrintJobWatch;
        const uno::Reference<view::XPrintJobListener> xListener(watch.get());
        if (xJobs.is())
            xJobs->addPrintJobListener(xListener);
        try {
            uno::Reference<view::XPrintable>(xModel, uno::UNO_QUERY_THROW)->print(options);
        } catch (...) {
            if (xJobs.is())
                xJobs->removePrintJobListener(xListener);
            throw;
        }
        const bool failed = watch->failed();
        if (xJobs.is())
            xJobs->removePrintJobListener(xListener);
        xView->setActiveSheet(xPrevious);
        if (failed)
            throw PrintFailure(QStringLiteral("the office could not print sheet %1 (no printer?)").arg(sheet));
    });
}

} // namespace quvena::office::lo
