/*
 * Carries out the two menu commands on the active project workbook: taking a report number and
 * recording a stored report. Both read the workbook's facts through projectFacts and go through a
 * chain of checks, leaving with a message at the first one that refuses. Taking a number writes
 * the serial into the workbook while the register's transaction is still open, so number and
 * workbook change together. Recording compares the saved files with what the windows show, looks
 * for an earlier recording, then hands the document to recordIssuedDocument and turns the outcome
 * into a message.
 */
#include "register/RegisterCommands.h"

#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "ports/UserMessages.h"
#include "register/Recording.h"
#include "register/Register.h"
#include "register/RegisterError.h"
#include "register/WorkbookFacts.h"
#include "types/VerificationType.h"

namespace quvena::registry {
namespace {

void warn(office::Environment& env, const QString& text) {
    env.messages.ask(text, QStringLiteral("报告登记簿"), office::MessageIcon::Exclamation, office::MessageButtons::Ok);
}

void tell(office::Environment& env, const QString& text) {
    env.messages.ask(text, QStringLiteral("报告登记簿"), office::MessageIcon::Information, office::MessageButtons::Ok);
}

// The facts of the active project workbook; nullopt (silently, as every workbook command) for
// any other workbook, or with a message when the office fails.
std::optional<WorkbookFacts> projectFacts(office::Environment& env) {
    // Attached first, because the check and the reading below both go through env.excel.
    env.excel.attach();
    if (!env.excel.checkProjectWorkbook(env.settings))
        return std::nullopt;
    try {
        return readWorkbookFacts(env.excel.app());
    } catch (const office::OfficeError& error) {
        warn(env, QStringLiteral("无法读取工作簿：%1").arg(error.message()));
        return std::nullopt;
    }
}

// What the user is told when the same file was recorded before: in the register, or waiting in
// the list of unregistered documents; empty when it never was. A register that cannot be asked
// now answers empty: the recording then says so.
QString earlierRecording(office::Environment& env, const QString& title, const QString& sha256) {
    // fileSha256 gives an empty text for a file it cannot read, which identifies no document, so
    // neither list is searched for it.
    if (sha256.isEmpty())
        return {};
    try {
        const std::vector<IssuedDocument> found = Register(registerLocation(env.settings)).documentsWithFile(sha256);
        // The message names the first match by its number, or by the time it was issued when it
        // has none.
        if (!found.empty())
            return QStringLiteral("%1已登记过（%2），未再登记。")
                .arg(title, found.front().number ? found.front().number->text() : found.front().issuedAt);
    } catch (const RegisterError&) {
    }
    // Reached when the register holds no such file and also when it could not be asked, so a
    // waiting document is still found while the register is down.
    if (waitsUnregistered(sha256))
        return QStringLiteral("%1已在未登记清单中，等待补登记（报告登记簿 → 补登记），未再记入。").arg(title);
    return {};
}

} // namespace

void TakeReportNumber(office::Environment& env) {
    const std::optional<WorkbookFacts> facts = projectFacts(env);
    if (!facts)
        return;
    // Must stay ahead of the lines below: they dereference the type and the year without a check
    // of their own.
    const QString missing = facts->missingForTaking();
    if (!missing.isEmpty()) {
        warn(env, missing + QStringLiteral("，未取号。"));
        return;
    }
    const QString cell = serialCell(*facts->type);
    // Read before the transaction, since writeSerial overwrites this cell inside it. The value is
    // captured once, outside takeNumber, so it stays the user's own even when the transaction is
    // run again with another number.
    const office::CellValue before = office::valueOr(
        [&] { return env.excel.app().cellValue(types::sheets::parameters, cell); }, office::CellValue{});
    // Declared outside the try so that the handler below can see whether the callback got as far
    // as the workbook.
    bool written = false;
    try {
        Register reg(registerLocation(env.settings));
        // A number in the workbook counts only when the register holds it for the same client. One
        // that nobody holds, or that another client holds, falls through and a new number is
        // taken.
        if (const std::optional<ReportNumber> held = facts->number()) {
            const std::optional<NumberHolder> holder = reg.holder(*held);
            if (holder && holder->client.sameAs(facts->document.client)) {
                tell(env,
                     QStringLiteral("工作簿已有为“%1”登记的报告文号：\n%2").arg(holder->client.name, held->text()));
                return;
            }
        }
        // The callback runs before the commit: when writeSerial throws, the exception leaves
        // through takeNumber and no number is taken. The flag is set ahead of the write, so a
        // register failure after it, such as a failed commit, leads to the old cell value being
        // put back.
        const ReportNumber number = reg.takeNumber(facts->prefix, *facts->year, facts->document.client,
                                                   currentUserName(), [&](const ReportNumber& taken) {
                                                       written = true;
                                                       writeSerial(env.excel.app(), *facts->type, taken);
                                                   });
        tell(env, QStringLiteral("已取号：%1\n序号已写入参数表，请保存工作簿。").arg(number.text()));
    } catch (const RegisterError& error) {
        // A number written but not committed must not stay in the workbook.
        if (written)
            office::skipOnFailure([&] {
                // The cell is set as text, so a former number is first turned into its general
                // form; any other kind goes back by its text.
                env.excel.app().setCellText(types::sheets::parameters, cell,
                                            before.kind == office::CellValue::Kind::Number
                                                ? office::generalNumberText(before.number)
                                                : before.text);
            });
        warn(env, QStringLiteral("未取号：%1").arg(error.message()));
    } catch (const office::OfficeError& error) {
        warn(env, QStringLiteral("未取号，序号未能写入工作簿：%1").arg(error.message()));
    }
}

void RecordOpenReport(office::Environment& env, const QString& kind, const QString& title) {
    // A failing office call counts as no report made. The checks below follow the same rule: each
    // fallback value is the one that refuses.
    const bool made = office::valueOr([&] { return !env.word.isEmpty() && env.word.app().hasDocument(); }, false);
    if (!made || title.isEmpty()) {
        warn(env, QStringLiteral("没有可登记的报告：请先用“刷新”生成报告，并在办公软件中保存。"));
        return;
    }
    const QString location = office::valueOr([&] { return env.word.app().documentLocation(); }, QString());
    if (location.isEmpty()) {
        warn(env, QStringLiteral("报告尚未保存：请先在办公软件中保存%1，再登记。").arg(title));
        return;
    }
    // A state that cannot be read counts as modified. The file on disk is what gets hashed and
    // recorded, so it has to equal what the window shows.
    if (office::valueOr([&] { return env.word.app().isDocumentModified(); }, true)) {
        warn(env, QStringLiteral("%1在保存后又有修改：请先保存，再登记。").arg(title));
        return;
    }
    std::optional<WorkbookFacts> facts = projectFacts(env);
    if (!facts)
        return;
    // The facts come from the workbook the window shows; the register keeps the SHA-256 of the
    // file they stand in, so that file must hold what the window shows.
    const QString workbook = office::valueOr([&] { return env.excel.app().workbookLocation(); }, QString());
    if (workbook.isEmpty()) {
        warn(env, QStringLiteral("项目工作簿尚未保存：请先保存工作簿，再登记%1。").arg(title));
        return;
    }
    if (office::valueOr([&] { return env.excel.app().isWorkbookModified(); }, true)) {
        warn(env, QStringLiteral("项目工作簿有未保存的修改：请先保存工作簿，再登记%1。").arg(title));
        return;
    }
    // Only a report is recorded under the number. For other kinds it is dropped here, before the
    // facts are copied into the document, so numberRefusal is not asked and the final message
    // names the file instead.
    if (kind != u"report")
        facts->document.number.reset();
    const QString refusal = kind == u"report" ? numberRefusal(env.settings, *facts) : QString();
    if (!refusal.isEmpty()) {
        warn(env, refusal + QStringLiteral("，未登记。"));
        return;
    }
    // Comes after the unsaved and modified checks, so that the SHA-256 is that of the report as it
    // now stands.
    if (const QString earlier = earlierRecording(env, title, fileSha256(location)); !earlier.isEmpty()) {
        tell(env, earlier);
        return;
    }
    IssuedDocument document = facts->document;
    describeStoredDocument(document, kind, title, {location}, workbook);
    const RecordingOutcome outcome = recordIssuedDocument(env.settings, document);
    // Documents that had been waiting may be registered along with this one; with 2 of them the
    // success message gains a second line giving that count.
    const QString waiting = outcome.waitingRegistered > 0
                                ? QStringLiteral("\n此前未能登记的 %1 份文档也已登记。").arg(outcome.waitingRegistered)
                                : QString();
    if (outcome.registered)
        tell(
            env,
            QStringLiteral("已登记%1：%2%3").arg(title, document.number ? document.number->text() : location, waiting));
    else
        warn(env, QStringLiteral("未登记：%1%2")
                      .arg(outcome.message,
                           outcome.keptUnregistered
                               ? QStringLiteral("\n已记入未登记清单；登记簿恢复后，可在“报告登记簿”中点“补登记”。")
                               : QString()));
}

} // namespace quvena::registry
