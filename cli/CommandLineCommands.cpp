/*
 * Holds the tables of options and commands that the parser checks a call against, and the
 * functions behind the commands that make or check documents. A run function gets the call and the
 * parsed arguments and returns the exit status. It first refuses what the command line alone shows
 * to be wrong, then asks the call for the office, and only then opens, makes and stores. Results
 * go to call.output() and messages to call.errors() or call.fail. Options are looked up by long
 * name, so the option table, the command table and the run functions must spell each name alike.
 */
#include "cli/CommandDeclaration.h"

#include "checks/CheckEngine.h"
#include "cli/CheckGate.h"
#include "cli/CommandCall.h"
#include "cli/CommandLineParser.h"
#include "cli/CommandLineRunner.h"
#include "cli/FindingsOutput.h"
#include "cli/RegisterCommandLine.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "pack/PackEngine.h"
#include "pack/PackFolder.h"
#include "ports/FailureRules.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"
#include "reports/ReportEngine.h"
#include "reports/ReportOutcome.h"
#include "tools/ProjectFiles.h"
#include "types/TypeLayout.h"
#include "types/VerificationType.h"
#include "types/VerificationTypeCommands.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <optional>

namespace quvena::cli {
namespace {

// Extensions without the dot, for the two commands that store a document, report and
// document-list. The command table copies the list when it is first built.
const QStringList kDocumentExtensions{QStringLiteral("docx"), QStringLiteral("doc"), QStringLiteral("odt"),
                                      QStringLiteral("pdf")};
// Used by new alone. The pack command names no extensions because its output is a folder, and
// check has no output file.
const QStringList kWorkbookExtensions{QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ods")};

// Prints a heading and the findings on standard error.
void printFindings(CommandCall& call, const QString& heading, const office::Findings& findings) {
    // Without findings not even the heading is printed, so callers pass their list without testing
    // it first.
    if (findings.empty())
        return;
    call.errors() << heading << '\n' << findingsText(findings);
    call.errors().flush();
}

// The exit status for a workbook named on the command line that is no readable file, if it is not.
std::optional<int> refuseUnreadableWorkbook(CommandCall& call, const QString& path) {
    // QFileInfo looks through a symbolic link, so the links that CommandLineArguments puts in
    // place of names that are not UTF-8 pass here like the workbook itself. A folder, a missing
    // path and a file without read permission all get the same message.
    const QFileInfo workbook(path);
    if (workbook.isFile() && workbook.isReadable())
        return std::nullopt;
    return call.fail(QStringLiteral("找不到工作簿或无法读取：%1").arg(path));
}

// Opens a copy of the workbook: the file itself is never changed or saved. The exit status if it
// cannot be opened. The copy is closed unsaved at the end, so it records no undo.
std::optional<int> openWorkbookCopy(CommandCall& call, office::Environment& env, const QString& path) {
    try {
        // A relative path is resolved against this process's current folder before the office gets
        // it.
        env.excel.app().openWorkbookCopy(QFileInfo(path).absoluteFilePath());
        // Wrapped on its own so that a failure to stop the undo record does not reach the catch
        // below and turn an opened workbook into an error.
        office::skipOnFailure([&] { env.excel.app().stopRecordingUndo(); });
        return std::nullopt;
    } catch (const office::OfficeError& error) {
        return call.fail(QStringLiteral("无法打开工作簿 %1：%2").arg(path, error.message()));
    }
}

// Works in stages, each of which can end the call: names and paths, the office, the copy, the data
// check, the register and last the report. Once the copy is open, each return below is preceded by
// a closeAtEnd that closes it, and a new early return has to do the same.
int runReport(CommandCall& call, const ParsedCommandLine& arguments) {
    const reports::ReportDescription* report = reports::findReport(arguments.positional[0]);
    if (!report)
        return call.fail(
            QStringLiteral("没有名为“%1”的报告（quvena --help 列出全部名称）").arg(arguments.positional[0]),
            kUsageError);
    if (auto refused = call.checkOutput(arguments))
        return *refused;
    if (auto unreadable = refuseUnreadableWorkbook(call, arguments.positional[1]))
        return *unreadable;
    // Asked for only after the checks above, so a mistyped report name or path is refused without
    // the office.
    office::Environment* env = call.environment();
    if (!env)
        return kNothingMade;
    // The whole call works on the copy it opens, whatever else the office has in front (the
    // user's own workbooks, other calls of the command line on the same office).
    const office::WorkbookBinding binding(env->excel);
    if (auto failed = openWorkbookCopy(call, *env, arguments.positional[1]))
        return *failed;
    // The data check of the menu runs before a verification report here as well; nobody is
    // there to answer its question "继续生成?", so only --accept-findings makes a report from a
    // workbook with a 错误.
    const CheckGate gate =
        checkBeforeDocument(call, *env, report->type, arguments.isSet(QStringLiteral("accept-findings")));
    // Kept until the end because findings that did not stop the report are still listed in its
    // JSON.
    const checks::CheckResult& check = gate.check;
    const bool json = arguments.isSet(QStringLiteral("json"));
    // When set, refused holds the exit status to return, and no report is tried.
    if (gate.refused) {
        call.closeAtEnd([&] { env->excel.app().closeActiveWorkbook(); });
        if (json) {
            // Has the same four keys as the object for a made report, so a reader of --json deals
            // with one shape. The omissions are empty because no report was begun, not because one
            // was complete.
            const QJsonObject refused{
                {QStringLiteral("output"), QJsonValue::Null},
                {QStringLiteral("complete"), false},
                {QStringLiteral("omissions"), QJsonArray{}},
                {QStringLiteral("findings"), findingsJson(check.findings)},
            };
            call.output() << QString::fromUtf8(QJsonDocument(refused).toJson(QJsonDocument::Indented));
            call.output().flush();
        }
        return *gate.refused;
    }
    // The register's facts come from the copy as it was opened; a number registered for another
    // client refuses the report before it is made.
    std::optional<ReportRecording> recording = ReportRecording::prepare(call, *env, *report, arguments.positional[1]);
    if (!recording) {
        call.closeAtEnd([&] { env->excel.app().closeActiveWorkbook(); });
        return kNothingMade;
    }
    // With --json the path is a field of the object printed below. A separate path line would
    // leave standard output unreadable as one JSON document, so this is set before the document is
    // stored.
    call.setPrintsPath(!json);
    const reports::ReportOutcome outcome = reports::runReport(*env, *report);
    // The status is kept and tested only after the copy is dealt with, because a failed store has
    // to close the copy too.
    const int stored = call.storeDocument(*env, arguments, reports::templateFile(*report));
    // The copy was only read from: it goes whatever became of the report.
    call.closeAtEnd([&] { env->excel.app().closeActiveWorkbook(); });
    if (stored != kDocumentMade)
        return stored;
    // Reached only once the document is stored, so a failed store leaves nothing to record.
    // Whatever comes of the recording, the exit status below depends on the omissions alone.
    recording->recordStored(call, *env, {arguments.value(QStringLiteral("output"))});
    // The omissions go to standard error with --json as well, where the object repeats them, and
    // standard output carries only the JSON.
    printFindings(call, QStringLiteral("quvena: 报告不完整："), outcome.omissions);
    if (json) {
        const QJsonObject made{
            {QStringLiteral("output"), QFileInfo(arguments.value(QStringLiteral("output"))).absoluteFilePath()},
            {QStringLiteral("complete"), outcome.complete()},
            {QStringLiteral("omissions"), findingsJson(outcome.omissions)},
            {QStringLiteral("findings"), findingsJson(check.findings)},
        };
        call.output() << QString::fromUtf8(QJsonDocument(made).toJson(QJsonDocument::Indented));
        call.output().flush();
    }
    // A report with omissions is stored and recorded like a complete one. Scripts can tell the two
    // apart by the status, or by "complete" in the JSON.
    return outcome.complete() ? kDocumentMade : kIncomplete;
}

// The findings of a check as --json prints them.
QJsonObject checkJson(const QString& workbook, const checks::CheckResult& result) {
    int errors = 0;
    // Adding the comparison counts 1 for an Error and 0 for anything else. With five findings of
    // which two are Errors, errors is 2 and reminders is 5 - 2 = 3. A new severity would therefore
    // be counted among the reminders.
    for (const office::Finding& finding : result.findings)
        errors += finding.severity == office::Severity::Error;
    return {
        {QStringLiteral("workbook"), workbook},
        {QStringLiteral("type"), result.type ? result.type->listText : QString()},
        {QStringLiteral("errors"), errors},
        {QStringLiteral("reminders"), int(result.findings.size()) - errors},
        {QStringLiteral("findings"), findingsJson(result.findings)},
    };
}

// Needs no output check, since its result is text or JSON on standard output.
int runCheck(CommandCall& call, const ParsedCommandLine& arguments) {
    if (auto unreadable = refuseUnreadableWorkbook(call, arguments.positional[0]))
        return *unreadable;
    office::Environment* env = call.environment();
    if (!env)
        return kNothingMade;
    const office::WorkbookBinding binding(env->excel);
    // The check writes nothing, not even to the copy.
    if (auto failed = openWorkbookCopy(call, *env, arguments.positional[0]))
        return *failed;
    const checks::CheckResult result = checks::checkActiveWorkbook(*env);
    // The copy was only read from.
    call.closeAtEnd([&] { env->excel.app().closeActiveWorkbook(); });
    // An office that went during the check is the reason, not the findings it could not make.
    const QString lost = CommandCall::lostOfficeReason(*env);
    // Tested before the result is used, since an interrupted check may hold too few findings and
    // would otherwise read as a good workbook. If the check was interrupted but no reason for a
    // lost office is known, the general wording stands in.
    if (!lost.isEmpty() || result.interrupted)
        return call.fail((lost.isEmpty() ? QStringLiteral("办公软件已结束，") : lost) + QStringLiteral("检查未完成。"));
    // Without this an unrelated workbook with no findings would be answered with "未发现问题".
    if (!result.projectWorkbook)
        return call.fail(types::foreignWorkbookMessage() + QStringLiteral("未检查。"));
    // The findings are the result asked for here, so they go to standard output, whereas
    // printFindings puts them on standard error beside a document.
    if (arguments.isSet(QStringLiteral("json")))
        call.output() << QString::fromUtf8(
            QJsonDocument(checkJson(QFileInfo(arguments.positional[0]).absoluteFilePath(), result))
                .toJson(QJsonDocument::Indented));
    else if (result.findings.empty())
        call.output() << QStringLiteral("未发现问题。\n");
    else
        call.output() << findingsText(result.findings);
    call.output().flush();
    // With no document involved, kDocumentMade only says that the check ran to its end and
    // hasErrors() was false.
    return result.hasErrors() ? kCheckFoundErrors : kDocumentMade;
}

// Finds the type for a name from the command line. On null, failure holds the exit status the
// caller should return, and the message has been given to call.fail. On success failure is left as
// it was.
const types::VerificationType* namedType(CommandCall& call, const QString& name, int& failure) {
    const types::VerificationType* type = types::findByName(name);
    if (!type)
        failure =
            call.fail(QStringLiteral("没有名为“%1”的验资类型（quvena --help 列出全部类型）").arg(name), kUsageError);
    return type;
}

int runDocumentList(CommandCall& call, const ParsedCommandLine& arguments) {
    // With --type, the list of that type; without it, the list of every type.
    const types::VerificationType* type = nullptr;
    // A type that was named but not found ends the call. Going on with null would quietly make the
    // list of every type instead.
    if (arguments.isSet(QStringLiteral("type"))) {
        int failure = kNothingMade;
        type = namedType(call, arguments.value(QStringLiteral("type")), failure);
        if (!type)
            return failure;
    }
    if (auto refused = call.checkOutput(arguments))
        return *refused;
    // An empty value, as from --workbook= with nothing after the sign, counts as no workbook.
    const QString workbook = arguments.value(QStringLiteral("workbook"));
    if (!workbook.isEmpty())
        if (auto unreadable = refuseUnreadableWorkbook(call, workbook))
            return *unreadable;
    office::Environment* env = call.environment();
    if (!env)
        return kNothingMade;
    // Nothing is opened on this path, so it needs neither a binding nor a close.
    if (workbook.isEmpty()) {
        tools::ShowDocumentListForType(*env, type);
        return call.storeDocument(*env, arguments, types::kDocumentListTemplate);
    }
    // With a project workbook, the list of its type names its client and firm, as the menu's
    // list does from the workbook in front.
    const office::WorkbookBinding binding(env->excel);
    if (auto failed = openWorkbookCopy(call, *env, workbook))
        return *failed;
    tools::ShowDocumentListForType(*env, type);
    // Stored before the copy is closed, with the status held back so that a failed store closes
    // the copy as well.
    const int stored = call.storeDocument(*env, arguments, types::kDocumentListTemplate);
    call.closeAtEnd([&] { env->excel.app().closeActiveWorkbook(); });
    return stored;
}

// Makes a new project workbook in three steps: open the template, lay it out for the type, and
// store the result at the output path. The opened workbook is closed whether or not the last two
// succeed.
int runNew(CommandCall& call, const ParsedCommandLine& arguments) {
    int failure = kNothingMade;
    const types::VerificationType* named = namedType(call, arguments.positional[0], failure);
    if (!named)
        return failure;
    const QString listText = named->listText;
    if (auto refused = call.checkOutput(arguments))
        return *refused;
    office::Environment* env = call.environment();
    if (!env)
        return kNothingMade;
    const QString templatePath = env->templateFile(types::kWorkbookTemplate);
    // Checked apart from opening, so that a missing template gets its own message and not the
    // office's error.
    if (!QFileInfo::exists(templatePath))
        return call.fail(env->missingTemplateText(types::kWorkbookTemplate));
    const office::WorkbookBinding binding(env->excel);
    try {
        env->excel.app().openWorkbook(templatePath);
    } catch (const office::OfficeError& error) {
        return call.fail(QStringLiteral("无法打开工作簿模板 %1：%2").arg(templatePath, error.message()));
    }
    // The layout the type dialogs give a workbook, applied to the new one as at start-up.
    const types::VerificationType* type = types::LayOutWorkbookForType(*env, listText);
    // A returned type alone does not count as success: the type's own column on the parameter
    // sheet must also be visible. If the office fails while answering, valueOr gives false and the
    // workbook is not stored.
    const bool laidOut =
        type &&
        office::valueOr(
            [&] { return !env->excel.app().columnsHidden(types::sheets::parameters, type->parameterColumn); }, false);
    // The new workbook lives in the file stored, not in the office: it is closed either way.
    const QString lost = CommandCall::lostOfficeReason(*env);
    // Chooses among three outcomes. A laid-out workbook is stored, a lost office is named as the
    // reason if there is one, and otherwise the type is reported as one that could not be laid
    // out. The new workbook is written to the path storeOutput passes in, not to templatePath.
    const int status =
        laidOut
            ? call.storeOutput(arguments, [&](const QString& path) { env->excel.app().storeActiveWorkbookAs(path); })
        : !lost.isEmpty() ? call.fail(lost + QStringLiteral("未生成工作簿。"))
                          : call.fail(QStringLiteral("无法按“%1”类型布置新工作簿").arg(listText));
    call.closeAtEnd([&] { env->excel.app().closeActiveWorkbook(); });
    return status;
}

// Differs from the other commands in that it opens no workbook itself: makePack gets the path in
// its request. The files are made in a working folder, and the target is filled only by the commit
// near the end.
int runPack(CommandCall& call, const ParsedCommandLine& arguments) {
    const QString target = arguments.value(QStringLiteral("output"));
    // The parser does not test for required options, so a missing -o, or one with an empty value,
    // is caught here.
    if (target.isEmpty())
        return call.fail(QStringLiteral("缺少输出文件夹（-o 文件夹）"), kUsageError);
    const bool replace = arguments.isSet(QStringLiteral("force"));
    QString refusal;
    // Asked before the office is used, so a target that cannot be taken is refused before any of
    // the work of making the pack.
    if (!pack::PackFolder::checkTarget(target, replace, &refusal))
        return call.fail(refusal);
    if (auto unreadable = refuseUnreadableWorkbook(call, arguments.positional[0]))
        return *unreadable;
    office::Environment* env = call.environment();
    if (!env)
        return kNothingMade;
    pack::PackFolder folder(target, replace);
    // An empty path is how PackFolder shows that it could not make its working folder.
    if (folder.path().isEmpty())
        return call.fail(QStringLiteral("无法在 %1 旁新建临时文件夹：%2").arg(target, folder.error()));
    pack::PackRequest request{.workbook = arguments.positional[0],
                              .folder = folder.path(),
                              .acceptFindings = arguments.isSet(QStringLiteral("accept-findings"))};
    // Without --verbose the callback stays unset. It holds a reference to call, so it must not be
    // used after this function returns.
    if (arguments.isSet(QStringLiteral("verbose")))
        request.fileWritten = [&](const QString& file) {
            call.errors() << QStringLiteral("quvena: 已生成 %1\n").arg(file);
            call.errors().flush();
        };
    const pack::PackOutcome outcome = pack::makePack(*env, request);
    // Printed before the status is looked at, so a refused pack also shows the findings that
    // stopped it.
    printFindings(call, QStringLiteral("quvena: 检查数据："), outcome.findings);
    // Refused and Failed leave before the commit, while Made and Incomplete both go on to it.
    // There is no default, so a compiler that warns about unhandled enumerators can point here
    // when a status is added.
    switch (outcome.status) {
    case pack::PackOutcome::Status::Refused:
        return call.fail(QStringLiteral("检查数据发现错误，未生成全套资料（核实后仍要生成，请加 --accept-findings）"),
                         kCheckFoundErrors);
    case pack::PackOutcome::Status::Failed:
        return call.fail(QStringLiteral("未生成全套资料，%1").arg(outcome.failure));
    case pack::PackOutcome::Status::Made:
    case pack::PackOutcome::Status::Incomplete:
        break;
    }
    QString reason;
    if (!folder.commit(&reason))
        return call.fail(QStringLiteral("无法保存 %1：%2").arg(target, reason));
    // Recorded after the commit and under the absolute path of the target, because the working
    // folder's path is not where the files end up. A failure to record is only reported: the pack
    // exists, and the exit status stays the same.
    const QString unregistered =
        pack::recordPack(*env, outcome, QFileInfo(target).absoluteFilePath(), arguments.positional[0]);
    if (!unregistered.isEmpty()) {
        call.errors() << QStringLiteral("quvena: 全套资料已生成，但未登记：%1\n").arg(unregistered);
        call.errors().flush();
    }
    printFindings(call, QStringLiteral("quvena: 资料不完整："), outcome.omissions);
    call.output() << QFileInfo(target).absoluteFilePath() << '\n';
    call.output().flush();
    // An incomplete pack is committed and its path printed too, so the status is what tells a
    // script that something is missing.
    return outcome.status == pack::PackOutcome::Status::Made ? kDocumentMade : kIncomplete;
}

} // namespace

// An entry without a valueName is a switch, and one with a valueName needs missingValue as well
// for the parser's error. Parsed options are stored under longName, and synopsis uses the entry it
// finds here directly, so each option a command lists must be declared in this table.
std::span<const OptionDeclaration> commandLineOptions() {
    // The size must match the entries: too small does not compile, and too large adds empty
    // entries to the end of --help.
    static const std::array<OptionDeclaration, 13> options{{
        {.shortName = QStringLiteral("o"),
         .longName = QStringLiteral("output"),
         .valueName = QStringLiteral("文件"),
         .missingValue = QStringLiteral("输出文件"),
         .description = QStringLiteral("输出文件；格式由扩展名决定")},
        {.shortName = QStringLiteral("f"),
         .longName = QStringLiteral("force"),
         .description = QStringLiteral("覆盖已存在的输出文件（否则拒绝）")},
        {.longName = QStringLiteral("json"),
         .description = QStringLiteral("以 JSON 输出检查结果（check）、报告的遗漏（report）或登记（register）")},
        {.longName = QStringLiteral("csv"), .description = QStringLiteral("以 CSV 输出登记（register list）")},
        {.longName = QStringLiteral("year"),
         .valueName = QStringLiteral("年度"),
         .missingValue = QStringLiteral("年度"),
         .description = QStringLiteral("只列该年度的登记（register list）")},
        {.longName = QStringLiteral("client"),
         .valueName = QStringLiteral("文字"),
         .missingValue = QStringLiteral("单位名称或代码中的文字"),
         .description = QStringLiteral("只列单位名称或统一社会信用代码含此文字的登记（register list）")},
        {.longName = QStringLiteral("unregistered"),
         .description = QStringLiteral("列出已生成但未能登记的文档（register list）")},
        {.longName = QStringLiteral("accept-findings"),
         .description =
             QStringLiteral("检查数据发现错误时仍生成报告或全套资料（report、pack；否则不生成，退出状态 4）")},
        {.longName = QStringLiteral("type"),
         .valueName = QStringLiteral("类型"),
         .missingValue = QStringLiteral("验资类型"),
         .description =
             QStringLiteral("只列该验资类型需提供的资料（document-list；类型名称或别名），不给时列各类型的资料")},
        {.longName = QStringLiteral("workbook"),
         .valueName = QStringLiteral("工作簿"),
         .missingValue = QStringLiteral("工作簿"),
         .description =
             QStringLiteral("按该项目工作簿的验资类型列资料，并写明其委托单位和会计师事务所（document-list）")},
        {.longName = QStringLiteral("verbose"), .description = QStringLiteral("每写出一个文件列一行（pack）")},
        {.shortName = QStringLiteral("h"),
         .longName = QStringLiteral("help"),
         .description = QStringLiteral("显示本说明")},
        {.longName = QStringLiteral("version"), .description = QStringLiteral("显示版本")},
    }};
    return options;
}

// The table is built on the first call and copies the extension lists above, so it must not be
// asked for while another file's globals are still being initialised. A command of two words is
// one name with a single space, which is how the parser joins them.
std::span<const CommandDeclaration> commandLineCommands() {
    // Shared by the commands that take --force and copied into the static table, so it need not
    // outlive this call.
    const CommandOption force{.longName = QStringLiteral("force")};
    static const std::array<CommandDeclaration, 10> commands{{
        {.name = QStringLiteral("report"),
         .arguments = {QStringLiteral("名称"), QStringLiteral("工作簿")},
         .options =
             {{.longName = QStringLiteral("output"), .required = true, .synopsisValue = QStringLiteral("输出文件")},
              force,
              {.longName = QStringLiteral("json")},
              {.longName = QStringLiteral("accept-findings")}},
         .description = QStringLiteral("用项目工作簿生成报告，存为输出文件；检查数据发现错误时不生成"),
         .outputExtensions = kDocumentExtensions,
         .run = &runReport},
        {.name = QStringLiteral("check"),
         .arguments = {QStringLiteral("工作簿")},
         .options = {{.longName = QStringLiteral("json")}},
         .description = QStringLiteral("按工作簿的验资类型检查数据，列出错误和提醒；不修改工作簿"),
         .run = &runCheck},
        {.name = QStringLiteral("document-list"),
         .options =
             {{.longName = QStringLiteral("output"), .required = true, .synopsisValue = QStringLiteral("输出文件")},
              force,
              {.longName = QStringLiteral("type"), .synopsisValue = QStringLiteral("类型")},
              {.longName = QStringLiteral("workbook"), .synopsisValue = QStringLiteral("工作簿")}},
         .description = QStringLiteral("生成需提供资料清单"),
         .outputExtensions = kDocumentExtensions,
         .run = &runDocumentList},
        {.name = QStringLiteral("new"),
         .arguments = {QStringLiteral("类型")},
         .options =
             {{.longName = QStringLiteral("output"), .required = true, .synopsisValue = QStringLiteral("工作簿")},
              force},
         .description = QStringLiteral("由工作簿模板新建按该验资类型布置好的项目工作簿"),
         .outputExtensions = kWorkbookExtensions,
         .run = &runNew},
        {.name = QStringLiteral("pack"),
         .arguments = {QStringLiteral("工作簿")},
         .options =
             {{.longName = QStringLiteral("output"), .required = true, .synopsisValue = QStringLiteral("文件夹")},
              force,
              {.longName = QStringLiteral("accept-findings")},
              {.longName = QStringLiteral("verbose")}},
         .description = QStringLiteral("用项目工作簿一次生成全套资料（报告及其PDF/A、业务约定书、资料清单、银行询证函、"
                                       "工作底稿PDF、检查数据、清单manifest.json），写入新文件夹"),
         .run = &runPack},
        {.name = QStringLiteral("register take"),
         .arguments = {QStringLiteral("工作簿")},
         .description = QStringLiteral(
             "为工作簿取下一个报告文号（事务所字号与年度取自参数表），写入参数表的序号并保存工作簿，输出报告文号"),
         .run = &runRegisterTake},
        {.name = QStringLiteral("register list"),
         .options = {{.longName = QStringLiteral("year"), .synopsisValue = QStringLiteral("年度")},
                     {.longName = QStringLiteral("client"), .synopsisValue = QStringLiteral("文字")},
                     {.longName = QStringLiteral("json")},
                     {.longName = QStringLiteral("csv")},
                     {.longName = QStringLiteral("unregistered")}},
         .description = QStringLiteral("列出报告登记簿中出具的文档"),
         .run = &runRegisterList},
        {.name = QStringLiteral("register show"),
         .arguments = {QStringLiteral("报告文号")},
         .options = {{.longName = QStringLiteral("json")}},
         .description = QStringLiteral("显示一个报告文号的登记：取号的单位和以此文号出具的文档"),
         .run = &runRegisterShow},
        {.name = QStringLiteral("register verify"),
         .arguments = {QStringLiteral("文件")},
         .options = {{.longName = QStringLiteral("json")}},
         .description = QStringLiteral("按 SHA-256 查验文件是否为本所出具的文档（退出状态 0 是，1 否）"),
         .run = &runRegisterVerify},
        {.name = QStringLiteral("register push"),
         .options = {{.longName = QStringLiteral("json")}},
         .description = QStringLiteral("把已生成但未能登记的文档补登记到报告登记簿，列出仍未登记的文档及原因（退出状态 "
                                       "0 全部已登记，1 仍有未登记）"),
         .run = &runRegisterPush},
    }};
    return commands;
}

// Compares the whole name in exact letter case. The parser also uses a null result to learn that
// two words do not form a command.
const CommandDeclaration* findCommand(const QString& name) {
    for (const CommandDeclaration& command : commandLineCommands())
        if (command.name == name)
            return &command;
    return nullptr;
}

// Looks among the short names or the long ones, never both, so --o does not find -o. An empty name
// finds nothing: otherwise an empty short name would match json, the first entry without one.
const OptionDeclaration* findOption(const QString& name, bool shortName) {
    for (const OptionDeclaration& option : commandLineOptions())
        if ((shortName ? option.shortName : option.longName) == name && !name.isEmpty())
            return &option;
    return nullptr;
}

} // namespace quvena::cli
