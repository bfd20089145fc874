#pragma once

#include "office/OfficeBackend.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quvena::office {

// How to reach LibreOffice.
struct UnoOfficeOptions {
    // The local pipe the office listens on ("uno:pipe,name=..."). Never a TCP acceptor.
    QString pipeName;
    // When set, a pipe that is not this user's own is replaced by a fresh name, remembered in
    // this file (the desktop program's; see officePipeNameFile()).
    QString pipeNameFile;
    // When set, an office started for the user (not ownStartedOffice) is noted in this file once
    // it answers (the desktop program's; see startedOfficesFile()), and a start first removes the
    // temporary folders that the offices noted there left when they ended without clearing up.
    QString startedOfficesFile;
    // file:// URL of the user profile an office that we start uses; empty for the user's own.
    QString profileUrl;
    // Start the office with --headless instead of --invisible (tests, batch work).
    bool headless = false;
    // When set, printing writes one PDF file per printed sheet into this folder instead of
    // sending it to a printer (no printer here; tests).
    QString printToFolder;
    // The office this backend starts belongs to this process: it is started as our own child,
    // dies with the process and is ended by terminateStartedOffice() (tests, batch work). An
    // office of the desktop program is left running for the user.
    bool ownStartedOffice = false;
    // The folder an office of our own keeps its temporary files in (its TMPDIR); empty leaves it
    // the one of this process. A killed office leaves its temporary files behind: in a folder of
    // the call's own they go with it.
    QString temporaryFolder;
    // How long the office may take to answer a call (or a busy office that holds the pipe to
    // take a connection) before it counts as not answering; the operation then fails.
    int callTimeoutMs = 30000;
    // Every document this backend opens stays hidden, also in an office the user sees, and
    // showing the word processor shows none of them: a batch front end stores its documents
    // to files and never shows them.
    bool documentsStayHidden = false;
    // When the office has ended, the next operation starts one (the desktop program); without
    // it, the next operation only reattaches to an office on the pipe and fails without one.
    bool restartWhenGone = false;
    // The first office this backend reaches is its only one (the command line's call): once it
    // has ended or stopped answering, every further operation fails at once with that loss. No
    // office is started on the pipe after it, none reattached, and none waited for again.
    bool oneOfficeOnly = false;
    // Every document this backend opens carries the mark of this process (ProcessMark), and on
    // first reaching an office the backend closes the marked documents whose process has ended:
    // what a call that was killed, or cut off from an office that went on loading, left there.
    bool marksItsDocuments = false;
    // The language of the menus and dialogs of an office we start (--language, a tag such as
    // "zh-CN"); empty leaves it to the office. A language the user chose in the office's own
    // options still wins, and an office already running keeps its own.
    QString interfaceLanguage;
};

// The office's interface language for the user's locale: "zh-CN" for zh_CN; empty for the C
// locale, where the office keeps its own choice.
QString officeInterfaceLanguage(const QLocale& locale);

// Writes a throwaway office profile into folder, seeded so that an office starts on it in a
// fraction of a second, and returns its file:// URL for UnoOfficeOptions::profileUrl.
QString seedOfficeProfile(const QString& folder);

// The options of the desktop program: the pipe name fixed per user, or the one it remembered
// after that one was found taken (or the one the environment variable QUVENA_OFFICE_PIPE names),
// the user's own profile, the call bound of the settings, the interface language of the user's
// locale.
UnoOfficeOptions userOfficeOptions();

// The real office over UNO, with the extra controls that tests and batch work need.
class UnoOfficeBackend : public OfficeBackend {
public:
    // Process id of the office this backend started and owns (ownStartedOffice); 0 when none.
    virtual long startedOfficeProcessId() const = 0;
    // Ends the office this backend started and owns, discarding its documents; nothing else.
    virtual void terminateStartedOffice() = 0;
    // Kills the owned office at once, as a crash would (tests of an office that dies).
    virtual void killStartedOffice() = 0;
    // Closes every document of the connected office without saving. Throws OfficeError.
    virtual void closeAllDocuments() = 0;
    // How many documents of the connected office show a window (tests). Throws OfficeError.
    virtual int shownDocumentCount() = 0;
    // How many documents the connected office holds, of any kind. Throws OfficeError.
    virtual int documentCount() = 0;
    // How many frames (document windows, shown or not) the office's desktop holds. Throws
    // OfficeError.
    virtual int frameCount() = 0;
    // The label the office's menus give a command of the word processor (".uno:Save"), in the
    // office's interface language. Throws OfficeError.
    virtual QString commandLabel(const QString& command) = 0;
    // The frames of the office's desktop, in the desktop's order (tests): what its Window menu
    // and the window manager see of them. Throws OfficeError.
    struct DocumentWindow {
        // The title the frame gives its window ("项目.xls - LibreOffice Calc"); the Window menu
        // lists a shown frame under this title, and only when it is not empty.
        QString title;
        bool shown = false;
        // The bars the frame shows (menu bar, tool bars, status bar), by resource URL.
        QStringList bars;
    };
    virtual std::vector<DocumentWindow> documentWindows() = 0;
};

std::unique_ptr<UnoOfficeBackend> makeUnoOfficeBackend(const UnoOfficeOptions& options);

} // namespace quvena::office
