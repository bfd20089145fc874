#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace quvena::cli {

struct CommandDeclaration;

// What the parser made of the arguments: the command, its arguments, the options given (by long
// name; a switch maps to an empty value) and, when the arguments cannot be used, why not.
struct ParsedCommandLine {
    QString command{};
    QStringList positional{};
    QMap<QString, QString> options{};
    QString error{};

    bool isSet(const QString& longName) const { return options.contains(longName); }
    QString value(const QString& longName) const { return options.value(longName); }
};

// Parses arguments (arguments[0] is the program) against the declared options: -o VALUE,
// --output VALUE, --output=VALUE, switches, and "--" before arguments that start with a dash.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

// The reason the command cannot run with these arguments (wrong number of arguments, an
// option it does not take); empty when it can.
QString checkAgainst(const CommandDeclaration& command, const ParsedCommandLine& parsed);

// "quvena report 名称 工作簿 -o 输出文件", with " [--force]" and the like when withOptional is set.
QString synopsis(const CommandDeclaration& command, bool withOptional);

} // namespace quvena::cli
