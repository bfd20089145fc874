/*
 * Carries one command from its output path to a stored file. A command checks the path first, then
 * gets the environment, which connects to the office on first use, and after its steps stores the
 * document or says why there is none. Failures are printed to the error stream and turned into an
 * exit status, which leaves the output stream for results such as the stored path.
 */
#include "cli/CommandCall.h"

#include "cli/AtomicOutput.h"
#include "cli/CommandDeclaration.h"
#include "cli/CommandLineParser.h"
#include "cli/CommandLineRunner.h"
#include "cli/OfficeProvider.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/WordProcessor.h"
#include "ports/FailureRules.h"
#include "types/VerificationTypeCommands.h"

#include <QDir>
#include <QFileInfo>

namespace quvena::cli {
namespace {

const QString kOutput = QStringLiteral("output");
const QString kForce = QStringLiteral("force");

} // namespace

// The texts end in a comma because the caller appends what was not made; an empty result means
// that no loss was recorded.
QString CommandCall::lostOfficeReason(office::Environment& env) {
    switch (env.excel.backend().takeOfficeLoss()) {
    case office::OfficeLoss::Ended:
        return QStringLiteral("办公软件已结束（在命令执行中被关闭或意外退出），");
    case office::OfficeLoss::NoAnswer:
        return QStringLiteral("办公软件没有响应，命令已停止，");
    case office::OfficeLoss::None:
        break;
    }
    return {};
}

// The provider and both streams are held by reference and must outlive the call. The messages of
// the steps share the error stream.
CommandCall::CommandCall(OfficeProvider& office, const QString& programFolder, QTextStream& output, QTextStream& errors,
                         const QStringList& templateFolders)
    : m_office(office), m_programFolder(programFolder), m_templateFolders(templateFolders), m_output(output),
      m_errors(errors), m_messages(errors) {}

int CommandCall::fail(const QString& text, int status) {
    m_errors << "quvena: " << text << '\n';
    m_errors.flush();
    return status;
}

int CommandCall::fail(const QString& text) {
    return fail(text, kNothingMade);
}

// The tests run from cheap to costly, and the last one tries the folder by making something in it.
// A missing path or wrong extension is a usage error; the later refusals return kNothingMade.
std::optional<int> CommandCall::checkOutput(const ParsedCommandLine& arguments) {
    const CommandDeclaration* command = findCommand(arguments.command);
    const QStringList extensions = command ? command->outputExtensions : QStringList();
    const QString path = arguments.value(kOutput);
    if (path.isEmpty())
        return fail(QStringLiteral("缺少输出文件（-o 文件）"), kUsageError);
    const QFileInfo output(path);
    // The suffix is what follows the last dot, in lower case, so "a.b.DOCX" is looked up as "docx"
    // and declared extensions must be in lower case. An unknown command has no extensions, so each
    // path is refused.
    if (!extensions.contains(output.suffix().toLower()))
        return fail(QStringLiteral("输出文件的扩展名须为 %1：%2").arg(extensions.join(QStringLiteral("、")), path),
                    kUsageError);
    if (!output.absoluteDir().exists())
        return fail(QStringLiteral("输出文件夹不存在：%1").arg(output.absolutePath()));
    if (output.exists() && !arguments.isSet(kForce))
        return fail(QStringLiteral("输出文件已存在：%1（使用 --force 覆盖）").arg(path));
    // Reached only with --force, which may replace a file but not a folder.
    if (output.exists() && output.isDir())
        return fail(QStringLiteral("输出路径是一个文件夹：%1").arg(path));
    QString refusal;
    if (!AtomicOutput::checkTarget(path, arguments.isSet(kForce), &refusal))
        return fail(refusal);
    return std::nullopt;
}

office::Environment* CommandCall::environment() {
    // Later calls share the first environment. After a failed connection m_env is still empty, so
    // another call tries again.
    if (m_env)
        return &*m_env;
    try {
        office::OfficeBackend& backend = m_office.backend();
        m_excel.emplace(backend);
        m_word.emplace(backend);
    } catch (const office::OfficeError& error) {
        fail(QStringLiteral("无法连接或启动办公软件：%1").arg(error.message()));
        return nullptr;
    }
    // Built only once both sessions exist, since it is made from them.
    m_env.emplace(office::Environment{*m_excel, *m_word, office::Settings::load(), m_messages, m_dialogs,
                                      m_programFolder, m_templateFolders});
    m_env->excel.attach();
    return &*m_env;
}

int CommandCall::storeOutput(const ParsedCommandLine& arguments, const std::function<void(const QString&)>& store) {
    const QString path = arguments.value(kOutput);
    // Declared outside the try block so that it lives until the function returns: on a failed
    // store or commit its destructor removes the private folder with whatever was written there.
    AtomicOutput output(path, arguments.isSet(kForce));
    try {
        store(output.temporaryPath());
    } catch (const office::OfficeError& error) {
        return fail(QStringLiteral("无法保存 %1：%2").arg(path, error.message()));
    }
    QString reason;
    if (!output.commit(&reason))
        return fail(QStringLiteral("无法保存 %1：%2").arg(path, reason));
    if (m_printsPath) {
        m_output << QFileInfo(path).absoluteFilePath() << '\n';
        m_output.flush();
    }
    return kDocumentMade;
}

// Nothing is returned, so trouble in closing does not alter the exit status already decided.
void CommandCall::closeAtEnd(const std::function<void()>& close) {
    if (!m_office.endsWithCall())
        office::skipOnFailure(close);
}

int CommandCall::storeDocument(office::Environment& env, const ParsedCommandLine& arguments,
                               const QString& templateFile) {
    const bool made = office::valueOr([&] { return !env.word.isEmpty() && env.word.app().hasDocument(); }, false);
    if (!made) {
        // Without a message of the steps, the workbook may be a foreign one; the look at it may
        // also be what finds the office gone.
        const bool projectWorkbook = m_messages.count() != 0 || env.excel.checkProjectWorkbook(env.settings);
        // An office that ended or stopped answering is the reason, whatever the steps saw after.
        const QString lost = lostOfficeReason(env);
        if (!lost.isEmpty())
            return fail(lost + QStringLiteral("未生成文档。"));
        if (!projectWorkbook)
            return fail(types::foreignWorkbookMessage() + QStringLiteral("未生成文档。"));
        if (!templateFile.isEmpty() && !QFileInfo::exists(env.templateFile(templateFile)))
            return fail(env.missingTemplateText(templateFile) + QStringLiteral("；未生成文档。"));
        return fail(QStringLiteral("未生成文档。"));
    }
    const int status = storeOutput(arguments, [&](const QString& path) { env.word.app().storeActiveDocumentAs(path); });
    // Stored, the document leaves the office it was made in: the user's office keeps only the
    // user's own windows. One that could not be stored stays open there, to be saved by hand.
    if (status == kDocumentMade)
        closeAtEnd([&] { env.word.app().closeDocument(); });
    // If storing failed, storeOutput has already printed the reason, so only the status is passed
    // on.
    return status;
}

} // namespace quvena::cli
