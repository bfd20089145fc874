#pragma once

#include "office/OfficeError.h"
#include "office/uno/UnoCallWatch.h"
#include "office/uno/UnoOffice.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace quvena::office::lo {

// The one owner of the connection to an office: the bridge over a pipe socket it checked
// itself, the remote component context and desktop, and the office process when this object
// started it. Only a pipe with nothing listening on it means "no office": an office that is
// busy (it takes no connection now, or fails while it starts) is asked again, with a growing
// pause, until a deadline. Every operation of the layer runs as an Operation: the office's
// answers are bounded (UnoCallWatch), and a connection whose office has ended is replaced
// first (reconnectIfGone).
class UnoConnection {
public:
    // One operation of the layer (see guarded()); nested ones are part of the outermost.
    class Operation {
    public:
        explicit Operation(UnoConnection& connection) : m_connection(connection) { m_connection.m_watch.begin(); }
        ~Operation() { m_connection.m_watch.end(); }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        UnoConnection& m_connection;
    };
    // While the office waits for the user (a file dialog), its answer is not bounded.
    class UserWait {
    public:
        explicit UserWait(UnoConnection& connection) : m_connection(connection) { m_connection.m_watch.suspend(); }
        ~UserWait() { m_connection.m_watch.resume(); }
        UserWait(const UserWait&) = delete;
        UserWait& operator=(const UserWait&) = delete;

    private:
        UnoConnection& m_connection;
    };

    explicit UnoConnection(const UnoOfficeOptions& options);
    ~UnoConnection();
    UnoConnection(const UnoConnection&) = delete;
    UnoConnection& operator=(const UnoConnection&) = delete;

    // Connects to the office listening on the pipe; throws OfficeError when none answers.
    void connectToRunning();
    // Connects, or starts an office on the pipe and connects to it. Throws OfficeError when
    // no office answers in time.
    void connectOrStart();
    // Whether the connection still reaches a live office (asks it once).
    bool isAlive();
    void markGone();
    // Before an operation: when the office of the connection has ended, reattaches to an office
    // on the pipe, or starts one when the options say so. Throws OfficeError (loss Ended) when
    // there is none.
    void reconnectIfGone();

    // Whether the office of the connection has ended: its bridge is gone and it answers no more.
    bool hasEnded();
    // Whether the current operation ran past the bound of an answer (the pipe is broken then).
    bool callTimedOut() const { return m_watch.tripped(); }
    // Marks the connection gone for this reason and returns the error that says so. From then
    // on every operation fails at once with this loss, without reattaching or waiting again,
    // until the loss is taken (the front end's end of a command) or, for a backend that may
    // reach another office, an attach or start succeeds.
    OfficeError lost(OfficeLoss loss, const QString& detail = {});
    // The reason an operation failed for the office itself since the last call; resets it.
    OfficeLoss takeLoss();
    OfficeLoss lossSoFar() const { return m_loss; }

    // The desktop of the connected office; throws OfficeError when not connected.
    css::uno::Reference<css::frame::XDesktop2> desktop();
    css::uno::Reference<css::uno::XComponentContext> context();
    const UnoOfficeOptions& options() const { return m_options; }
    // The documents opened from now on stay hidden, or show as the options say (see
    // UnoOfficeOptions::documentsStayHidden); every object of the connection reads it as it goes.
    void setDocumentsStayHidden(bool hidden) { m_options.documentsStayHidden = hidden; }
    // Whether the office reached is the only one (see UnoOfficeOptions::oneOfficeOnly), for a while.
    void setOneOfficeOnly(bool only) { m_options.oneOfficeOnly = only; }
    // Whether the office we reach was started by us with --headless.
    bool isHeadless() const { return m_options.headless; }

    // The process id of the office this connection started and still owns; 0 when none.
    pid_t startedProcessId() const { return m_child; }
    // The process that listens on the pipe of the current connection; 0 when not connected.
    pid_t connectedProcessId() const { return m_connectedPid; }
    // Ends the office this connection started. Only an office proven to be that child (it is
    // the process at the other end of the connection) is asked to terminate, which discards
    // its documents; a child that is not the connected office is stopped by signal.
    void terminateStartedOffice();
    // Kills the office this connection started at once, as a crash would.
    void killStartedOffice();

    // What the layer remembers across its objects: the workbook it last made active, whether
    // the spreadsheet application is meant to be visible, and the workbooks this connection
    // opened (only these are hidden and shown with the application: the user's own windows
    // stay as the user left them; closed ones are dropped as the list is used).
    css::uno::Reference<css::frame::XModel> lastWorkbook;
    bool spreadsheetVisible = false;
    std::vector<css::uno::Reference<css::frame::XModel>> openedWorkbooks;

private:
    enum class Reach { Connected, NothingListening, Busy, Untrusted };
    Reach tryConnect(QString* reason);
    // Connects to the office on the pipe, waiting out a busy one; false when nothing listens.
    bool connectWhenAnswering();
    // Before an attach or start: throws the loss that still stands, where it forbids reaching
    // an office again (see UnoOfficeOptions::oneOfficeOnly).
    void refuseAfterLoss();
    void connected();
    void dropConnection();
    OfficeError untrustedPipe(const QString& reason) const;
    void adoptRunningOffice();
    void startOffice();
    void startOwnedOffice();
    void startDetachedOffice();
    bool ownedOfficeHasExited(int* exitCode);
    void reapStartedOffice(int timeoutMs);
    void forgetEndedChild();

    UnoOfficeOptions m_options;
    UnoCallWatch m_watch;
    // Set by the bridge when it is disposed (the office ended or closed the pipe).
    std::shared_ptr<std::atomic<bool>> m_bridgeGone;
    OfficeLoss m_loss = OfficeLoss::None;
    // The loss that fails every operation at once (see lost()).
    OfficeLoss m_standingLoss = OfficeLoss::None;
    // Whether an office was ever reached (a one-office backend reaches no other after it).
    bool m_everConnected = false;
    css::uno::Reference<css::uno::XComponentContext> m_xContext;
    css::uno::Reference<css::frame::XDesktop2> m_xDesktop;
    css::uno::Reference<css::lang::XComponent> m_xBridge;
    pid_t m_connectedPid = 0;
    pid_t m_child = 0;
};

} // namespace quvena::office::lo
