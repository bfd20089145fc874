/*
 * Turns the argument texts into a command, its positional arguments and its options, using the
 * declared tables to tell switches from options with a value. parseCommandLine comes first, and
 * its error must be looked at before the rest, since parsing stops at the first bad option.
 * checkAgainst then holds the result against the command's declaration, and synopsis supplies the
 * usage line.
 */
#include "cli/CommandLineParser.h"

#include "cli/CommandDeclaration.h"

#include <algorithm>

namespace quvena::cli {
namespace {

// Reads the option at arguments[i] (advancing i past its value); false when it is none of the
// declared ones or lacks its value, with the reason in parsed.error.
bool readOption(const QStringList& arguments, qsizetype& i, ParsedCommandLine& parsed) {
    // Stays bound to the option itself when i moves on, so the error for a missing value names the
    // option.
    const QString& argument = arguments[i];
    const bool isLong = argument.startsWith(u"--");
    // A short option is the whole rest of the word, so -fh is looked up as "fh" and not as two
    // switches.
    QString name = argument.mid(isLong ? 2 : 1);
    QString inlineValue;
    bool hasInlineValue = false;
    if (isLong && name.contains(u'=')) {
        // Splits at the first sign only: --output=a=b.pdf gives "output" and "a=b.pdf". The flag
        // is needed because --output= has an empty value and must not take the next argument.
        inlineValue = name.section(u'=', 1);
        name = name.section(u'=', 0, 0);
        hasInlineValue = true;
    }
    const OptionDeclaration* option = findOption(name, !isLong);
    if (!option || (hasInlineValue && option->valueName.isEmpty())) {
        parsed.error = QStringLiteral("未知选项：%1").arg(argument);
        return false;
    }
    if (option->valueName.isEmpty()) {
        parsed.options.insert(option->longName, QString());
        return true;
    }
    if (hasInlineValue) {
        parsed.options.insert(option->longName, inlineValue);
        return true;
    }
    // The next argument is the value even if it begins with a dash.
    if (++i >= arguments.size()) {
        parsed.error = QStringLiteral("%1 后面缺少%2").arg(argument, option->missingValue);
        return false;
    }
    parsed.options.insert(option->longName, arguments[i]);
    return true;
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    ParsedCommandLine parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Everything after it is positional, so names that begin with a dash can be given.
        if (argument == u"--") {
            while (++i < arguments.size())
                parsed.positional << arguments[i];
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            if (!readOption(arguments, i, parsed))
                return parsed;
        } else if (parsed.command.isEmpty()) {
            parsed.command = argument;
        } else {
            parsed.positional << argument;
        }
    }
    // A command of two words ("register take"): the first argument is its second word.
    if (!parsed.positional.isEmpty() && findCommand(parsed.command + u' ' + parsed.positional.front())) {
        // For "register take a.xls" this leaves the command "register take" and one argument,
        // a.xls.
        parsed.command += u' ' + parsed.positional.takeFirst();
    }
    return parsed;
}

// Returns an empty text when the call fits. Options appear under their long names, so -f given to
// check is reported as --force. Required options are not tested here.
QString checkAgainst(const CommandDeclaration& command, const ParsedCommandLine& parsed) {
    if (parsed.positional.size() != command.arguments.size())
        return QStringLiteral("用法：") + synopsis(command, false);
    for (auto given = parsed.options.keyBegin(); given != parsed.options.keyEnd(); ++given) {
        const bool taken = std::any_of(command.options.begin(), command.options.end(),
                                       [&](const CommandOption& option) { return option.longName == *given; });
        if (!taken && *given != u"help")
            return QStringLiteral("%1 不接受选项 --%2").arg(command.name, *given);
    }
    return {};
}

// For new this gives "quvena new 类型 -o 工作簿 [--force]", and without the optional ones it ends at
// 工作簿.
QString synopsis(const CommandDeclaration& command, bool withOptional) {
    QStringList words{QStringLiteral("quvena"), command.name};
    words += command.arguments;
    for (const CommandOption& used : command.options) {
        const OptionDeclaration* option = findOption(used.longName, false);
        if (used.required) {
            words << (option->shortName.isEmpty() ? QStringLiteral("--") + option->longName
                                                  : QStringLiteral("-") + option->shortName);
            if (!used.synopsisValue.isEmpty())
                words << used.synopsisValue;
        } else if (withOptional) {
            QString word = QStringLiteral("[--") + option->longName;
            if (!used.synopsisValue.isEmpty())
                word += u' ' + used.synopsisValue;
            words << word + u']';
        }
    }
    return words.join(u' ');
}

} // namespace quvena::cli
