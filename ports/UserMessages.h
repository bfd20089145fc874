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
    virtual MessageAnswer ask(const QString& text, const QString& title, MessageIcon icon, MessageButtons buttons) = 0;

    // A notice of how far a long command has come ("正在生成设立报告… 第 23/50 名股东"), shown
    // without waiting until endProgress() or the next notice. Front ends without one ignore it.
    virtual void showProgress(const QString& text) { (void)text; }
    virtual void endProgress() {}

    // The usual box: information icon, one OK button, the title "提示".
    void inform(const QString& text) {
        ask(text, QStringLiteral("提示"), MessageIcon::Information, MessageButtons::Ok);
    }
};

// Shows progress for its lifetime: the notice goes when the command ends, however it ends.
class ProgressNotice {
public:
    ProgressNotice(UserMessages& messages, const QString& text) : m_messages(messages) {
        m_messages.showProgress(text);
    }
    ~ProgressNotice() { m_messages.endProgress(); }
    ProgressNotice(const ProgressNotice&) = delete;
    ProgressNotice& operator=(const ProgressNotice&) = delete;
    void update(const QString& text) { m_messages.showProgress(text); }

private:
    UserMessages& m_messages;
};

} // namespace quvena::office
