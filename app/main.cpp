/*
 * Sends the process to the command-line runner when it has arguments, and otherwise runs the tool
 * window until the user quits. The window path makes its settings, office sessions, message boxes
 * and dialog host as locals and joins them in one Environment that the windows work with. The
 * start-up dialog comes first, and its mainWindowRequested signal creates the tool window inside
 * the event loop. When the loop ends, the windows go before the sessions are released.
 */
#include "app/ApplicationSetup.h"
#include "app/BringToFront.h"
#include "app/DesktopDisplay.h"
#include "app/GuardedApplication.h"
#include "app/MessageBoxes.h"
#include "app/SingleInstance.h"
#include "app/StartupTypeDialog.h"
#include "app/ToolWindow.h"
#include "app/WidgetDialogHost.h"
#include "cli/uno/CommandLine.h"
#include "office/OfficeBackend.h"
#include "office/ProgramFolders.h"
#include "office/Settings.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "types/VerificationType.h"

#include "office/uno/UnoOffice.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSessionManager>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace {

std::unique_ptr<quvena::office::OfficeBackend> makeOfficeBackend() {
    return quvena::office::makeUnoOfficeBackend(quvena::office::userOfficeOptions());
}

int runToolWindow(int argc, char** argv) {
    using namespace quvena;
    // Qt ends the process by itself when a GUI application cannot open its display, so this check
    // has to come before the application object is built.
    if (!app::desktopDisplayReachable()) {
        app::reportNoDesktopDisplay();
        return 1;
    }
    app::GuardedApplication application(argc, argv);
    app::setUpApplication();
    // A second start on the same display brings the running program to the front instead.
    app::SingleInstance instance;
    // Status 0, because handing over to the running program is no failure. Settings and office
    // backend are still untouched here.
    if (!instance.claim())
        return 0;

    const office::Settings settings = office::Settings::load();
    // Declared before the sessions built on it, so that it is destroyed after them.
    const std::unique_ptr<office::OfficeBackend> backend = makeOfficeBackend();
    office::SpreadsheetSession excel(*backend);
    office::WordSession word(*backend);
    app::MessageBoxes messages;
    app::WidgetDialogHost dialogs;
    office::Environment env{excel,
                            word,
                            settings,
                            messages,
                            dialogs,
                            office::shippedDataFolder(QCoreApplication::applicationDirPath(), types::kWorkbookTemplate),
                            office::firmTemplateFolders()};
    // The environment needs the host and the host needs the environment, so this link is set once
    // both exist. Until then the host's show() does nothing and its confirmReport() returns false.
    dialogs.setEnvironment(&env);
    // Without its workbook template (a program file copied alone) the program says where it
    // looked and ends, instead of opening its windows over no workbook.
    if (!QFileInfo::exists(env.templateFile(types::kWorkbookTemplate))) {
        messages.ask(env.missingTemplateText(types::kWorkbookTemplate) +
                         QCoreApplication::translate("main", "。\n请重新安装Quvena验资系统。"),
                     QCoreApplication::translate("main", "Quvena验资系统"), office::MessageIcon::Exclamation,
                     office::MessageButtons::Ok);
        return 1;
    }

    // Empty until the start-up dialog asks for the main window; the handlers below capture it by
    // reference and test it before use.
    std::unique_ptr<app::ToolWindow> toolWindow;
    auto* startup = new app::StartupTypeDialog(env);
    startup->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(startup, &app::StartupTypeDialog::mainWindowRequested, &application, [&] {
        toolWindow = std::make_unique<app::ToolWindow>(env, &dialogs);
        messages.setProgressAnchor(toolWindow.get());
        QObject::connect(toolWindow.get(), &app::ToolWindow::exitConfirmed, &application, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        toolWindow->show();
        // The office is made visible right after this; the tool window comes back on top.
        QTimer::singleShot(0, toolWindow.get(), &app::ToolWindow::keepOnTop);
    });
    // Queued, because a quit() called before exec() has no effect: an abandoned signal sent from
    // within start() still ends the program once the loop runs.
    QObject::connect(startup, &app::StartupTypeDialog::abandoned, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application, [&](QSessionManager& manager) {
        if (toolWindow)
            toolWindow->handleSessionEnd(manager);
    });
#endif
    // Turns null when the start-up dialog closes and deletes itself, so a later activation request
    // finds no dangling pointer.
    const QPointer<QWidget> startupWindow = startup;
    QObject::connect(&instance, &app::SingleInstance::activationRequested, &application, [&] {
        QWidget* front = toolWindow ? static_cast<QWidget*>(toolWindow.get()) : startupWindow.data();
        // A window hidden on purpose, as WindowsAside does during a print preview, is not brought
        // out by a second start.
        if (front && (front->isVisible() || front->isMinimized()))
            app::bringToFront(front);
    });
    startup->start();

    const int status = application.exec();
    toolWindow.reset();
    dialogs.closeAll();
    // References only: whatever the office holds stays open.
    excel.release();
    word.release();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // argv[0] is the program's name, so a single argument already makes argc 2 and leads to the
    // command line.
    if (argc > 1)
        return quvena::cli::runCommandLine(argc, argv);
    return runToolWindow(argc, argv);
}
