#include "office/uno/UnoConnection.h"

#include "office/OfficeError.h"
#include "office/OfficeMessages.h"
#include "office/uno/UnoDocuments.h"
#include "office/uno/UnoOfficeEnvironment.h"
#include "office/uno/UnoPipeConnection.h"
#include "office/uno/UnoPipeName.h"
#include "office/uno/UnoPipeSocket.h"
#include "office/uno/UnoStartedOffices.h"
#include "office/uno/UnoStrings.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QThread>

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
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
// How often an office we start is looked at until it listens on its pipe, and one we end until
// it has exited: each look is a file lookup, a refused connect or a wait that does not block.
constexpr int kPollMs = 2;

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
            throw OfficeError(withOfficeText(QStringLiteral("办公软件的运行库无法启动"), toQString(error.Message)));
        } catch (const cppu::BootstrapException& error) {
            throw OfficeError(
                withOfficeText(QStringLiteral("办公软件的运行库无法启动"), toQString(error.getMessage())));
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
    if (!options.interfaceLanguage.isEmpty())
        arguments.push_back(("--language=" + options.interfaceLanguage).toUtf8());
    return arguments;
}

// The environment with the variable set to value, in place of what it held.
std::vector<QByteArray> withVariable(std::vector<QByteArray> environment, const QByteArray& name,
                                     const QByteArray& value) {
    std::erase_if(environment, [&](const QByteArray& entry) { return entry.startsWith(name + '='); });
    environment.push_back(name + '=' + value);
    return environment;
}

std::vector<char*> argv(std::vector<QByteArray>& arguments) {
    std::vector<char*> pointers;
    for (QByteArray& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return pointers;
}

// This process's environment as the office is to have it, made before the fork (the child may
// call nothing but async-signal-safe functions).
std::vector<QByteArray> childEnvironment() {
    std::vector<QByteArray> entries;
    for (char** entry = environ; *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    return officeEnvironment(entries, isInstalledUtf8Locale);
}

// In a forked child: nothing but async-signal-safe calls until exec.
[[noreturn]] void execOffice(const char* program, char** arguments, char** environment, bool dieWithParent) {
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
    execve(program, arguments, environment);
    _exit(127);
}

// Notes that the bridge has ended; called on the bridge's own thread.
class BridgeEndListener : public cppu::WeakImplHelper1<lang::XEventListener> {
public:
    explicit BridgeEndListener(std::shared_ptr<std::atomic<bool>> gone) : m_gone(std::move(gone)) {}
    void SAL_CALL disposing(const lang::EventObject&) override { *m_gone = true; }

private:
    std::shared_ptr<std::atomic<bool>> m_gone;
};

QString seconds(int milliseconds) {
    return QString::number(milliseconds / 1000.0);
}

} // namespace

UnoConnection::UnoConnection(const UnoOfficeOptions& options)
    : m_options(options), m_watch(options.callTimeoutMs), m_bridgeGone(std::make_shared<std::atomic<bool>>(false)) {}

UnoConnection::~UnoConnection() {
    if (m_options.ownStartedOffice)
        terminateStartedOffice();
}

// Only the pipe's socket file is looked at before anything is sent: it must be ours (see
// connectPipeSocket). Whatever fails after the socket connected is an office that does not
// answer yet (one that is still starting takes the connection before its desktop exists, a
// busy one may drop a fresh bridge), never a reason to start another office.
UnoConnection::Reach UnoConnection::tryConnect(QString* reason) {
    dropConnection();
    PipeSocket socket = connectPipeSocket(m_options.pipeName);
    *reason = socket.reason;
    switch (socket.state) {
    case PipeSocket::State::NothingListening:
        return Reach::NothingListening;
    case PipeSocket::State::Busy:
        return Reach::Busy;
    case PipeSocket::State::Untrusted:
        return Reach::Untrusted;
    case PipeSocket::State::Connected:
        break;
    }
    const uno::Reference<uno::XComponentContext> xLocal = localContext();
    const rtl::Reference<UnoPipeConnection> pipe(
        new UnoPipeConnection(socket.fd, QStringLiteral("pipe:%1").arg(m_options.pipeName)));
    m_watch.watch(pipe);
    uno::Reference<lang::XComponent> xBridge;
    try {
        const uno::Reference<bridge::XBridge> xNewBridge = bridge::BridgeFactory::create(xLocal)->createBridge(
            "", "urp", uno::Reference<connection::XConnection>(pipe.get()), nullptr);
        xBridge.set(xNewBridge, uno::UNO_QUERY);
        m_bridgeGone = std::make_shared<std::atomic<bool>>(false);
        if (xBridge.is())
            xBridge->addEventListener(new BridgeEndListener(m_bridgeGone));
        uno::Reference<uno::XComponentContext> xContext(xNewBridge->getInstance("StarOffice.ComponentContext"),
                                                        uno::UNO_QUERY_THROW);
        m_xDesktop = frame::Desktop::create(xContext);
        m_xContext = xContext;
        m_xBridge = xBridge;
        m_connectedPid = socket.listenerPid;
        return Reach::Connected;
    } catch (const uno::Exception& error) {
        *reason = toQString(error.Message);
    }
    m_xContext.clear();
    m_xDesktop.clear();
    m_watch.watch(nullptr);
    pipe->close(); // this fresh bridge ends with its pipe
    return Reach::Busy;
}

// Lets go of the current connection. The bridge is not disposed here: remote objects are shared
// by every bridge of this process to the same office (a second connection gets the first one's
// objects), so disposing it could take objects from under another connection. It ends by itself
// once nothing uses it, or with its pipe.
void UnoConnection::dropConnection() {
    m_watch.watch(nullptr);
    m_xContext.clear();
    m_xDesktop.clear();
    m_connectedPid = 0;
    m_xBridge.clear();
}

bool UnoConnection::connectWhenAnswering() {
    QElapsedTimer clock;
    clock.start();
    int pauseMs = 20;
    bool freshNameTaken = false;
    for (;;) {
        QString reason;
        switch (tryConnect(&reason)) {
        case Reach::Connected:
            adoptRunningOffice();
            return true;
        case Reach::NothingListening:
            return false;
        case Reach::Untrusted:
            // A pipe name of our own, remembered, takes the place of one that another account holds.
            if (!freshNameTaken && !m_options.pipeNameFile.isEmpty()) {
                const QString fresh = rememberNewPipeName(m_options.pipeNameFile);
                if (!fresh.isEmpty()) {
                    freshNameTaken = true;
                    m_options.pipeName = fresh;
                    continue;
                }
            }
            throw untrustedPipe(reason);
        case Reach::Busy:
            break;
        }
        if (m_watch.tripped() || clock.elapsed() >= m_watch.bound())
            throw lost(OfficeLoss::NoAnswer, reason);
        QThread::msleep(pauseMs);
        pauseMs = std::min(pauseMs * 2, 500);
    }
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

bool UnoConnection::hasEnded() {
    // The bridge says so at no cost; only then is the office asked (the bridge also ends while
    // the office lives on, when another connection of this process carries the objects).
    return m_xContext.is() && *m_bridgeGone && !isAlive();
}

OfficeError UnoConnection::untrustedPipe(const QString& reason) const {
    return OfficeError(
        QStringLiteral("办公软件的管道 %1 不是当前用户自己的，拒绝连接（%2）").arg(m_options.pipeName, reason));
}

OfficeError UnoConnection::lost(OfficeLoss loss, const QString& detail) {
    markGone();
    // The office ended, or its pipe was broken: what this connection holds of it is dead. Kept,
    // those references would also stand for their documents on the next connection to the same
    // office (a process has one proxy per remote object), and every call to such a workbook would
    // fail for as long as they are kept.
    openedWorkbooks.clear();
    m_loss = loss;
    m_standingLoss = loss;
    QString text = loss == OfficeLoss::NoAnswer
                       ? QStringLiteral("办公软件没有响应（%1 秒内没有答复）").arg(seconds(m_watch.bound()))
                       : QStringLiteral("办公软件已结束");
    // The office's own words, if any, go on a line of their own, after what a user reads first.
    if (!detail.isEmpty())
        text += u'\n' + detail;
    return OfficeError(text, loss);
}

OfficeLoss UnoConnection::takeLoss() {
    // The command that saw the loss is over: the next one may reach an office again, unless
    // this backend has only the one office.
    if (!m_options.oneOfficeOnly)
        m_standingLoss = OfficeLoss::None;
    return std::exchange(m_loss, OfficeLoss::None);
}

// An office that did not answer is not waited for again in the same command; one that ended is
// replaced only by a backend that may reach another office (the desktop program's next attach or
// start reaches or starts one).
void UnoConnection::refuseAfterLoss() {
    if (m_standingLoss == OfficeLoss::NoAnswer || (m_standingLoss != OfficeLoss::None && m_options.oneOfficeOnly))
        throw lost(m_standingLoss);
}

// An attach or start reached an office: the operations that follow go to it. The first time,
// a backend that marks its documents closes those that ended calls of ours left there.
void UnoConnection::connected() {
    m_standingLoss = OfficeLoss::None;
    if (!m_everConnected && m_options.marksItsDocuments) {
        try {
            closeDocumentsOfEndedCalls(*this);
        } catch (const uno::Exception&) {
            // What cannot be closed now stays for a later call; this one goes on.
        }
    }
    m_everConnected = true;
}

void UnoConnection::reconnectIfGone() {
    // One loss ends the command: nothing after it waits for the office again or reaches another.
    if (m_standingLoss != OfficeLoss::None)
        throw lost(m_standingLoss);
    if (m_xContext.is() && !*m_bridgeGone)
        return;
    if (m_options.oneOfficeOnly) {
        // The bridge of this connection ends while its office lives on when another connection
        // of this process to the same office carries the remote objects: the office answers.
        if (m_xContext.is() && isAlive()) {
            *m_bridgeGone = false;
            return;
        }
        if (m_everConnected)
            throw lost(m_watch.tripped() ? OfficeLoss::NoAnswer : OfficeLoss::Ended);
    }
    markGone();
    try {
        m_options.restartWhenGone ? connectOrStart() : connectToRunning();
    } catch (const OfficeError& error) {
        if (error.loss() != OfficeLoss::None)
            throw;
        throw lost(OfficeLoss::Ended, error.message());
    }
}

void UnoConnection::markGone() {
    dropConnection();
    lastWorkbook.clear();
    if (m_child != 0) {
        int exitCode = 0;
        ownedOfficeHasExited(&exitCode);
    }
}

void UnoConnection::connectToRunning() {
    refuseAfterLoss();
    if (isAlive())
        return connected();
    if (m_options.oneOfficeOnly && m_everConnected)
        throw lost(m_watch.tripped() ? OfficeLoss::NoAnswer : OfficeLoss::Ended);
    if (!connectWhenAnswering())
        throw OfficeError(QStringLiteral("no office is listening on pipe %1").arg(m_options.pipeName));
    connected();
}

// A backend with one office starts none once it has reached one: an office that has gone since
// is a loss, not a reason to start another on the pipe (the user's pipe would get an office on
// the user's own profile that nobody ends).
void UnoConnection::connectOrStart() {
    refuseAfterLoss();
    if (isAlive())
        return connected();
    if (m_options.oneOfficeOnly && m_everConnected)
        throw lost(m_watch.tripped() ? OfficeLoss::NoAnswer : OfficeLoss::Ended);
    if (!connectWhenAnswering())
        startOffice();
    connected();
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
    // An office of our own always runs on a profile of its own: the user's default profile may
    // be in use by the user's office, and its documents are not ours to discard.
    if (m_options.ownStartedOffice && m_options.profileUrl.isEmpty())
        throw OfficeError(QStringLiteral("an office of our own needs a profile of its own"));
    // A fresh office answers its first call only once it has set itself up.
    const int callBound = m_watch.setBound(std::max(m_options.callTimeoutMs, kStartTimeoutMs));
    const auto restoreBound = qScopeGuard([&] { m_watch.setBound(callBound); });
    bool restarted = false;
    // An office started for the user left its temporary folder behind when it was killed: it
    // goes now that another one is started.
    const bool forTheUser = !m_options.ownStartedOffice && !m_options.startedOfficesFile.isEmpty();
    if (forTheUser)
        removeLeftoversOfEndedOffices(m_options.startedOfficesFile, QDir::tempPath());
    for (;;) {
        m_options.ownStartedOffice ? startOwnedOffice() : startDetachedOffice();
        // This process's side of the bridge is set up while the office starts, not after.
        localContext();
        QElapsedTimer clock;
        clock.start();
        int pauseMs = 20;
        QString reason;
        while (clock.elapsed() < kStartTimeoutMs) {
            const Reach reach = tryConnect(&reason);
            if (reach == Reach::Connected) {
                // Another process started an office on this pipe at the same moment, and ours
                // found the pipe taken: use that one, and end ours, which nobody can reach.
                if (m_child != 0 && m_connectedPid != m_child)
                    killStartedOffice();
                if (forTheUser)
                    noteStartedOffice(m_options.startedOfficesFile, m_connectedPid);
                adoptRunningOffice();
                return;
            }
            if (reach == Reach::Untrusted) {
                killStartedOffice();
                throw untrustedPipe(reason);
            }
            int exitCode = 0;
            if (m_options.ownStartedOffice && ownedOfficeHasExited(&exitCode)) {
                // 81: the office asks to be started again (after it has set up a new profile).
                if (exitCode == 81 && !restarted)
                    break;
                throw OfficeError(QStringLiteral("办公软件启动时意外结束（退出码 %1）").arg(exitCode));
            }
            // Until the office listens, a look costs a file lookup or a refused connect and sends
            // nothing: it is looked for every few milliseconds, so that the connection follows
            // its listening at once. An office that listens but does not answer yet is asked
            // less and less often.
            if (reach == Reach::NothingListening) {
                QThread::msleep(kPollMs);
                continue;
            }
            QThread::msleep(pauseMs);
            pauseMs = std::min(pauseMs * 2, 200);
        }
        if (restarted || clock.elapsed() >= kStartTimeoutMs) {
            killStartedOffice();
            throw OfficeError(QStringLiteral("办公软件启动后没有及时响应（管道 %1）").arg(m_options.pipeName));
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
    std::vector<QByteArray> environment = childEnvironment();
    if (!m_options.temporaryFolder.isEmpty())
        environment = withVariable(std::move(environment), "TMPDIR", QFile::encodeName(m_options.temporaryFolder));
    std::vector<char*> environmentPointers = argv(environment);
    const pid_t child = fork();
    if (child < 0)
        throw OfficeError(QStringLiteral("无法启动办公软件（无法建立进程）"));
    if (child == 0)
        execOffice(program.constData(), pointers.data(), environmentPointers.data(), true);
    m_child = child;
}

// The user's office: started through the launcher script, detached (double fork) so that it
// outlives this program and leaves no child to reap. When the user's office already runs, the
// launcher hands the arguments to it and it starts listening on the pipe: no second office.
void UnoConnection::startDetachedOffice() {
    const QByteArray program = QByteArray(kProgramFolder) + "/soffice";
    std::vector<QByteArray> arguments = officeArguments(m_options, program);
    std::vector<char*> pointers = argv(arguments);
    std::vector<QByteArray> environment = childEnvironment();
    std::vector<char*> environmentPointers = argv(environment);
    const pid_t child = fork();
    if (child < 0)
        throw OfficeError(QStringLiteral("无法启动办公软件（无法建立进程）"));
    if (child == 0) {
        setsid();
        if (fork() == 0)
            execOffice(program.constData(), pointers.data(), environmentPointers.data(), false);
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
    forgetEndedChild();
    return true;
}

// An office that was killed leaves its pipe's socket file behind; nothing listens on it now.
void UnoConnection::forgetEndedChild() {
    m_child = 0;
    removeStalePipeSocket(m_options.pipeName);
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
            forgetEndedChild();
            return;
        }
        QThread::msleep(kPollMs);
    }
}

void UnoConnection::terminateStartedOffice() {
    if (m_child == 0)
        return;
    // An office that stopped answering is not waited for here either.
    const Operation bounded(*this);
    if (m_standingLoss != OfficeLoss::NoAnswer && isAlive() && m_connectedPid == m_child) {
        try {
            m_xDesktop->terminate(); // discards unsaved documents: only ever an office of our own
        } catch (const uno::Exception&) {
            // The bridge goes down with the office; that is the expected end.
        }
    } else if (m_child != 0) {
        // (The look at the office may have found it ended and reaped it: then there is nobody to
        // signal, and a signal to process 0 would go to this whole process group.)
        kill(m_child, SIGTERM);
        kill(m_child, SIGCONT); // a stopped office ends only once it goes on
    }
    dropConnection();
    lastWorkbook.clear();
    openedWorkbooks.clear();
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
        throw OfficeError(QStringLiteral("没有连接到办公软件"));
    return m_xDesktop;
}

uno::Reference<uno::XComponentContext> UnoConnection::context() {
    if (!m_xContext.is())
        throw OfficeError(QStringLiteral("没有连接到办公软件"));
    return m_xContext;
}

} // namespace quvena::office::lo
