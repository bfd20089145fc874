#!/usr/bin/python3
"""Writes the man page quvena(1) from the command line's own --help and --version.

    make_manpage.py PROGRAM OUTPUT

The usage text is the one `quvena --help` prints, so the page and the program never disagree.
"""
import datetime
import os
import subprocess
import sys


def roff(line):
    """One line of text as roff shows it literally."""
    line = line.replace("\\", "\\e")
    if line.startswith((".", "'")):
        line = "\\&" + line
    return line


def main():
    program, output = sys.argv[1], sys.argv[2]
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    run = lambda flag: subprocess.run([program, flag], check=True, capture_output=True,  # noqa: E731
                                      env=environment).stdout.decode("utf-8")
    version = run("--version").split()[-1]
    usage = run("--help").rstrip("\n").split("\n")
    stamp = int(os.environ.get("SOURCE_DATE_EPOCH", "0")) or None
    date = (datetime.datetime.fromtimestamp(stamp, datetime.timezone.utc) if stamp
            else datetime.datetime.now(datetime.timezone.utc)).strftime("%Y-%m-%d")
    page = [
        '.TH QUVENA 1 "%s" "Quvena %s" "Quvena验资系统"' % (date, version),
        ".SH NAME",
        "quvena, quvena\\-cli \\- Quvena验资系统：验资报告助手",
        ".SH SYNOPSIS",
        ".B quvena",
        ".br",
        ".B quvena",
        ".I command",
        "[\\fIoptions\\fR]",
        ".SH DESCRIPTION",
        "不带参数时启动工具窗口；带参数时是同一过程的命令行前端（quvena\\-cli 与之相同，但没有工具窗口）。"
        "以下为 quvena \\-\\-help 的输出：",
        ".PP",
        ".nf",
    ] + [roff(line) for line in usage] + [
        ".fi",
        ".SH FILES",
        ".TP",
        ".I /usr/share/quvena",
        "随附的工作簿模板、文档模板、使用手册（help/index.html）和示例项目（examples/）。",
        ".TP",
        ".I ~/.local/share/quvena/templates",
        "本人的事务所模板；与随附模板同名的文件替换随附模板（设置了 XDG_DATA_HOME 时在其下的 quvena/templates）。",
        ".TP",
        ".I /etc/quvena/templates",
        "本机所有用户的事务所模板，在本人的文件夹之后查找。",
        ".TP",
        ".I ~/.config/Quvena/quvena.ini",
        "设置（保护密码、项目工作簿标记），或由环境变量 QUVENA_SETTINGS 指定的文件。",
    ]
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(page) + "\n")


if __name__ == "__main__":
    main()
