"""The built templates and sample engagements, checked in a real headless LibreOffice.

Run by ctest with QUVENA_PROGRAM_FOLDER (the built templates), QUVENA_EXAMPLES_FOLDER (the built
samples), QUVENA_SETTINGS_TOOL (prints the program's catalogues), QUVENA_PROGRAM_ON_SAMPLE (runs
the program's own report and key condition in this test's office), QUVENA_CLI and
QUVENA_SOURCE_DIR. Whatever fills a workbook or a document here is the program's own code.
"""
import json
import os
import re
import subprocess
import sys
import unittest

import uno

SOURCE = os.environ["QUVENA_SOURCE_DIR"]
sys.path[:0] = [os.path.join(SOURCE, "templates", "tools"), os.path.dirname(os.path.abspath(__file__))]

from office import HeadlessOffice, props  # noqa: E402

PROGRAM = os.environ["QUVENA_PROGRAM_FOLDER"]
EXAMPLES = os.environ["QUVENA_EXAMPLES_FOLDER"]
SETTINGS = json.loads(subprocess.run([os.environ["QUVENA_SETTINGS_TOOL"]], check=True,
                                     capture_output=True).stdout.decode("utf-8"))
PASSWORD = SETTINGS["password"]


def tuples(row):
    return tuple(row) if isinstance(row, list) else row


# The report tables, as the program itself fills the templates from them (keyed by the template
# file).
REPORTS = {template: {key: ([tuple(step) for step in value] if key == "steps" else tuples(value))
                      for key, value in report.items()}
           for template, report in SETTINGS["reports"].items()}
# What only the tests know of each report: the sample engagement it is made from, and the
# bookmarks its builder's own extra steps use.
for template, sample in {"设立.dot": "设立示例.xls", "增资.dot": "增资示例.xls", "分期.dot": "分期首次示例.xls",
                         "分期非首次.dot": "分期非首次示例.xls", "增资与分期.dot": "分期补足后增资示例.xls",
                         "减资.dot": "减资示例.xls", "资本公积增资.dot": "公积转增示例.xls",
                         "验资业务约定书.dot": "设立示例.xls"}.items():
    REPORTS[template]["sample"] = sample
REPORTS["资本公积增资.dot"]["extra_bookmarks"] = ["index_1", "zzb"]
WORKBOOK = os.path.join(PROGRAM, "Quvena验资.xlt")
TEXT_SHEETS = ["slzz", "J", "ZZ", "G", "fsc", "F", "6"]
DATA_SHEETS = ["设立注册资本实收情况表", "新增注册资本实收情况表1", "新增注册资本实收情况表2",
               "分期注册资本实收情况表(首次)", "累计注册资本实收情况(分期非首次)", "减少注册资本实收情况表1",
               "减少注册资本实收情况表2", "分期补足后增加注册资本", "资本、盈余、未分配利润增资（正表）",
               "资本、盈余、未分配利润增资 (主参表)"]
REQUIRED_SHEETS = ["参数", "底稿归档参数"] + TEXT_SHEETS + DATA_SHEETS
SAMPLES = ["设立示例.xls", "增资示例.xls", "分期首次示例.xls", "分期非首次示例.xls", "减资示例.xls",
           "分期补足后增资示例.xls", "公积转增示例.xls", "设立示例50名股东.xls"]
TOKEN = re.compile(r"【[^】]*】")

office = None


def setUpModule():
    global office
    office = HeadlessOffice().__enter__()


def tearDownModule():
    office.__exit__(None, None, None)


def cell_text(sheet, column, row):
    return sheet.getCellRangeByName("%s%d" % (column, row)).getString()


def run_program(*arguments):
    """One call of the program's own procedures (tests/office/templates/ProgramOnSample.cpp) in
    this test's office; returns what it prints."""
    done = subprocess.run([os.environ["QUVENA_PROGRAM_ON_SAMPLE"], *arguments], capture_output=True, timeout=300,
                          env=dict(os.environ, QUVENA_OFFICE_PIPE=office.pipe))
    if done.returncode != 0:
        raise RuntimeError("%s: %s" % (" ".join(arguments), done.stderr.decode("utf-8", "replace")))
    return json.loads(done.stdout.decode("utf-8"))


def run_cli(cli, *arguments):
    """The command-line front end, working in this test's office as in a user's running one."""
    subprocess.run([cli, *arguments], check=True, capture_output=True, timeout=300,
                   env=dict(os.environ, QUVENA_OFFICE_PIPE=office.pipe))


def key_holds(workbook, sheet, column, rows, threshold):
    """Whether the program's key condition holds for each cell of the column in the given rows
    of the workbook file."""
    rows = list(rows)
    holds = run_program("keys", workbook, sheet, column, str(rows[0]), str(rows[-1]), str(threshold))["holds"]
    return dict(zip(range(rows[0], rows[-1] + 1), holds))


def components():
    return list(iterate(office.desktop.getComponents().createEnumeration()))


def program_report(command, sample):
    """The report made from a copy of the sample by the program's own report command, as the
    menu makes it (the formula writer first, the document then filled from the workbook): the
    workbook copy and the document that it leaves open here, and how many rows of its formula
    writer's range hold the writer's formulas."""
    before = components()
    result = run_program("report", command, os.path.join(EXAMPLES, sample))
    made = [component for component in components() if not any(component == old for old in before)]
    workbooks = [c for c in made if c.supportsService("com.sun.star.sheet.SpreadsheetDocument")]
    documents = [c for c in made if c.supportsService("com.sun.star.text.TextDocument")]
    if len(workbooks) != 1 or len(documents) != 1 or not result["document"]:
        for component in made:
            component.close(True)
        raise RuntimeError("%s on %s made no report: %s" % (command, sample, " / ".join(result["messages"])))
    return workbooks[0], documents[0], result["formula_rows"]


def table_at(doc, bookmark):
    anchor = doc.Bookmarks.getByName(bookmark).getAnchor()
    return anchor.getText().createTextCursorByRange(anchor).TextTable


def first_data_row(sheet):
    """The first shareholder row of a detail table: the row below the two heading rows, whose
    first one reads 股东名称 in column A."""
    for row in range(4, 12):
        if cell_text(sheet, "A", row) == "股东名称":
            return row + 2
    raise AssertionError("no heading row on " + sheet.Name)


def error_cells(sheet, area):
    """The cells of the area whose value is an error value (only a formula yields one)."""
    from com.sun.star.sheet.FormulaResult import ERROR
    bad = []
    for address in sheet.getCellRangeByName(area).queryFormulaCells(ERROR).getRangeAddresses():
        for r in range(address.StartRow, address.EndRow + 1):
            for c in range(address.StartColumn, address.EndColumn + 1):
                bad.append(sheet.getCellByPosition(c, r).AbsoluteName)
    return bad


def all_errors(doc):
    """Every formula cell of the workbook whose result is an error value (one query a sheet)."""
    from com.sun.star.sheet.FormulaResult import ERROR
    bad = []
    for index in range(doc.Sheets.Count):
        sheet = doc.Sheets.getByIndex(index)
        for address in sheet.queryFormulaCells(ERROR).getRangeAddresses():
            for r in range(address.StartRow, address.EndRow + 1):
                for c in range(address.StartColumn, address.EndColumn + 1):
                    bad.append("%s!%s" % (sheet.Name, sheet.getCellByPosition(c, r).AbsoluteName))
    return bad


class WorkbookTemplateTest(unittest.TestCase):
    def setUp(self):
        self.doc = office.load(WORKBOOK, as_template=True)

    def tearDown(self):
        self.doc.close(True)

    def test_opens_as_new_workbook_with_every_sheet(self):
        self.assertEqual(self.doc.getURL(), "")
        names = [self.doc.Sheets.getByIndex(i).Name for i in range(self.doc.Sheets.Count)]
        for name in REQUIRED_SHEETS:
            self.assertIn(name, names)
        self.assertIn("资本、盈余、未分配利润增资（正表）", names)
        self.assertIn("资本、盈余、未分配利润增资 (主参表)", names)
        self.assertEqual(cell_text(self.doc.Sheets.getByName("slzz"), "A", 1), SETTINGS["marker"])
        self.assertNotEqual(cell_text(self.doc.Sheets.getByName("底稿归档参数"), "E", 1), "")

    def test_sheet_index_names_working_sheets_ticked_in_red(self):
        parameters = self.doc.Sheets.getByName("参数")
        row = 3
        listed = []
        while row <= 31 and cell_text(parameters, "B", row):
            name = cell_text(parameters, "B", row)
            listed.append(name)
            self.assertTrue(self.doc.Sheets.hasByName(name), name)
            self.assertEqual(cell_text(parameters, "C", row), "√")
            self.assertEqual(parameters.getCellRangeByName("B%d" % row).CharColor, 0xFF0000)
            row += 1
        for name in DATA_SHEETS + ["底稿归档参数", "银行询证函", "被审验单位基本情况"]:
            self.assertIn(name, listed)
        # Plain text: no rich-text runs that keep their own red when the selection colours a name black.
        formatted = uno.getConstantByName("com.sun.star.sheet.CellFlags.FORMATTED")
        rich = parameters.getCellRangeByName("B3:B31").queryContentCells(formatted)
        self.assertEqual(rich.getRangeAddressesAsString(), "")
        for name in TEXT_SHEETS:
            self.assertNotIn(name, listed)

    def test_the_methods_of_contributions_in_kind_are_a_list_that_takes_no_other(self):
        from com.sun.star.sheet.ValidationType import LIST
        for doc in (self.doc, office.load(os.path.join(EXAMPLES, "增资示例非货币出资.xls"), read_only=True)):
            try:
                validation = doc.Sheets.getByName("非货币出资").getCellRangeByName("C9").Validation
                self.assertEqual(validation.Type, LIST)
                self.assertEqual([m.strip('"') for m in validation.getFormula1().split(";")],
                                 ["实物", "知识产权", "土地使用权", "股权", "债权", "其他"])
                self.assertTrue(validation.ShowErrorMessage)
            finally:
                if doc is not self.doc:
                    doc.close(True)

    def test_calculates_without_error_values(self):
        self.doc.calculateAll()
        self.assertEqual(all_errors(self.doc), [])

    def test_password_unprotects_every_protected_sheet_and_text_sheets_stay_open(self):
        self.assertTrue(self.doc.isProtected())
        with self.assertRaises(Exception):
            self.doc.unprotect("wrong")
        self.doc.unprotect(PASSWORD)
        self.assertFalse(self.doc.isProtected())
        for index in range(self.doc.Sheets.Count):
            sheet = self.doc.Sheets.getByIndex(index)
            with self.subTest(sheet=sheet.Name):
                if sheet.Name in TEXT_SHEETS:
                    self.assertFalse(sheet.isProtected())
                    continue
                self.assertTrue(sheet.isProtected())
                with self.assertRaises(Exception):
                    sheet.unprotect("wrong")
                self.assertTrue(sheet.isProtected())
                sheet.unprotect(PASSWORD)
                self.assertFalse(sheet.isProtected())

    def test_fixed_parameter_cells_are_input_cells(self):
        parameters = self.doc.Sheets.getByName("参数")
        for address in ["G10", "G11", "G15", "Q5", "Q10", "Q11", "E3", "E7"]:
            with self.subTest(cell=address):
                self.assertFalse(parameters.getCellRangeByName(address).CellProtection.IsLocked)
                cell = parameters.getCellRangeByName(address).CellAddress
                self.assertNotEqual(parameters.getCellByPosition(cell.Column - 1, cell.Row).getString(), "")
        self.assertIn("缴存日期", cell_text(parameters, "F", 15))
        self.assertIn("缴存日期", cell_text(parameters, "P", 5))
        self.assertIn("银行", cell_text(parameters, "P", 10))
        self.assertFalse(self.doc.Sheets.getByName("底稿归档参数").getCellRangeByName("E1").CellProtection.IsLocked)

    def test_rows_the_offset_writers_key_on_hold_a_value(self):
        # The two writers whose formulas read data row r + 6 test column A at row r itself: an
        # empty cell among the rows above the first shareholder would drop a shareholder.
        for name, first, key_rows in [("分期补足后增加注册资本", 9, range(3, 9)),
                                      ("资本、盈余、未分配利润增资 (主参表)", 8, range(2, 8))]:
            sheet = self.doc.Sheets.getByName(name)
            holds = key_holds(WORKBOOK, name, "A", key_rows, 0)
            for row in key_rows:
                with self.subTest(sheet=name, row=row):
                    self.assertTrue(holds[row])
            self.assertEqual(cell_text(sheet, "A", first), "")

    def test_detail_tables_print_one_page_wide_at_a_readable_size(self):
        # A detail table prints one page wide and as many pages tall as its rows need, with the
        # rows above its table (title, cut-off date, entity and index number) and both heading
        # rows on every page, at no less than three quarters of its size (10 pt text
        # prints at 7.5 pt or more); nothing printed speaks to the preparer.
        styles = self.doc.StyleFamilies.getByName("PageStyles")
        for name in DATA_SHEETS:
            with self.subTest(sheet=name):
                sheet = self.doc.Sheets.getByName(name)
                style = styles.getByName(sheet.PageStyle)
                self.assertEqual((style.ScaleToPagesX, style.ScaleToPagesY), (1, 0))
                self.assertTrue(style.IsLandscape)
                first = first_data_row(sheet)
                self.assertTrue(sheet.PrintTitleRows)
                titles = sheet.getTitleRows()
                self.assertEqual((titles.StartRow + 1, titles.EndRow + 1), (1, first - 1))
                self.assertEqual(cell_text(sheet, "A", first - 2), "股东名称")
                printable = style.Width - style.LeftMargin - style.RightMargin
                areas = sheet.getPrintAreas()
                for area in areas:
                    width = sum(sheet.getColumns().getByIndex(c).Width
                                for c in range(area.StartColumn, area.EndColumn + 1))
                    self.assertGreaterEqual(min(1.0, printable / width), 0.75, "columns %d-%d" % (
                        area.StartColumn, area.EndColumn))
                # The table itself, from the title to the signature lines, is the first area.
                self.assertEqual(areas[0].StartRow, 0)
                self.assertEqual(cell_text(sheet, "A", areas[0].EndRow + 1), "编制人：            日期：")
                printed = sheet.getCellRangeByPosition(0, 0, areas[0].EndColumn, min(areas[0].EndRow, 8))
                for row in printed.getDataArray():
                    for value in row:
                        self.assertNotIn("请勿", str(value))
                # Names wrap in their column; names taken from another table by formula get rows
                # of two lines, since a formula's new result does not grow its row.
                name_cell = sheet.getCellRangeByName("A%d" % first)
                self.assertTrue(name_cell.IsTextWrapped)
                if name_cell.getType().value == "FORMULA":
                    for row in (first, first + 49):
                        self.assertGreaterEqual(sheet.getRows().getByIndex(row - 1).Height, 2 * 420)
        # The reserve figures print on a page of their own after the allocation table.
        main = self.doc.Sheets.getByName("资本、盈余、未分配利润增资 (主参表)")
        self.assertEqual([main.getCellRangeByPosition(a.StartColumn, a.StartRow, a.EndColumn, a.EndRow).AbsoluteName
                          for a in main.getPrintAreas()],
                         ["$'资本、盈余、未分配利润增资 (主参表)'.$A$1:$M$62", "$'资本、盈余、未分配利润增资 (主参表)'.$P$5:$T$13"])

    def test_a_new_workbook_names_no_company_before_one_is_typed(self):
        # No lone "（筹）" on the headings of a new workbook (its type cell says 设立).
        for name in ["设立注册资本实收情况表", "新增注册资本实收情况表1", "被审验单位基本情况", "底稿归档参数"]:
            with self.subTest(sheet=name):
                sheet = self.doc.Sheets.getByName(name)
                heading = [cell_text(sheet, "A", row) for row in range(1, 4)]
                self.assertFalse(any(line.endswith("：（筹）") for line in heading), heading)
                self.assertTrue(any(line in ("被审验单位名称：", "被审验单位：") for line in heading), heading)

    def test_working_papers_number_their_pages(self):
        # Every printed sheet carries "第 X 页 共 Y 页" in its footer and no header.
        styles = self.doc.StyleFamilies.getByName("PageStyles")
        parameters = self.doc.Sheets.getByName("参数")
        row = 3
        while row <= 31 and cell_text(parameters, "B", row):
            name = cell_text(parameters, "B", row)
            with self.subTest(sheet=name):
                style = styles.getByName(self.doc.Sheets.getByName(name).PageStyle)
                self.assertFalse(style.HeaderIsOn)
                self.assertTrue(style.FooterIsOn)
                content = style.RightPageFooterContent
                centre = content.getCenterText()
                # Two fields, the page number and the page count, shown here as figures.
                self.assertEqual(len(list(iterate(centre.getTextFields().createEnumeration()))), 2)
                self.assertEqual(re.sub(r"\d+", "#", centre.getString()), "第 # 页 共 # 页")
                self.assertEqual(content.getLeftText().getString() + content.getRightText().getString(), "")
            row += 1

    def test_capital_numerals_follow_the_rules(self):
        cases = [
            (1409.50, "人民币壹仟肆佰零玖元伍角整"),
            (6007.14, "人民币陆仟零柒元壹角肆分"),
            (1680.32, "人民币壹仟陆佰捌拾元零叁角贰分"),
            (107000.53, "人民币壹拾万柒仟元零伍角叁分"),
            (325.04, "人民币叁佰贰拾伍元零肆分"),
            (1000000, "人民币壹佰万元整"),
            (5000000, "人民币伍佰万元整"),
            (10, "人民币壹拾元整"),
            (1010, "人民币壹仟零壹拾元整"),
            (100700, "人民币壹拾万零柒佰元整"),
            (100007000, "人民币壹亿零柒仟元整"),
            (100000000, "人民币壹亿元整"),
            (20000000.10, "人民币贰仟万元零壹角整"),
            (0.05, "人民币伍分"),
            (0, "人民币零元整"),
            (123456789012.34, "人民币壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰元叁角肆分"),
            (999999999999.99, "人民币玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"),
            # Beyond twelve integer positions no numerals, rather than "人民币元整".
            (1e12, "金额超出大写范围"),
            (-1e12, "金额超出大写范围"),
            (1e17, "金额超出大写范围"),
        ]
        self.doc.unprotect(PASSWORD)
        helper = self.doc.Sheets.getByName("大写")
        helper.unprotect(PASSWORD)
        for amount, expected in cases:
            with self.subTest(amount=amount):
                helper.getCellRangeByName("B3").setValue(amount)
                self.doc.calculateAll()
                self.assertEqual(cell_text(helper, "S", 3), expected)


class DocumentTemplateTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.workbook = office.load(WORKBOOK, as_template=True)

    @classmethod
    def tearDownClass(cls):
        cls.workbook.close(True)

    def placeholders(self, report):
        sheet = self.workbook.Sheets.getByName(report["sheet"])
        first, last, token_column, _ = report["placeholders"]
        # A row of the first block may hold a value without a placeholder (one that the payment
        # sentences read by its address), and the second block may end before its last row.
        tokens = [t for t in (cell_text(sheet, token_column, row) for row in range(first, last + 1)) if t]
        first, last, token_column, _ = report["more"]
        return tokens + [t for t in (cell_text(sheet, token_column, row) for row in range(first, last + 1)) if t]

    def test_bookmarks_and_placeholders_match_the_text_sheets(self):
        for name, report in REPORTS.items():
            with self.subTest(template=name):
                doc = office.load(os.path.join(PROGRAM, name), as_template=True)
                try:
                    self.assertEqual(doc.getURL(), "")
                    expected = ({step[0] for step in report["steps"]} | set(report.get("extra_bookmarks", []))
                                | ({report["detail"][0]} if "detail" in report else set()))
                    names = {doc.Bookmarks.getByIndex(i).Name for i in range(doc.Bookmarks.Count)}
                    self.assertEqual(names, expected)
                    for i in range(doc.Bookmarks.Count):
                        self.assertEqual(doc.Bookmarks.getByIndex(i).getAnchor().getString(), "")
                    text = document_text(doc)
                    tokens = self.placeholders(report)
                    self.assertTrue(tokens)
                    for token in tokens:
                        self.assertIn(token, text)
                    self.assertEqual(len(set(tokens)), len(tokens))
                    self.assertEqual(set(TOKEN.findall(text)) - set(tokens), set())
                finally:
                    doc.close(True)

    def test_reports_are_laid_out_as_signed_reports(self):
        from com.sun.star.style.BreakType import PAGE_BEFORE
        for name, report in REPORTS.items():
            if name in ("验资业务约定书.dot", "需提供资料清单.dot"):
                continue
            with self.subTest(template=name):
                doc = office.load(os.path.join(PROGRAM, name), as_template=True)
                try:
                    paragraphs = []
                    for element in iterate(doc.Text.createEnumeration()):
                        if element.supportsService("com.sun.star.text.Paragraph"):
                            paragraphs.append(element)
                    texts = [p.getString() for p in paragraphs]
                    # The report is addressed to the company by its full name.
                    addressee = next(t for t in texts if t.endswith("：") and t.startswith("【被审验单位】"))
                    self.assertEqual(addressee, "【被审验单位】：")
                    # The second attachment stands under the first, not at the margin.
                    second = next(t for t in texts if t.strip().startswith("2. 验资事项说明"))
                    self.assertEqual(len(second) - len(second.lstrip("　")), len("附件："))
                    # Every attachment starts its page with its own heading, not an empty line.
                    breaks = [p.getString() for p in paragraphs if p.BreakType == PAGE_BEFORE or p.PageDescName]
                    self.assertEqual(breaks, ["附件1", "附件2"])
                    # The attachment list and the signature block stand together on one page.
                    first = texts.index(next(t for t in texts if t.startswith("附件：")))
                    last = texts.index(next(t for t in texts if t.startswith("【中国城市】")))
                    self.assertEqual([p.ParaKeepTogether for p in paragraphs[first:last]], [True] * (last - first))
                    # Two CPA lines, each with room for a seal (at least 25 mm a line), and no
                    # printed instruction where the signatures and seals go.
                    signatures = [p for p in paragraphs if "中国注册会计师：" in p.getString()]
                    self.assertEqual(len(signatures), 2)
                    for p in signatures:
                        self.assertGreaterEqual(p.ParaBottomMargin + 600, 2500)
                    self.assertNotIn("签名并盖章", "".join(texts))
                    self.assertNotIn("（盖章）", "".join(texts))
                    # The filing number stands right under the report number on the first page.
                    self.assertEqual(texts[texts.index("【报告文号】") + 1], "【报备号】")
                    # Every page carries its number and the page count.
                    fields = [f for f in iterate(doc.TextFields.createEnumeration())]
                    self.assertTrue(any(f.supportsService("com.sun.star.text.textfield.PageCount") for f in fields))
                    self.assertTrue(any(f.supportsService("com.sun.star.text.textfield.PageNumber") for f in fields))
                    # Figures follow the Western line breaking, so that no amount breaks inside.
                    self.assertEqual(paragraphs[first].CharLocale.Language, "en")
                    self.assertEqual(paragraphs[first].CharLocaleAsian.Language, "zh")
                    # No condition left in the text a CPA signs.
                    self.assertNotIn("如有，已取得", "".join(texts))
                    # Item and amount tables: the amount column is the wider one.
                    for i in range(doc.TextTables.Count):
                        table = doc.TextTables.getByIndex(i)
                        if table.getColumns().getCount() == 2:
                            self.assertLess(table.TableColumnSeparators[0].Position, 5000)
                finally:
                    doc.close(True)

    def test_reserve_figure_table_holds_its_bookmark(self):
        doc = office.load(os.path.join(PROGRAM, "资本公积增资.dot"), as_template=True)
        try:
            table = table_at(doc, "zzb")
            self.assertEqual(table.getRows().getCount(), 6)
            self.assertEqual(table.getColumns().getCount(), 5)
            for name in ["A1", "B1", "C1", "D1", "E1", "A2", "A3", "A4", "A5", "A6"]:
                self.assertNotEqual(table.getCellByName(name).getString(), "", name)
        finally:
            doc.close(True)

    def test_detail_tables_stand_on_a_landscape_page_with_repeated_headings(self):
        # Attachment 1: two heading rows repeated on every page, one shareholder row that the
        # report grows, the totals row; as many columns as the report fills.
        for name, report in REPORTS.items():
            if "detail" not in report:
                continue
            bookmark, columns = report["detail"]
            with self.subTest(template=name):
                doc = office.load(os.path.join(PROGRAM, name), as_template=True)
                try:
                    table = table_at(doc, bookmark)
                    self.assertTrue(table.RepeatHeadline)
                    self.assertEqual(table.HeaderRowCount, 2)
                    self.assertEqual(table.getRows().getCount(), 4)
                    row3 = [n for n in table.getCellNames() if n[-1] == "3" and not n[-2].isdigit()]
                    self.assertEqual(len(row3), columns)
                    self.assertEqual(table.getCellByName("A4").getString(), "合计")
                    self.assertEqual(table.getCellByName("A1").getString(), "股东名称")
                    heading = next(p for p in iterate(doc.Text.createEnumeration())
                                   if p.supportsService("com.sun.star.text.Paragraph") and p.getString() == "附件1")
                    style = doc.StyleFamilies.getByName("PageStyles").getByName(heading.PageDescName)
                    self.assertTrue(style.IsLandscape)
                finally:
                    doc.close(True)

    def test_document_list_covers_every_type(self):
        doc = office.load(os.path.join(PROGRAM, "需提供资料清单.dot"), as_template=True)
        try:
            text = document_text(doc)
            for heading in ["设立验资", "增资", "减资", "转增资本", "银行询证函"]:
                self.assertIn(heading, text)
            change = text[text.index("三、增资"):text.index("四、减资")]
            reduction = text[text.index("四、减资"):text.index("五、")]
            conversion = text[text.index("五、"):]
            # A change needs the articles before and after it; a reduction and a conversion
            # also the business licence and the earlier report.
            for section in (change, reduction, conversion):
                self.assertIn("变更前的公司章程", section)
                self.assertIn("章程修正案", section)
            for section in (reduction, conversion):
                self.assertIn("营业执照", section)
                self.assertIn("前次验资报告", section)
        finally:
            doc.close(True)


def long_date(cell):
    """A date of 参数 in the Chinese long form, as typed (text) or from its serial number."""
    import datetime
    if cell.getType().value == "VALUE":
        day = datetime.date(1899, 12, 30) + datetime.timedelta(days=int(cell.getValue()))
        return "%d年%d月%d日" % (day.year, day.month, day.day)
    return cell.getString()


def ticked_sheets(doc):
    parameters = doc.Sheets.getByName("参数")
    return [cell_text(parameters, "B", row) for row in range(3, 32)
            if cell_text(parameters, "B", row) and cell_text(parameters, "C", row)]


def printed_pages(doc, name):
    from com.sun.star.beans import PropertyValue
    printer = PropertyValue()
    printer.Name, printer.Value = "IsPrinter", True
    return doc.getRendererCount(doc.Sheets.getByName(name), (printer,))


class WorkingPaperTest(unittest.TestCase):
    """The printed working papers of the samples, as the office prints them."""

    def test_headings_name_the_engagement(self):
        import glob
        for path in sorted(glob.glob(os.path.join(EXAMPLES, "*示例*.xls"))):
            doc = office.load(path, read_only=True)
            try:
                index = int(doc.Sheets.getByName("底稿归档参数").getCellRangeByName("E13").getValue())
                column = "DEFGHIJKLMNOPQ"[2 * index - 1]
                parameters = doc.Sheets.getByName("参数")
                cutoff = long_date(parameters.getCellRangeByName("%s%d" % (column, 15 if index == 7 else 5)))
                company = cell_text(parameters, column, 3) + ("（筹）" if index in (1, 3) else "")
                self.assertRegex(cutoff, r"^\d{4}年\d{1,2}月\d{1,2}日$")
                for name in ticked_sheets(doc):
                    with self.subTest(sample=os.path.basename(path), sheet=name):
                        sheet = doc.Sheets.getByName(name)
                        heading = [cell_text(sheet, "A", row) for row in range(1, 5)]
                        self.assertFalse(any(re.search(r"年\s+月\s+日", line) for line in heading), heading)
                        if name in DATA_SHEETS:
                            self.assertEqual(heading[1], "截至%s止" % cutoff)
                            self.assertEqual(heading[2], "被审验单位名称：" + company)
                        if name == "资本、盈余、未分配利润增资 (主参表)":
                            # The figures beside the table print on a page of their own.
                            self.assertEqual(cell_text(sheet, "P", 5), "被审验单位名称：%s　　截至%s止" % (company, cutoff))
                        elif name == "被审验单位基本情况":
                            self.assertEqual(heading[1], "被审验单位：" + company)
                            self.assertTrue(heading[2].endswith("审验截止日：" + cutoff), heading[2])
                        elif name == "底稿归档参数":
                            self.assertEqual(heading[1], "被审验单位：" + company)
                            printed = doc.Sheets.getByName(name).getPrintAreas()[0]
                            self.assertNotIn("请勿", "".join(cell_text(sheet, "A", r) for r in range(1, printed.EndRow + 2)))
                        elif name == "银行询证函":
                            self.assertIn("截至%s止" % cutoff, heading[3])
            finally:
                doc.close(True)

    def test_tables_print_on_as_many_pages_as_their_rows_need(self):
        # All fifty rows at a readable size take more than one page; the papers of one page
        # stay on one; every data sheet of a small engagement prints on one or two pages.
        # The bank confirmation of fifty payments runs on to the pages they take.
        for sample, sheets in [("设立示例50名股东.xls", {"设立注册资本实收情况表": (2, 3), "被审验单位基本情况": (1, 1),
                                                      "银行询证函": (2, 3), "底稿归档参数": (1, 1)}),
                               ("分期补足后增资示例50名股东.xls", {"分期补足后增加注册资本": (2, 3)}),
                               ("公积转增示例50名股东.xls", {"资本、盈余、未分配利润增资 (主参表)": (3, 4),
                                                       "资本、盈余、未分配利润增资（正表）": (2, 4)}),
                               ("设立示例.xls", {"设立注册资本实收情况表": (1, 2)}),
                               # All fifty rows of the file, empty ones included (the print list
                               # prints the filled ones only, on one page: tests/office/tools).
                               ("增资示例.xls", {"新增注册资本实收情况表1": (1, 3), "新增注册资本实收情况表2": (1, 3)})]:
            doc = office.load(os.path.join(EXAMPLES, sample), read_only=True)
            try:
                for name, (least, most) in sheets.items():
                    with self.subTest(sample=sample, sheet=name):
                        pages = printed_pages(doc, name)
                        self.assertGreaterEqual(pages, least)
                        self.assertLessEqual(pages, most)
            finally:
                doc.close(True)

    def test_long_names_wrap_onto_a_second_line(self):
        # A name longer than its column holds wraps: its row is as high as two lines.
        doc = office.load(os.path.join(EXAMPLES, "增资示例.xls"), read_only=True)
        try:
            for name in ["新增注册资本实收情况表1", "新增注册资本实收情况表2"]:
                sheet = doc.Sheets.getByName(name)
                rows = {cell_text(sheet, "A", r): sheet.getRows().getByIndex(r - 1).Height
                        for r in range(9, 59) if cell_text(sheet, "A", r)}
                long_name = "浙江远衡创业投资合伙企业（有限合伙）"
                short = min(rows.values())
                with self.subTest(sheet=name):
                    self.assertTrue(sheet.getCellRangeByName("A9").IsTextWrapped)
                    self.assertGreaterEqual(rows[long_name], 1.8 * short)
        finally:
            doc.close(True)


DIGITS = "零壹贰叁肆伍陆柒捌玖"


def capital_numerals(amount):
    """The capital numerals of an amount in 元, written out independently of the workbook's
    helper sheet: one 零 for zeros inside the number or for a whole zero group between two
    others, none for the zeros that end a group, 零 after a zero 元 digit before 角 (and after
    元 before a lone 分), 整 unless the amount has 分."""
    cents = round(amount * 100)
    whole, jiao, fen = cents // 100, cents // 10 % 10, cents % 10
    groups = []
    while whole:
        groups.append(whole % 10000)
        whole //= 10000
    out, zero = "", False
    for index in reversed(range(len(groups))):
        group = groups[index]
        if group == 0:
            zero = zero or bool(out)
            continue
        for position in (3, 2, 1, 0):
            digit = group // 10 ** position % 10
            if digit == 0:
                zero = zero or bool(out)
                continue
            if zero:
                out += "零"
                zero = False
            out += DIGITS[digit] + ["", "拾", "佰", "仟"][position]
        zero = False
        out += ["", "万", "亿"][index]
    whole = cents // 100
    if whole:
        out += "元"
    if jiao:
        out += ("零" if whole and whole % 10 == 0 else "") + DIGITS[jiao] + "角"
    elif fen and whole:
        out += "零"
    return out + (DIGITS[fen] + "分" if fen else "整")


AMOUNT_WITH_NUMERALS = re.compile(r"人民币([\d,]+\.\d{2})元（大写：人民币([^）]+)）")
# ASCII punctuation touching a Chinese character: a Chinese sentence takes the full-width forms.
ASCII_IN_CHINESE = re.compile(r"[\u4e00-\u9fff][,:;\[\]()]|[,:;\[\]()][\u4e00-\u9fff]")
# What the sample reports must say, and must not, beyond the checks every report gets.
SAMPLE_WORDING = {
    "设立.dot": (["文号：沪名称申报"], []),
    "增资.dot": (["超过认缴新增注册资本的部分人民币600,000.00元计入资本公积"], []),
    "分期.dot": (["杜海川尚未缴纳的出资为人民币6,000,000.00元，应于2029年12月31日之前缴足"], []),
    "减资.dot": (["不涉及向股东退还出资", "本次减资未按股东原出资比例进行，经全体股东于2025年6月18日一致同意",
                "黄嘉明已实缴出资人民币3,840,000.00元", "于2025年6月20日书面通知了已知债权人",
                "审验了贵公司截至2025年8月19日止减少注册资本的变更情况", "申请办理注册资本变更登记"],
               ["支付凭证", "退还出资合计", "十日内", "实收资本变更登记", "减少注册资本及实收资本"]),
    "分期非首次.dot": (["按照公司章程的规定，第2期出资应于2025年7月31日之前缴纳。本期应由股东钱永康、林晓岚缴纳",
                   "本期为第2期出资，应于2025年7月31日之前缴纳，其余出资应于2027年12月31日之前缴足。"
                   "本期出资已于2025年7月4日缴存，未超过公司章程规定的缴纳期限。"], []),
    "增资与分期.dot": (["周建国以货币补足前期未缴出资人民币1,920,000.00元", "（公司章程原定于2026年12月31日之前缴纳）",
                   "上述补足出资已于2025年9月2日缴存，未超过公司章程原定的缴纳期限。", "合计人民币5,200,000.00元",
                   "其中以货币出资人民币5,200,000.00元",
                   # The completion money came on a day and to an account of its own.
                   "上述补足出资款于2025年9月2日存入贵公司在招商银行股份有限公司武汉分行营业部开立的账户（账号：127905123410601）。",
                   "新增出资款于2025年9月5日缴存贵公司在中信银行股份有限公司武汉光谷支行开立的账户（账号：8111501012300456789）"],
                  ["一并"]),
    "资本公积增资.dot": (["2020年6月30日出具了", "报备号/防伪编号：", "地址：上海市",
                    "贵公司已就本次转增为自然人股东代扣代缴个人所得税人民币600,000.00元（完税凭证号码：332016251000123456）。",
                    "按各股东转增前的持股比例计入股东郑宏、南京弘远控股有限公司的出资",
                    "其中本次增加出资额"], ["[", "]", "代扣情况见", "股本", "由贵公司代扣代缴"]),
    "验资业务约定书.dot": (["一式3份", "地址：上海市浦东新区张衡路", "地址：上海市浦东新区世纪大道", "执行事务合伙人（签字）"],
                     ["____份", "涉及减资的"]),
}


def wording_text(doc):
    """The text a CPA signs for: the body of the document. Attachment 1, the detail table that
    the reports fill from the data sheets, is checked on its own."""
    text = doc.Text.getString().replace("\r\n", "\n")
    if "\n附件1\n" in text and "\n附件2\n" in text:
        text = text[:text.index("\n附件1\n")] + text[text.index("\n附件2\n"):]
    return text


class WordingTest(unittest.TestCase):
    def test_capital_numerals_of_the_hard_cases(self):
        cases = {1409.50: "壹仟肆佰零玖元伍角整", 6007.14: "陆仟零柒元壹角肆分", 1680.32: "壹仟陆佰捌拾元零叁角贰分",
                 107000.53: "壹拾万柒仟元零伍角叁分", 325.04: "叁佰贰拾伍元零肆分", 10000500.07: "壹仟万零伍佰元零柒分",
                 100000000.10: "壹亿元零壹角整", 101000000.01: "壹亿零壹佰万元零壹分", 100007000: "壹亿零柒仟元整"}
        for amount, numerals in cases.items():
            self.assertEqual(capital_numerals(amount), numerals, amount)


def token_values(workbook, report):
    """Placeholder → value over both blocks of a report's text sheet."""
    sheet = workbook.Sheets.getByName(report["sheet"])
    values = {}
    for first, last, token_column, value_column in (report["placeholders"], report["more"]):
        for row in range(first, last + 1):
            token = cell_text(sheet, token_column, row)
            if token:
                values[token] = cell_text(sheet, value_column, row)
    return values


# A transfer of title after the cut-off of 设立示例非货币出资 (2025年4月22日): 2025年4月23日.
AFTER_CUTOFF = 45770
# 分期首次示例 with 何静怡's first instalment in vehicles, not yet delivered.
PENDING_INSTALMENT = [("分期注册资本实收情况表(首次)", "D10", 0), ("分期注册资本实收情况表(首次)", "E10", 240),
                      ("非货币出资", "A9", "何静怡"), ("非货币出资", "B9", "冷链运输车辆6辆"), ("非货币出资", "C9", "实物"),
                      ("非货币出资", "H9", 240)]
# 设立示例非货币出资 with 宋雨萱's patent turned into shares of another company.
IN_SHARES = [("设立注册资本实收情况表", "F11", None), ("设立注册资本实收情况表", "H11", 120), ("非货币出资", "C10", "股权")]
# 分期非首次示例 with 林晓岚's second instalment paid in machines, delivered by the cut-off.
LATER_TABLE = "累计注册资本实收情况(分期非首次)"
LATER_IN_KIND = [(LATER_TABLE, "F9", None), (LATER_TABLE, "L9", 120)] + [
    ("非货币出资", column + "9", value) for column, value in zip(
        "ABCDEFGHI", ["林晓岚", "数控车床4台", "实物", "江苏华信资产评估有限公司", "苏华信评报字〔2025〕第201号", 45808, 125, 120,
                      45838])]
# 分期补足后增资示例 with 周建国's completion (192万元) or part of his new contribution (50万元) in
# equipment not yet delivered.
COMPLETION_OWED = [("分期补足后增加注册资本", "D9", "实物"), ("非货币出资", "A9", "周建国"), ("非货币出资", "B9", "检测设备"),
                   ("非货币出资", "C9", "实物"), ("非货币出资", "H9", 192)]
NEW_OWED = [("新增注册资本实收情况表1", "C9", 70), ("新增注册资本实收情况表1", "D9", 50), ("非货币出资", "A9", "周建国"),
            ("非货币出资", "B9", "检测设备"), ("非货币出资", "C9", "实物"), ("非货币出资", "H9", 50)]
# 公积转增示例 converting capital reserve of both kinds, 50万元 of it share premium.
BOTH_RESERVES = [("参数", "O34", "股票溢价及其他资本公积"), ("参数", "O39", 50)]
# (sample, cells to change as (sheet, address, value; None clears the cell), template, placeholder,
# expected value)
CLAUSE_CASES = [
    # The opinion gives the totals by method; the scope names the bank's procedures where money came
    # in and those of non-monetary assets only where any came in.
    ("设立示例.xls", [], "设立.dot", "【出资方式合计】", "以货币出资人民币5,000,000.00元"),
    ("设立示例.xls", [("设立注册资本实收情况表", "E9", 50)], "设立.dot", "【出资方式合计】",
     "以货币出资人民币5,000,000.00元，以实物出资人民币500,000.00元"),
    ("设立示例.xls", [], "设立.dot", "【审验程序】", "查阅公司章程及出资文件、检查银行进账单及对账单、向开户银行函证"),
    ("设立示例.xls", [], "设立.dot", "【非货币出资说明】", ""),
    ("设立示例非货币出资.xls", [("设立注册资本实收情况表", "D9", 0), ("设立注册资本实收情况表", "E9", 400),
                          ("设立注册资本实收情况表", "D11", 0), ("设立注册资本实收情况表", "H11", 30)],
     "设立.dot", "【审验程序】", "查阅公司章程及出资文件、查阅非货币资产的评估报告及全体股东确认作价的文件、检查财产权转移手续"),
    ("设立示例非货币出资.xls", [("设立注册资本实收情况表", "D9", 0), ("设立注册资本实收情况表", "D11", 0)],
     "设立.dot", "【货币出资核验】", ""),
    # Other property than the four named kinds (equity, a claim) is not called money either.
    ("设立示例非货币出资.xls", [("设立注册资本实收情况表", "D11", 0), ("设立注册资本实收情况表", "H11", 30)],
     "设立.dot", "【出资方式合计】",
     "以货币出资人民币4,000,000.00元，以实物出资人民币2,500,000.00元，以知识产权出资人民币1,200,000.00元，"
     "以其他非货币财产出资人民币300,000.00元"),
    # A contribution in kind counts once its property is delivered or transferred by the cut-off:
    # one still owed (no date, or a later one) is confirmed nowhere and stated as owed.
    ("设立示例非货币出资.xls", [("非货币出资", "I9", None)], "设立.dot", "【实收资本】",
     "人民币5,500,000.00元（大写：人民币伍佰伍拾万元整）"),
    ("设立示例非货币出资.xls", [("非货币出资", "I9", None)], "设立.dot", "【出资方式合计】",
     "以货币出资人民币4,300,000.00元，以知识产权出资人民币1,200,000.00元"),
    ("设立示例非货币出资.xls", [("非货币出资", "I9", None)], "设立.dot", "【未缴非货币出资】",
     "下列非货币出资合计人民币2,500,000.00元截至审验截止日尚未缴纳，未包括在上述已收到的出资中：合肥科衡机械制造有限公司"
     "以实物“数控立式加工中心等机器设备12台”作价人民币2,500,000.00元出资，尚未交付。"),
    ("设立示例非货币出资.xls", [("非货币出资", "I10", AFTER_CUTOFF)], "设立.dot", "【未缴非货币出资】",
     "下列非货币出资合计人民币1,200,000.00元截至审验截止日尚未缴纳，未包括在上述已收到的出资中：宋雨萱以知识产权"
     "“伺服压装力位移在线检测方法发明专利（专利号：ZL202210345678.9）”作价人民币1,200,000.00元出资，尚未办理财产权转移手续。"),
    ("设立示例非货币出资.xls", [("非货币出资", "I9", "2025年4月20日")], "设立.dot", "【实收资本】",
     "人民币8,000,000.00元（大写：人民币捌佰万元整）"),
    ("设立示例非货币出资.xls", [("非货币出资", "I10", AFTER_CUTOFF)], "设立.dot", "【出资差额说明】",
     "截至2025年4月22日止，尚有申请登记的注册资本人民币1,200,000.00元未缴足。"),
    ("设立示例非货币出资.xls", [("非货币出资", "I9", None)], "设立.dot", "【其他事项】",
     "截至审验截止日，股东以作价人民币2,500,000.00元的非货币财产出资尚未办妥财产权转移（交付）手续，该部分出资尚未缴纳。"
     "根据《中华人民共和国公司法》的规定，股东以非货币财产出资的，应当依法办理其财产权的转移手续，贵公司及相关股东应当及时办妥。"),
    ("设立示例非货币出资.xls", [("非货币出资", "I9", None)], "设立.dot", "【明细表注】",
     "截至审验截止日尚未交付或办理财产权转移手续的非货币出资人民币2,500,000.00元未列入实际出资。"),
    ("增资示例非货币出资.xls", [("非货币出资", "I9", None)], "增资.dot", "【本次实收】",
     "人民币3,200,000.00元（大写：人民币叁佰贰拾万元整）"),
    ("增资示例非货币出资.xls", [("非货币出资", "I9", None)], "增资.dot", "【变更后实收资本】",
     "人民币13,200,000.00元（大写：人民币壹仟叁佰贰拾万元整）"),
    ("增资示例非货币出资.xls", [("非货币出资", "I9", None)], "增资.dot", "【出资方式合计】",
     "以货币出资人民币2,200,000.00元，以知识产权出资人民币1,000,000.00元"),
    ("分期首次示例.xls", PENDING_INSTALMENT, "分期.dot", "【本期实收】", "人民币5,600,000.00元（大写：人民币伍佰陆拾万元整）"),
    ("分期首次示例.xls", PENDING_INSTALMENT, "分期.dot", "【未缴明细】",
     "杜海川尚未缴纳的出资为人民币6,000,000.00元，应于2029年12月31日之前缴足；何静怡尚未缴纳的出资为人民币6,000,000.00元，"
     "应于2029年12月31日之前缴足；成都蓉拓实业有限公司尚未缴纳的出资为人民币2,400,000.00元，应于2029年12月31日之前缴足。"),
    # A later instalment by its methods: the bank's evidence only for the money, the valuation and
    # the transfer only for the property; property not yet delivered is not paid in.
    ("分期非首次示例.xls", [], "分期非首次.dot", "【本期出资方式】", "全部以货币出资"),
    ("分期非首次示例.xls", [], "分期非首次.dot", "【本期缴存说明】",
     "款项于2025年7月4日存入户名为苏州禾悦精密机械有限公司、开户银行为交通银行股份有限公司苏州工业园区支行的账户"
     "（账号：325605000018170045678），我们检查了银行进账单、对账单，并向开户银行实施了函证。"),
    ("分期非首次示例.xls", LATER_IN_KIND, "分期非首次.dot", "【本期出资方式】",
     "其中以货币出资人民币1,800,000.00元，以实物出资人民币1,200,000.00元"),
    ("分期非首次示例.xls", LATER_IN_KIND, "分期非首次.dot", "【审验程序】",
     "查阅公司章程及前期验资报告、检查银行进账单、对账单及会计记录、向开户银行函证、查阅非货币资产的评估报告及全体股东确认作价的文件、"
     "检查财产权转移手续"),
    ("分期非首次示例.xls", LATER_IN_KIND + [(LATER_TABLE, "F8", None), (LATER_TABLE, "O8", 180)], "分期非首次.dot",
     "【审验程序】", "查阅公司章程及前期验资报告、检查会计记录、查阅非货币资产的评估报告及全体股东确认作价的文件、检查财产权转移手续"),
    ("分期非首次示例.xls", LATER_IN_KIND + [(LATER_TABLE, "F8", None), (LATER_TABLE, "O8", 180)], "分期非首次.dot",
     "【本期缴存说明】", ""),
    ("分期非首次示例.xls", LATER_IN_KIND + [("非货币出资", "I9", None)], "分期非首次.dot", "【本期实收】",
     "人民币1,800,000.00元（大写：人民币壹佰捌拾万元整）"),
    ("分期非首次示例.xls", LATER_IN_KIND + [("非货币出资", "I9", None)], "分期非首次.dot", "【累计实收资本】",
     "人民币5,800,000.00元（大写：人民币伍佰捌拾万元整）"),
    ("分期非首次示例.xls", LATER_IN_KIND + [("非货币出资", "I9", None)], "分期非首次.dot", "【未缴非货币出资】",
     "下列非货币出资合计人民币1,200,000.00元截至审验截止日尚未缴纳，未包括在上述已收到的出资中：林晓岚以实物“数控车床4台”"
     "作价人民币1,200,000.00元出资，尚未交付。"),
    # The completion and the new contribution: property still owed is not received in either.
    ("分期补足后增资示例.xls", COMPLETION_OWED, "增资与分期.dot", "【收到补足】",
     "人民币1,280,000.00元（大写：人民币壹佰贰拾捌万元整）"),
    ("分期补足后增资示例.xls", COMPLETION_OWED, "增资与分期.dot", "【出资方式合计】", "其中以货币出资人民币3,280,000.00元"),
    ("分期补足后增资示例.xls", COMPLETION_OWED, "增资与分期.dot", "【变更后实收资本】",
     "人民币8,080,000.00元（大写：人民币捌佰零捌万元整）"),
    ("分期补足后增资示例.xls", COMPLETION_OWED, "增资与分期.dot", "【未缴非货币出资】",
     "下列非货币出资合计人民币1,920,000.00元截至审验截止日尚未缴纳，未包括在上述已收到的出资中：周建国以实物“检测设备”"
     "作价人民币1,920,000.00元出资，尚未交付。"),
    ("分期补足后增资示例.xls", NEW_OWED, "增资与分期.dot", "【本次新增实收】",
     "人民币1,500,000.00元（大写：人民币壹佰伍拾万元整）"),
    ("分期补足后增资示例.xls", NEW_OWED, "增资与分期.dot", "【收到补足】", "人民币3,200,000.00元（大写：人民币叁佰贰拾万元整）"),
    # The fifth column is named by what its assets are.
    ("设立示例非货币出资.xls", IN_SHARES, "设立.dot", "【出资方式合计】",
     "以货币出资人民币4,300,000.00元，以实物出资人民币2,500,000.00元，以股权出资人民币1,200,000.00元"),
    ("设立示例非货币出资.xls", IN_SHARES, "设立.dot", "【第五方式】", "股权"),
    ("设立示例非货币出资.xls", IN_SHARES[:2] + [("非货币出资", "C10", "债权")], "设立.dot", "【出资方式合计】",
     "以货币出资人民币4,300,000.00元，以实物出资人民币2,500,000.00元，以债权出资人民币1,200,000.00元"),
    ("设立示例非货币出资.xls", IN_SHARES[:2] + [("非货币出资", "C10", "其他")], "设立.dot", "【第五方式】", "其他"),
    ("设立示例非货币出资.xls", IN_SHARES + [("非货币出资", "C9", "债权"), ("设立注册资本实收情况表", "E10", None),
                                       ("设立注册资本实收情况表", "H10", 250)], "设立.dot", "【第五方式】", "股权、债权"),
    ("设立示例.xls", [("设立注册资本实收情况表", "D9", 200)], "设立.dot", "【出资差额说明】",
     "截至2025年3月20日止，尚有申请登记的注册资本人民币500,000.00元未缴足。"),
    ("增资示例.xls", [], "增资.dot", "【出资方式合计】", "以货币出资人民币5,600,000.00元"),
    ("增资示例.xls", [], "增资.dot", "【非货币出资说明】", ""),
    ("分期首次示例.xls", [("分期注册资本实收情况表(首次)", "D10", 0), ("分期注册资本实收情况表(首次)", "F10", 240)],
     "分期.dot", "【出资方式合计】", "以货币出资人民币5,600,000.00元，以知识产权出资人民币2,400,000.00元"),
    # The completion and the new money: property named beside a completion, or in the new money's
    # columns, is no money; a completion in property alone was deposited nowhere.
    ("分期补足后增资示例.xls", [("新增注册资本实收情况表1", "C9", 70), ("新增注册资本实收情况表1", "D9", 50)],
     "增资与分期.dot", "【出资方式合计】", "其中以货币出资人民币4,700,000.00元，以实物出资人民币500,000.00元"),
    ("分期补足后增资示例.xls", [("分期补足后增加注册资本", "D9", "实物")], "增资与分期.dot", "【出资方式合计】",
     "其中以货币出资人民币3,280,000.00元，以实物出资人民币1,920,000.00元"),
    ("分期补足后增资示例.xls", [("分期补足后增加注册资本", "D9", "实物"), ("分期补足后增加注册资本", "D10", "股权")],
     "增资与分期.dot", "【补足缴存】", ""),
    ("分期补足后增资示例.xls", [("新增注册资本实收情况表1", "C9", 0), ("新增注册资本实收情况表1", "E9", 120),
                         ("新增注册资本实收情况表1", "C10", 0), ("新增注册资本实收情况表1", "E10", 80)],
     "增资与分期.dot", "【新增货币缴存】", ""),
    ("减资示例.xls", [], "减资.dot", "【退还程序】", ""),
    ("减资示例.xls", [("减少注册资本实收情况表1", "D9", 100)], "减资.dot", "【退还程序】", "和退还出资的支付凭证"),
    ("减资示例.xls", [("减少注册资本实收情况表1", "D9", 100)], "减资.dot", "【退还说明】",
     "贵公司已向股东退还出资合计人民币1,000,000.00元（大写：人民币壹佰万元整）。"),
    # A proportional reduction (60/40 before and after) needs no basis.
    ("减资示例.xls", [("减少注册资本实收情况表1", "C9", 1320), ("减少注册资本实收情况表1", "C10", 880),
                  ("减少注册资本实收情况表2", "B9", 480), ("减少注册资本实收情况表2", "B10", 320)],
     "减资.dot", "【减资比例说明】", ""),
    ("减资示例.xls", [("参数", "M38", None)], "减资.dot", "【减资比例说明】",
     "本次减资未按股东原出资比例进行，各股东减少的出资额以2025年6月18日股东会决议为依据。"),
    ("减资示例.xls", [("参数", "M37", "全体股东签署的《减资协议》")], "减资.dot", "【减资比例说明】",
     "本次减资未按股东原出资比例进行，经全体股东于2025年6月18日一致同意，各股东减少的出资额以全体股东签署的《减资协议》为依据。"),
    # The creditors' protection: each fact the workbook records, nothing it does not.
    ("减资示例.xls", [], "减资.dot", "【减资程序意见】",
     "贵公司已于2025年6月20日书面通知了已知债权人，于2025年6月21日在国家企业信用信息公示系统发布了减资公告，"
     "于2025年8月8日出具了债务清偿或债务担保情况的说明。"),
    ("减资示例.xls", [("参数", "M39", None), ("参数", "M33", None)], "减资.dot", "【减资程序意见】",
     "贵公司已于2025年6月21日发布了减资公告，于2025年8月8日出具了债务清偿或债务担保情况的说明。"),
    ("减资示例.xls", [("参数", "M32", None), ("参数", "M34", None), ("参数", "M39", None)], "减资.dot", "【减资程序意见】", ""),
    ("减资示例.xls", [("参数", "M39", None)], "减资.dot", "【减资查阅】",
     "查阅股东会决议、章程修正案、全体股东同意减资方案的书面文件、减资公告、债务清偿或债务担保情况的说明"),
    ("减资示例.xls", [("参数", "M38", None), ("参数", "M32", None), ("参数", "M34", None)], "减资.dot", "【减资查阅】",
     "查阅股东会决议、章程修正案、通知债权人的书面文件及送达凭证"),
    ("减资示例.xls", [("参数", "M28", None), ("参数", "M35", None), ("参数", "M39", None)], "减资.dot", "【减资程序】",
     "贵公司于2025年6月21日在国家企业信用信息公示系统发布了减资公告。贵公司于2025年8月8日出具了债务清偿或提供担保情况的说明。"),
    # A proportional reduction of paid-in capital, refunded to the shareholders.
    ("减资示例退还出资.xls", [], "减资.dot", "【减少对象】", "注册资本及实收资本"),
    ("减资示例退还出资.xls", [], "减资.dot", "【减资比例说明】", ""),
    ("减资示例退还出资.xls", [], "减资.dot", "【减资查阅】",
     "查阅股东会决议、章程修正案、通知债权人的书面文件及送达凭证、减资公告、债务清偿或债务担保情况的说明"),
    ("减资示例退还出资.xls", [], "减资.dot", "【退还审验结果】",
     "向股东退还出资人民币5,000,000.00元（大写：人民币伍佰万元整），已于2025年9月26日前支付完毕，我们检查了相关支付凭证。"),
    # Paid-in capital changes only with a refund of paid-in contributions.
    ("减资示例.xls", [], "减资.dot", "【减少对象】", "注册资本"),
    ("减资示例.xls", [("减少注册资本实收情况表1", "D9", 100)], "减资.dot", "【减少对象】", "注册资本及实收资本"),
    ("减资示例.xls", [("减少注册资本实收情况表1", "D9", 100), ("参数", "M15", None)], "减资.dot", "【退还审验结果】",
     "向股东退还出资人民币1,000,000.00元（大写：人民币壹佰万元整），我们检查了相关支付凭证。"),
    ("公积转增示例.xls", [("资本、盈余、未分配利润增资 (主参表)", "B8", "法人"), ("资本、盈余、未分配利润增资 (主参表)", "B9", "法人")],
     "资本公积增资.dot", "【代扣个税说明】", "无需要说明的其他事项。"),
    # The tax on the conversion: only what the company reports of it, never a computed withholding.
    ("公积转增示例.xls", [], "资本公积增资.dot", "【代扣个税说明】",
     "贵公司已就本次转增为自然人股东代扣代缴个人所得税人民币600,000.00元（完税凭证号码：332016251000123456）。"),
    ("公积转增示例.xls", [("参数", "O37", None), ("参数", "O38", None)], "资本公积增资.dot", "【代扣个税说明】",
     "贵公司已就本次转增为自然人股东代扣代缴个人所得税。"),
    ("公积转增示例.xls", [("参数", "O35", None)], "资本公积增资.dot", "【代扣个税说明】", "无需要说明的其他事项。"),
    ("公积转增示例.xls", [("参数", "O35", "否")], "资本公积增资.dot", "【代扣个税说明】",
     "本次转增中自然人股东的应税转增额为人民币3,000,000.00元，截至本报告日，贵公司尚未就本次转增为自然人股东代扣代缴个人所得税。"),
    # Capital reserve from a share premium is not taxable; of unknown source, no taxable figure is given.
    ("公积转增示例.xls", [("参数", "O35", "否"), ("参数", "O34", "股份有限公司股票溢价")], "资本公积增资.dot", "【代扣个税说明】",
     "本次转增中自然人股东的应税转增额为人民币1,800,000.00元，截至本报告日，贵公司尚未就本次转增为自然人股东代扣代缴个人所得税。"),
    ("公积转增示例.xls", [("参数", "O35", "否"), ("参数", "O34", None)], "资本公积增资.dot", "【代扣个税说明】",
     "截至本报告日，贵公司尚未就本次转增为自然人股东代扣代缴个人所得税。"),
    # Capital reserve of both kinds: the two parts named, no taxable amount stated (it depends on
    # how each shareholder's conversion splits between them).
    ("公积转增示例.xls", BOTH_RESERVES, "资本公积增资.dot", "【转增来源】",
     "资本公积人民币2,000,000.00元（其中股票溢价人民币500,000.00元、其他资本公积人民币1,500,000.00元）、"
     "盈余公积人民币1,500,000.00元（其中法定盈余公积人民币1,000,000.00元）、未分配利润人民币1,500,000.00元"),
    ("公积转增示例.xls", BOTH_RESERVES + [("参数", "O35", "否")], "资本公积增资.dot", "【代扣个税说明】",
     "截至本报告日，贵公司尚未就本次转增为自然人股东代扣代缴个人所得税。"),
    ("公积转增示例未代扣个税.xls", [], "资本公积增资.dot", "【转增来源】",
     "资本公积（股票溢价）人民币10,000,000.00元、未分配利润人民币5,000,000.00元"),
    ("公积转增示例未代扣个税.xls", [("参数", "O35", "是")], "资本公积增资.dot", "【代扣个税说明】",
     "贵公司已就本次转增为自然人股东代扣代缴个人所得税。"),
    # An instalment's due date under the articles, and whether the money came by then.
    ("分期非首次示例.xls", [], "分期非首次.dot", "【本期应缴期限】", "按照公司章程的规定，第2期出资应于2025年7月31日之前缴纳。"),
    ("分期非首次示例.xls", [], "分期非首次.dot", "【本期按期缴纳】", "本期出资已于2025年7月4日缴存，未超过公司章程规定的缴纳期限。"),
    ("分期非首次示例.xls", [("参数", "K32", 45838)], "分期非首次.dot", "【本期按期缴纳】",
     "本期出资于2025年7月4日缴存，晚于公司章程规定的缴纳期限（2025年6月30日）。"),
    ("分期非首次示例.xls", [("参数", "K32", None)], "分期非首次.dot", "【本期应缴期限】", ""),
    ("分期非首次示例.xls", [("参数", "K32", None)], "分期非首次.dot", "【本期按期缴纳】", ""),
    ("分期补足后增资示例.xls", [], "增资与分期.dot", "【原定期限说明】", "（公司章程原定于2026年12月31日之前缴纳）"),
    ("分期补足后增资示例.xls", [], "增资与分期.dot", "【补足按期】", "上述补足出资已于2025年9月2日缴存，未超过公司章程原定的缴纳期限。"),
    # Without a day of its own the completion came with the new money, typed as text on 参数.
    ("分期补足后增资示例.xls", [("参数", "Q34", None), ("参数", "Q38", 45900)], "增资与分期.dot", "【补足按期】",
     "上述补足出资于2025年9月5日缴存，晚于公司章程原定的缴纳期限（2025年8月31日）。"),
    ("分期补足后增资示例.xls", [("参数", "Q38", None)], "增资与分期.dot", "【补足按期】", ""),
    # Pro rata only when every source is split as the holdings were.
    ("公积转增示例.xls", [], "资本公积增资.dot", "【分配说明】", "按各股东转增前的持股比例"),
    ("公积转增示例.xls", [("资本、盈余、未分配利润增资 (主参表)", "I8", 130), ("资本、盈余、未分配利润增资 (主参表)", "I9", 70)],
     "资本公积增资.dot", "【分配说明】", "按股东会决议确定的各股东转增额"),
    ("公积转增示例.xls", [("资本、盈余、未分配利润增资 (主参表)", "K8", 50), ("资本、盈余、未分配利润增资 (主参表)", "K9", 50)],
     "资本公积增资.dot", "【分配结论】", "上述转增额已按各股东的转增额分别计入其出资。"),
    ("公积转增示例未代扣个税.xls", [], "资本公积增资.dot", "【分配结论】", "上述转增额已按各股东转增前的持股比例计入各股东的出资。"),
]


from com.sun.star.sheet.CellFlags import VALUE, DATETIME, STRING  # noqa: E402


def apply_edits(workbook, edits):
    """Types each (sheet, address, value) into the workbook: None clears the cell."""
    for sheet, address, value in edits:
        target = workbook.Sheets.getByName(sheet)
        target.unprotect(PASSWORD)
        cell = target.getCellRangeByName(address)
        if value is None:
            cell.clearContents(VALUE | DATETIME | STRING)
        elif isinstance(value, str):
            cell.setString(value)
        else:
            cell.setValue(value)


class ClauseTest(unittest.TestCase):
    def test_clauses_stand_only_when_their_amount_is_not_zero(self):
        for sample, edits, template, token, expected in CLAUSE_CASES:
            with self.subTest(sample=sample, token=token, edits=edits):
                # An untitled copy: a read-only one keeps a cell that is cleared.
                workbook = office.load(os.path.join(EXAMPLES, sample), as_template=True)
                try:
                    apply_edits(workbook, edits)
                    workbook.calculateAll()
                    self.assertEqual(token_values(workbook, REPORTS[template])[token], expected)
                finally:
                    workbook.close(True)


# The samples with contributions other than money: (sample, report command, payment table, its
# five method columns, money first).
IN_KIND = [("设立示例非货币出资.xls", "establishment", "设立注册资本实收情况表", "DEFGH"),
           ("增资示例非货币出资.xls", "increase", "新增注册资本实收情况表1", "CDEFG")]
METHODS = ["货币", "实物", "知识产权", "土地使用权", "其他非货币财产"]


def made_report(command, sample):
    """The body of the report the program's command line makes from the sample (attachment 1 left out)."""
    import tempfile
    cli = os.environ.get("QUVENA_CLI")
    if not cli:
        raise unittest.SkipTest("no command-line front end built")
    with tempfile.TemporaryDirectory() as folder:
        output = os.path.join(folder, "report.odt")
        run_cli(cli, "report", command, os.path.join(EXAMPLES, sample), "-o", output)
        doc = office.load(output)
        try:
            return wording_text(doc)
        finally:
            doc.close(True)


def rows_of(sheet, texts, numbers, first=9):
    """The filled rows of a detail table from `first`: column A, the texts of the columns
    `texts` and the numbers of the columns `numbers`."""
    rows = []
    row = first
    while cell_text(sheet, "A", row):
        values = {c: cell_text(sheet, c, row) for c in "A" + texts}
        values.update({c: sheet.getCellRangeByName("%s%d" % (c, row)).getValue() for c in numbers})
        rows.append(values)
        row += 1
    return rows


def detail_rows(doc):
    """The texts of the detail table's shareholder and totals rows (below its two heading rows)."""
    for i in range(doc.TextTables.Count):
        table = doc.TextTables.getByIndex(i)
        if table.getCellByName("A1").getString() != "股东名称":
            continue
        names = table.getCellNames()
        rows = []
        for row in range(3, table.Rows.Count + 1):
            cells = [n for n in names if re.fullmatch(r"[A-Z]+%d" % row, n)]
            rows.append([table.getCellByName(n).getString() for n in sorted(cells, key=lambda n: (len(n), n))])
        return rows
    raise AssertionError("no detail table")


def yuan(wan):
    return "{:,.2f}".format(round(wan * 10000, 2))


class ContributionInKindTest(unittest.TestCase):
    def test_each_contributor_is_reported_by_its_own_methods_and_each_asset_is_named(self):
        for sample, command, table, columns in IN_KIND:
            with self.subTest(sample=sample):
                workbook = office.load(os.path.join(EXAMPLES, sample), read_only=True)
                try:
                    shareholders = rows_of(workbook.Sheets.getByName(table), "", columns)
                    assets = rows_of(workbook.Sheets.getByName("非货币出资"), "BCDE", "GH")
                finally:
                    workbook.close(True)
                self.assertTrue(assets)
                text = made_report(command, sample)
                for holder in shareholders:
                    name = holder["A"]
                    subscription = re.search(re.escape(name) + r"(?:出资|认缴)人民币[^；。]*", text)
                    payment = re.search(re.escape(name) + r"实际缴纳[^。]*。", text)
                    self.assertTrue(subscription and payment, name)
                    subscription, payment = subscription.group(0), payment.group(0)
                    used = [(method, holder[c]) for method, c in zip(METHODS, columns) if holder[c]]
                    for method, amount in used:
                        self.assertIn(method, subscription)
                        self.assertIn("以%s出资人民币%s元" % (method, yuan(amount)), payment)
                    paid_money = bool(holder[columns[0]])
                    # No money named, and no deposit, for a contributor who paid none.
                    self.assertEqual("货币" in subscription, paid_money, subscription)
                    self.assertEqual("货币" in payment, paid_money, payment)
                    self.assertEqual("缴存" in payment, paid_money, payment)
                for asset in assets:
                    for field in ("B", "D", "E"):
                        self.assertIn(asset[field], text)
                    self.assertIn("评估价值为人民币%s元，经全体股东确认的作价为人民币%s元" % (yuan(asset["G"]), yuan(asset["H"])),
                                  text)
                self.assertIn("查阅非货币资产的评估报告及全体股东确认作价的文件、检查财产权转移手续等", text)
                self.assertIn("检查了财产权转移（交付）手续的办理情况", text)
                self.assertNotIn("非货币资产出资人民币", text.split("经我们审验")[1].split("\n")[0])

    def report_of_copy(self, sample, command, edits):
        """The report body and detail table the command line makes, findings accepted, from a copy
        of the sample with the cells changed (None clears one)."""
        import tempfile
        cli = os.environ.get("QUVENA_CLI")
        if not cli:
            raise unittest.SkipTest("no command-line front end built")
        with tempfile.TemporaryDirectory() as folder:
            workbook = office.load(os.path.join(EXAMPLES, sample), as_template=True)
            try:
                apply_edits(workbook, edits)
                copy = os.path.join(folder, "副本.xls")
                workbook.storeToURL(uno.systemPathToFileUrl(copy), props(FilterName="MS Excel 97"))
            finally:
                workbook.close(True)
            output = os.path.join(folder, "report.odt")
            run_cli(cli, "report", command, copy, "-o", output, "--accept-findings")
            doc = office.load(output)
            try:
                return wording_text(doc), detail_rows(doc)
            finally:
                doc.close(True)

    def test_property_still_owed_at_the_cut_off_is_confirmed_nowhere(self):
        """With the findings accepted, the equipment of 设立示例非货币出资 not yet delivered: every
        sentence and the detail table confirm only what came in, and state the rest as owed."""
        text, table = self.report_of_copy("设立示例非货币出资.xls", "establishment", [("非货币出资", "I9", None)])
        owner = "合肥科衡机械制造有限公司"
        opinion = text[text.index("经我们审验"):text.index("本验资报告仅供")]
        self.assertIn("已收到股东黎志成、宋雨萱缴纳的注册资本（实收资本）合计人民币5,500,000.00元（大写：人民币伍佰伍拾万元整），"
                      "占申请登记注册资本的68.75%，其中以货币出资人民币4,300,000.00元，以知识产权出资人民币1,200,000.00元。",
                      opinion)
        self.assertNotIn("以实物出资", opinion)
        self.assertIn(owner + "以实物“数控立式加工中心等机器设备12台”作价人民币2,500,000.00元出资，尚未交付。", opinion)
        self.assertIn("据以向股东黎志成、宋雨萱签发出资证明", text)
        self.assertIn(owner + "实际缴纳出资额人民币0.00元。", text)
        self.assertIn("截至审验截止日尚未交付贵公司", text)
        self.assertIn("尚未办妥财产权转移（交付）手续，该部分出资尚未缴纳", text.split("四、其他事项")[1])
        rows = {row[0]: row for row in table}
        # 货币 实物 知识产权 土地使用权 其他 合计, then the part credited to capital and its share.
        self.assertEqual(rows[owner][3:11], ["0.00"] * 7 + ["0.00%"])
        self.assertEqual(rows["合计"][3:11], ["4,300,000.00", "0.00", "1,200,000.00", "0.00", "0.00", "5,500,000.00",
                                            "5,500,000.00", "68.75%"])

        # 分期补足后增资: 周建国's completion and new contribution, all in equipment not yet delivered.
        text, table = self.report_of_copy("分期补足后增资示例.xls", "instalment-increase", [
            ("分期补足后增加注册资本", "D9", "实物"), ("新增注册资本实收情况表1", "C9", None), ("新增注册资本实收情况表1", "D9", 120),
            ("非货币出资", "A9", "周建国"), ("非货币出资", "B9", "检测设备"), ("非货币出资", "C9", "实物"), ("非货币出资", "H9", 312)])
        opinion = text[text.index("经我们审验"):text.index("本验资报告仅供")]
        self.assertIn("已收到股东吴雪梅补足的前期出资人民币1,280,000.00元", opinion)
        self.assertIn("合计人民币2,080,000.00元", opinion)
        self.assertIn("周建国以实物“检测设备”作价人民币3,120,000.00元出资，尚未交付。", opinion)
        self.assertIn("周建国实际缴纳新增出资额人民币0.00元。", text)
        # 补足前期出资, 新增：货币, 新增：非货币, 小计, 变更后实收资本.
        self.assertEqual([row[7:12] for row in table if row[0] == "周建国"],
                         [["0.00", "0.00", "0.00", "0.00", "2,880,000.00"]])

    def test_a_cash_engagement_names_no_procedure_for_other_property(self):
        for sample, command in [("设立示例.xls", "establishment"), ("增资示例.xls", "increase")]:
            with self.subTest(sample=sample):
                text = made_report(command, sample)
                for word in ("评估", "财产权转移", "非货币", "作价"):
                    self.assertNotIn(word, text)
                self.assertIn("检查银行进账单及对账单、向开户银行函证", text)


def iterate(enumeration):
    while enumeration.hasMoreElements():
        yield enumeration.nextElement()


def document_text(doc):
    parts = [doc.Text.getString()]
    for i in range(doc.TextTables.Count):
        table = doc.TextTables.getByIndex(i)
        for name in table.getCellNames():
            parts.append(table.getCellByName(name).getString())
    return "\n".join(parts)


class SampleEngagementTest(unittest.TestCase):
    def test_samples_are_laid_out_for_their_type(self):
        layouts = {"设立示例.xls": ("设立", "DE"), "增资示例.xls": ("增资", "FG"), "分期首次示例.xls": ("分期(首次)", "HI"),
                   "分期非首次示例.xls": ("分期(非首次)", "JK"), "减资示例.xls": ("减资", "LM"),
                   "分期补足后增资示例.xls": ("分期补足后增资", "PQ"), "公积转增示例.xls": ("资本公积", "NO"),
                   "设立示例50名股东.xls": ("设立", "DE"), "分期补足后增资示例7名股东.xls": ("分期补足后增资", "PQ"),
                   "公积转增示例7名股东.xls": ("资本公积", "NO")}
        for name, (type_text, shown) in layouts.items():
            with self.subTest(sample=name):
                doc = office.load(os.path.join(EXAMPLES, name), read_only=True)
                try:
                    self.assertEqual(cell_text(doc.Sheets.getByName("底稿归档参数"), "E", 1), type_text)
                    columns = doc.Sheets.getByName("参数").getColumns()
                    for letter in "DEFGHIJKLMNOPQ":
                        self.assertEqual(columns.getByName(letter).IsVisible, letter in shown, letter)
                    self.assertEqual(cell_text(doc.Sheets.getByName("slzz"), "A", 1), SETTINGS["marker"])
                finally:
                    doc.close(True)

    def test_reports_fill_from_each_sample_without_errors(self):
        output = os.environ.get("QUVENA_TEST_OUTPUT")
        for template, report in REPORTS.items():
            with self.subTest(template=template):
                workbook, doc, formula_rows = program_report(report["command"], report["sample"])
                try:
                    if "writer" in report:
                        self.assertGreater(formula_rows, 0)
                    workbook.calculateAll()
                    sheet = workbook.Sheets.getByName(report["sheet"])
                    for first, last, token_column, value_column in (report["placeholders"], report["more"]):
                        self.assertEqual(error_cells(sheet, "%s%d:%s%d" % (value_column, first, value_column, last)), [])
                    if report["rows"]:
                        high, low = report["rows"]
                        columns = sorted({step[1] for step in report["steps"]})
                        for column in columns:
                            self.assertEqual(error_cells(sheet, "%s%d:%s%d" % (column, low, column, high)), [])
                    text = document_text(doc)
                    self.assertEqual(TOKEN.findall(text), [])
                    self.assertNotIn("#", text)
                    if output:
                        with open(os.path.join(output, template + ".txt"), "w", encoding="utf-8") as out:
                            out.write(text)
                finally:
                    doc.close(True)
                    workbook.close(True)

    def test_the_program_makes_every_report_from_its_sample(self):
        """The report commands of the program itself (its command-line front end) over the
        samples: every placeholder replaced, every list filled, the figures in the table."""
        import tempfile
        cli = os.environ.get("QUVENA_CLI")
        if not cli:
            self.skipTest("no command-line front end built")
        with tempfile.TemporaryDirectory() as folder:
            for template, report in REPORTS.items():
                with self.subTest(template=template):
                    output = os.path.join(folder, report["command"] + ".odt")
                    run_cli(cli, "report", report["command"], os.path.join(EXAMPLES, report["sample"]), "-o", output)
                    doc = office.load(output)
                    try:
                        text = document_text(doc)
                        self.assertEqual(TOKEN.findall(text), [])
                        self.check_wording(template, wording_text(doc))
                        for step in report["steps"]:
                            anchor = doc.Bookmarks.getByName(step[0]).getAnchor()
                            cursor = anchor.getText().createTextCursorByRange(anchor)
                            cursor.goRight(2, True)
                            self.assertNotEqual(cursor.getString().strip(), "", step[0])
                        if template == "资本公积增资.dot":
                            table = table_at(doc, "zzb")
                            self.assertEqual(table.getCellByName("B2").getString(), "3,200,000.00")
                            self.assertEqual(table.getCellByName("C6").getString(), "5,000,000.00")
                            # The share of the registered capital left belongs to the legal reserve only.
                            self.assertEqual([table.getCellByName("E%d" % row).getString() for row in range(2, 7)],
                                             ["", "30.00", "", "", ""])
                    finally:
                        doc.close(True)

    def test_each_type_list_fits_its_page(self):
        """The document list of each type, as the program makes it: one page, and should a firm's
        edits make it longer, its last item goes to the next page with the closing lines (firm,
        contact, date) rather than leaving them alone there."""
        import tempfile
        cli = os.environ.get("QUVENA_CLI")
        if not cli:
            self.skipTest("no command-line front end built")
        with tempfile.TemporaryDirectory() as folder:
            for alias in ["establishment", "increase", "instalment-first", "instalment-later", "reduction",
                          "instalment-increase", "reserve-increase"]:
                with self.subTest(type=alias):
                    output = os.path.join(folder, alias + ".odt")
                    subprocess.run([cli, "document-list", "--type", alias, "-o", output], check=True,
                                   capture_output=True, timeout=300)
                    doc = office.load(output)
                    try:
                        cursor = doc.CurrentController.getViewCursor()
                        cursor.jumpToLastPage()
                        self.assertEqual(cursor.getPage(), 1)
                        paragraphs = [p for p in iterate(doc.Text.createEnumeration())
                                      if p.supportsService("com.sun.star.text.Paragraph")]
                        closing = next(i for i, p in enumerate(paragraphs) if p.getString().startswith("会计师事务所："))
                        self.assertRegex(paragraphs[closing - 1].getString(), r"^（[一二三四五六七八九]）.+。$")
                        self.assertTrue(paragraphs[closing - 1].ParaKeepTogether)
                        self.assertTrue(paragraphs[closing].ParaKeepTogether)
                    finally:
                        doc.close(True)

    def test_every_sample_reads_as_signed(self):
        """The checks every report gets, over the samples beyond each report's own (more
        shareholders, other cases), made by the program's command-line front end."""
        import glob
        import tempfile
        cli = os.environ.get("QUVENA_CLI")
        if not cli:
            self.skipTest("no command-line front end built")
        own = {report["sample"] for report in REPORTS.values()}
        by_prefix = [(report["sample"][:-len("示例.xls")], template) for template, report in REPORTS.items()
                     if template != "验资业务约定书.dot"]
        samples = sorted(os.path.basename(p) for p in glob.glob(os.path.join(EXAMPLES, "*示例*.xls")))
        with tempfile.TemporaryDirectory() as folder:
            for sample in samples:
                if sample in own:
                    continue
                template = max((t for prefix, t in by_prefix if sample.startswith(prefix)),
                               key=lambda t: len(REPORTS[t]["sample"]))
                with self.subTest(sample=sample):
                    output = os.path.join(folder, sample + ".odt")
                    run_cli(cli, "report", REPORTS[template]["command"], os.path.join(EXAMPLES, sample), "-o", output)
                    doc = office.load(output)
                    try:
                        self.assertEqual(TOKEN.findall(document_text(doc)), [])
                        self.check_wording(template, wording_text(doc), own_sample=False)
                    finally:
                        doc.close(True)

    def test_completion_without_its_own_deposit_came_with_the_new_money(self):
        # Without a day and an account of its own on 参数, the completion money is reported as
        # paid with the new money.
        import tempfile
        cli = os.environ.get("QUVENA_CLI")
        if not cli:
            self.skipTest("no command-line front end built")
        with tempfile.TemporaryDirectory() as folder:
            output = os.path.join(folder, "fifty.odt")
            subprocess.run([cli, "report", "instalment-increase", os.path.join(EXAMPLES, "分期补足后增资示例50名股东.xls"),
                            "-o", output], check=True, capture_output=True, timeout=300)
            doc = office.load(output)
            try:
                self.assertIn("上述补足出资款与新增出资款一并于2025年10月7日存入贵公司在中国工商银行股份有限公司襄阳高新支行"
                              "开立的账户（账号：1804020109200356789）。", wording_text(doc))
            finally:
                doc.close(True)

    def check_wording(self, template, text, own_sample=True):
        # An existing company is never written as one being founded.
        if template not in ("设立.dot", "分期.dot", "验资业务约定书.dot"):
            self.assertNotIn("（筹）", text)
        # No clause about an amount that is zero.
        self.assertNotIn("人民币0.00元", text)
        self.assertNotIn("零元整", text)
        # Every capital-numeral form equals its figure.
        pairs = AMOUNT_WITH_NUMERALS.findall(text)
        self.assertTrue(pairs)
        for figure, numerals in pairs:
            self.assertEqual(numerals, capital_numerals(float(figure.replace(",", ""))), figure)
        self.assertEqual(ASCII_IN_CHINESE.findall(text), [])
        # One voice, no software wording, no instructions printed where the seals go.
        for word in ("本所", "本系统", "软件", "签名并盖章"):
            self.assertNotIn(word, text)
        present, absent = SAMPLE_WORDING.get(template, ([], [])) if own_sample else ([], [])
        for phrase in present:
            self.assertIn(phrase, text)
        for phrase in absent:
            self.assertNotIn(phrase, text)

    def test_full_sample_lists_all_fifty_shareholders(self):
        workbook, doc, formula_rows = program_report(REPORTS["设立.dot"]["command"], "设立示例50名股东.xls")
        try:
            self.assertEqual(formula_rows, 50)
            j = workbook.Sheets.getByName("J")
            self.assertTrue(cell_text(j, "D", 9).endswith("、"))
            self.assertFalse(cell_text(j, "D", 58).endswith("、"))
            self.assertTrue(cell_text(j, "E", 58).endswith("。"))
            self.assertTrue(cell_text(j, "E", 57).endswith("；"))
            anchor = doc.Bookmarks.getByName("gd").getAnchor()
            self.assertIn("、".join(cell_text(j, "D", r).rstrip("、") for r in range(9, 59)), document_text(doc))
            self.assertEqual(all_errors(workbook), [])
            del anchor
        finally:
            doc.close(True)
            workbook.close(True)

    def test_reserve_figures_fill_the_table_rows(self):
        workbook = office.load(os.path.join(EXAMPLES, "公积转增示例.xls"), read_only=True)
        try:
            main = workbook.Sheets.getByName("资本、盈余、未分配利润增资 (主参表)")
            figures = [[main.getCellByPosition(c, r).getValue() for c in range(16, 20)] for r in range(7, 12)]
            self.assertEqual(figures[0][:3], [3200000.0, 2000000.0, 1200000.0])
            self.assertEqual(figures[1][:3], [4000000.0, 1000000.0, 3000000.0])
            self.assertEqual(figures[1][3], 30.0)
            self.assertEqual(figures[4][1], 5000000.0)
        finally:
            workbook.close(True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
