#include "office/uno/UnoDocuments.h"

#include "office/OfficeError.h"
#include "office/OfficeMessages.h"
#include "office/ProcessMark.h"
#include "office/uno/UnoConnection.h"
#include "office/uno/UnoFormulaResults.h"
#include "office/uno/UnoGuard.h"
#include "office/uno/UnoLoadLock.h"
#include "office/uno/UnoStrings.h"

#include <QFileInfo>

#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/TaskCreator.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/task/PasswordRequest.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/ucb/IOErrorCode.hpp>
#include <com/sun/star/ucb/InteractiveIOException.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/implbase1.hxx>

#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace css;

namespace quvena::office::lo {
namespace {

struct Filter {
    const char* name;
    bool isPdf;
    // The Excel 97 export, which stores a text result only for a formula entered in this session.
    bool isExcel97;
};

// The store filter of each file extension, per document kind.
const std::map<QString, Filter> kSpreadsheetFilters{
    {QStringLiteral("xlt"), {"MS Excel 97 Vorlage/Template", false, true}},
    {QStringLiteral("xls"), {"MS Excel 97", false, true}},
    {QStringLiteral("xlsx"), {"Calc MS Excel 2007 XML", false, false}},
    {QStringLiteral("ods"), {"calc8", false, false}},
    {QStringLiteral("ots"), {"calc8_template", false, false}},
    {QStringLiteral("fods"), {"OpenDocument Spreadsheet Flat XML", false, false}},
    {QStringLiteral("pdf"), {"calc_pdf_Export", true, false}},
};
const std::map<QString, Filter> kTextFilters{
    {QStringLiteral("dot"), {"MS Word 97 Vorlage", false, false}},
    {QStringLiteral("doc"), {"MS Word 97", false, false}},
    {QStringLiteral("docx"), {"MS Word 2007 XML", false, false}},
    {QStringLiteral("odt"), {"writer8", false, false}},
    {QStringLiteral("ott"), {"writer8_template", false, false}},
    {QStringLiteral("fodt"), {"OpenDocument Text Flat XML", false, false}},
    {QStringLiteral("pdf"), {"writer_pdf_Export", true, false}},
};

const QStringList kTemplateExtensions{QStringLiteral("xlt"),  QStringLiteral("xltx"), QStringLiteral("xltm"),
                                      QStringLiteral("ots"),  QStringLiteral("dot"),  QStringLiteral("dotx"),
                                      QStringLiteral("dotm"), QStringLiteral("ott")};

// A document of a call of ours is marked with the call's process in the one load argument the
// office keeps with a document that it loads from a file: the title of its window, which such a
// document never shows. Nothing of it goes into a file stored from the document.
constexpr const char* kMarkArgument = "DocumentTitle";
const QString kCallMarkPrefix = QStringLiteral("Quvena call ");

// Nobody answers the office's questions while it opens a file for a call of ours: each one is
// aborted, and what was asked tells why the file did not open (a password it wants, a file that
// is not there, one it cannot read).
class RefusalRecorder : public cppu::WeakImplHelper1<task::XInteractionHandler> {
public:
    void SAL_CALL handle(const uno::Reference<task::XInteractionRequest>& xRequest) override {
        const uno::Any request = xRequest->getRequest();
        task::PasswordRequest password;
        ucb::InteractiveIOException io;
        if (request >>= password) {
            m_refusal = OpenRefusal::Password;
        } else if (request >>= io) {
            const bool missing = io.Code == ucb::IOErrorCode_NOT_EXISTING ||
                                 io.Code == ucb::IOErrorCode_NOT_EXISTING_PATH || io.Code == ucb::IOErrorCode_NO_FILE;
            if (m_refusal == OpenRefusal::Unknown)
                m_refusal = missing ? OpenRefusal::Missing : OpenRefusal::Unreadable;
        }
        if (m_officeText.isEmpty())
            m_officeText = toQString(request.getValueTypeName());
        for (const auto& xContinuation : xRequest->getContinuations()) {
            const uno::Reference<task::XInteractionAbort> xAbort(xContinuation, uno::UNO_QUERY);
            if (xAbort.is()) {
                xAbort->select();
                return;
            }
        }
    }
    OpenRefusal refusal() const { return m_refusal; }
    const QString& officeText() const { return m_officeText; }

private:
    OpenRefusal m_refusal = OpenRefusal::Unknown;
    QString m_officeText;
};

uno::Reference<awt::XWindow> containerWindow(const uno::Reference<frame::XModel>& xModel) {
    // The frame is asked once: a document that closes meanwhile (another program's, say) can lose
    // it between two calls.
    const uno::Reference<frame::XController> xController = xModel->getCurrentController();
    if (!xController.is())
        return {};
    const uno::Reference<frame::XFrame> xFrame = xController->getFrame();
    if (!xFrame.is())
        return {};
    return xFrame->getContainerWindow();
}

} // namespace

beans::PropertyValue property(const char* name, const uno::Any& value) {
    beans::PropertyValue result;
    result.Name = toOUString(QString::fromLatin1(name)); // property names are ASCII identifiers
    result.Value = value;
    return result;
}

bool isTemplateFile(const QString& path) {
    return kTemplateExtensions.contains(QFileInfo(path).suffix().toLower());
}

namespace {

// A frame of the desktop for a document that is to stay hidden. A document loaded with "Hidden"
// keeps its menus and tool bars hidden even after its window is shown later, so it is loaded
// normally into a frame of our own, whose window is hidden again at once (see loadDocument).
// The office's task creator makes it as the office makes the frames of its own documents: a
// document window whose title follows its document ("项目.xls - LibreOffice Calc"), listed in
// the desktop's frames and so in the office's Window menu once it shows.
uno::Reference<frame::XComponentLoader> hiddenFrame(UnoConnection& connection) {
    const auto xToolkit = awt::Toolkit::create(connection.context());
    // The window fills the desktop's work area (the rows the user must fill are not below the
    // fold); 1200x800 where the office cannot tell the work area.
    const awt::Rectangle workArea = xToolkit->getWorkArea();
    const awt::Rectangle bounds =
        workArea.Width > 0 && workArea.Height > 0 ? workArea : awt::Rectangle(0, 0, 1200, 800);
    const uno::Any arguments[] = {
        uno::Any(beans::NamedValue("ParentFrame", uno::Any(connection.desktop()))),
        uno::Any(beans::NamedValue("MakeVisible", uno::Any(false))),
        uno::Any(beans::NamedValue("PosSize", uno::Any(bounds))),
        uno::Any(beans::NamedValue("EnableTitleBarUpdate", uno::Any(true))),
    };
    const auto xCreator = frame::TaskCreator::create(connection.context());
    // The task creator is a factory of the older kind, the only way the office offers to make
    // its document frames.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const uno::Reference<uno::XInterface> xFrame =
        xCreator->createInstanceWithArguments(uno::Sequence<uno::Any>(arguments, sal_Int32(std::size(arguments))));
#pragma GCC diagnostic pop
    return uno::Reference<frame::XComponentLoader>(xFrame, uno::UNO_QUERY_THROW);
}

// The office builds a document's tool bars, formula bar and sidebar when its view becomes the
// current one. A view that stayed current while its window was hidden (the user switched to
// another window meanwhile) has lost them, and making it current again changes nothing: so
// another shown document's frame is made current first, then this one.
void makeCurrentAnew(const uno::Reference<frame::XFrame>& xFrame) {
    const uno::Reference<frame::XFramesSupplier> xDesktop(xFrame->getCreator(), uno::UNO_QUERY);
    const uno::Reference<container::XIndexAccess> xFrames(xDesktop.is() ? xDesktop->getFrames() : nullptr,
                                                          uno::UNO_QUERY);
    for (sal_Int32 index = 0; xFrames.is() && index < xFrames->getCount(); ++index) {
        const uno::Reference<frame::XFrame> xOther(xFrames->getByIndex(index), uno::UNO_QUERY);
        if (!xOther.is() || xOther == xFrame || !xOther->getController().is())
            continue;
        const uno::Reference<awt::XWindow2> xWindow(xOther->getContainerWindow(), uno::UNO_QUERY);
        if (xWindow.is() && xWindow->isVisible()) {
            xOther->activate();
            break;
        }
    }
    xFrame->activate();
}

} // namespace

namespace {

// The import filter of a file the program opens, by its extension: the office then takes the
// file as that format without detecting it. (Its detection is not safe while other documents
// load in the same office at once, as the command line's calls do: it can end the office.)
std::optional<rtl::OUString> importFilter(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const auto* filters : {&kSpreadsheetFilters, &kTextFilters}) {
        const auto found = filters->find(extension);
        if (found != filters->end() && !found->second.isPdf)
            return toOUString(QString::fromUtf8(found->second.name));
    }
    return std::nullopt;
}

} // namespace

uno::Reference<frame::XModel> loadDocument(UnoConnection& connection, const QString& path, bool asTemplate,
                                           bool hidden) {
    const bool neverShown = connection.options().documentsStayHidden;
    hidden = hidden || neverShown;
    if (!QFileInfo(path).isFile())
        throw OfficeError(openFailureText(OpenRefusal::Missing) + QStringLiteral("：") + path);
    // A headless office shows nothing anyway, and a document that is never shown needs no menus
    // later: there "Hidden" is the light way, and the only one that shows no window at any
    // moment (the window of our own frame shows while the document loads into it).
    const bool ownHiddenFrame = hidden && !connection.isHeadless() && !neverShown;
    const auto load = [&](const std::optional<rtl::OUString>& filter,
                          const uno::Reference<task::XInteractionHandler>& xAsked = {}) {
        std::vector<beans::PropertyValue> list{
            property("MacroExecutionMode", uno::Any(document::MacroExecMode::NEVER_EXECUTE)),
            property("UpdateDocMode", uno::Any(document::UpdateDocMode::NO_UPDATE)),
            property("AsTemplate", uno::Any(asTemplate)),
            property("Hidden", uno::Any(hidden && !ownHiddenFrame)),
        };
        if (filter)
            list.push_back(property("FilterName", uno::Any(*filter)));
        if (connection.options().marksItsDocuments)
            list.push_back(property(kMarkArgument, uno::Any(toOUString(kCallMarkPrefix + currentProcessMark()))));
        if (xAsked.is())
            list.push_back(property("InteractionHandler", uno::Any(xAsked)));
        const uno::Sequence<beans::PropertyValue> arguments(list.data(), sal_Int32(list.size()));
        uno::Reference<frame::XComponentLoader> xLoader;
        if (ownHiddenFrame)
            xLoader = hiddenFrame(connection);
        else
            xLoader.set(connection.desktop(), uno::UNO_QUERY_THROW);
        uno::Reference<frame::XModel> xModel;
        try {
            const rtl::OUString target = ownHiddenFrame ? rtl::OUString("_self") : rtl::OUString("_blank");
            const UnoLoadLock oneLoadAtATime(connection.options().pipeName, connection.options().callTimeoutMs);
            xModel.set(xLoader->loadComponentFromURL(fileUrl(path), target, 0, arguments), uno::UNO_QUERY);
        } catch (const uno::Exception&) {
            if (ownHiddenFrame)
                uno::Reference<lang::XComponent>(xLoader, uno::UNO_QUERY_THROW)->dispose();
            throw;
        }
        if (!xModel.is() && ownHiddenFrame)
            uno::Reference<lang::XComponent>(xLoader, uno::UNO_QUERY_THROW)->dispose();
        return std::make_pair(xModel, xLoader);
    };
    // A file whose content is not what its name says (a workbook saved under another format's
    // extension) is opened as the office detects it.
    std::pair<uno::Reference<frame::XModel>, uno::Reference<frame::XComponentLoader>> loaded;
    if (const std::optional<rtl::OUString> filter = importFilter(path)) {
        try {
            loaded = load(filter);
        } catch (const lang::DisposedException&) {
            throw;
        } catch (const uno::Exception&) {
        }
    }
    if (!loaded.first.is())
        loaded = load(std::nullopt);
    if (!loaded.first.is()) {
        // Once more, to learn why: the office asks its questions of a handler, when it has one.
        // (Only now: a handler that aborts would also stop the office's own way with files it
        // can open after a question nobody would answer.)
        const rtl::Reference<RefusalRecorder> recorder(new RefusalRecorder);
        loaded = load(std::nullopt, uno::Reference<task::XInteractionHandler>(recorder.get()));
        if (!loaded.first.is()) {
            const OpenRefusal refusal = !QFileInfo(path).isFile() ? OpenRefusal::Missing : recorder->refusal();
            throw OfficeError(openFailureText(refusal, recorder->officeText()));
        }
    }
    const auto& [xModel, xLoader] = loaded;
    if (ownHiddenFrame) {
        try {
            uno::Reference<frame::XFrame>(xLoader, uno::UNO_QUERY_THROW)->getContainerWindow()->setVisible(false);
        } catch (const uno::Exception&) {
            // The caller never gets the document: it must not stay open in its frame.
            closeModel(xModel);
            throw;
        }
    }
    return xModel;
}

void storeDocumentCopy(const uno::Reference<frame::XModel>& xModel, DocumentKind kind, const QString& path,
                       const uno::Sequence<beans::PropertyValue>& filterData) {
    const auto& filters = kind == DocumentKind::Spreadsheet ? kSpreadsheetFilters : kTextFilters;
    const auto found = filters.find(QFileInfo(path).suffix().toLower());
    if (found == filters.end())
        throw OfficeError(QStringLiteral("不支持以该扩展名保存：%1").arg(path));
    uno::Sequence<beans::PropertyValue> arguments = properties({
        property("FilterName", uno::Any(toOUString(QString::fromUtf8(found->second.name)))),
        property("Overwrite", uno::Any(true)),
    });
    if (filterData.hasElements()) {
        arguments.realloc(3);
        arguments.getArray()[2] = property("FilterData", uno::Any(filterData));
    }
    // A stored workbook carries the results of its formulas, not what a lazy calculation left.
    if (kind == DocumentKind::Spreadsheet)
        prepareFormulaResultsForStore(xModel, found->second.isExcel97);
    const uno::Reference<frame::XStorable> xStorable(xModel, uno::UNO_QUERY_THROW);
    try {
        xStorable->storeToURL(fileUrl(path), arguments);
    } catch (const io::IOException& error) {
        // The office's error code says why (a full disk, no permission): the user reads that.
        throw OfficeError(officeFailureText(QStringLiteral("保存文件"), describeUnoException(error)));
    }
}

int closeDocumentsOfEndedCalls(UnoConnection& connection) {
    std::vector<uno::Reference<frame::XModel>> leftovers;
    const auto xEnumeration = connection.desktop()->getComponents()->createEnumeration();
    while (xEnumeration->hasMoreElements()) {
        const uno::Reference<frame::XModel> xModel(xEnumeration->nextElement(), uno::UNO_QUERY);
        if (!xModel.is())
            continue;
        try {
            for (const beans::PropertyValue& argument : xModel->getArgs()) {
                rtl::OUString title;
                if (!argument.Name.equalsAscii(kMarkArgument) || !(argument.Value >>= title))
                    continue;
                const QString mark = toQString(title);
                if (mark.startsWith(kCallMarkPrefix) && !processOfMarkRuns(mark.mid(kCallMarkPrefix.size())))
                    leftovers.push_back(xModel);
            }
        } catch (const lang::DisposedException&) {
            // closed meanwhile
        }
    }
    int closed = 0;
    for (const auto& xModel : leftovers) {
        try {
            closeModel(xModel);
            ++closed;
        } catch (const lang::DisposedException&) {
        }
    }
    return closed;
}

uno::Sequence<beans::PropertyValue> archivePdfFilterData() {
    // 2 is PDF/A-2b; the export then embeds every font, standard ones included.
    return properties({
        property("SelectPdfVersion", uno::Any(sal_Int32(2))),
        property("EmbedStandardFonts", uno::Any(true)),
    });
}

bool isSpreadsheetDocument(const uno::Reference<uno::XInterface>& xDocument) {
    return uno::Reference<sheet::XSpreadsheetDocument>(xDocument, uno::UNO_QUERY).is();
}

bool isTextDocument(const uno::Reference<uno::XInterface>& xDocument) {
    const uno::Reference<lang::XServiceInfo> xInfo(xDocument, uno::UNO_QUERY);
    return xInfo.is() && xInfo->supportsService("com.sun.star.text.TextDocument");
}

void closeModel(const uno::Reference<frame::XModel>& xModel) {
    const uno::Reference<util::XCloseable> xCloseable(xModel, uno::UNO_QUERY_THROW);
    try {
        xCloseable->close(true);
    } catch (const util::CloseVetoException&) {
        xModel->dispose();
    }
}

bool isOpen(const uno::Reference<frame::XModel>& xModel) {
    if (!xModel.is())
        return false;
    // A closed document refuses every call with DisposedException, so one call tells both.
    try {
        return xModel->getCurrentController().is();
    } catch (const lang::DisposedException&) {
        return false;
    }
}

// A document loaded hidden keeps its menu and tool bars hidden when its window is shown later:
// its layout manager is made visible along with the window. A document shown comes to the
// front as the active window, with its bars.
void setDocumentVisible(const uno::Reference<frame::XModel>& xModel, bool visible) {
    const uno::Reference<frame::XController> xController = xModel->getCurrentController();
    const uno::Reference<frame::XFrame> xFrame(xController.is() ? xController->getFrame() : nullptr);
    const uno::Reference<awt::XWindow2> xWindow(xFrame.is() ? xFrame->getContainerWindow() : nullptr, uno::UNO_QUERY);
    if (!xWindow.is())
        throw OfficeError(QStringLiteral("the document has no window"));
    if (!visible) {
        xWindow->setVisible(false);
        return;
    }
    const bool wasHidden = !xWindow->isVisible();
    xWindow->setVisible(true);
    const uno::Reference<beans::XPropertySet> xFrameProperties(xFrame, uno::UNO_QUERY);
    uno::Reference<frame::XLayoutManager> xLayout;
    if (xFrameProperties.is())
        xFrameProperties->getPropertyValue("LayoutManager") >>= xLayout;
    if (xLayout.is()) {
        xLayout->setVisible(true);
        xLayout->doLayout();
    }
    if (wasHidden)
        makeCurrentAnew(xFrame);
    const uno::Reference<awt::XTopWindow> xTop(xWindow, uno::UNO_QUERY);
    if (xTop.is())
        xTop->toFront();
}

bool isDocumentVisible(const uno::Reference<frame::XModel>& xModel) {
    const uno::Reference<awt::XWindow2> xWindow(containerWindow(xModel), uno::UNO_QUERY);
    return xWindow.is() && xWindow->isVisible();
}

} // namespace quvena::office::lo
