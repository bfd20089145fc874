"""Fills a project workbook made from the template with a sample engagement and lays it out for
its verification type as the type dialog does: the type cell, the parameter columns of the
type shown and the others hidden, the type's sheets chosen in the sheet index and the other
working sheets hidden. Each sample is a small Python file of its own beside this one."""
import datetime
import glob
import re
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
PAYMENTS_SHEET = "入资明细"
PAYMENT_FIRST = 9
# Where a type's cash comes from, as the payments sheet lists it: (data sheet, column of the cash
# in 万元, parameter row of the date, of the bank and of the account (None: the verification
# account of rows 10 and 11), purpose). A sample's own "payments" take the place of these.
CASH = {
    "设立": [("设立注册资本实收情况表", "D", 15, None, None, "投资款")],
    "增资": [("新增注册资本实收情况表1", "C", 15, None, None, "增资款")],
    "分期(首次)": [("分期注册资本实收情况表(首次)", "D", 15, None, None, "投资款")],
    "分期(非首次)": [("累计注册资本实收情况(分期非首次)", "F", 15, None, None, "投资款")],
    # The completion money may come to another account (rows 34, 35 and 37), on a day of its own.
    "分期补足后增资": [("分期补足后增加注册资本", "H", 34, 35, 37, "补足出资款"),
                 ("新增注册资本实收情况表1", "C", 5, None, None, "增资款")],
}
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


def long_date(value):
    """A date, or a date typed in Chinese long form ("2025年3月18日"); None for anything else."""
    if isinstance(value, datetime.date):
        return value
    match = re.match(r"^(\d{4})年(\d{1,2})月(\d{1,2})日$", str(value or ""))
    return datetime.date(*map(int, match.groups())) if match else None


def payments(sample):
    """The sample's payments into its verification accounts: its own, or one per payer of the cash
    columns of its type."""
    if hasattr(sample, "payments"):
        return sample.payments
    made = []
    for sheet, column, date_row, bank_row, account_row, purpose in CASH.get(sample.type, []):
        for row in sample.tables.get(sheet, []):
            amount = row.get(column) or 0
            if not amount:
                continue
            day = long_date(sample.parameters.get(date_row)) or long_date(sample.parameters.get(15))
            other_account = bank_row is not None and sample.parameters.get(account_row)
            bank = sample.parameters.get(bank_row) if other_account else None
            account = sample.parameters.get(account_row) if other_account else None
            # A payer who pays both parts into one account pays them with one transfer.
            same = [p for p in made if (p["A"], p["F"], p["G"]) == (row["A"], bank, account)]
            if same:
                same[0].update({"B": max(same[0]["B"], day), "D": round(same[0]["D"] + amount * 10000, 2),
                                "E": same[0]["E"] + "及" + purpose})
                continue
            made.append({"A": row["A"], "B": day, "C": "银行转账", "D": round(amount * 10000, 2), "E": purpose,
                         "F": bank, "G": account})
    return made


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
    for offset, payment in enumerate(payments(sample)):
        for letter, value in payment.items():
            put(sheets.getByName(PAYMENTS_SHEET), "%s%d" % (letter, PAYMENT_FIRST + offset), value)
    archive = sheets.getByName("底稿归档参数")
    put(archive, "E1", type_text)
    for row, value in {**FIRM_ARCHIVE, **getattr(sample, "archive", {})}.items():
        put(archive, "E%d" % row, value)

    # The layout of the type dialog: only the type's two parameter columns among D to Q.
    columns = parameters.getColumns()
    for letter in "DEFGHIJKLMNOPQ":
        columns.getByName(letter).IsVisible = letter in shown

    # The sheet index: the type's sheets, the common papers, any other sheet the sample fills
    # (非货币出资) and the payments where there are any are chosen, the rest hidden.
    chosen = set(COMMON_PAPERS) | set(data_sheets) | set(sample.tables) | ({PAYMENTS_SHEET} if payments(sample) else set())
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
