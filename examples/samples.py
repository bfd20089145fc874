"""Fills a project workbook made from the template with a sample engagement and lays it out for
its verification type as the type dialog does: the type cell, the parameter columns of the
type shown and the others hidden, the type's sheets chosen in the sheet index and the other
working sheets hidden. Each sample is a small Python file of its own beside this one."""
import datetime
import glob
import os
import runpy

# list text: (type-cell text, parameter columns shown, data sheets)
TYPES = {
    "设立": ("设立", "DE", ["设立注册资本实收情况表"]),
    "增资": ("增资", "FG", ["新增注册资本实收情况表1", "新增注册资本实收情况表2"]),
    "分期(首次)": ("分期(首次)", "HI", ["分期注册资本实收情况表(首次)"]),
    "分期(非首次)": ("分期(非首次)", "JK", ["累计注册资本实收情况(分期非首次)"]),
    "减资": ("减资", "LM", ["减少注册资本实收情况表1", "减少注册资本实收情况表2"]),
    "分期补足后增资": ("分期补足后增资", "PQ", ["分期补足后增加注册资本", "新增注册资本实收情况表1"]),
    "盈余公积、未分配利润等增资": ("资本公积", "NO", ["资本、盈余、未分配利润增资（正表）", "资本、盈余、未分配利润增资 (主参表)"]),
}
VALUE_COLUMNS = {"DE": "E", "FG": "G", "HI": "I", "JK": "K", "LM": "M", "NO": "O", "PQ": "Q"}
COMMON_PAPERS = ["底稿归档参数", "被审验单位基本情况", "银行询证函"]
TEXT_SHEETS = {"slzz", "J", "ZZ", "G", "fsc", "F", "6"}


class Sample:
    def __init__(self, path):
        data = runpy.run_path(path)["SAMPLE"]
        self.__dict__.update(data)
        self.file_name = data["file"]


def load_all(folder):
    return [Sample(p) for p in sorted(glob.glob(os.path.join(folder, "sample_*.py")))]


def serial(value):
    if isinstance(value, datetime.date):
        return float((value - datetime.date(1899, 12, 30)).days)
    return value


def put(sheet, address, value):
    cell = sheet.getCellRangeByName(address)
    value = serial(value)
    if value is None:
        cell.setString("")
    elif isinstance(value, (int, float)):
        cell.setValue(value)
    else:
        cell.setString(str(value))


def fill(office, doc, sample, password):
    doc.unprotect(password)
    sheets = doc.Sheets
    protected = [sheets.getByIndex(i).Name for i in range(sheets.Count) if sheets.getByIndex(i).isProtected()]
    for name in protected:
        sheets.getByName(name).unprotect(password)

    type_text, shown, data_sheets = TYPES[sample.type]
    parameters = sheets.getByName("参数")
    value_column = VALUE_COLUMNS[shown]
    for row, value in sample.parameters.items():
        put(parameters, "%s%d" % (value_column, row), value)
    for name, rows in sample.tables.items():
        sheet = sheets.getByName(name)
        first = sample.first_rows.get(name, 9) if hasattr(sample, "first_rows") else 9
        for offset, row in enumerate(rows):
            for letter, value in row.items():
                put(sheet, "%s%d" % (letter, first + offset), value)
    for name, cells in FIRM_CELLS.items():
        sheet = sheets.getByName(name)
        for address, value in cells.items():
            put(sheet, address, value)
    for name, cells in getattr(sample, "cells", {}).items():
        sheet = sheets.getByName(name)
        for address, value in cells.items():
            put(sheet, address, value)
    archive = sheets.getByName("底稿归档参数")
    put(archive, "E1", type_text)
    for row, value in {**FIRM_ARCHIVE, **getattr(sample, "archive", {})}.items():
        put(archive, "E%d" % row, value)

    # The layout of the type dialog: only the type's two parameter columns among D to Q.
    columns = parameters.getColumns()
    for letter in "DEFGHIJKLMNOPQ":
        columns.getByName(letter).IsVisible = letter in shown

    # The sheet index: the type's sheets, the common papers and any other sheet the sample fills
    # (非货币出资) are chosen, the rest hidden.
    chosen = set(COMMON_PAPERS) | set(data_sheets) | set(sample.tables)
    row = 3
    while True:
        name = parameters.getCellRangeByName("B%d" % row).getString()
        if not name or row > 31:
            break
        ticked = name in chosen
        put(parameters, "C%d" % row, "√" if ticked else "")
        parameters.getCellRangeByName("B%d" % row).CharColor = 0xFF0000 if ticked else 0x000000
        sheets.getByName(name).IsVisible = ticked
        row += 1

    for name in protected:
        sheets.getByName(name).protect(password)
    doc.CurrentController.setActiveSheet(parameters)
    doc.protect(password)


# What the firm's preparer writes alike into the papers of every sample engagement (a sample's
# own cells and archive rows take precedence): the assessments before accepting the engagement
# and the working days the engagement letter gives the firm.
FIRM_CELLS = {"被审验单位基本情况": {
    "B24": "会计师事务所及项目组成员与被审验单位及其出资者不存在影响独立性的利益关系；项目组具备执行本次验资业务的专业胜任能力。",
    "B25": "出资来源及款项往来清晰，初步评估验资风险为低。",
}}
FIRM_ARCHIVE = {14: 5}


def firm(sequence, report_date, cutoff_row=5, deposit_row=15):
    """The parameter rows that every sample shares: the accounting firm and its signatories."""
    return {
        13: "华信达验字", 14: 2025, 16: sequence,
        17: "华信达会计师事务所（特殊普通合伙）", 18: "上海市浦东新区世纪大道1288号16层",
        19: "陈立群", 20: "周晓蕾", 21: report_date, 36: "上海",
    }
