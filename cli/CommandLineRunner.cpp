/*
 * Turns an argument list into the run of one command and an exit status, and builds the help text
 * from the same declarations. runCommandLine answers parse errors, version and help itself;
 * otherwise it looks the command up, checks its arguments and hands over to its run function, so a
 * command starts only with arguments that passed the check. Help goes to output, refusals go
 * through CommandCall::fail. The helpers measure text in terminal columns, since Chinese and Latin
 * names share the padded columns of the help.
 */
#include "cli/CommandLineRunner.h"

#include "cli/CommandCall.h"
#include "cli/CommandDeclaration.h"
#include "cli/CommandLineParser.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"
#include "types/VerificationType.h"

#include <algorithm>

namespace quvena::cli {
namespace {

// The columns a text takes in a terminal, CJK characters two each.
int displayWidth(const QString& text) {
    // A mixed text such as “报告 a” counts 2 + 2 + 1 + 1 = 6 columns although its length is 4;
    // padding by length would push the next column out of line.
    int columns = 0;
    for (const QChar character : text)
        columns += character.unicode() >= 0x2E80 ? 2 : 1;
    return columns;
}

QString padded(const QString& text, int width) {
    // Text already wider than width comes back whole: the negative difference becomes 0 spaces, so
    // nothing is cut.
    return text + QString(std::max(0, width - displayWidth(text)), u' ');
}

QString extensionList(const QStringList& extensions) {
    // The declared extensions carry no dot; “docx” and “pdf” come out as “.docx .pdf”.
    QStringList dotted;
    for (const QString& extension : extensions)
        dotted << u'.' + extension;
    return dotted.join(u' ');
}

} // namespace

QString usageText() {
    QString text = QStringLiteral("用法：\n");
    text += QStringLiteral("  %1启动验资助手（工具窗口）\n").arg(padded(QStringLiteral("quvena"), 41));
    for (const CommandDeclaration& command : commandLineCommands()) {
        text += QStringLiteral("  %1\n").arg(synopsis(command, true));
        if (command.outputExtensions.isEmpty())
            text += QStringLiteral("      %1。\n").arg(command.description);
        else
            text +=
                QStringLiteral("      %1（%2）。\n").arg(command.description, extensionList(command.outputExtensions));
    }
    text += QStringLiteral("  %1显示本说明\n").arg(padded(QStringLiteral("quvena --help"), 41));
    text += QStringLiteral("  %1显示版本\n").arg(padded(QStringLiteral("quvena --version"), 41));
    text += QStringLiteral("\n选项：\n");
    // The descriptions line up after the longest option, with two spaces at least.
    QStringList optionNames;
    int namesWidth = 0;
    for (const OptionDeclaration& option : commandLineOptions()) {
        // The blanks before a lone long name take the six columns of “-o, --”, so long names start
        // in the same column whether or not there is a one-letter short name.
        QString names =
            option.shortName.isEmpty() ? QStringLiteral("    --") : QStringLiteral("-%1, --").arg(option.shortName);
        names += option.longName;
        if (!option.valueName.isEmpty())
            names += u' ' + option.valueName;
        namesWidth = std::max(namesWidth, displayWidth(names) + 2);
        optionNames << names;
    }
    // A second pass is needed because namesWidth is final only after the last option. Names and
    // descriptions are paired by index, so optionNames must keep the order of
    // commandLineOptions().
    for (qsizetype index = 0; index < optionNames.size(); ++index)
        text += QStringLiteral("  %1%2\n")
                    .arg(padded(optionNames[index], namesWidth), commandLineOptions()[index].description);
    text += QStringLiteral("\n报告名称（菜单“刷新”中的名称，或其英文别名）：\n");
    for (const reports::ReportDescription* report : reports::reportCatalogue())
        text += QStringLiteral("  %1  %2\n").arg(padded(report->caption, 26), report->alias);
    text += QStringLiteral("\n验资类型（类型窗口中的名称，或其英文别名）：\n");
    for (const types::VerificationType& type : types::verificationTypes())
        text += QStringLiteral("  %1  %2\n").arg(padded(type.listText, 26), type.alias);
    text += QStringLiteral(
        "\n"
        "说明：\n"
        "  有正在运行的办公软件时连接它，否则为本次调用临时启动一个无界面的办公软件，结束后关闭。\n"
        "  连接的是用户的办公软件时，命令打开的工作簿副本和生成的文档在输出保存后关闭，用户自己的窗口不受影响；\n"
        "  未能保存的文档留在其中，可手工保存。\n"
        "  工作簿以副本打开，原文件不会被修改或保存；执行的正是菜单中的同一过程。\n"
        "  提示信息输出到标准错误；生成的文件路径输出到标准输出。\n"
        "  输出先写入同一文件夹中的临时文件，完成后再改名，失败时不留下半成品。\n"
        "\n"
        "  report 先在标准错误中列出检查数据的结果，生成后列出报告遗漏的内容（未替换的占位符、未写入的股东）。\n"
        "\n"
        "退出状态：0 已生成文件（check：未发现错误）；1 未生成文件（被拒绝、出错或工作簿不符合要求）；\n"
        "  2 用法错误；3 已生成文件但报告不完整（遗漏见标准错误）；\n"
        "  4 check 发现错误，或 report、pack 因检查数据发现错误而未生成（未给 --accept-findings）。\n");
    return text;
}

int runCommandLine(const QStringList& arguments, OfficeProvider& office, const QString& programFolder,
                   QTextStream& output, QTextStream& errors, const QStringList& templateFolders) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    CommandCall call(office, programFolder, output, errors, templateFolders);
    if (!parsed.error.isEmpty())
        return call.fail(parsed.error + QStringLiteral("（quvena --help 显示用法）"), kUsageError);
    // Version and help are settled before the lookup because they need no command; with both
    // options given, version wins.
    if (parsed.isSet(QStringLiteral("version"))) {
        output << "quvena " << QStringLiteral(QUVENA_VERSION) << '\n';
        output.flush();
        return kDocumentMade;
    }
    if (parsed.isSet(QStringLiteral("help")) || parsed.command == u"help") {
        output << usageText();
        output.flush();
        return kDocumentMade;
    }
    const CommandDeclaration* command = findCommand(parsed.command);
    if (!command) {
        // The first word of commands of two words ("quvena register"): their synopses.
        QStringList family;
        // The added space makes the match stop at a whole word: “register” finds “register take”
        // but would not find a command called “registers take”.
        for (const CommandDeclaration& declared : commandLineCommands())
            if (declared.name.startsWith(parsed.command + u' ') && !parsed.command.isEmpty())
                family << QStringLiteral("  ") + synopsis(declared, true);
        if (!family.isEmpty())
            return call.fail(QStringLiteral("用法：\n") + family.join(u'\n'), kUsageError);
        return call.fail(QStringLiteral("未知命令：%1（quvena --help 显示用法）").arg(parsed.command), kUsageError);
    }
    // The run functions read their positional arguments by index without testing the count, so
    // this check has to come first.
    const QString refused = checkAgainst(*command, parsed);
    if (!refused.isEmpty())
        return call.fail(refused, kUsageError);
    return command->run(call, parsed);
}

} // namespace quvena::cli
