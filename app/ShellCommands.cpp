/*
 * Remembers the report made last, passes its kind and caption to the register when 登记 asks for
 * them, and opens two windows through the dialog host.
 */
#include "app/ShellCommands.h"

#include "office/WordSession.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "register/RegisterCommands.h"
#include "reports/ReportDescription.h"

#include <memory>

namespace quvena::app {
namespace {

struct MadeReport {
    // Not owned: the description must outlive its use in RecordReport().
    const reports::ReportDescription* report = nullptr;
    // Weak, so that remembering a report does not keep the word processor object alive.
    std::weak_ptr<office::WordProcessor> document;
};

MadeReport& lastReport() {
    static MadeReport made;
    return made;
}

} // namespace

void NoteReportMade(office::Environment& env, const reports::ReportDescription& report) {
    lastReport() = {&report, env.word.shared()};
}

void RecordReport(office::Environment& env) {
    const MadeReport& made = lastReport();
    // The emptiness test comes first because an expired pointer locks to null and must not count
    // as a match.
    const bool current = made.report && !env.word.isEmpty() && made.document.lock() == env.word.shared();
    registry::RecordOpenReport(env, current && made.report->type ? QStringLiteral("report") : QStringLiteral("letter"),
                               current ? made.report->caption : QString());
}

void ShowReportRegister(office::Environment& env) {
    env.dialogs.show(office::DialogId::ReportRegister);
}

void ShowAbout(office::Environment& env) {
    env.dialogs.show(office::DialogId::About);
}

} // namespace quvena::app
