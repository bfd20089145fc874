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


def breakable(line):
    """A line of Chinese text that roff may break after any Chinese character (it breaks only at
    blanks otherwise, and the page would run past the terminal's width)."""
    if line.startswith((".", "'")):
        return line
    return "".join(c + "\\:" if "\u3000" <= c <= "\u9fff" or "\uff00" <= c <= "\uffef" else c for c in line)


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
        # Chinese text breaks between any two characters: no hyphens, no stretched blanks.
        ".nh",
        ".ad l",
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
        ".I ~/.local/share/quvena/unregistered.sqlite",
        "未登记清单：报告登记簿无法连接时生成的文档在此等待，由 quvena register push 补登记"
        "（设置了 XDG_DATA_HOME 时在其下的 quvena/）。",
        ".TP",
        ".I ~/.config/Quvena/quvena.ini",
        "设置（保护密码、项目工作簿标记），或由环境变量 QUVENA_SETTINGS 指定的文件。",
        ".SH ENVIRONMENT",
        ".TP",
        ".B QUVENA_OFFICE_PIPE",
        "要连接的 LibreOffice 管道名。未设置时使用 quvena_office_\\fIUID\\fR"
        "（该名称被其他账户占用时改用随机名称，记在 $XDG_RUNTIME_DIR/quvena/office\\-pipe）。"
        "命令行在该管道上找不到办公软件时，自行启动一个无界面的 LibreOffice，调用结束后将其关闭。",
        ".TP",
        ".B QUVENA_SETTINGS",
        "设置文件（INI 格式）的路径，代替 ~/.config/Quvena/quvena.ini。",
        ".TP",
        ".B XDG_DATA_HOME",
        "本人的事务所模板在其下的 quvena/templates 中查找（未设置时为 ~/.local/share）。",
        ".TP",
        '.BR DISPLAY " 或 " WAYLAND_DISPLAY',
        "不带参数启动时工具窗口所在的图形桌面；两者都无法连接时程序说明原因并以状态 1 结束。",
        ".SH EXIT STATUS",
        ".TP",
        ".B 0",
        "已生成文件，或命令已完成（check 未发现错误）。",
        ".TP",
        ".B 1",
        "没有生成文件（包括办公软件在调用中结束或不再响应）；不带参数启动时无法连接图形桌面或找不到工作簿模板。",
        ".TP",
        ".B 2",
        "用法错误（未知的命令、报告名称、类型或选项，缺少参数）。",
        ".TP",
        ".B 3",
        "已生成文件，但报告不完整：缺少的内容列在标准错误输出上。",
        ".TP",
        ".B 4",
        "check 发现至少一项错误；或 report、pack 因检查数据发现错误而没有生成文件（未给 --accept-findings）。",
        ".SH EXAMPLES",
        "用随附的示例项目生成设立验资报告：",
        ".PP",
        ".nf",
        ".RS",
        "quvena report 设立报告 /usr/share/quvena/examples/设立示例.xls \\-o 设立报告.docx",
        ".RE",
        ".fi",
        ".PP",
        "检查项目工作簿的数据，以 JSON 输出结果：",
        ".PP",
        ".nf",
        ".RS",
        "quvena check 项目.xls \\-\\-json",
        ".RE",
        ".fi",
        ".PP",
        "新建一个按增资布置的项目工作簿：",
        ".PP",
        ".nf",
        ".RS",
        "quvena new 增资 \\-o 新项目.xlsx",
        ".RE",
        ".fi",
        ".PP",
        "登记簿服务器恢复后，把此前未能登记的文档补登记（仍有未登记时退出状态为 1，原因列在标准错误输出上）：",
        ".PP",
        ".nf",
        ".RS",
        "quvena register push",
        ".RE",
        ".fi",
        ".PP",
        "在另一个 LibreOffice 管道上生成业务约定书，已有的输出文件被替换：",
        ".PP",
        ".nf",
        ".RS",
        "QUVENA_OFFICE_PIPE=my_office \\\\",
        "    quvena report 业务约定书 项目.xls \\-o 约定书.pdf \\-\\-force",
        ".RE",
        ".fi",
    ]
    literal = False
    for at, line in enumerate(page):
        if line in (".nf", ".fi"):
            literal = line == ".nf"
        elif not literal:
            page[at] = breakable(line)
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(page) + "\n")


if __name__ == "__main__":
    main()
