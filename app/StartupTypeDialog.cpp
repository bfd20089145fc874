#include "app/StartupTypeDialog.h"

#include "app/BusyCursor.h"
#include "app/CloseOnEscape.h"
#include "app/OfficeLossNotice.h"
#include "app/ToolbarIcons.h"
#include "types/StartupProject.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace quvena::app {

StartupTypeDialog::StartupTypeDialog(office::Environment& env, QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_env(env),
      m_controls(buildTypeChoiceControls(this, tr("选择验资类型"), tr("类型："))) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(tr("  选择验资类型"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    m_controls.choiceFrame->setObjectName(QStringLiteral("Frame1"));
    m_controls.listLabel->setObjectName(QStringLiteral("Label1"));
    m_controls.hintFrame->setObjectName(QStringLiteral("Frame2"));
    m_controls.hint->setObjectName(QStringLiteral("Label2"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(productLogo(72));
    picture->setFixedSize(72, 72);

    auto* right = new QVBoxLayout;
    right->addWidget(m_controls.choiceFrame);
    right->addWidget(m_controls.hintFrame);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_controls.confirm);
    right->addLayout(buttonRow);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    connect(m_controls.confirm, &QPushButton::clicked, this, &StartupTypeDialog::confirm);
    closeOnEscape(this);
}

// The dialog is on the screen, painted, before the load step: reaching or starting the office
// and loading the workbook template take far longer than the dialog, and the user sees the
// program answer at once. Input waits until the load step is done (it runs on this thread).
void StartupTypeDialog::start() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    paintNow();
    BusyCursor busy;
    types::OpenStartupProject(m_env);
}

// Waits, briefly, until the window system shows the window, then paints it and hands the
// picture over. A window system that never reports it shown leaves the painting to the event
// loop, as for any window.
void StartupTypeDialog::paintNow() {
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    if (!windowHandle() || !windowHandle()->isExposed())
        return;
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StartupTypeDialog::confirm() {
    if (m_finished)
        return;
    const OfficeLossNotice notice(m_env);
    BusyCursor busy;
    types::ConfirmStartupType(m_env, m_controls.combo->currentText(), [this] {
        m_finished = true;
        close();
        emit mainWindowRequested();
    });
}

void StartupTypeDialog::closeEvent(QCloseEvent* event) {
    event->accept();
    if (m_finished)
        return;
    m_finished = true;
    types::AbandonStartupProject(m_env);
    emit abandoned();
}

} // namespace quvena::app
