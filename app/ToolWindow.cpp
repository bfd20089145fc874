#include "app/ToolWindow.h"

#include "app/BusyCursor.h"
#include "app/CommandBinding.h"
#include "app/DesktopOpener.h"
#include "app/OfficeLossNotice.h"
#include "app/ToolbarIcons.h"
#include "app/WidgetDialogHost.h"
#include "app/WindowPlace.h"
#include "office/OfficeBackend.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/UndoStep.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "ports/UserMessages.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace quvena::app {

namespace {

// The client area of the window, from its design size in twips (15 a pixel).
constexpr QSize kClientSize{2985 / 15, 450 / 15};

// A small tool window that floats above the office. It has no maximize button: its size is
// fixed, and the title needs the room in the window manager's title bar. It is an ordinary
// window to the desktop, not a utility one: taskbars and the window manager's window list show
// it, so that the user finds it again after minimising it.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

const char* const kExitQuestion = QT_TRANSLATE_NOOP("quvena::app::ToolWindow", "是否退出Quvena验资系统？");
const char* const kExitTitle = QT_TRANSLATE_NOOP("quvena::app::ToolWindow", "退出");
const char* const kNoHelpViewer =
    QT_TRANSLATE_NOOP("quvena::app::ToolWindow", "本机没有可以显示帮助的程序。帮助文件：\n");

} // namespace

ToolWindow::ToolWindow(office::Environment& env, WidgetDialogHost* dialogs, QWidget* parent)
    : ToolWindow(env, dialogs, &commandProcedure, parent) {}

ToolWindow::ToolWindow(office::Environment& env, WidgetDialogHost* dialogs, Binding binding, QWidget* parent)
    : QWidget(parent, kWindowFlags), m_env(env), m_dialogs(dialogs), m_binding(binding),
      m_openUrl([](const QUrl& url) { return openWithDesktop(url); }) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Quvena验资系统 Ver 2.0"));
    // The user works in the office's window: the tooltips show on hover all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    buildToolBar();
    buildMenu();
    buildMenuKeys();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addStretch(1);
    setFixedSize(kClientSize.expandedTo(QSize(std::max(m_toolBar->sizeHint().width(), titleRoom()), 0)));
    placeOnScreen(savedToolWindowPlace(defaultToolWindowPlace(frameGeometry().size(), availableScreenAreas())));
    // A place the user moves the window to is kept, once the dragging has stopped.
    m_savePlace.setSingleShot(true);
    m_savePlace.setInterval(500);
    connect(&m_savePlace, &QTimer::timeout, this, [this] { saveToolWindowPlace(pos()); });

    // The load step: attach to a running office; without one the window opens all the same.
    m_env.excel.attach();
}

// The width at which the window manager's title bar shows the whole caption beside its icon and
// buttons (title bars draw in a bold font about the size of the program's).
int ToolWindow::titleRoom() const {
    constexpr int kTitleBarDecorations = 110;
    QFont titleFont = font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarDecorations;
}

// The primary screen first.
QList<QRect> ToolWindow::availableScreenAreas() {
    QList<QRect> screens;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens << screen->availableGeometry();
    return screens;
}

void ToolWindow::placeOnScreen(const QPoint& place) {
    move(keptOnScreen(QRect(place, frameGeometry().size()), availableScreenAreas()));
}

void ToolWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!isVisible())
        return;
    // The window manager's frame is known once the window shows: a place kept on the screen
    // without it (one the user left at an edge, say) is kept on the screen again with it, once.
    if (!m_keptOnScreenWithFrame && frameGeometry().size() != size()) {
        m_keptOnScreenWithFrame = true;
        const QPoint kept = keptOnScreen(frameGeometry(), availableScreenAreas());
        if (kept != frameGeometry().topLeft()) {
            move(kept);
            return;
        }
    }
    m_savePlace.start();
}

void ToolWindow::buildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setFixedHeight(24);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    const auto buttons = toolbarButtons();
    for (int position = 1; position <= int(buttons.size()); ++position) {
        const ToolbarButton& button = buttons[position - 1];
        const QString tooltip = shownText(button.tooltip);
        QAction* action = m_toolBar->addAction(toolbarIcon(button.imageKey), tooltip);
        action->setObjectName(toolbarObjectName(button, position));
        action->setToolTip(tooltip);
        action->setData(button.key);
        // The buttons without a command are kept, out of sight, so that the toolbar fits the
        // small window; the ones with a command are all shown and usable.
        action->setVisible(button.command != CommandId::None);
        const QString key = button.key;
        connect(action, &QAction::triggered, this, [this, key] { runToolbarKey(key); });
        // Reachable from the keyboard: Tab goes from button to button, Space clicks.
        if (QWidget* widget = m_toolBar->widgetForAction(action)) {
            widget->setFocusPolicy(Qt::TabFocus);
            widget->setAccessibleName(tooltip);
        }
    }
}

void ToolWindow::buildMenuKeys() {
    // The main menu from the keyboard, as a desktop's context menu opens: the Menu key, Shift+F10,
    // and F10 as a menu bar's. It opens below its toolbar button with its first entry chosen.
    auto* openMenu = new QAction(this);
    openMenu->setObjectName(QStringLiteral("openMainMenuKey"));
    openMenu->setShortcuts(
        {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_F10)});
    openMenu->setShortcutContext(Qt::WindowShortcut);
    addAction(openMenu);
    connect(openMenu, &QAction::triggered, this, &ToolWindow::openMenuFromKeyboard);
}

void ToolWindow::openMenuFromKeyboard() {
    QPoint at = mapToGlobal(QPoint(0, height()));
    for (QAction* action : m_toolBar->actions())
        if (action->data().toString() == QStringLiteral("zhuyaogongneng"))
            if (const QWidget* button = m_toolBar->widgetForAction(action))
                at = button->mapToGlobal(QPoint(0, button->height()));
    // Where it does not fit below (the window sits at the foot of the screen), above the window.
    const QSize size = m_menu->sizeHint();
    if (const QScreen* place = screen(); place && at.y() + size.height() > place->availableGeometry().bottom() + 1)
        at.setY(frameGeometry().top() - size.height());
    m_menu->popup(at);
    // Its first entry chosen as the Down key chooses it (setActiveAction would open a submenu).
    QCoreApplication::postEvent(m_menu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
}

void ToolWindow::buildMenu() {
    m_menu = new QMenu(kMenuCaption, this);
    m_menu->setObjectName(kMenuName);
    std::map<QString, QMenu*> submenus;
    for (const MenuEntry& entry : menuEntries()) {
        QMenu* parentMenu = entry.parent.isEmpty() ? m_menu : submenus.at(entry.parent);
        QAction* action = nullptr;
        switch (entry.kind) {
        case MenuEntryKind::Submenu: {
            QMenu* submenu = parentMenu->addMenu(menuText(entry));
            submenu->setObjectName(menuObjectName(entry));
            submenus[entry.name] = submenu;
            action = submenu->menuAction();
            break;
        }
        case MenuEntryKind::Separator:
            action = parentMenu->addSeparator();
            break;
        case MenuEntryKind::Item: {
            action = parentMenu->addAction(menuText(entry));
            const QString name = entry.name;
            const int index = entry.index;
            connect(action, &QAction::triggered, this, [this, name, index] { runMenuItem(name, index); });
            break;
        }
        }
        if (entry.kind != MenuEntryKind::Submenu)
            action->setObjectName(menuObjectName(entry));
        action->setVisible(!entry.hidden);
        action->setEnabled(!entry.disabled);
    }
}

void ToolWindow::runToolbarKey(const QString& key) {
    const OfficeLossNotice notice(m_env);
    m_env.excel.attach();
    const CommandId command = toolbarCommand(key);
    if (command == CommandId::None)
        return;
    runCommand(command);
    for (const ToolbarButton& button : toolbarButtons())
        if (button.key == key && button.showsSpreadsheetAfter)
            office::skipOnFailure([&] { m_env.excel.app().setVisible(true); });
}

void ToolWindow::runMenuItem(const QString& name, int index) {
    const OfficeLossNotice notice(m_env);
    runCommand(menuCommand(name, index));
}

void ToolWindow::keepOnTop() {
    if (isVisible())
        raise();
}

void ToolWindow::runCommand(const Command& command) {
    switch (command.id) {
    case CommandId::None:
        return;
    case CommandId::OpenMainMenu:
        m_menu->popup(QCursor::pos());
        return;
    case CommandId::Help:
        openHelp();
        return;
    case CommandId::ExitProgram:
        exitProgram();
        return;
    default:
        break;
    }
    const CommandProcedure procedure = m_binding(command);
    if (!procedure)
        return;
    // The command keeps the event loop busy until it ends: the popup menu closes and the window
    // repaints now, not after the command.
    m_menu->hide();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    {
        BusyCursor busy;
        try {
            // The command works on the workbook active now, to its end.
            const office::WorkbookBinding binding(m_env.excel);
            // Its changes to the workbook are one undo step, named after it.
            const office::UndoStep undoStep(m_env.excel, commandCaption(command));
            office::endsAtFirstFailure([&] { procedure(m_env); });
        } catch (const std::exception&) {
            // No failure reaches the user from here: the command simply ends.
        }
    }
    // The office may have shown a window above this one; once the event has been handled,
    // come back on top.
    QTimer::singleShot(0, this, &ToolWindow::keepOnTop);
}

QString ToolWindow::helpPath() const {
    return m_env.programFile(QStringLiteral("help/index.html"));
}

void ToolWindow::openHelp() {
    const QString path = helpPath();
    if (!QFileInfo(path).isFile())
        return;
    if (m_openUrl && m_openUrl(QUrl::fromLocalFile(path)))
        return;
    if (showHelpInOffice(path))
        return;
    m_env.messages.ask(tr(kNoHelpViewer) + QDir::toNativeSeparators(path), tr("提示"), office::MessageIcon::Information,
                       office::MessageButtons::Ok);
}

// LibreOffice shows an HTML page as a new document of its own; the reports' word-processor
// reference stays as it is.
bool ToolWindow::showHelpInOffice(const QString& path) {
    return office::skipOnFailure([&] {
        const std::shared_ptr<office::WordProcessor> viewer = m_env.excel.backend().startWordProcessor();
        if (!viewer)
            throw office::OfficeError(QStringLiteral("no word processor"));
        viewer->addDocument(path);
        viewer->setVisible(true);
    });
}

void ToolWindow::exitProgram() {
    close();
}

bool ToolWindow::confirmExit() {
    m_env.excel.attach();
    return m_env.messages.ask(tr(kExitQuestion), tr(kExitTitle), office::MessageIcon::Question,
                              office::MessageButtons::YesNo) == office::MessageAnswer::Yes;
}

void ToolWindow::finishExit() {
    m_exitConfirmed = true;
    if (m_savePlace.isActive()) {
        m_savePlace.stop();
        saveToolWindowPlace(pos());
    }
    m_menu->hide();
    if (m_dialogs)
        m_dialogs->closeAll();
    // References only: the office, its workbooks and documents stay open as they are.
    m_env.excel.release();
    m_env.word.release();
    emit exitConfirmed();
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    if (m_exitConfirmed) {
        event->accept();
        return;
    }
    if (!confirmExit()) {
        event->ignore();
        return;
    }
    finishExit();
    event->accept();
}

void ToolWindow::handleSessionEnd(QSessionManager& manager) {
    const bool interaction = manager.allowsInteraction();
    handleSessionEnd(interaction, [&manager] { manager.cancel(); });
    if (interaction)
        manager.release();
}

bool ToolWindow::handleSessionEnd(bool allowsInteraction, const std::function<void()>& cancelSessionEnd) {
    if (m_exitConfirmed)
        return true;
    // A session that lets nobody ask ends without the question: only our references go.
    if (allowsInteraction && !confirmExit()) {
        if (cancelSessionEnd)
            cancelSessionEnd();
        return false;
    }
    finishExit();
    return true;
}

void ToolWindow::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The toolbar's own area (a release there reaches the window when no button took it) is not
    // the window surface.
    if (m_toolBar->geometry().contains(at)) {
        event->ignore();
        return;
    }
    m_menu->popup(mapToGlobal(at));
    event->accept();
}

} // namespace quvena::app
