#include "office/uno/UnoConnection.h"

#include "office/OfficeError.h"
#include "office/uno/UnoStrings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using namespace css;

namespace quvena::office::lo {
namespace {

constexpr const char* kProgramFolder = "/usr/lib/libreoffice/program";
// How long an office may take to answer after its start (a loaded machine running many tests).
constexpr int kStartTimeoutMs = 60000;

// The local UNO environment of this process, bootstrapped once. Without URE_BOOTSTRAP pointing
// at the office's fundamentalrc the local side knows only the core types and the first bridged
// call on an office interface crashes. Deliberately never destroyed: the bridges may outlive
// static destruction.
uno::Reference<uno::XComponentContext> localContext() {
    static uno::Reference<uno::XComponentContext>* context = [] {
        // A write to the pipe of an office that has died raises SIGPIPE, which would end this
        // process; the bridge reports the broken pipe as an exception instead.
        struct sigaction current {};
        if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            signal(SIGPIPE, SIG_IGN);
        rtl::Bootstrap::set("URE_BOOTSTRAP", "vnd.sun.star.pathname:/usr/lib/libreoffice/program/fundamentalrc");
        try {
            return new uno::Reference<uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
        } catch (const uno::Exception& error) {
            throw OfficeError(QStringLiteral("the UNO runtime cannot start: ") + toQString(error.Message));
        } catch (const cppu::BootstrapException& error) {
            throw OfficeError(QStringLiteral("the UNO runtime cannot start: ") + toQString(error.getMessage()));
        }
    }();
    return *context;
}

QByteArray acceptArgument(const QString& pipeName) {
    return QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName).toUtf8();
}

// The arguments of an office start; argv[0] is the program itself.
std::vector<QByteArray> officeArguments(const UnoOfficeOptions& options, const QByteArray& program) {
    std::vector<QByteArray> arguments{program,
                                      options.headless ? QByteArray("--headless") : QByteArray("--invisible"),
                                      "--norestore",
                                      "--nologo",
                                      "--nodefault",
                                      "--nolockcheck",
                                      acceptArgument(options.pipeName)};
    if (!options.profileUrl.isEmpty())
        arguments.push_back(("-env:UserInstallation=" + options.profileUrl).toUtf8());
    return arguments;
}

std::vector<char*> argv(std::vector<QByteArray>& arguments) {
    std::vector<char*> pointers;
    for (QByteArray& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In a forked child: nothing but async-signal-safe calls until exec.
[[noreturn]] void execOffice(const char* program, char** arguments, bool dieWithParent) {
    umask(077); // the pipe socket is created with this mask: no other user may connect
    if (dieWithParent)
        prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO); // "failed to launch javaldx" and other noise
        if (devNull > STDERR_FILENO)
            close(devNull);
    }
    execv(program, arguments);
    _exit(127);
}

} // namespace

UnoConnection::UnoConnection(const UnoOfficeOptions& options) : m_options(options) {}

UnoConnection::~UnoConnection() {
    if (m_options.ownStartedOffice)
        terminateStartedOffice();
}

bool UnoConnection::tryConnect() {
    const uno::Reference<uno::XComponentContext> xLocal = localContext();
    try {
        const auto xResolver = bridge::UnoUrlResolver::create(xLocal);
        const rtl::OUString url =
            toOUString(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(m_options.pipeName));
        uno::Reference<uno::XComponentContext> xContext(xResolver->resolve(url), uno::UNO_QUERY_THROW);
        m_xDesktop = frame::Desktop::create(xContext);
        m_xContext = xContext;
        return true;
    } catch (const connection::NoConnectException&) {
    } catch (const uno::Exception&) {
        // An office that is still starting may accept the pipe before its desktop exists.
    }
    m_xContext.clear();
    m_xDesktop.clear();
    return false;
}

bool UnoConnection::isAlive() {
    if (!m_xContext.is())
        return false;
    try {
        m_xContext->getServiceManager();
        m_xDesktop->getCurrentFrame();
        return true;
    } catch (const uno::Exception&) {
        markGone();
        return false;
    }
}

void UnoConnection::markGone() {
    m_xContext.clear();
    m_xDesktop.clear();
    lastWorkbook.clear();
    if (m_child != 0) {
        int exitCode = 0;
        ownedOfficeHasExited(&exitCode);
    }
}

void UnoConnection::connectToRunning() {
    if (isAlive())
        return;
    if (!tryConnect())
        throw OfficeError(QStringLiteral("no office is listening on pipe %1").arg(m_options.pipeName));
    adoptRunningOffice();
}

void UnoConnection::connectOrStart() {
    if (isAlive())
        return;
    if (tryConnect()) {
        adoptRunningOffice();
        return;
    }
    startOffice();
}

// An office is visible when it shows any window (the user's office shows at least its start
// centre); one that we started invisible shows none.
void UnoConnection::adoptRunningOffice() {
    spreadsheetVisible = false;
    try {
        const uno::Reference<container::XIndexAccess> xFrames(m_xDesktop->getFrames(), uno::UNO_QUERY_THROW);
        for (sal_Int32 index = 0; index < xFrames->getCount(); ++index) {
            const uno::Reference<frame::XFrame> xFrame(xFrames->getByIndex(index), uno::UNO_QUERY);
            const uno::Reference<awt::XWindow2> xWindow(xFrame.is() ? xFrame->getContainerWindow() : nullptr,
                                                        uno::UNO_QUERY);
            if (xWindow.is() && xWindow->isVisible())
                spreadsheetVisible = true;
        }
    } catch (const uno::Exception&) {
        // Visibility stays unknown (false); the next call finds out whether the office is there.
    }
}

// The launcher may also have handed the pipe to an office that was already running on the
// profile (the user's own): what it shows decides the visibility, as after an attach.
void UnoConnection::startOffice() {
    bool restarted = false;
    for (;;) {
        m_options.ownStartedOffice ? startOwnedOffice() : startDetachedOffice();
        QElapsedTimer clock;
        clock.start();
        int pauseMs = 20;
        while (clock.elapsed() < kStartTimeoutMs) {
            if (tryConnect()) {
                adoptRunningOffice();
                return;
            }
            int exitCode = 0;
            if (m_options.ownStartedOffice && ownedOfficeHasExited(&exitCode)) {
                // 81: the office asks to be started again (after it has set up a new profile).
                if (exitCode == 81 && !restarted)
                    break;
                throw OfficeError(QStringLiteral("the office ended during its start (exit code %1)").arg(exitCode));
            }
            QThread::msleep(pauseMs);
            pauseMs = std::min(pauseMs * 2, 200);
        }
        if (restarted || clock.elapsed() >= kStartTimeoutMs) {
            killStartedOffice();
            throw OfficeError(QStringLiteral("the office did not answer on pipe %1 in time").arg(m_options.pipeName));
        }
        restarted = true;
    }
}

// Our own child, the office binary itself (not the launcher, so that its id is the office's),
// killed by the kernel should this process die first.
void UnoConnection::startOwnedOffice() {
    const QByteArray program = QByteArray(kProgramFolder) + "/soffice.bin";
    std::vector<QByteArray> arguments = officeArguments(m_options, program);
    std::vector<char*> pointers = argv(arguments);
    setenv("SAL_ENABLE_FILE_LOCKING", "1", 0);
    const pid_t child = fork();
    if (child < 0)
        throw OfficeError(QStringLiteral("the office cannot be started (fork failed)"));
    if (child == 0)
        execOffice(program.constData(), pointers.data(), true);
    m_child = child;
}

// The user's office: started through the launcher script, detached (double fork) so that it
// outlives this program and leaves no child to reap. When the user's office already runs, the
// launcher hands the arguments to it and it starts listening on the pipe: no second office.
void UnoConnection::startDetachedOffice() {
    const QByteArray program = QByteArray(kProgramFolder) + "/soffice";
    std::vector<QByteArray> arguments = officeArguments(m_options, program);
    std::vector<char*> pointers = argv(arguments);
    const pid_t child = fork();
    if (child < 0)
        throw OfficeError(QStringLiteral("the office cannot be started (fork failed)"));
    if (child == 0) {
        setsid();
        if (fork() == 0)
            execOffice(program.constData(), pointers.data(), false);
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

bool UnoConnection::ownedOfficeHasExited(int* exitCode) {
    if (m_child == 0)
        return true;
    int status = 0;
    const pid_t result = waitpid(m_child, &status, WNOHANG);
    if (result == 0)
        return false;
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    m_child = 0;
    return true;
}

void UnoConnection::reapStartedOffice(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    int exitCode = 0;
    while (!ownedOfficeHasExited(&exitCode)) {
        if (clock.elapsed() > timeoutMs) {
            kill(m_child, SIGKILL);
            while (waitpid(m_child, nullptr, 0) < 0 && errno == EINTR) {
            }
            m_child = 0;
            return;
        }
        QThread::msleep(10);
    }
}

void UnoConnection::terminateStartedOffice() {
    if (m_child == 0)
        return;
    if (isAlive()) {
        try {
            m_xDesktop->terminate(); // discards unsaved documents: only ever an office of our own
        } catch (const uno::Exception&) {
            // The bridge goes down with the office; that is the expected end.
        }
    }
    m_xContext.clear();
    m_xDesktop.clear();
    lastWorkbook.clear();
    reapStartedOffice(10000);
}

void UnoConnection::killStartedOffice() {
    if (m_child == 0)
        return;
    kill(m_child, SIGKILL);
    reapStartedOffice(10000);
}

uno::Reference<frame::XDesktop2> UnoConnection::desktop() {
    if (!m_xDesktop.is())
        throw OfficeError(QStringLiteral("not connected to an office"));
    return m_xDesktop;
}

uno::Reference<uno::XComponentContext> UnoConnection::context() {
    if (!m_xContext.is())
        throw OfficeError(QStringLiteral("not connected to an office"));
    return m_xContext;
}

} // namespace quvena::office::lo
