#pragma once

#include "ports/UserMessages.h"

namespace quvena::app {

// The message boxes of the program: the exact text and title, the icon and the buttons the
// command asks for, Chinese button texts. A box stays above the always-on-top tool window and
// shows the normal pointer even while a command's busy cursor is up.
class MessageBoxes : public office::UserMessages {
public:
    office::MessageAnswer ask(const QString& text, const QString& title, office::MessageIcon icon,
                              office::MessageButtons buttons) override;
};

} // namespace quvena::app
