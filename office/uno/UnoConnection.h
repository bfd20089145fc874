#pragma once

#include "office/uno/UnoOffice.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <sys/types.h>

namespace quvena::office::lo {

// The one owner of the connection to an office: the remote component context and desktop,
// and the office process when this object started it. Connecting retries for a bounded time;
// an office that has gone is noticed (markGone) and replaced by the next connect.
class UnoConnection {
public:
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

    // The desktop of the connected office; throws OfficeError when not connected.
    css::uno::Reference<css::frame::XDesktop2> desktop();
    css::uno::Reference<css::uno::XComponentContext> context();
    const UnoOfficeOptions& options() const { return m_options; }
    // Whether the office we reach was started by us with --headless.
    bool isHeadless() const { return m_options.headless; }

    // The process id of the office this connection started and still owns; 0 when none.
    pid_t startedProcessId() const { return m_child; }
    // Ends the office this connection started (terminate, then kill when it does not end).
    void terminateStartedOffice();
    // Kills the office this connection started at once, as a crash would.
    void killStartedOffice();

    // What the layer remembers across its objects: the workbook it last made active and
    // whether the spreadsheet application is meant to be visible.
    css::uno::Reference<css::frame::XModel> lastWorkbook;
    bool spreadsheetVisible = false;

private:
    bool tryConnect();
    void adoptRunningOffice();
    void startOffice();
    void startOwnedOffice();
    void startDetachedOffice();
    bool ownedOfficeHasExited(int* exitCode);
    void reapStartedOffice(int timeoutMs);

    UnoOfficeOptions m_options;
    css::uno::Reference<css::uno::XComponentContext> m_xContext;
    css::uno::Reference<css::frame::XDesktop2> m_xDesktop;
    pid_t m_child = 0;
};

} // namespace quvena::office::lo
