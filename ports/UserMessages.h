#pragma once

#include <QString>

namespace quvena::office {

enum class MessageIcon { None, Information, Exclamation, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// How a command talks to the user: the tool window shows message boxes, the command-line
// front end prints to standard error, tests script the answers. Every call is modal.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual MessageAnswer ask(const QString& text, const QString& title, MessageIcon icon,
                              MessageButtons buttons) = 0;

    // The usual box: information icon, one OK button, the title "提示".
    void inform(const QString& text) {
        ask(text, QStringLiteral("提示"), MessageIcon::Information, MessageButtons::Ok);
    }
};

} // namespace quvena::office
