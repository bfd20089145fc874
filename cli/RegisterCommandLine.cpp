/*
 * Carries out the register commands and records what other commands make from a workbook. Taking a
 * number works on an open copy of the workbook in an office and ties the register's transaction to
 * an atomic replacement of the file; listing, showing, verifying and pushing need no office and
 * read the settings themselves. Results go to the call's output and remarks to its errors, so a
 * script can read the output alone. ReportRecording has two steps in a fixed order: prepare while
 * the workbook copy is open and before anything is made, recordStored once the files are in place.
 */
#include "cli/RegisterCommandLine.h"

#include "cli/AtomicOutput.h"
#include "cli/CommandCall.h"
#include "cli/CommandLineParser.h"
#include "cli/CommandLineRunner.h"
#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "register/DocumentColumns.h"
#include "register/Recording.h"
#include "register/Register.h"
#include "register/RegisterError.h"
#include "register/RegisterLocation.h"
#include "register/WaitingDocuments.h"
#include "reports/ReportDescription.h"
#include "types/VerificationType.h"
#include "types/VerificationTypeCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quvena::cli {
namespace {

// Lower case and without dots, because runRegisterTake lower-cases the file's suffix before
// looking it up here.
const QStringList kWorkbookExtensions{QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ods")};

// LibreOffice's lock file of a document open for editing: .~lock.NAME# beside it.
QString officeLockFile(const QString& path) {
    // For /data/a.xlsx this gives /data/.~lock.a.xlsx#; the folder is made absolute so that a
    // relative path works too.
    const QFileInfo file(path);
    return file.absoluteDir().filePath(QStringLiteral(".~lock.%1#").arg(file.fileName()));
}

void printJson(CommandCall& call, const QJsonDocument& document) {
    call.output() << QString::fromUtf8(document.toJson(QJsonDocument::Indented));
    call.output().flush();
}

int registerFailure(CommandCall& call, const registry::RegisterError& error) {
    return call.fail(error.message());
}

// Takes the number inside the register's transaction: the serial goes into the copy, the copy
// is stored beside the workbook, and only once the number is committed does the stored copy
// take the workbook's place. A failure anywhere before leaves the workbook and the register as
// they were.
int takeAndSave(CommandCall& call, office::Environment& env, const QString& path,
                const registry::WorkbookFacts& facts) {
    // Declared outside the try block because the temporary file written inside the transaction is
    // still needed for the commit after it.
    AtomicOutput output(path, true);
    const registry::Client client = facts.document.client;
    registry::ReportNumber number;
    try {
        registry::Register reg(registry::registerLocation(env.settings));
        // Only a number registered for this same client ends the call here. One that is
        // unregistered or belongs to another client falls through, and the newly taken serial is
        // written into the copy instead.
        if (const std::optional<registry::ReportNumber> held = facts.number()) {
            // A workbook that already carries a number of its own client keeps it: taking
            // again would leave that number unused.
            const std::optional<registry::NumberHolder> holder = reg.holder(*held);
            if (holder && holder->client.sameAs(client)) {
                call.errors() << QStringLiteral("quvena: 工作簿已有为“%1”登记的报告文号，未另取号\n").arg(client.name);
                call.errors().flush();
                // The number held is printed just like a new one and the status is success, so
                // running the command twice gives a script the same answer. The workbook is not
                // touched: output is never committed on this path.
                call.output() << held->text() << '\n';
                call.output().flush();
                return kDocumentMade;
            }
        }
        // year and type are dereferenced untested here, so the caller must first have seen
        // missingForTaking() come back empty.
        number = reg.takeNumber(facts.prefix, *facts.year, client, registry::currentUserName(),
                                [&](const registry::ReportNumber& taken) {
                                    // The serial has to be in the copy before it is stored, or the
                                    // file that replaces the workbook would lack it. An
                                    // OfficeError from either step leaves takeNumber as an
                                    // exception and is reported below as no number taken.
                                    registry::writeSerial(env.excel.app(), *facts.type, taken);
                                    env.excel.app().storeActiveWorkbookAs(output.temporaryPath());
                                });
    } catch (const registry::RegisterError& error) {
        return call.fail(QStringLiteral("未取号：") + error.message());
    } catch (const office::OfficeError& error) {
        return call.fail(QStringLiteral("未取号，工作簿未能写入：%1").arg(error.message()));
    }
    QString reason;
    // From here on the number is registered and stays so. A failed replacement therefore must not
    // be reported as “未取号”; the message names the number and the serial to enter by hand, so that
    // it is not lost.
    if (!output.commit(&reason))
        return call.fail(
            QStringLiteral("报告文号 %1 已登记给“%2”，但工作簿未能保存（%3）；请把序号 %4 填入参数表后保存")
                .arg(number.text(), client.name, reason, number.serialText()));
    call.output() << number.text() << '\n';
    call.output().flush();
    return kDocumentMade;
}

// A file made while the register could not take it is in no register yet: said so.
QString waitingNote(const QString& sha256) {
    return registry::waitsUnregistered(sha256)
               ? QStringLiteral("；此文件在未登记清单中，等待补登记（quvena register push）")
               : QString();
}

// The return value is a refusal's exit status, and the year comes back through the parameter.
// nullopt means go on, either with a valid year set or, when the option is absent, with year left
// as it was.
std::optional<int> yearOption(CommandCall& call, const ParsedCommandLine& arguments, std::optional<int>& year) {
    if (!arguments.isSet(QStringLiteral("year")))
        return std::nullopt;
    // toInt clears valid for text such as “2027x” or an empty value. The range then takes 1900 to
    // 9999 inclusive, so “27” is refused rather than read as a short form of 2027.
    bool valid = false;
    const int value = arguments.value(QStringLiteral("year")).toInt(&valid);
    if (!valid || value < 1900 || value > 9999)
        return call.fail(QStringLiteral("--year 须为年份：%1").arg(arguments.value(QStringLiteral("year"))),
                         kUsageError);
    year = value;
    return std::nullopt;
}

} // namespace

// Runs the checks that need only the file system first, so a wrong path or a locked workbook is
// refused before an office is asked for. Then it opens a copy, reads the facts and leaves taking
// and saving to takeAndSave.
int runRegisterTake(CommandCall& call, const ParsedCommandLine& arguments) {
    const QString path = arguments.positional[0];
    const QFileInfo workbook(path);
    // isFile is also false for a folder, so that gets the same message as a missing path.
    if (!workbook.isFile() || !workbook.isReadable())
        return call.fail(QStringLiteral("找不到工作簿或无法读取：%1").arg(path));
    if (!kWorkbookExtensions.contains(workbook.suffix().toLower()))
        return call.fail(
            QStringLiteral("工作簿的扩展名须为 %1：%2").arg(kWorkbookExtensions.join(QStringLiteral("、")), path),
            kUsageError);
    // Saved behind the back of an office that has it open, the workbook would be overwritten
    // again, without the number, when the user saves there.
    if (QFileInfo::exists(officeLockFile(path)))
        return call.fail(QStringLiteral("工作簿正在办公软件中打开（%1）：请关闭它后再取号，或在工具窗口中取号")
                             .arg(officeLockFile(path)));
    QString refusal;
    // For a read-only workbook checkTarget is not called at all and refusal stays empty; that is
    // how the message below tells the two cases apart.
    if (!workbook.isWritable() || !AtomicOutput::checkTarget(path, true, &refusal))
        return call.fail(refusal.isEmpty() ? QStringLiteral("工作簿不可写入：%1").arg(path) : refusal);
    // A null environment ends the call here, while nothing has been opened that would need
    // closing.
    office::Environment* env = call.environment();
    if (!env)
        return kNothingMade;
    const office::WorkbookBinding binding(env->excel);
    try {
        // The path is made absolute because the office is a process of its own and need not share
        // this program's working folder.
        env->excel.app().openWorkbookCopy(workbook.absoluteFilePath());
    } catch (const office::OfficeError& error) {
        return call.fail(QStringLiteral("无法打开工作簿 %1：%2").arg(path, error.message()));
    }
    // From here the outcome is collected in status instead of returned, so that the refusals below
    // also reach the closing of the copy at the end.
    int status = kNothingMade;
    const bool projectWorkbook = env->excel.checkProjectWorkbook(env->settings);
    // The look at the workbook may be what finds the office gone: then the office is the reason.
    const QString lost = CommandCall::lostOfficeReason(*env);
    if (!lost.isEmpty()) {
        status = call.fail(lost + QStringLiteral("未取号。"));
    } else if (!projectWorkbook) {
        status = call.fail(types::foreignWorkbookMessage() + QStringLiteral("未取号。"));
    } else {
        try {
            const registry::WorkbookFacts facts = registry::readWorkbookFacts(env->excel.app());
            // The text serves as both test and message: empty means everything needed for a number
            // is there, otherwise it says what is missing and no number is taken.
            const QString missing = facts.missingForTaking();
            status = missing.isEmpty() ? takeAndSave(call, *env, workbook.absoluteFilePath(), facts)
                                       : call.fail(missing + QStringLiteral("，未取号"));
        } catch (const office::OfficeError& error) {
            status = call.fail(QStringLiteral("无法读取工作簿 %1：%2").arg(path, error.message()));
        }
    }
    // By now the outcome is settled and any new number saved, so a failure to close the copy is
    // passed over and does not change the status.
    office::skipOnFailure([&] { env->excel.app().closeActiveWorkbook(); });
    return status;
}

int runRegisterList(CommandCall& call, const ParsedCommandLine& arguments) {
    const bool json = arguments.isSet(QStringLiteral("json"));
    const bool csv = arguments.isSet(QStringLiteral("csv"));
    if (json && csv)
        return call.fail(QStringLiteral("--json 与 --csv 只能选一个"), kUsageError);
    registry::DocumentFilter filter;
    // The year goes straight into the filter; a value returned here is the status of a refusal
    // already reported.
    if (auto refused = yearOption(call, arguments, filter.year))
        return *refused;
    // Without the option this is an empty text, which the filter below takes as no restriction.
    filter.client = arguments.value(QStringLiteral("client"));
    std::vector<registry::IssuedDocument> documents;
    try {
        if (arguments.isSet(QStringLiteral("unregistered"))) {
            // The waiting list is read whole and filtered here. With a year given, a document
            // without a number, such as a letter, drops out; without one it stays. The client text
            // may be any part of the name or the code, in either case of letters.
            for (registry::IssuedDocument& document : registry::unregisteredDocuments())
                if ((!filter.year || (document.number && document.number->year == *filter.year)) &&
                    (filter.client.isEmpty() || document.client.name.contains(filter.client, Qt::CaseInsensitive) ||
                     document.client.code.contains(filter.client, Qt::CaseInsensitive)))
                    documents.push_back(std::move(document));
        } else {
            documents = registry::Register(registry::registerLocation(office::Settings::load())).documents(filter);
        }
    } catch (const registry::RegisterError& error) {
        return registerFailure(call, error);
    }
    // JSON and CSV are written even when nothing matches, so a script still gets the format it
    // asked for. Only the plain form turns an empty result into a remark on errors, and the status
    // is success in each case.
    if (json)
        printJson(call, QJsonDocument(registry::documentsJson(documents)));
    else if (csv)
        call.output() << registry::documentsCsv(documents);
    else if (documents.empty())
        call.errors() << QStringLiteral("quvena: 没有符合条件的登记\n");
    else
        call.output() << registry::documentsText(documents);
    call.output().flush();
    call.errors().flush();
    return kDocumentMade;
}

int runRegisterShow(CommandCall& call, const ParsedCommandLine& arguments) {
    // Text that does not parse as a report number is a usage error; a well-formed number that
    // nobody has taken is reported further down as an ordinary failure.
    const std::optional<registry::ReportNumber> number = registry::parseReportNumber(arguments.positional[0]);
    if (!number)
        return call.fail(
            QStringLiteral("不是报告文号：%1（形如 华信验字〔2027〕第018号）").arg(arguments.positional[0]),
            kUsageError);
    try {
        registry::Register reg(registry::registerLocation(office::Settings::load()));
        const std::optional<registry::NumberHolder> holder = reg.holder(*number);
        if (!holder)
            return call.fail(QStringLiteral("报告文号 %1 未登记").arg(number->text()));
        // Taking a number and issuing documents under it are separate events, so a registered
        // number may have an empty list here. Both forms of output treat that as a normal result.
        const std::vector<registry::IssuedDocument> documents = reg.documentsWithNumber(*number);
        if (arguments.isSet(QStringLiteral("json"))) {
            printJson(call, QJsonDocument(QJsonObject{
                                {QStringLiteral("number"), number->text()},
                                {QStringLiteral("client"), holder->client.name},
                                {QStringLiteral("clientCode"), holder->client.code},
                                {QStringLiteral("takenBy"), holder->takenBy},
                                {QStringLiteral("takenAt"), holder->takenAt},
                                {QStringLiteral("documents"), registry::documentsJson(documents)},
                            }));
            return kDocumentMade;
        }
        call.output() << QStringLiteral("报告文号：%1\n被审验单位：%2\n统一社会信用代码：%3\n取号：%4 %5\n")
                             .arg(number->text(), holder->client.name, holder->client.code, holder->takenBy,
                                  holder->takenAt);
        if (documents.empty())
            call.output() << QStringLiteral("（已取号，尚无出具的文档）\n");
        for (const registry::IssuedDocument& document : documents)
            call.output() << u'\n' << registry::documentDetails(document);
        call.output().flush();
        return kDocumentMade;
    } catch (const registry::RegisterError& error) {
        return registerFailure(call, error);
    }
}

int runRegisterVerify(CommandCall& call, const ParsedCommandLine& arguments) {
    const QString path = arguments.positional[0];
    // An empty hash means the file could not be read. It is worked out before the register is
    // opened and outside the try block, so the handler at the end can use it as well.
    const QString sha256 = registry::fileSha256(path);
    if (sha256.isEmpty())
        return call.fail(QStringLiteral("找不到文件或无法读取：%1").arg(path));
    try {
        const std::vector<registry::IssuedDocument> documents =
            registry::Register(registry::registerLocation(office::Settings::load())).documentsWithFile(sha256);
        // The JSON is printed before the result is judged: a file not found in the register still
        // yields an object with “issued” false, followed by the message on errors and the failure
        // status.
        if (arguments.isSet(QStringLiteral("json")))
            printJson(call,
                      QJsonDocument(QJsonObject{{QStringLiteral("file"), QFileInfo(path).absoluteFilePath()},
                                                {QStringLiteral("sha256"), sha256},
                                                {QStringLiteral("issued"), !documents.empty()},
                                                {QStringLiteral("documents"), registry::documentsJson(documents)}}));
        if (documents.empty()) {
            // Not ours, or changed since it was issued: either way no document of the register.
            // One made while the register could not take it is not in it yet, and is said so.
            return call.fail(QStringLiteral("未出具：登记簿中没有与此文件内容相同的文档（SHA-256 %1）%2")
                                 .arg(sha256, waitingNote(sha256)));
        }
        if (!arguments.isSet(QStringLiteral("json"))) {
            call.output() << QStringLiteral("已出具：\n");
            for (const registry::IssuedDocument& document : documents)
                call.output() << registry::documentDetails(document);
            call.output().flush();
        }
        return kDocumentMade;
    } catch (const registry::RegisterError& error) {
        // With the register out of reach the question stays open, but the list of waiting
        // documents may still know the file, so its note is added here too.
        return call.fail(error.message() + waitingNote(sha256));
    }
}

// Reports the outcome twice: the documents on output in the chosen form, and the summary lines on
// errors in both forms, so that they never mix with the JSON.
int runRegisterPush(CommandCall& call, const ParsedCommandLine& arguments) {
    const registry::PushOutcome outcome = registry::pushWaitingDocuments(office::Settings::load());
    if (arguments.isSet(QStringLiteral("json"))) {
        QJsonArray waiting;
        for (const registry::StillWaiting& stays : outcome.waiting)
            waiting.append(QJsonObject{{QStringLiteral("document"), registry::documentJson(stays.document)},
                                       {QStringLiteral("reason"), registry::reasonKey(stays.reason)},
                                       {QStringLiteral("message"), stays.message}});
        QJsonObject result{{QStringLiteral("registered"), registry::documentsJson(outcome.registered)},
                           {QStringLiteral("waiting"), waiting}};
        // The key is present only when the push as a whole reported a failure; a reader has to
        // test for it.
        if (!outcome.failure.isEmpty())
            result.insert(QStringLiteral("failure"), outcome.failure);
        printJson(call, QJsonDocument(result));
    } else {
        call.output() << registry::documentsText(outcome.registered);
        call.output().flush();
    }
    for (const QString& line : registry::pushSummary(outcome))
        call.errors() << QStringLiteral("quvena: ") << line << u'\n';
    call.errors().flush();
    // Any document left waiting is a push not done: scripts see it in the status.
    return outcome.allRegistered() ? kDocumentMade : kNothingMade;
}

std::optional<ReportRecording> ReportRecording::prepare(CommandCall& call, office::Environment& env,
                                                        const QString& kind, const QString& title,
                                                        const QString& workbookPath) {
    ReportRecording recording;
    recording.m_kind = kind;
    recording.m_title = title;
    recording.m_workbookPath = QFileInfo(workbookPath).absoluteFilePath();
    // Hashing runs on its own thread and gets its own copy of the path, so returning recording
    // does not disturb it. If the result is dropped, as after a refusal below, the destructor of
    // the last future waits for the hashing to end.
    recording.m_workbookSha256 = std::async(std::launch::async, registry::fileSha256, recording.m_workbookPath).share();
    // A workbook the office cannot read is the report's to refuse; it is recorded as far as read.
    office::skipOnFailure([&] { recording.m_facts = registry::readWorkbookFacts(env.excel.app()); });
    // A letter is recorded without a number even if the workbook holds one, and it leaves before
    // the refusal check, which concerns numbers only.
    if (kind == u"letter") {
        recording.m_facts.document.number.reset();
        return recording;
    }
    // An empty text lets the work go on. Otherwise the reason is reported here, and nullopt tells
    // the caller to stop without a message of its own.
    const QString refusal = registry::numberRefusal(env.settings, recording.m_facts);
    if (!refusal.isEmpty()) {
        call.fail(refusal + QStringLiteral("，未生成%1。").arg(title));
        return std::nullopt;
    }
    return recording;
}

std::optional<ReportRecording> ReportRecording::prepare(CommandCall& call, office::Environment& env,
                                                        const reports::ReportDescription& report,
                                                        const QString& workbookPath) {
    // A catalogue entry without a verification type counts as the letter, which decides whether
    // the number is kept and checked.
    return prepare(call, env, report.type ? QStringLiteral("report") : QStringLiteral("letter"), report.caption,
                   workbookPath);
}

void ReportRecording::recordStored(CommandCall& call, office::Environment& env, const QStringList& storedFiles) {
    // Works on a copy, so the facts read by prepare stay as they were.
    registry::IssuedDocument document = m_facts.document;
    // The workbook's hash is the one made when it was opened (no workbook path: none made again).
    registry::describeStoredDocument(document, m_kind, m_title, storedFiles, QString());
    // get() waits if the hashing is still running. The hash describes the workbook as prepare
    // found it, not as it may be after later edits; only without a started calculation is the file
    // read now.
    document.workbookSha256 = m_workbookSha256.valid() ? m_workbookSha256.get() : registry::fileSha256(m_workbookPath);
    const registry::RecordingOutcome outcome = registry::recordIssuedDocument(env.settings, document);
    // Recording this document can also bring in earlier ones that were waiting; they are mentioned
    // even if this one then fails.
    if (outcome.waitingRegistered > 0) {
        call.errors() << QStringLiteral("quvena: 此前未能登记的 %1 份文档已登记\n").arg(outcome.waitingRegistered);
        call.errors().flush();
    }
    if (outcome.registered)
        return;
    // Nothing is returned to the caller: the files exist already, so a failed registration is only
    // reported and does not undo them.
    call.errors() << QStringLiteral("quvena: %1已生成，但未登记：%2\n").arg(m_title, outcome.message);
    // The advice to push later is given only if the document really was put on the waiting list;
    // otherwise the message above stands alone.
    if (outcome.keptUnregistered)
        call.errors() << QStringLiteral(
            "quvena: 已记入未登记清单（quvena register list --unregistered）；登记簿恢复后用 "
            "quvena register push 补登记\n");
    call.errors().flush();
}

} // namespace quvena::cli
