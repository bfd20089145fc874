/*
 * Connects the commands that store documents with the register, and keeps a local list for those
 * the register did not take. describeStoredDocument fills in what was stored, and
 * recordIssuedDocument then writes it to the configured register or, after a RegisterError, to the
 * unregistered list. Both are Register objects that differ in their location, each opened for the
 * call at hand.
 */
#include "register/Recording.h"

#include "office/Settings.h"
#include "register/Register.h"
#include "register/RegisterError.h"
#include "register/RegisterLocation.h"
#include "register/WaitingDocuments.h"
#include "register/WorkbookFacts.h"

#include <QFileInfo>

namespace quvena::registry {

RecordingOutcome recordIssuedDocument(const office::Settings& settings, IssuedDocument& document) {
    RecordingOutcome outcome;
    try {
        Register reg(registerLocation(settings));
        reg.record(document);
        outcome.registered = true;
        outcome.waitingRegistered = int(pushWaitingDocuments(reg).registered.size());
        return outcome;
    } catch (const RegisterError& error) {
        outcome.message = error.message();
    }
    try {
        // The number check is off here, so a document refused over its number can still be listed.
        // record() gives it a new id, but an issue time set by the earlier attempt stays.
        Register(unregisteredLocation()).record(document, Register::NumberCheck::None);
        outcome.keptUnregistered = true;
    } catch (const RegisterError& error) {
        outcome.message += QStringLiteral("；也未能记入未登记清单：") + error.message();
    }
    return outcome;
}

QString numberRefusal(const office::Settings& settings, const WorkbookFacts& facts) {
    const std::optional<ReportNumber> number = facts.number();
    if (!number)
        return {};
    try {
        const std::optional<NumberHolder> holder = Register(registerLocation(settings)).holder(*number);
        if (holder && !holder->client.sameAs(facts.document.client))
            return QStringLiteral("报告文号 %1 已登记给“%2”（%3 取号），不能用于“%4”；请先取号")
                .arg(number->text(), holder->client.name, holder->takenBy, facts.document.client.name);
    } catch (const RegisterError&) {
        // Unreachable now: the report is still made, and its recording says why it is unregistered.
    }
    return {};
}

std::vector<IssuedDocument> unregisteredDocuments() {
    // Without the file nothing waits, and no register is opened.
    if (!QFileInfo::exists(unregisteredFile()))
        return {};
    return Register(unregisteredLocation()).documents();
}

bool waitsUnregistered(const QString& sha256) {
    try {
        for (const IssuedDocument& document : unregisteredDocuments())
            for (const IssuedFile& file : document.files)
                if (file.sha256.compare(sha256, Qt::CaseInsensitive) == 0)
                    return true;
    } catch (const RegisterError&) {
    }
    return false;
}

// Call this once the files are in place, because their digests are read from disk here; an
// unreadable file gets an empty digest. The id and the issue time are left to Register.
void describeStoredDocument(IssuedDocument& document, const QString& kind, const QString& title,
                            const QStringList& storedFiles, const QString& workbookPath) {
    document.kind = kind;
    document.title = title;
    document.issuedBy = currentUserName();
    document.workbookSha256 = workbookPath.isEmpty() ? QString() : fileSha256(workbookPath);
    document.files.clear();
    for (const QString& path : storedFiles)
        document.files.push_back({QFileInfo(path).absoluteFilePath(), fileSha256(path)});
}

} // namespace quvena::registry
