#!/usr/bin/python3
"""The report loop of bench_office_memory done with nothing of ours: a plain Python-UNO client
opens a copy of the workbook, fills some cells with formulas, makes a document from the
template, types at each of its bookmarks, replaces its placeholders, shows it, and closes it (and
the workbook).
Prints the office's memory after the reports the caller names, one line each:
"<report> <RSS MB> <PSS MB>".

Usage: plain_uno_reports.py PIPE WORKBOOK TEMPLATE COUNT SAMPLE[,SAMPLE...] keep|close
With keep the workbook stays open over the whole run and only the documents are closed."""
import os
import sys
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    result = PropertyValue()
    result.Name = name
    result.Value = value
    return result


def office_memory(pipe):
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as handle:
                command = handle.read()
            if b"soffice.bin" not in command or pipe.encode() not in command:
                continue
            values = {}
            with open("/proc/%s/smaps_rollup" % entry) as handle:
                for line in handle:
                    key, _, rest = line.partition(":")
                    values[key] = float(rest.split()[0]) / 1024.0 if rest.split() else 0.0
            return values.get("Rss", 0.0), values.get("Pss", 0.0)
        except OSError:
            continue
    return 0.0, 0.0


def connect(pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.time() + 60
    while True:
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except Exception:
            if time.time() > deadline:
                raise
            time.sleep(0.2)


def load(desktop, path, as_template):
    arguments = (prop("AsTemplate", as_template), prop("MacroExecutionMode", 0))
    return desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0, arguments)


def one_report(desktop, workbook, template_path):
    sheet = workbook.getSheets().getByIndex(0)
    for row in range(150):
        sheet.getCellByPosition(30, row).setFormula("=ROUND(%d*1.5;2)&\"元\"" % row)
    document = load(desktop, template_path, True)
    document.lockControllers()
    text = document.getText()
    bookmarks = document.getBookmarks()
    for name in bookmarks.getElementNames():
        anchor = bookmarks.getByName(name).getAnchor()
        cursor = anchor.getText().createTextCursorByRange(anchor)
        anchor.getText().insertString(cursor, "股东甲有限公司\t100万元\r股东乙有限公司\t50万元", False)
    descriptor = document.createReplaceDescriptor()
    descriptor.SearchRegularExpression = True
    descriptor.setSearchString("【[^】]*】")
    descriptor.setReplaceString("填好的值")
    document.replaceAll(descriptor)
    text.getEnd().setString("")
    document.unlockControllers()
    document.getCurrentController().getFrame().getContainerWindow().setVisible(True)
    document.close(True)


def main():
    pipe, workbook_path, template_path, count, samples, mode = sys.argv[1:7]
    wanted = {int(each) for each in samples.split(",")}
    context = connect(pipe)
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    workbook = None
    for report in range(1, int(count) + 1):
        if workbook is None:
            workbook = load(desktop, workbook_path, True)
        one_report(desktop, workbook, template_path)
        if mode != "keep":
            workbook.close(True)
            workbook = None
        if report in wanted:
            rss, pss = office_memory(pipe)
            print("%d %.1f %.1f" % (report, rss, pss), flush=True)


if __name__ == "__main__":
    main()
