/*
 * Moves documents from the list of unregistered documents into a register and reports what became
 * of them. The list is itself opened as a Register at its own location: a push reads it whole,
 * then checks each document's files, records the document in the target register and removes it
 * from the list, in that order. Results gather in one PushOutcome, which pushSummary turns into
 * lines for the user. Register errors caught on the way become a reason for one document or the
 * failure text of the whole push.
 */
#include "register/WaitingDocuments.h"

#include "office/Settings.h"
#include "register/Register.h"
#include "register/RegisterError.h"
#include "register/RegisterLocation.h"

#include <QFileInfo>

#include <optional>

namespace quvena::registry {
namespace {

using Reason = StillWaiting::Reason;

// A file that is gone or changed since the document was made keeps it waiting.
std::optional<StillWaiting> fileReason(const IssuedDocument& document) {
    // The first file that fails decides the reason, so later files are not looked at. A document
    // without files passes.
    for (const IssuedFile& file : document.files) {
        if (!QFileInfo::exists(file.path))
            return StillWaiting{document, Reason::FileGone, QStringLiteral("文件已不在：%1").arg(file.path)};
        const QString sha256 = fileSha256(file.path);
        if (sha256.isEmpty())
            return StillWaiting{document, Reason::FileGone, QStringLiteral("文件无法读取：%1").arg(file.path)};
        if (sha256.compare(file.sha256, Qt::CaseInsensitive) != 0)
            return StillWaiting{document, Reason::FileChanged, QStringLiteral("文件在生成后已改动：%1").arg(file.path)};
    }
    return std::nullopt;
}

Reason reasonOf(const RegisterError& error) {
    switch (error.kind()) {
    case RegisterError::Kind::Unavailable:
        return Reason::RegisterUnavailable;
    case RegisterError::Kind::Refused:
        return Reason::NumberRefused;
    case RegisterError::Kind::Failed:
    case RegisterError::Kind::Contention:
        // Contention has no reason of its own: it is reported as Failed, with the error's message
        // beside it.
        break;
    }
    return Reason::Failed;
}

QString documentName(const IssuedDocument& document) {
    return QStringList{document.number ? document.number->text() : QStringLiteral("（无文号）"), document.title,
                       document.client.name}
        .join(QStringLiteral(" "));
}

// Every waiting document, or an empty list and the failure when the list cannot be opened.
std::vector<IssuedDocument> waitingDocuments(PushOutcome& outcome) {
    // No list file means that nothing waits, which is not a failure; the outcome then stays empty.
    if (!QFileInfo::exists(unregisteredFile()))
        return {};
    try {
        return Register(unregisteredLocation()).documents();
    } catch (const RegisterError& error) {
        outcome.failure = QStringLiteral("未登记清单无法读取：%1").arg(error.message());
        return {};
    }
}

} // namespace

PushOutcome pushWaitingDocuments(Register& reg) {
    PushOutcome outcome;
    // The loop below runs over this copy of the list, so removing entries from the open list does
    // not disturb it.
    const std::vector<IssuedDocument> documents = waitingDocuments(outcome);
    if (documents.empty())
        return outcome;
    std::optional<QString> unavailable;
    try {
        Register waiting(unregisteredLocation());
        for (const IssuedDocument& document : documents) {
            // The file check comes before the test for an unreachable register, so a document with
            // a missing or changed file keeps that more exact reason even after the connection is
            // lost.
            if (std::optional<StillWaiting> stays = fileReason(document)) {
                outcome.waiting.push_back(std::move(*stays));
                continue;
            }
            if (unavailable) {
                outcome.waiting.push_back({document, Reason::RegisterUnavailable, *unavailable});
                continue;
            }
            // Under the id it has in the list: a document another push took meanwhile, or one
            // this push recorded before it failed to leave the list, is found and not doubled.
            try {
                reg.recordUnderItsId(document);
            } catch (const RegisterError& error) {
                // Only Unavailable is remembered and spares the remaining documents their own
                // attempt. A refused number or another failure concerns this document alone, and
                // the next one is still tried.
                if (error.kind() == RegisterError::Kind::Unavailable)
                    unavailable = error.message();
                outcome.waiting.push_back({document, reasonOf(error), error.message()});
                continue;
            }
            // Noted before the removal, so that the document counts as registered even when remove
            // throws and ends the loop.
            outcome.registered.push_back(document);
            waiting.remove(document.id);
        }
    } catch (const RegisterError& error) {
        // The list cannot be changed now: what is registered stays so, and leaves the list with
        // the next push (the register knows it by its id).
        outcome.failure = QStringLiteral("未登记清单无法更新：%1").arg(error.message());
    }
    return outcome;
}

// Opens the register the settings name and hands over to the other overload. When opening fails,
// whatever the kind of error, nothing is recorded or removed: the documents are listed as waiting
// with that error's message, except those whose own files already give a reason.
PushOutcome pushWaitingDocuments(const office::Settings& settings) {
    std::optional<Register> reg;
    QString unavailable;
    try {
        reg.emplace(registerLocation(settings));
    } catch (const RegisterError& error) {
        unavailable = error.message();
    }
    if (reg)
        return pushWaitingDocuments(*reg);
    PushOutcome outcome;
    for (const IssuedDocument& document : waitingDocuments(outcome)) {
        std::optional<StillWaiting> stays = fileReason(document);
        outcome.waiting.push_back(stays ? std::move(*stays)
                                        : StillWaiting{document, Reason::RegisterUnavailable, unavailable});
    }
    return outcome;
}

QString reasonKey(Reason reason) {
    switch (reason) {
    case Reason::RegisterUnavailable:
        return QStringLiteral("unavailable");
    case Reason::NumberRefused:
        return QStringLiteral("refused");
    case Reason::FileGone:
        return QStringLiteral("gone");
    case Reason::FileChanged:
        return QStringLiteral("changed");
    case Reason::Failed:
        break;
    }
    return QStringLiteral("failed");
}

QStringList pushSummary(const PushOutcome& outcome) {
    QStringList lines;
    if (outcome.registered.empty() && outcome.waiting.empty() && outcome.failure.isEmpty())
        return {QStringLiteral("没有等待登记的文档")};
    // The count is shown even when it is 0, as long as something still waits. With a failure and
    // no documents, the failure text is the one line returned.
    if (!outcome.registered.empty() || !outcome.waiting.empty())
        lines << QStringLiteral("已登记 %1 份此前未能登记的文档").arg(outcome.registered.size());
    if (!outcome.waiting.empty()) {
        lines << QStringLiteral("仍未登记 %1 份：").arg(outcome.waiting.size());
        for (const StillWaiting& stays : outcome.waiting)
            lines << QStringLiteral("  %1：%2").arg(documentName(stays.document), stays.message);
    }
    if (!outcome.failure.isEmpty())
        lines << outcome.failure;
    return lines;
}

} // namespace quvena::registry
