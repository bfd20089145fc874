#pragma once

#include "app/CommandBinding.h"
#include "app/CommandTable.h"

#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

class QMenu;
class QSessionManager;
class QToolBar;

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

class WidgetDialogHost;

// Form2 "Quvena验资系统 Ver 2.0": the small always-on-top tool window with the toolbar
// tbToolBar and the popup menu AADD, both built from the command table. Every command starts
// here; the window itself carries out help, opening the popup menu and the confirmed exit.
// Leaving the program releases the references to the office and never closes the office,
// its workbooks or its documents.
class ToolWindow : public QWidget {
    Q_OBJECT
public:
    // Where a command id finds its procedure: the program's binding, or a test's.
    using Binding = CommandProcedure (*)(const Command&);

    // dialogs (may be null) are closed when the program ends.
    ToolWindow(office::Environment& env, WidgetDialogHost* dialogs, QWidget* parent = nullptr);
    ToolWindow(office::Environment& env, WidgetDialogHost* dialogs, Binding binding, QWidget* parent = nullptr);

    // A toolbar click by key: attaches (failure ignored), runs the key's command (which ends
    // at its first failure) and, for xj and dk, makes the office visible afterwards.
    void runToolbarKey(const QString& key);
    // A menu click by control name and array index: runs the item's command, which ends
    // silently at its first failure.
    void runMenuItem(const QString& name, int index);

    // bangzhua: opens the help manual of the program folder with the desktop's default
    // handler; nothing happens when it is missing. Where the desktop has no program for it (no
    // browser), the office shows the manual; where that fails too, a message says so.
    void openHelp();
    QString helpPath() const;
    // ExitProgram: the close request of the window, with the confirmation.
    void exitProgram();
    // The end of the desktop session: asks as a close request does, where the session allows
    // it, and cancels the session end on No.
    void handleSessionEnd(QSessionManager& manager);
    // The same, for a session that does (allowsInteraction) or does not let the program ask;
    // cancelSessionEnd is called on No. Returns whether the program ends.
    bool handleSessionEnd(bool allowsInteraction, const std::function<void()>& cancelSessionEnd);

    // Brings the window above the office's windows again (a command or the start-up may have
    // shown them after it); the always-on-top hint does this wherever a window manager honours it.
    void keepOnTop();

    QToolBar* toolBar() const { return m_toolBar; }
    QMenu* popupMenu() const { return m_menu; }
    // Where help is opened (tests replace the desktop's handler); returns whether it was.
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { m_openUrl = std::move(opener); }

signals:
    // The user confirmed the exit; the references are released. The program ends now.
    void exitConfirmed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    int titleRoom() const;
    // Moves the window to the place, kept wholly on a screen.
    void placeOnScreen(const QPoint& place);
    static QList<QRect> availableScreenAreas();
    void buildToolBar();
    void buildMenu();
    void buildMenuKeys();
    void openMenuFromKeyboard();
    void runCommand(const Command& command);
    bool confirmExit();
    bool showHelpInOffice(const QString& path);
    void finishExit();

    office::Environment& m_env;
    WidgetDialogHost* m_dialogs;
    Binding m_binding;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_menu = nullptr;
    std::function<bool(const QUrl&)> m_openUrl;
    bool m_exitConfirmed = false;
    QTimer m_savePlace;
    bool m_keptOnScreenWithFrame = false;
};

} // namespace quvena::app
