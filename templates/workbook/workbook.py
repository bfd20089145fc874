"""Builds the project workbook template "Quvena验资.xlt" in a headless office from the
descriptions of datasheets.py, parameters.py, textsheets.py and papers.py."""
import uno
from com.sun.star.table import BorderLine2, TableBorder2, CellRangeAddress
from com.sun.star.util import CellProtection
from com.sun.star.lang import Locale

import datasheets as ds
import parameters as ps
import textsheets as ts
import papers
import capitals
import attachments

RED = 0xFF0000
BLACK = 0x000000
HEADING_BACK = 0xDDE7F0
INPUT_BACK = 0xFFFDE8
TOTAL_BACK = 0xF2F2F2
# Column widths of the detail tables in characters: a name holds 14 Chinese characters a line,
# an amount or share column two lines of its heading. Twelve columns then print one page wide
# at about nine tenths of their size, fourteen at three quarters.
NAME_WIDTH = 22
FIGURE_WIDTH = 10
# Two lines of 10 pt text.
NAME_ROWS_HEIGHT = 880


def column_index(letter):
    index = 0
    for ch in letter:
        index = index * 26 + (ord(ch) - 64)
    return index - 1


class Builder:
    def __init__(self, office, doc):
        self.office = office
        self.doc = doc
        from office import ExcelFormulas
        self.formulas = ExcelFormulas(office, doc)
        self.locale = Locale("zh", "CN", "")
        self.formats = {}

    # --- small helpers -------------------------------------------------------------------
    def number_format(self, code):
        if code not in self.formats:
            keeper = self.doc.NumberFormats
            # "General" is the standard format, which has a name of its own in each locale.
            key = keeper.getStandardIndex(self.locale) if code == "General" else keeper.queryKey(code, self.locale, False)
            if key == -1:
                key = keeper.addNew(code, self.locale)
            self.formats[code] = key
        return self.formats[code]

    def sheet(self, name):
        return self.doc.Sheets.getByName(name)

    def cell(self, sheet, address):
        return sheet.getCellRangeByName(address)

    def put(self, sheet, address, value):
        """A value: a text, a number, or a formula in Excel A1 syntax (starting with "=")."""
        target = self.cell(sheet, address)
        if isinstance(value, str) and value.startswith("="):
            self.formulas.write(sheet, target, value)
        elif isinstance(value, (int, float)):
            target.setValue(value)
        elif value is not None:
            target.setString(value)
        return target

    def style(self, rng, bold=False, size=None, back=None, center=False, wrap=False, color=None,
              fmt=None, locked=None, right=False, vcenter=True):
        if bold:
            rng.CharWeight = 150.0
            rng.CharWeightAsian = 150.0
        if size:
            rng.CharHeight = size
            rng.CharHeightAsian = size
        if back is not None:
            rng.CellBackColor = back
        if center:
            rng.HoriJustify = uno.Enum("com.sun.star.table.CellHoriJustify", "CENTER")
        if right:
            rng.HoriJustify = uno.Enum("com.sun.star.table.CellHoriJustify", "RIGHT")
        if vcenter:
            rng.VertJustify = uno.Enum("com.sun.star.table.CellVertJustify", "CENTER")
        if wrap:
            rng.IsTextWrapped = True
        if color is not None:
            rng.CharColor = color
        if fmt:
            rng.NumberFormat = self.number_format(fmt)
        if locked is not None:
            protection = CellProtection()
            protection.IsLocked = locked
            protection.IsFormulaHidden = False
            protection.IsHidden = False
            protection.IsPrintHidden = False
            rng.CellProtection = protection

    def one_font_for_all_scripts(self, rng):
        """Latin text in the Chinese font: a name that mixes Chinese with a digit or a bracket then
        stays plain text in the .xlt, instead of runs per script that keep their own colour when
        the sheet selection colours the cell."""
        for part in ("Name", "StyleName", "Family", "CharSet", "Pitch"):
            setattr(rng, "CharFont" + part, getattr(rng, "CharFont%sAsian" % part))

    def grid(self, rng):
        line = BorderLine2()
        line.OuterLineWidth = 9
        line.LineWidth = 9
        line.Color = 0x000000
        border = TableBorder2()
        for side in ("TopLine", "BottomLine", "LeftLine", "RightLine", "HorizontalLine", "VerticalLine"):
            setattr(border, side, line)
            setattr(border, "Is" + side + "Valid", True)
        border.IsDistanceValid = False
        rng.TableBorder2 = border

    def merge(self, sheet, address, value=None, **style):
        rng = self.cell(sheet, address)
        rng.merge(True)
        if value is not None:
            self.put(sheet, address.split(":")[0], value)
        if style:
            self.style(rng, **style)
        return rng

    def widths(self, sheet, widths):
        columns = sheet.getColumns()
        for letter, chars in widths.items():
            columns.getByIndex(column_index(letter)).Width = int(chars * 230)

    def page(self, sheet, landscape, title_rows=None, area=None, one_page=False, more_areas=()):
        styles = self.doc.StyleFamilies.getByName("PageStyles")
        name = "Quvena " + sheet.Name
        if not styles.hasByName(name):
            style = self.doc.createInstance("com.sun.star.style.PageStyle")
            styles.insertByName(name, style)
        style = styles.getByName(name)
        if landscape:
            style.IsLandscape = True
            style.Width, style.Height = 29700, 21000
        else:
            style.Width, style.Height = 21000, 29700
        style.LeftMargin = style.RightMargin = 1500
        style.TopMargin = style.BottomMargin = 1500
        # One page wide; as many pages tall as the sheet needs unless it must fit on one.
        style.ScaleToPagesX = 1
        style.ScaleToPagesY = 1 if one_page else 0
        style.CenterHorizontally = True
        self.page_footer(style)
        sheet.PageStyle = name
        if area:
            sheet.setPrintAreas(tuple(self.range_address(sheet, a) for a in [area] + list(more_areas)))
        if title_rows:
            first, last = title_rows
            sheet.setPrintTitleRows(True)
            address = CellRangeAddress()
            address.Sheet = sheet.RangeAddress.Sheet
            address.StartRow, address.EndRow = first - 1, last - 1
            sheet.setTitleRows(address)

    def page_footer(self, style):
        """No header (the sheet prints its own title); "第 X 页 共 Y 页" centred in the footer."""
        style.HeaderIsOn = False
        style.FooterIsOn = True
        content = style.RightPageFooterContent
        for part in (content.getLeftText(), content.getRightText()):
            part.setString("")
        centre = content.getCenterText()
        centre.setString("")
        cursor = centre.createTextCursor()
        centre.insertString(cursor, "第 ", False)
        centre.insertTextContent(cursor, self.doc.createInstance("com.sun.star.text.TextField.PageNumber"), False)
        centre.insertString(cursor, " 页 共 ", False)
        centre.insertTextContent(cursor, self.doc.createInstance("com.sun.star.text.TextField.PageCount"), False)
        centre.insertString(cursor, " 页", False)
        style.RightPageFooterContent = content

    def range_address(self, sheet, area):
        return self.cell(sheet, area).getRangeAddress()

    def fill_down(self, sheet, first_letter, last_letter, first, last):
        """Copies the cells of the first row down to the last one (formulas, formats and
        protection); relative references follow the row as when filled down by hand. The
        block doubles with every copy, so fifty rows take six calls."""
        done = 1
        while first + done <= last:
            count = min(done, last - first - done + 1)
            source = self.range_address(sheet, "%s%d:%s%d" % (first_letter, first, last_letter, first + count - 1))
            sheet.copyRange(self.cell(sheet, "%s%d" % (first_letter, first + done)).getCellAddress(), source)
            done += count

    def row_height(self, sheet, row, hundredths_mm):
        sheet.getRows().getByIndex(row - 1).Height = hundredths_mm

    # --- the sheets ----------------------------------------------------------------------
    def build(self, marker, password):
        # No recalculation while the cells are being written: one full calculation at the end.
        self.doc.enableAutomaticCalculation(False)
        self.doc.lockControllers()
        self.doc.addActionLock()
        try:
            self.build_sheets(marker, password)
        finally:
            self.doc.removeActionLock()
            self.doc.unlockControllers()
            self.doc.enableAutomaticCalculation(True)
        self.doc.calculateAll()

    def build_sheets(self, marker, password):
        sheets = self.doc.Sheets
        names = (["参数", "底稿归档参数", papers.ENTITY_SHEET, papers.BANK_SHEET]
                 + [s.name for s in ds.ALL] + [papers.PAYMENTS_SHEET]
                 + ["slzz", "J", "ZZ", "G", "fsc", "F", "6", ts.CAPITALS_SHEET])
        first = sheets.getByIndex(0).Name
        for index, name in enumerate(names):
            sheets.insertNewByName(name, index)
        sheets.removeByName(first)

        # The helper rows of the capital numerals must exist before anything refers to them;
        # the text sheets register them, so lay out the text sheets' formulas first.
        for data in ds.ALL:
            self.data_sheet(data)
        self.parameters(names)
        self.archive()
        papers.entity_sheet(self)
        papers.bank_sheet(self)
        papers.payments_sheet(self)
        self.text_sheets(marker)
        capitals.build_sheet(self, self.sheet(ts.CAPITALS_SHEET), ts.capital_rows)
        self.sheet(ts.CAPITALS_SHEET).IsVisible = False

        for name in names:
            sheet = self.sheet(name)
            if name in papers.UNPROTECTED:
                continue
            sheet.protect(password)
        self.doc.CurrentController.setActiveSheet(self.sheet("参数"))
        self.doc.protect(password)

    def parameters(self, names):
        sheet = self.sheet("参数")
        self.style(sheet.getCellRangeByName("A1:Q60"), size=10)
        self.merge(sheet, "A1:Q1", "验资项目参数表", bold=True, size=16, center=True)
        self.row_height(sheet, 1, 900)
        self.put(sheet, "B2", "工作表")
        self.put(sheet, "C2", "选用")
        for p in ps.ALL:
            self.put(sheet, "%s2" % p.label, "【%s】参数项目" % p.list_text)
            self.put(sheet, "%s2" % p.value, "填列内容")
        heading = sheet.getCellRangeByName("B2:Q2")
        self.style(heading, bold=True, back=HEADING_BACK, center=True, wrap=True)
        self.row_height(sheet, 2, 900)
        index = [n for n in names if n not in papers.HIDDEN_FROM_INDEX]
        for offset, name in enumerate(index):
            row = 3 + offset
            self.put(sheet, "B%d" % row, name)
            self.put(sheet, "C%d" % row, "√")
            self.style(sheet.getCellRangeByName("B%d" % row), color=RED)
        self.one_font_for_all_scripts(sheet.getCellRangeByName("B3:B31"))
        self.style(sheet.getCellRangeByName("C3:C31"), center=True)
        self.grid(sheet.getCellRangeByName("B2:C%d" % (2 + len(index))))
        for p in ps.ALL:
            for row in range(3, ps.LAST_ROW + 1):
                field = p.fields.get(row)
                if field is None:
                    continue
                label, kind, formula = field
                self.put(sheet, "%s%d" % (p.label, row), label)
                value = self.cell(sheet, "%s%d" % (p.value, row))
                if formula:
                    self.put(sheet, "%s%d" % (p.value, row), "=" + formula)
                    self.style(value, back=TOTAL_BACK)
                else:
                    self.style(value, back=INPUT_BACK, locked=False)
                self.style(value, fmt={"amount": "#,##0.0000", "yuan": "#,##0.00", "date": "YYYY年M月D日",
                                       "number": "0", "text": "@"}[kind])
            self.grid(sheet.getCellRangeByName("%s2:%s%d" % (p.label, p.value, ps.LAST_ROW)))
            self.style(sheet.getCellRangeByName("%s3:%s%d" % (p.label, p.label, ps.LAST_ROW)), wrap=True)
        self.put(sheet, "B33", "说明：黄色底纹为录入项，灰色底纹为自动计算项；金额以万元为单位。")
        self.style(sheet.getCellRangeByName("B33:B36"), wrap=True)
        sheet.getCellRangeByName("B33:C36").merge(True)
        widths = {"A": 2, "B": 38, "C": 5}
        for p in ps.ALL:
            widths[p.label] = 46
            widths[p.value] = 28
        self.widths(sheet, widths)
        # Every label fits its column on one line, so the rows keep one even height; left to
        # the office, the wrapped labels of the hidden columns would still stretch them.
        for row in range(3, ps.LAST_ROW + 1):
            self.row_height(sheet, row, 620)
        # A project shows the sheet index and its own type's two columns only (the type dialog
        # hides the others): four columns, so the sheet prints upright on one A4 page.
        self.page(sheet, landscape=False, area="A1:Q%d" % ps.LAST_ROW, one_page=True)

    def archive(self):
        sheet = self.sheet("底稿归档参数")
        self.style(sheet.getCellRangeByName("A1:F20"), size=10)
        self.merge(sheet, "A1:C1", "底稿归档参数", bold=True, size=14, center=True)
        rows = [
            ("验资类型", "设立", "text"),
            ("项目编号", None, "text"),
            ("项目负责人", None, "text"),
            ("业务约定书签订日期", None, "date"),
            ("验资收费（元）", None, "money"),
            ("验资报告份数", None, "number"),
            ("底稿编制人", None, "text"),
            ("编制日期", None, "date"),
            ("复核人", None, "text"),
            ("复核日期", None, "date"),
            ("归档日期", None, "date"),
            ("底稿保管期限", "十年", "text"),
        ]
        for offset, (label, value, kind) in enumerate(rows):
            row = 1 + offset
            self.put(sheet, "D%d" % row, label)
            target = self.put(sheet, "E%d" % row, value)
            self.style(target, back=INPUT_BACK, locked=False,
                       fmt={"text": "@", "date": "YYYY年M月D日", "money": "#,##0.00", "number": "0"}[kind])
        conditions = "".join('IF(E1="%s",%d,' % (text, index + 1)
                             for index, text in enumerate(ps.TYPE_CELL_TEXTS[1:], start=1))
        self.put(sheet, "D13", "参数列序号（自动）")
        self.put(sheet, "E13", "=" + conditions + "1" + ")" * (len(ps.TYPE_CELL_TEXTS) - 1))
        self.style(sheet.getCellRangeByName("E13"), back=TOTAL_BACK)
        # Added below the type index, which other cells read by its address.
        self.put(sheet, "D14", "出具报告的工作日数（业务约定书）")
        self.style(self.put(sheet, "E14", None), back=INPUT_BACK, locked=False, fmt="0")
        self.grid(sheet.getCellRangeByName("D1:E14"))
        self.merge(sheet, "A2:C2", '="被审验单位："&%s' % papers.chosen_company(), wrap=True)
        self.row_height(sheet, 2, 900)
        # A note for the preparer on screen, below the printed paper.
        self.merge(sheet, "A15:E15", "注：验资类型由“选择验资类型”窗口写入E1，请勿手工修改。", color=0x555555)
        self.widths(sheet, {"A": 10, "B": 10, "C": 10, "D": 24, "E": 30})
        self.page(sheet, landscape=False, area="A1:E14", one_page=True)

    def data_sheet(self, data):
        sheet = self.sheet(data.name)
        last_column = data.columns[-1][0]
        head1 = data.first - 2
        head2 = data.first - 1
        self.style(sheet.getCellRangeByName("A1:%s%d" % (last_column, data.totals + 6)), size=10)
        self.merge(sheet, "A1:%s1" % last_column, data.title, bold=True, size=15, center=True)
        self.row_height(sheet, 1, 900)
        # The heading fields come from the engagement's own parameter column: a table that two
        # types share (新增注册资本实收情况表1) carries the cut-off date and name of the one chosen.
        self.merge(sheet, "A2:%s2" % chr(ord(last_column) - 3), '="截至"&%s&"止"' % ts.date_text(papers.chosen_cutoff()),
                   center=True)
        self.merge(sheet, "%s2:%s2" % (chr(ord(last_column) - 2), last_column), "=" + papers.index_number(data.name),
                   right=True)
        self.merge(sheet, "A3:%s3" % chr(ord(last_column) - 2), '="被审验单位名称："&%s' % papers.chosen_company())
        self.merge(sheet, "%s3:%s3" % (chr(ord(last_column) - 1), last_column), "货币单位：人民币万元", right=True)
        if len(data.lines) > head1 - 4:
            raise ValueError("%s: more lines than rows above the headings" % data.name)
        for offset, line in enumerate(data.lines):
            self.merge(sheet, "A%d:%s%d" % (4 + offset, last_column, 4 + offset), line, wrap=True, color=0x555555)
        # Headings: a group row and a sub-heading row; a group spanning several columns merges.
        groups = []
        for letter, group, sub, kind, formula in data.columns:
            if groups and groups[-1][1] == group:
                groups[-1][2] = letter
            else:
                groups.append([letter, group, letter])
        for start, group, end in groups:
            subs = [c for c in data.columns if start <= c[0] <= end]
            if len(subs) == 1 and subs[0][3] == "name":
                # Both heading rows hold a text: column A is a key cell of the formula writers.
                self.put(sheet, "%s%d" % (start, head1), group)
                self.put(sheet, "%s%d" % (start, head2), subs[0][2] or "（全称）")
            elif len(subs) == 1 and not subs[0][2]:
                self.merge(sheet, "%s%d:%s%d" % (start, head1, start, head2), group)
            elif start == end:
                self.put(sheet, "%s%d" % (start, head1), group)
                self.put(sheet, "%s%d" % (start, head2), subs[0][2])
            else:
                self.merge(sheet, "%s%d:%s%d" % (start, head1, end, head1), group)
                for c in subs:
                    self.put(sheet, "%s%d" % (c[0], head2), c[2])
        heading = sheet.getCellRangeByName("A%d:%s%d" % (head1, last_column, head2))
        self.style(heading, bold=True, back=HEADING_BACK, center=True, wrap=True)
        # Both heading rows hold two lines of 10 pt text ("认缴新增注册资本" wraps in its
        # column); a lower row cut the second line off.
        self.row_height(sheet, head1, 1100)
        self.row_height(sheet, head2, 1100)
        body = "%d:%d" % (data.first, data.last)
        for letter, group, sub, kind, formula in data.columns:
            rng = sheet.getCellRangeByName("%s%d:%s%d" % (letter, data.first, letter, data.last))
            fmt = {"amount": "#,##0.00;-#,##0.00;", "ratio": "0.00%;-0.00%;", "date": "YYYY-MM-DD",
                   "text": "@", "name": "@"}[kind]
            # A formula's text shows the same in the standard format, and only there does the
            # office keep track of its text result: an .xls stores a formula in a text-formatted
            # cell with the result 0.
            if formula is not None and fmt == "@":
                fmt = "General"
            # Names and texts wrap within their column rather than being cut at its edge.
            self.style(rng, fmt=fmt, wrap=kind in ("name", "text"))
            if kind == "name" and formula is not None:
                # A row grows to its wrapped text when the text is typed, not when a formula's
                # result changes: names taken from another table get rows of two lines.
                for row in range(data.first, data.last + 1):
                    self.row_height(sheet, row, NAME_ROWS_HEIGHT)
            if formula is None:
                self.style(rng, back=INPUT_BACK, locked=False)
            else:
                self.formulas.write(sheet, self.cell(sheet, "%s%d" % (letter, data.first)),
                                    "=" + formula.replace("{r}", str(data.first)))
            # Totals: amounts are summed; a share column sums to its total share.
            total = self.cell(sheet, "%s%d" % (letter, data.totals))
            if kind in ("amount", "ratio"):
                self.formulas.write(sheet, total, "=SUM(%s%d:%s%d)" % (letter, data.first, letter, data.last))
                self.style(total, fmt=fmt.split(";")[0])
        self.fill_down(sheet, "A", last_column, data.first, data.last)
        self.put(sheet, "A%d" % data.totals, "合计")
        self.style(sheet.getCellRangeByName("A%d:%s%d" % (data.totals, last_column, data.totals)),
                   bold=True, back=TOTAL_BACK)
        self.row_height(sheet, data.spacer, 80)
        self.grid(sheet.getCellRangeByName("A%d:%s%d" % (head1, last_column, data.totals)))
        foot = data.totals + 2
        self.put(sheet, "A%d" % foot, "被审验单位（盖章）：")
        self.put(sheet, "%s%d" % (chr(ord("A") + len(data.columns) // 2), foot), "法定代表人（签字）：")
        self.put(sheet, "A%d" % (foot + 1), "编制人：            日期：")
        self.put(sheet, "%s%d" % (chr(ord("A") + len(data.columns) // 2), foot + 1), "复核人：            日期：")
        widths = {c[0]: (FIGURE_WIDTH if c[3] != "name" else NAME_WIDTH) for c in data.columns}
        widths.update(data.widths)
        self.widths(sheet, widths)
        # Fifty shareholders print on as many landscape pages as they need, one page wide, every
        # page with the title, the entity, the index number and both heading rows (the print
        # list hides the empty shareholder rows while it prints).
        self.page(sheet, landscape=True, title_rows=(1, head2), area="A1:%s%d" % (last_column, foot + 1))
        if data is ds.RESERVE_MAIN:
            self.reserve_figures(sheet)
        if data is ds.NONCASH:
            self.method_list(sheet, data)

    def method_list(self, sheet, data):
        """出资方式 offers the methods the law names, and takes no other."""
        rng = sheet.getCellRangeByName("C%d:C%d" % (data.first, data.last))
        validation = rng.Validation
        validation.Type = uno.Enum("com.sun.star.sheet.ValidationType", "LIST")
        validation.ShowList = 1  # in the order given
        validation.setFormula1(";".join('"%s"' % m for m in ds.NONCASH_METHODS))
        validation.ShowErrorMessage = True
        validation.ErrorAlertStyle = uno.Enum("com.sun.star.sheet.ValidationAlertStyle", "STOP")
        validation.ErrorTitle = "出资方式"
        validation.ErrorMessage = "出资方式应为%s。" % "、".join(ds.NONCASH_METHODS)
        rng.Validation = validation

    def reserve_figures(self, sheet):
        # The figures print on a page of their own, so they name the engagement themselves.
        self.merge(sheet, "P5:T5", '="被审验单位名称："&%s&"　　截至"&%s&"止"'
                   % (papers.chosen_company(), ts.date_text(papers.chosen_cutoff())))
        self.merge(sheet, "P6:T6", "转增来源余额表", bold=True, center=True)
        for offset, heading in enumerate(ds.RESERVE_FIGURES_HEADINGS):
            self.put(sheet, "%s7" % chr(ord("P") + offset), heading)
        self.style(sheet.getCellRangeByName("P7:T7"), bold=True, back=HEADING_BACK, center=True, wrap=True)
        for offset, (label, converted) in enumerate(ds.RESERVE_FIGURES_ROWS):
            row = 8 + offset
            self.put(sheet, "P%d" % row, label)
            self.style(self.cell(sheet, "Q%d" % row), back=INPUT_BACK, locked=False)
            self.put(sheet, "R%d" % row, "=" + converted)
            self.put(sheet, "S%d" % row, "=Q%d-R%d" % (row, row))
            # The share of the registered capital before the conversion means something for the
            # legal reserve only (at least 25 % must be left); the other rows hold an empty text,
            # which the report copies as it stands.
            if label == ds.RESERVE_LEGAL_ROW_LABEL:
                self.put(sheet, "T%d" % row, "=IF(N(参数!$O$7)=0,0,ROUND(S%d/(参数!$O$7*10000)*100,2))" % row)
            else:
                self.put(sheet, "T%d" % row, '=""')
        self.put(sheet, "P12", "合计")
        for letter in "QRS":
            self.put(sheet, "%s12" % letter, "=SUM(%s8:%s11)" % (letter, letter))
        self.put(sheet, "T12", '=""')
        self.style(sheet.getCellRangeByName("Q8:T12"), fmt="#,##0.00")
        # The empty texts keep the standard format: in a number format an .xls stores their
        # result as the number 0.
        for offset, (label, converted) in enumerate(ds.RESERVE_FIGURES_ROWS + [("合计", None)]):
            if label != ds.RESERVE_LEGAL_ROW_LABEL:
                self.style(self.cell(sheet, "T%d" % (8 + offset)), fmt="General")
        self.grid(sheet.getCellRangeByName("P7:T12"))
        self.put(sheet, "P13", "注：法定盈余公积转增后留存额不得少于转增前注册资本的25%（见T9）。")
        self.widths(sheet, {"P": 14, "Q": 16, "R": 16, "S": 16, "T": 18})
        # The figures print on a page of their own after the allocation table: side by side the
        # two would be scaled down to half the size.
        data = ds.RESERVE_MAIN
        foot = data.totals + 3
        self.page(sheet, landscape=True, title_rows=(1, data.first - 1),
                  area="A1:M%d" % foot, more_areas=["P5:T13"])

    def text_sheets(self, marker):
        for text_sheet in ts.REPORT_SHEETS:
            sheet = self.sheet(text_sheet.name)
            for row, token, formula in text_sheet.rows + text_sheet.more:
                self.put(sheet, "%s%d" % (text_sheet.token_column, row), token)
                self.put(sheet, "%s%d" % (text_sheet.value_column, row), "=" + formula)
            self.widths(sheet, {text_sheet.token_column: 22, text_sheet.value_column: 60})
        j = self.sheet("J")
        for row, token, formula in ts.LETTER_ROWS + ts.LETTER_MORE:
            self.put(j, "C%d" % row, token)
            self.put(j, "B%d" % row, "=" + formula)
        for name, cells in ts.HELPERS:
            sheet = self.sheet(name)
            for address, formula in cells:
                self.put(sheet, address, "=" + formula)
        self.put(j, "B1", "设立验资报告的文字（第5至36行）与业务约定书的文字（第38至42行、第44至58行）：C列为模板中的占位符，B列为替换后的文字。")
        self.put(j, "B37", "验资业务约定书")
        self.put(self.sheet("slzz"), "A1", marker)
        self.put(self.sheet("slzz"), "A2", "本表为项目标识表，请勿修改A1单元格。")
        papers.instalment_first_names(self)
        attachments.build_blocks(self)
        for name in ("slzz", "J", "ZZ", "G", "fsc", "F", "6"):
            self.sheet(name).IsVisible = False
