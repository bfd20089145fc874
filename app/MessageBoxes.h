#pragma once

#include "ports/UserMessages.h"

#include <QPointer>

class QWidget;

namespace quvena::app {

// The message boxes of the program: the exact text and title, the icon and the buttons the
// command asks for, Qt's standard buttons with their Chinese texts. A box stays above the always-on-top tool window and
// shows the normal pointer even while a command's busy cursor is up.
class ProgressNoticeWindow;

// The progress of a long command shows in a notice below the anchor (the tool window).
class MessageBoxes : public office::UserMessages {
public:
    MessageBoxes();
    ~MessageBoxes() override;

    office::MessageAnswer ask(const QString& text, const QString& title, office::MessageIcon icon,
                              office::MessageButtons buttons) override;
    void showProgress(const QString& text) override;
    void endProgress() override;

    void setProgressAnchor(QWidget* anchor) { m_anchor = anchor; }
    // The notice while it shows, else null (tests).
    ProgressNoticeWindow* progressNotice() const;

private:
    QPointer<QWidget> m_anchor;
    QPointer<ProgressNoticeWindow> m_notice;
};

} // namespace quvena::app
