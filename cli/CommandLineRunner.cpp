#include "cli/CommandLineRunner.h"

#include "cli/AtomicOutput.h"
#include "cli/CommandCatalogue.h"
#include "cli/OfficeProvider.h"
#include "cli/PrintingMessages.h"
#include "office/DialogHost.h"
#include "office/Environment.h"
#include "office/FailureRules.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "reports/ReportDescription.h"
#include "types/VerificationType.h"

#include "tools/ProjectFiles.h"
#include "types/TypeLayout.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <optional>

namespace quvena::cli {
namespace {

const QString kNotAProjectWorkbook = QStringLiteral("非标准验资项目表格！请打开或者新建标准验资项目表。");

QString officeLossText(office::OfficeLoss loss) {
    switch (loss) {
    case office::OfficeLoss::Ended:
        return QStringLiteral("办公软件在命令执行中结束了（被关闭或意外退出），");
    case office::OfficeLoss::NoAnswer:
        return QStringLiteral("办公软件没有响应，命令已停止，");
    case office::OfficeLoss::None:
        break;
    }
    return {};
}

struct Arguments {
    QString command;
    QStringList positional;
    QString output;
    bool force = false;
    bool help = false;
    QString error;
};

Arguments parseArguments(const QStringList& arguments) {
    Arguments parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"-h" || argument == u"--help") {
            parsed.help = true;
        } else if (argument == u"-f" || argument == u"--force") {
            parsed.force = true;
        } else if (argument == u"-o" || argument == u"--output") {
            if (++i >= arguments.size()) {
                parsed.error = QStringLiteral("%1 后面缺少输出文件").arg(argument);
                return parsed;
            }
            parsed.output = arguments[i];
        } else if (argument.startsWith(u"--output=")) {
            parsed.output = argument.mid(9);
        } else if (argument == u"--") {
            while (++i < arguments.size())
                parsed.positional << arguments[i];
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            parsed.error = QStringLiteral("未知选项：%1").arg(argument);
            return parsed;
        } else if (parsed.command.isEmpty()) {
            parsed.command = argument;
        } else {
            parsed.positional << argument;
        }
    }
    return parsed;
}

// One call of the command line: the environment over the provider's office.
class Call {
public:
    Call(OfficeProvider& office, const QString& programFolder, QTextStream& output, QTextStream& errors)
        : m_office(office), m_programFolder(programFolder), m_output(output), m_errors(errors), m_messages(errors) {}

    int fail(const QString& text, int status = kNothingMade) {
        m_errors << "quvena: " << text << '\n';
        m_errors.flush();
        return status;
    }

    // Checks the output path before any work is done.
    std::optional<int> checkOutput(const Arguments& arguments, const QStringList& extensions) {
        if (arguments.output.isEmpty())
            return fail(QStringLiteral("缺少输出文件（-o 文件）"), kUsageError);
        const QFileInfo output(arguments.output);
        if (!extensions.contains(output.suffix().toLower()))
            return fail(QStringLiteral("输出文件的扩展名须为 %1：%2")
                            .arg(extensions.join(QStringLiteral("、")), arguments.output),
                        kUsageError);
        if (!output.absoluteDir().exists())
            return fail(QStringLiteral("输出文件夹不存在：%1").arg(output.absolutePath()));
        if (output.exists() && !arguments.force)
            return fail(QStringLiteral("输出文件已存在：%1（使用 --force 覆盖）").arg(arguments.output));
        if (output.exists() && output.isDir())
            return fail(QStringLiteral("输出路径是一个文件夹：%1").arg(arguments.output));
        return std::nullopt;
    }

    // The environment over the office; nullptr (after saying why) when there is no office.
    office::Environment* environment() {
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
        m_env.emplace(
            office::Environment{*m_excel, *m_word, office::Settings::load(), m_messages, m_dialogs, m_programFolder});
        m_env->excel.attach();
        return &*m_env;
    }

    // Stores what `store` writes through a temporary file and reports the result.
    int storeOutput(const Arguments& arguments, const std::function<void(const QString&)>& store) {
        AtomicOutput output(arguments.output, arguments.force);
        try {
            store(output.temporaryPath());
        } catch (const office::OfficeError& error) {
            return fail(QStringLiteral("无法保存 %1：%2").arg(arguments.output, error.message()));
        }
        QString reason;
        if (!output.commit(&reason))
            return fail(QStringLiteral("无法保存 %1：%2").arg(arguments.output, reason));
        m_output << QFileInfo(arguments.output).absoluteFilePath() << '\n';
        m_output.flush();
        return kDocumentMade;
    }

    // After a document command: stores the document it made, or says why there is none.
    int storeDocument(office::Environment& env, const Arguments& arguments, const QString& templateFile) {
        const bool made = office::valueOr([&] { return !env.word.isEmpty() && env.word.app().hasDocument(); }, false);
        // An office that ended or stopped answering is the reason, whatever the steps saw after.
        const QString lost = officeLossText(env.excel.backend().takeOfficeLoss());
        if (!made && !lost.isEmpty())
            return fail(lost + QStringLiteral("未生成文档。"));
        if (!made) {
            if (m_messages.count() == 0 && !env.excel.checkProjectWorkbook(env.settings))
                return fail(kNotAProjectWorkbook + QStringLiteral("未生成文档。"));
            if (!templateFile.isEmpty() && !QFileInfo::exists(env.programFile(templateFile)))
                return fail(QStringLiteral("找不到文档模板：%1；未生成文档。").arg(env.programFile(templateFile)));
            return fail(QStringLiteral("未生成文档。"));
        }
        return storeOutput(arguments, [&](const QString& path) { env.word.app().storeActiveDocumentAs(path); });
    }

    PrintingMessages& messages() { return m_messages; }

private:
    OfficeProvider& m_office;
    QString m_programFolder;
    QTextStream& m_output;
    QTextStream& m_errors;
    PrintingMessages m_messages;
    office::NoDialogHost m_dialogs;
    std::optional<office::SpreadsheetSession> m_excel;
    std::optional<office::WordSession> m_word;
    std::optional<office::Environment> m_env;
};

const QStringList kDocumentExtensions{QStringLiteral("docx"), QStringLiteral("doc"), QStringLiteral("odt"),
                                      QStringLiteral("pdf")};
const QStringList kWorkbookExtensions{QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ods")};

int runReport(Call& call, const Arguments& arguments) {
    if (arguments.positional.size() != 2)
        return call.fail(QStringLiteral("用法：quvena report 名称 工作簿 -o 输出文件"), kUsageError);
    const ReportEntry* entry = findReport(arguments.positional[0]);
    if (!entry)
        return call.fail(
            QStringLiteral("没有名为“%1”的报告（quvena --help 列出全部名称）").arg(arguments.positional[0]),
            kUsageError);
    if (auto refused = call.checkOutput(arguments, kDocumentExtensions))
        return *refused;
    const QFileInfo workbook(arguments.positional[1]);
    if (!workbook.isFile() || !workbook.isReadable())
        return call.fail(QStringLiteral("找不到工作簿或无法读取：%1").arg(arguments.positional[1]));
    office::Environment* env = call.environment();
    if (!env)
        return kNothingMade;
    try {
        // A copy: the file itself is never changed or saved.
        env->excel.app().openWorkbookCopy(workbook.absoluteFilePath());
    } catch (const office::OfficeError& error) {
        return call.fail(QStringLiteral("无法打开工作簿 %1：%2").arg(arguments.positional[1], error.message()));
    }
    entry->run(*env);
    return call.storeDocument(*env, arguments, entry->description().templateFile);
}

int runDocumentList(Call& call, const Arguments& arguments) {
    if (!arguments.positional.isEmpty())
        return call.fail(QStringLiteral("用法：quvena document-list -o 输出文件"), kUsageError);
    if (auto refused = call.checkOutput(arguments, kDocumentExtensions))
        return *refused;
    office::Environment* env = call.environment();
    if (!env)
        return kNothingMade;
    tools::ShowDocumentList(*env);
    return call.storeDocument(*env, arguments, types::kDocumentListTemplate);
}

int runNew(Call& call, const Arguments& arguments) {
    if (arguments.positional.size() != 1)
        return call.fail(QStringLiteral("用法：quvena new 类型 -o 工作簿"), kUsageError);
    const QString listText = findTypeListText(arguments.positional[0]);
    if (listText.isEmpty())
        return call.fail(
            QStringLiteral("没有名为“%1”的验资类型（quvena --help 列出全部类型）").arg(arguments.positional[0]),
            kUsageError);
    if (auto refused = call.checkOutput(arguments, kWorkbookExtensions))
        return *refused;
    office::Environment* env = call.environment();
    if (!env)
        return kNothingMade;
    const QString templatePath = env->programFile(types::kWorkbookTemplate);
    if (!QFileInfo::exists(templatePath))
        return call.fail(QStringLiteral("找不到工作簿模板：%1").arg(templatePath));
    try {
        env->excel.app().openWorkbook(templatePath);
    } catch (const office::OfficeError& error) {
        return call.fail(QStringLiteral("无法打开工作簿模板 %1：%2").arg(templatePath, error.message()));
    }
    // The layout the type dialogs give a workbook, applied to the new one as at start-up.
    const types::VerificationType* type = types::LayOutWorkbookForType(*env, listText);
    const bool laidOut =
        type &&
        office::valueOr(
            [&] { return !env->excel.app().columnsHidden(types::sheets::parameters, type->parameterColumn); }, false);
    const QString lost = officeLossText(env->excel.backend().takeOfficeLoss());
    if (!laidOut && !lost.isEmpty())
        return call.fail(lost + QStringLiteral("未生成工作簿。"));
    if (!laidOut)
        return call.fail(QStringLiteral("无法按“%1”类型布置新工作簿").arg(listText));
    return call.storeOutput(arguments, [&](const QString& path) { env->excel.app().storeActiveWorkbookAs(path); });
}

// Pads a text to a display width, counting CJK characters as two columns.
QString padded(const QString& text, int width) {
    int columns = 0;
    for (const QChar character : text)
        columns += character.unicode() >= 0x2E80 ? 2 : 1;
    return text + QString(std::max(0, width - columns), u' ');
}

} // namespace

QString usageText() {
    QString text = QStringLiteral("用法：\n"
                                  "  quvena                                   启动验资助手（工具窗口）\n"
                                  "  quvena report 名称 工作簿 -o 输出文件 [--force]\n"
                                  "      用项目工作簿生成报告，存为输出文件（.docx .doc .odt .pdf）。\n"
                                  "  quvena document-list -o 输出文件 [--force]\n"
                                  "      生成需提供资料清单（.docx .doc .odt .pdf）。\n"
                                  "  quvena new 类型 -o 工作簿 [--force]\n"
                                  "      由工作簿模板新建按该验资类型布置好的项目工作簿（.xls .xlsx .ods）。\n"
                                  "  quvena --help                            显示本说明\n"
                                  "\n"
                                  "选项：\n"
                                  "  -o, --output 文件   输出文件；格式由扩展名决定\n"
                                  "  -f, --force         覆盖已存在的输出文件（否则拒绝）\n"
                                  "  -h, --help          显示本说明\n"
                                  "\n"
                                  "报告名称（菜单“刷新”中的名称，或其英文别名）：\n");
    for (const ReportEntry& entry : reportEntries())
        text += QStringLiteral("  %1  %2\n").arg(padded(entry.caption, 26), entry.alias);
    text += QStringLiteral("\n验资类型（类型窗口中的名称，或其英文别名）：\n");
    for (const TypeAlias& alias : typeAliases())
        text += QStringLiteral("  %1  %2\n").arg(padded(alias.listText, 26), alias.alias);
    text += QStringLiteral("\n"
                           "说明：\n"
                           "  有正在运行的办公软件时连接它，否则为本次调用临时启动一个无界面的办公软件，结束后关闭。\n"
                           "  连接的是用户的办公软件时，工作簿副本和生成的文档与菜单命令一样留在其中，未保存。\n"
                           "  工作簿以副本打开，原文件不会被修改或保存；执行的正是菜单中的同一过程。\n"
                           "  提示信息输出到标准错误；生成的文件路径输出到标准输出。\n"
                           "  输出先写入同一文件夹中的临时文件，完成后再改名，失败时不留下半成品。\n"
                           "\n"
                           "退出状态：0 已生成文件；1 未生成文件（被拒绝、出错或工作簿不符合要求）；2 用法错误。\n");
    return text;
}

int runCommandLine(const QStringList& arguments, OfficeProvider& office, const QString& programFolder,
                   QTextStream& output, QTextStream& errors) {
    const Arguments parsed = parseArguments(arguments);
    Call call(office, programFolder, output, errors);
    if (!parsed.error.isEmpty())
        return call.fail(parsed.error + QStringLiteral("（quvena --help 显示用法）"), kUsageError);
    if (parsed.help || parsed.command == u"help") {
        output << usageText();
        output.flush();
        return kDocumentMade;
    }
    if (parsed.command == u"report")
        return runReport(call, parsed);
    if (parsed.command == u"document-list")
        return runDocumentList(call, parsed);
    if (parsed.command == u"new")
        return runNew(call, parsed);
    return call.fail(QStringLiteral("未知命令：%1（quvena --help 显示用法）").arg(parsed.command), kUsageError);
}

} // namespace quvena::cli
