/*
 * Serves the office backend interface over one UNO connection, and builds the options that such a
 * connection is made with. The attach and start calls connect first and then hand out a
 * spreadsheet or word processor object built on the same connection. The calls that question or
 * change the office run inside lo::guarded() or lo::guardedCall(), so a UNO exception leaves them
 * as an OfficeError. The inspection calls use guarded(), which first deals with an office that has
 * gone; connecting and closeAllDocuments() use guardedCall(), which does not. The plain forwards
 * for process, loss and option state go straight to the connection.
 */
#include "office/uno/UnoOffice.h"

#include "office/Settings.h"
#include "office/uno/UnoPipeName.h"

#include "office/uno/UnoConnection.h"
#include "office/uno/UnoDocuments.h"
#include "office/uno/UnoGuard.h"
#include "office/uno/UnoSpreadsheet.h"
#include "office/uno/UnoStrings.h"
#include "office/uno/UnoWordProcessor.h"

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/frame/theUICommandDescription.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/ui/XUIElement.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <unistd.h>

#include <vector>

using namespace css;

namespace quvena::office {
namespace {

// Attach finds the office listening on our pipe; start connects to it as well, and only when
// none answers starts one there. The objects handed out share the one connection.
class Backend : public UnoOfficeBackend {
public:
    explicit Backend(const UnoOfficeOptions& options) : m_connection(std::make_shared<lo::UnoConnection>(options)) {}

    std::shared_ptr<Spreadsheet> attachSpreadsheet() override {
        // guardedCall() and not guarded(), because guarded() would run reconnectIfGone() before
        // the connecting done here. A failure throws, so no spreadsheet object is made on a
        // connection that was not reached.
        lo::guardedCall(*m_connection, [&] { m_connection->connectToRunning(); });
        return std::make_shared<lo::UnoSpreadsheet>(m_connection);
    }

    std::shared_ptr<Spreadsheet> startSpreadsheet() override {
        lo::guardedCall(*m_connection, [&] { m_connection->connectOrStart(); });
        return std::make_shared<lo::UnoSpreadsheet>(m_connection);
    }

    std::shared_ptr<WordProcessor> startWordProcessor() override {
        lo::guardedCall(*m_connection, [&] { m_connection->connectOrStart(); });
        return std::make_shared<lo::UnoWordProcessor>(m_connection);
    }

    long startedOfficeProcessId() const override { return long(m_connection->startedProcessId()); }
    void terminateStartedOffice() override { m_connection->terminateStartedOffice(); }
    void killStartedOffice() override { m_connection->killStartedOffice(); }

    OfficeLoss takeOfficeLoss() override { return m_connection->takeLoss(); }
    OfficeLoss officeLossSoFar() const override { return m_connection->lossSoFar(); }
    // These two switches are kept in the connection's options, with no copy in this class, so the
    // objects sharing the connection work from the same values.
    bool documentsStayHidden() const override { return m_connection->options().documentsStayHidden; }
    void setDocumentsStayHidden(bool hidden) override { m_connection->setDocumentsStayHidden(hidden); }
    bool keepsToOneOffice() const override { return m_connection->options().oneOfficeOnly; }
    void setKeepsToOneOffice(bool only) override { m_connection->setOneOfficeOnly(only); }

    void closeAllDocuments() override {
        lo::guardedCall(*m_connection, [&] {
            // With no live office there is nothing to close. Together with guardedCall() this
            // keeps the call from reattaching to or starting an office merely to empty it.
            if (!m_connection->isAlive())
                return;
            // All documents are collected before the first is closed, since closing one changes
            // the very set of components that the enumeration walks.
            std::vector<css::uno::Reference<lang::XComponent>> documents;
            const auto xEnumeration = m_connection->desktop()->getComponents()->createEnumeration();
            while (xEnumeration->hasMoreElements())
                documents.emplace_back(xEnumeration->nextElement(), css::uno::UNO_QUERY);
            // close(true) lets a listener object by veto, and passes the duty of closing later to
            // whoever objects. A component without XCloseable is disposed directly, and one that
            // gave an empty reference in the query is passed over.
            for (const auto& xDocument : documents) {
                const css::uno::Reference<util::XCloseable> xCloseable(xDocument, css::uno::UNO_QUERY);
                try {
                    if (xCloseable.is())
                        xCloseable->close(true);
                    else if (xDocument.is())
                        xDocument->dispose();
                } catch (const util::CloseVetoException&) {
                    // A veto would leave the document open for an unknown time, so it is disposed
                    // at once. xDocument cannot be empty here, as xCloseable was obtained from it.
                    xDocument->dispose();
                }
            }
            // What the connection remembers about workbooks refers to documents closed by now. An
            // exception other than a veto leaves the loop before this point, and the memory is
            // then kept.
            m_connection->lastWorkbook.clear();
            m_connection->openedWorkbooks.clear();
        });
    }

    int shownDocumentCount() override {
        return lo::guarded(*m_connection, [&] {
            int shown = 0;
            const auto xEnumeration = m_connection->desktop()->getComponents()->createEnumeration();
            while (xEnumeration->hasMoreElements()) {
                const css::uno::Reference<frame::XModel> xModel(xEnumeration->nextElement(), css::uno::UNO_QUERY);
                try {
                    // The condition adds 1 or 0; a component that is no document model adds 0.
                    // Only a disposed document is tolerated here, other exceptions go on to
                    // guarded().
                    shown += xModel.is() && lo::isDocumentVisible(xModel);
                } catch (const lang::DisposedException&) {
                    // closed meanwhile: shows nothing
                }
            }
            return shown;
        });
    }

    QString commandLabel(const QString& command) override {
        return lo::guarded(*m_connection, [&] {
            const auto xDescriptions = frame::theUICommandDescription::get(m_connection->context());
            // The lookup has two levels: the word processor's module name gives its table of
            // commands, and the command's URL gives a list of properties. A name that is not found
            // throws and reaches the caller as an OfficeError.
            const css::uno::Reference<container::XNameAccess> xCommands(
                xDescriptions->getByName("com.sun.star.text.TextDocument"), css::uno::UNO_QUERY_THROW);
            css::uno::Sequence<beans::PropertyValue> properties;
            // If the value is of another type, the sequence stays empty and the result is an empty
            // label, as for a command that has no "Label" property.
            xCommands->getByName(lo::toOUString(command)) >>= properties;
            for (const beans::PropertyValue& property : properties) {
                rtl::OUString label;
                if (property.Name == "Label" && (property.Value >>= label))
                    return lo::toQString(label);
            }
            return QString();
        });
    }

    int documentCount() override {
        return lo::guarded(*m_connection, [&] {
            int count = 0;
            const auto xEnumeration = m_connection->desktop()->getComponents()->createEnumeration();
            // nextElement() serves only to advance; the component is not looked at, so every kind
            // counts.
            for (; xEnumeration->hasMoreElements(); xEnumeration->nextElement())
                ++count;
            return count;
        });
    }

    std::vector<DocumentWindow> documentWindows() override {
        return lo::guarded(*m_connection, [&] {
            std::vector<DocumentWindow> windows;
            const css::uno::Reference<frame::XFramesSupplier> xDesktop(m_connection->desktop(),
                                                                       css::uno::UNO_QUERY_THROW);
            const css::uno::Reference<container::XIndexAccess> xFrames(xDesktop->getFrames(),
                                                                       css::uno::UNO_QUERY_THROW);
            // The count is asked again on each pass, because frames may come and go meanwhile. A
            // frame that vanishes between the count and getByIndex() makes the whole call fail
            // with an OfficeError.
            for (sal_Int32 index = 0; index < xFrames->getCount(); ++index) {
                const css::uno::Reference<frame::XFrame> xFrame(xFrames->getByIndex(index), css::uno::UNO_QUERY);
                if (!xFrame.is())
                    continue;
                DocumentWindow window;
                const css::uno::Reference<frame::XTitle> xTitle(xFrame, css::uno::UNO_QUERY);
                if (xTitle.is())
                    window.title = lo::toQString(xTitle->getTitle());
                const css::uno::Reference<awt::XWindow2> xWindow(xFrame->getContainerWindow(), css::uno::UNO_QUERY);
                // A frame without a container window counts as not shown, and is still listed.
                window.shown = xWindow.is() && xWindow->isVisible();
                const css::uno::Reference<beans::XPropertySet> xProperties(xFrame, css::uno::UNO_QUERY);
                css::uno::Reference<frame::XLayoutManager> xLayout;
                if (xProperties.is())
                    xProperties->getPropertyValue("LayoutManager") >>= xLayout;
                // getElements() also returns bars that are currently hidden, hence the separate
                // visibility question for each. Without a layout manager the list of bars stays
                // empty.
                if (xLayout.is())
                    for (const auto& xElement : xLayout->getElements())
                        if (xElement.is() && xLayout->isElementVisible(xElement->getResourceURL()))
                            window.bars << lo::toQString(xElement->getResourceURL());
                windows.push_back(window);
            }
            return windows;
        });
    }

    int frameCount() override {
        return lo::guarded(*m_connection, [&] {
            const css::uno::Reference<frame::XFramesSupplier> xDesktop(m_connection->desktop(),
                                                                       css::uno::UNO_QUERY_THROW);
            // The container's own count; it can exceed the size of documentWindows(), which skips
            // entries that yield no frame.
            return int(xDesktop->getFrames()->getCount());
        });
    }

private:
    // Shared ownership lets an object handed out keep the connection alive after this backend is
    // destroyed.
    std::shared_ptr<lo::UnoConnection> m_connection;
};

} // namespace

QString officeInterfaceLanguage(const QLocale& locale) {
    // The C locale's name is no language tag, so it must not reach the office as one.
    if (locale.language() == QLocale::C)
        return {};
    // QLocale joins language and territory with an underscore, a language tag with a hyphen: en_US
    // becomes en-US.
    return locale.name().replace(u'_', u'-');
}

UnoOfficeOptions userOfficeOptions() {
    UnoOfficeOptions options;
    // QUVENA_OFFICE_PIPE names another pipe: tests use it so that they never reach an office
    // the user has open.
    const QString pipe = qEnvironmentVariable("QUVENA_OFFICE_PIPE");
    // With a pipe named by the environment both file options stay empty, so that name is used as
    // given and no started office is noted.
    if (pipe.isEmpty()) {
        options.pipeNameFile = lo::officePipeNameFile();
        options.startedOfficesFile = lo::startedOfficesFile();
        // pipeNameFile has to be set before this call, which reads it. The name passed along
        // contains the user id, so user 1000 gets quvena_office_1000 and two users do not share a
        // name.
        options.pipeName =
            lo::rememberedPipeName(options.pipeNameFile, QStringLiteral("quvena_office_%1").arg(getuid()));
    } else {
        options.pipeName = pipe;
    }
    // The setting is in seconds, the option in milliseconds: 30 becomes 30000.
    options.callTimeoutMs = Settings::load().officeCallTimeoutSeconds * 1000;
    options.restartWhenGone = true;
    // On a Chinese desktop the office we start speaks Chinese, as the program does.
    options.interfaceLanguage = officeInterfaceLanguage(QLocale::system());
    return options;
}

std::unique_ptr<UnoOfficeBackend> makeUnoOfficeBackend(const UnoOfficeOptions& options) {
    return std::make_unique<Backend>(options);
}

} // namespace quvena::office
