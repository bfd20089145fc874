#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace quvena::cli {

class CommandCall;
struct ParsedCommandLine;

// One option of the command line, as the parser accepts it and --help lists it.
struct OptionDeclaration {
    QString shortName{};    // "o" for -o; empty for none
    QString longName{};     // "output" for --output (and --output=VALUE)
    QString valueName{};    // what the option's value is ("文件"); empty for a switch
    QString missingValue{}; // what the error says is missing after the option ("输出文件")
    QString description{};
};

// An option as one command uses it: by its long name, required or not.
struct CommandOption {
    QString longName{};
    bool required = false;
    QString synopsisValue{}; // how the command's synopsis names the value ("输出文件", "工作簿")
};

// One command of `quvena COMMAND ...`: its name, its arguments (by the names --help shows), the
// options it takes, its help text and the extensions its output may have. The parser checks the
// number of arguments and the options against it; --help is made from it.
struct CommandDeclaration {
    QString name{};
    QStringList arguments{};
    std::vector<CommandOption> options{};
    QString description{};
    QStringList outputExtensions{};
    int (*run)(CommandCall& call, const ParsedCommandLine& arguments) = nullptr;
};

// The options, in the order --help lists them.
std::span<const OptionDeclaration> commandLineOptions();
// The commands, in the order --help lists them.
std::span<const CommandDeclaration> commandLineCommands();
const CommandDeclaration* findCommand(const QString& name);
const OptionDeclaration* findOption(const QString& name, bool shortName);

} // namespace quvena::cli
