#pragma once

#include "ports/DialogHost.h"
#include "ports/UserMessages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <set>
#include <vector>

// The user and the dialog host as the command tests see them: every message recorded and
// answered from a script, every dialog shown or closed recorded. One set for every suite.
namespace quvena::testing {

struct ShownMessage {
    QString text;
    QString title;
    office::MessageIcon icon;
    office::MessageButtons buttons;
};

class ScriptedMessages : public office::UserMessages {
public:
    std::vector<ShownMessage> shown;
    QStringList texts;                         // the texts of shown, in order
    QStringList titles;                        // the titles of shown, in order
    std::deque<office::MessageAnswer> answers; // taken in order; afterwards the default answer
    // The answer once the script is used up: OK, or Yes to a yes/no question when set.
    bool answerYesWhenUnscripted = false;
    std::function<void(const ShownMessage&)> onAsk;
    QStringList progress; // each progress notice shown, "(end)" where it went

    std::function<void(const QString&)> onProgress;
    void showProgress(const QString& text) override {
        progress << text;
        if (onProgress)
            onProgress(text);
    }
    void endProgress() override { progress << QStringLiteral("(end)"); }
    office::MessageAnswer ask(const QString& text, const QString& title, office::MessageIcon icon,
                              office::MessageButtons buttons) override {
        shown.push_back({text, title, icon, buttons});
        texts << text;
        titles << title;
        if (onAsk)
            onAsk(shown.back());
        if (!answers.empty()) {
            const office::MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        if (answerYesWhenUnscripted && buttons == office::MessageButtons::YesNo)
            return office::MessageAnswer::Yes;
        return office::MessageAnswer::Ok;
    }
};

class RecordingDialogs : public office::DialogHost {
public:
    std::set<office::DialogId> open;
    QList<office::DialogId> shown; // every show, in order

    void show(office::DialogId dialog) override {
        shown << dialog;
        open.insert(dialog);
    }
    void close(office::DialogId dialog) override { open.erase(dialog); }
    bool isOpen(office::DialogId dialog) const override { return open.count(dialog) != 0; }
};

} // namespace quvena::testing
