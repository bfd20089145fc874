// Printing in an office with a screen (a virtual X server without a window manager, where the
// stacking of the top-level windows is the X server's own): the print preview comes up in front
// of the report the user was reading, and a print-out without a printer fails. Skipped where
// there is no display.
#include "OfficeFiles.h"
#include "TestOffice.h"
#include "VisibleOfficeFixture.h"
#include "WaitFor.h"

#include "office/CellValue.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/WordProcessor.h"
#include "office/uno/UnoOffice.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <future>
#include <optional>
#include <thread>

#include <unistd.h>

namespace quvena::testing {
namespace {

using namespace std::chrono_literals;

// The office's shown windows as the X server stacks them, bottom to top: the top-level windows
// whose class names the office ("libreoffice", whatever the document).
class XStacking {
public:
    XStacking() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~XStacking() { xcb_disconnect(m_connection); }
    XStacking(const XStacking&) = delete;
    XStacking& operator=(const XStacking&) = delete;

    bool connected() const { return xcb_connection_has_error(m_connection) == 0; }

    QList<xcb_window_t> shownOfficeWindows() {
        QList<xcb_window_t> shown;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr);
        if (!tree)
            return shown;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            if (isViewable(children[i]) && instanceOf(children[i]) == QStringLiteral("libreoffice"))
                shown << children[i];
        free(tree);
        return shown;
    }

    // Whether a window of the first set is shown above every window of the second.
    bool above(const QList<xcb_window_t>& upper, const QList<xcb_window_t>& lower) {
        const QList<xcb_window_t> stacking = shownOfficeWindows();
        return topmost(stacking, upper) > topmost(stacking, lower) && topmost(stacking, lower) >= 0;
    }

    QString describe() {
        QStringList ids;
        for (const xcb_window_t window : shownOfficeWindows())
            ids << QString::number(window, 16);
        return ids.join(u' ');
    }

private:
    static int topmost(const QList<xcb_window_t>& stacking, const QList<xcb_window_t>& windows) {
        int found = -1;
        for (int at = 0; at < stacking.size(); ++at)
            if (windows.contains(stacking.at(at)))
                found = at;
        return found;
    }
    bool isViewable(xcb_window_t window) {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        return viewable;
    }
    // The instance part of WM_CLASS (instance name, NUL, class name, NUL).
    QString instanceOf(xcb_window_t window) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
            nullptr);
        QString instance;
        if (reply && reply->type != XCB_ATOM_NONE) {
            const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                                   xcb_get_property_value_length(reply));
            instance = QString::fromLatin1(value.left(value.indexOf('\0')));
        }
        free(reply);
        return instance;
    }

    xcb_connection_t* m_connection;
};

class VisiblePrintTest : public VisibleOfficeFixture {
protected:
    VisiblePrintTest() : VisibleOfficeFixture(QStringLiteral("quvena_visible_print_test")) {}
    void SetUp() override {
        // The office finds no printer, wherever the tests run: no print server answers it.
        qputenv("CUPS_SERVER", QByteArray("/nonexistent/quvena-test-") + QByteArray::number(getpid()));
        VisibleOfficeFixture::SetUp();
        if (notStarted())
            return;
        app->openWorkbookCopy(
            files.writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数"), QStringLiteral("J")}));
    }

    OfficeFiles files;
};

// A report was made last and lies in front of the workbook: the workbook's preview comes up in
// front of it, where the user sees it.
TEST_F(VisiblePrintTest, ThePreviewComesUpInFrontOfTheReport) {
    XStacking x;
    ASSERT_TRUE(x.connected());
    app->setVisible(true);
    QList<xcb_window_t> workbook;
    ASSERT_TRUE(waitFor([&] { return !(workbook = x.shownOfficeWindows()).isEmpty(); }, 10000));
    auto word = backend->startWordProcessor();
    word->addDocument(files.writeDocument(QStringLiteral("报告.fodt"), {QStringLiteral("文字{gd}")}));
    word->setVisible(true);
    QList<xcb_window_t> report;
    ASSERT_TRUE(waitFor(
        [&] {
            report = x.shownOfficeWindows();
            report.removeIf([&](xcb_window_t window) { return workbook.contains(window); });
            return !report.isEmpty() && x.above(report, workbook);
        },
        10000))
        << "the report is not in front: " << x.describe().toStdString();

    std::promise<void> done;
    auto finished = done.get_future();
    std::thread preview([&] {
        try {
            app->printPreview(QStringLiteral("J"));
        } catch (const office::OfficeError&) {
        }
        done.set_value();
    });
    EXPECT_TRUE(waitFor([&] { return x.above(workbook, report); }, 10000))
        << "the preview stays behind the report: " << x.describe().toStdString();
    EXPECT_EQ(finished.wait_for(0s), std::future_status::timeout) << "the preview did not wait for its end";
    backend->closeAllDocuments(); // the user closes the window with the preview
    if (finished.wait_for(20s) != std::future_status::ready)
        backend->killStartedOffice(); // so that the thread can end
    preview.join();
}

// The office takes the job and reports that it could not print it: the print-out fails as such,
// and the sheet that was active is active again.
TEST_F(VisiblePrintTest, APrintOutWithoutAPrinterFails) {
    app->selectSheet(QStringLiteral("参数"));
    EXPECT_THROW(app->printOut(QStringLiteral("J")), office::PrintFailure);
    EXPECT_EQ(app->activeSheetName(), QStringLiteral("参数"));
    // The office goes on working.
    app->setCellValue(QStringLiteral("J"), QStringLiteral("B2"), QStringLiteral("仍可使用"));
    EXPECT_EQ(office::toText(app->cellValue(QStringLiteral("J"), QStringLiteral("B2"))), QStringLiteral("仍可使用"));
}

} // namespace
} // namespace quvena::testing
