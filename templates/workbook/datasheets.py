"""The data sheets of the project workbook: one detail table per verification type.

Each table keeps one shareholder per row from `first` to `last`. The report formulas look at
the row below a shareholder to decide between "、" and "；"/"。", so the row under the last
data row stays empty (a thin spacer) and the totals row comes after it; nothing below the data
rows holds a value in column A that could read as a shareholder.

Columns: (letter, group heading, heading, kind, formula). Kinds: "name", "text", "amount"
(万元), "ratio" (a fraction shown as a percentage), "date". A formula uses {r} for the row and
is written in Excel A1 syntax; a column without a formula is an input column (cells unlocked).
"""

W = "万元"

# The guard of every share: an empty total gives 0 instead of a division error.
def share(numerator, denominator):
    if ":" in denominator:
        denominator = "SUM(%s)" % denominator
    return "IF(N(%s)=0,0,%s/%s)" % (denominator, numerator, denominator)


def col_sum(sheet, column, first, last):
    prefix = ("'%s'!" % sheet) if sheet else ""
    return "SUM(%s$%s$%d:$%s$%d)" % (prefix, column, first, column, last)


def lookup(sheet, value_column, first=9, last=58):
    """The amount of the shareholder named in column A of this row on another table."""
    return ("IF(A{r}=\"\",0,SUMIF('%s'!$A$%d:$A$%d,A{r},'%s'!$%s$%d:$%s$%d))"
            % (sheet, first, last, sheet, value_column, first, value_column, last))


class DataSheet:
    """`lines`: the rows between the company line (row 3) and the headings, one text or formula
    each. The two formula writers whose formulas read data row r + 6 test column A at text-sheet
    row r itself, so on their sheets every row from 2 to the headings must hold a value in A, or
    the shareholders those rows stand for would never be written."""

    def __init__(self, name, title, columns, first=9, last=58, parameter_column="E",
                 lines=(), change=False, widths=None):
        self.name = name
        self.title = title
        self.columns = columns
        self.first = first
        self.last = last
        self.spacer = last + 1
        self.totals = last + 2
        self.parameter_column = parameter_column
        self.lines = list(lines)
        self.change = change
        # Column widths in characters where a column needs more than the figure width.
        self.widths = widths or {}

    def rows(self, column):
        return "$%s$%d:$%s$%d" % (column, self.first, column, self.last)

    def total(self, letter):
        return "'%s'!$%s$%d" % (self.name, letter, self.totals)


ESTABLISHMENT = DataSheet(
    "设立注册资本实收情况表", "注册资本实收情况明细表", parameter_column="E",
    columns=[
        ("A", "股东名称", "", "name", None),
        ("B", "认缴注册资本", "金额", "amount", None),
        ("C", "认缴注册资本", "出资比例", "ratio", share("B{r}", "$B$9:$B$58")),
        ("D", "实际出资情况", "货币", "amount", None),
        ("E", "实际出资情况", "实物", "amount", None),
        ("F", "实际出资情况", "知识产权", "amount", None),
        ("G", "实际出资情况", "土地使用权", "amount", None),
        ("H", "实际出资情况", "其他", "amount", None),
        ("I", "实际出资情况", "合计", "amount", "SUM(D{r}:H{r})"),
        ("J", "其中：实缴注册资本", "金额", "amount", "MIN(I{r},B{r})"),
        ("K", "其中：实缴注册资本", "占注册资本总额比例", "ratio", share("J{r}", "参数!$E$7")),
        ("L", "其中：货币出资", "金额", "amount", "D{r}"),
    ],
    lines=["注：实际出资超过认缴注册资本的部分计入资本公积。"])

INCREASE_NEW = DataSheet(
    "新增注册资本实收情况表1", "新增注册资本实收情况明细表", parameter_column="G", change=True,
    columns=[
        ("A", "股东名称", "", "name", None),
        ("B", "实际缴纳新增出资额", "合计", "amount", "SUM(C{r}:G{r})"),
        ("C", "实际缴纳新增出资额", "货币", "amount", None),
        ("D", "实际缴纳新增出资额", "实物", "amount", None),
        ("E", "实际缴纳新增出资额", "知识产权", "amount", None),
        ("F", "实际缴纳新增出资额", "土地使用权", "amount", None),
        ("G", "实际缴纳新增出资额", "其他", "amount", None),
        ("H", "认缴新增注册资本", "金额", "amount", None),
        ("I", "其中：计入实收资本", "金额", "amount", "MIN(B{r},H{r})"),
        ("J", "认缴新增注册资本", "占新增注册资本比例", "ratio", share("H{r}", "$H$9:$H$58")),
        ("K", "计入资本公积", "金额", "amount", "B{r}-I{r}"),
    ])

INCREASE_AFTER = DataSheet(
    "新增注册资本实收情况表2", "注册资本、实收资本变更情况明细表", parameter_column="G", change=True,
    columns=[
        ("A", "股东名称", "", "name", None),
        ("B", "变更前", "认缴出资额", "amount", None),
        ("C", "本次新增", "认缴出资额", "amount", lookup("新增注册资本实收情况表1", "H")),
        ("D", "变更后", "认缴出资额", "amount", "B{r}+C{r}"),
        ("E", "变更后", "占变更后注册资本比例", "ratio", share("D{r}", "$D$9:$D$58")),
        ("F", "变更前", "出资比例", "ratio", share("B{r}", "$B$9:$B$58")),
        ("G", "变更前实缴出资", "金额", "amount", None),
        ("H", "变更后实缴出资", "金额", "amount", "G{r}+" + lookup("新增注册资本实收情况表1", "I")),
    ],
    lines=["注：本表列示变更后的全体股东，本次新加入股东的变更前出资额为零。"])

INSTALMENT_FIRST = DataSheet(
    "分期注册资本实收情况表(首次)", "注册资本实收情况明细表（首期）", parameter_column="I",
    columns=[
        ("A", "股东名称", "", "name", None),
        ("B", "认缴注册资本", "金额", "amount", None),
        ("C", "认缴注册资本", "出资比例", "ratio", share("B{r}", "参数!$I$7")),
        ("D", "本期实际出资", "货币", "amount", None),
        ("E", "本期实际出资", "实物", "amount", None),
        ("F", "本期实际出资", "知识产权", "amount", None),
        ("G", "本期实际出资", "土地使用权", "amount", None),
        ("H", "本期实际出资", "其他", "amount", None),
        ("I", "本期实际出资", "合计", "amount", "SUM(D{r}:H{r})"),
        ("J", "本期实缴", "占注册资本比例", "ratio", share("I{r}", "参数!$I$7")),
        ("K", "尚未缴纳", "金额", "amount", "B{r}-I{r}"),
        ("L", "尚未缴纳", "缴纳期限", "date", None),
    ])

INSTALMENT_LATER = DataSheet(
    "累计注册资本实收情况(分期非首次)", "注册资本、实收资本变更情况明细表（分期缴付）", first=8, last=57,
    parameter_column="K", change=True,
    columns=[
        ("A", "股东名称", "", "name", None),
        ("B", "认缴注册资本", "出资方式", "text", None),
        ("C", "认缴注册资本", "出资比例", "ratio", share("D{r}", "参数!$K$7")),
        ("D", "认缴注册资本", "金额", "amount", None),
        ("E", "前期累计实缴", "金额", "amount", None),
        ("F", "本期实缴（货币）", "金额", "amount", None),
        ("G", "本期实缴（货币）", "占注册资本比例", "ratio", share("F{r}", "参数!$K$7")),
        ("H", "本期变更后累计实缴", "金额", "amount", "E{r}+P{r}"),
        ("I", "本期变更后累计实缴", "占注册资本比例", "ratio", share("H{r}", "参数!$K$7")),
        ("J", "尚未缴纳", "金额", "amount", "D{r}-H{r}"),
        ("K", "本期变更后累计实缴", "占累计实收资本比例", "ratio", share("H{r}", "$H$8:$H$57")),
        # This instalment in property, by method (the money stays in F); P the whole instalment.
        ("L", "本期实缴（非货币）", "实物", "amount", None),
        ("M", "本期实缴（非货币）", "知识产权", "amount", None),
        ("N", "本期实缴（非货币）", "土地使用权", "amount", None),
        ("O", "本期实缴（非货币）", "其他", "amount", None),
        ("P", "本期实缴", "合计", "amount", "F{r}+SUM(L{r}:O{r})"),
    ],
    # Sixteen columns: narrower name, method and share columns keep the page at a readable size.
    widths={"A": 18, "B": 8, "C": 7, "G": 7, "I": 7, "K": 7})

REDUCTION_CHANGE = DataSheet(
    "减少注册资本实收情况表1", "减少注册资本情况明细表", parameter_column="M", change=True,
    columns=[
        ("A", "股东名称", "", "name", None),
        ("B", "本次减少出资额", "合计", "amount", "C{r}+D{r}"),
        ("C", "本次减少出资额", "其中：未实缴的认缴出资", "amount", None),
        ("D", "本次减少出资额", "其中：已实缴出资（退还）", "amount", None),
        ("E", "退还出资", "方式", "text", None),
        ("F", "退还出资", "日期", "date", None),
    ])

REDUCTION_AFTER = DataSheet(
    "减少注册资本实收情况表2", "注册资本、实收资本变更情况明细表（减资）", parameter_column="M", change=True,
    columns=[
        ("A", "股东名称", "", "name", None),
        ("B", "变更前实缴出资", "金额", "amount", None),
        ("C", "变更前实缴出资", "占原实收资本比例", "ratio", share("B{r}", "$B$9:$B$58")),
        ("D", "本次减少实缴出资", "金额", "amount", lookup("减少注册资本实收情况表1", "D")),
        ("E", "变更后实缴出资", "金额", "amount", "B{r}-D{r}"),
        ("F", "变更前认缴出资", "金额", "amount", None),
        ("G", "变更前认缴出资", "占原注册资本比例", "ratio", share("F{r}", "参数!$M$7")),
        ("H", "本次减少出资", "金额", "amount", lookup("减少注册资本实收情况表1", "B")),
        ("I", "变更后认缴出资", "金额", "amount", "F{r}-H{r}"),
        ("J", "变更后认缴出资", "占变更后注册资本比例", "ratio",
         "ROUND(%s,4)" % share("I{r}", "$I$9:$I$58")),
    ])

INSTALMENT_INCREASE = DataSheet(
    "分期补足后增加注册资本", "注册资本、实收资本变更情况明细表（补足出资并增资）", parameter_column="Q", change=True,
    columns=[
        ("A", "股东名称", "", "name", None),
        ("B", "原认缴出资", "金额", "amount", None),
        ("C", "原认缴出资", "出资比例", "ratio", share("B{r}", "参数!$Q$7")),
        ("D", "原认缴出资", "出资方式", "text", None),
        ("E", "前期未缴出资", "金额", "amount", "B{r}-F{r}"),
        ("F", "前期已实缴出资", "金额", "amount", None),
        ("G", "前期已实缴出资", "占原注册资本比例", "ratio", share("F{r}", "参数!$Q$7")),
        ("H", "本次补足出资", "金额", "amount", None),
        ("I", "补足后实缴出资", "金额", "amount", "F{r}+H{r}"),
        ("J", "本次新增实缴出资", "金额", "amount", lookup("新增注册资本实收情况表1", "B")),
        ("K", "变更后实缴出资", "合计", "amount", "I{r}+J{r}"),
        ("L", "本次新增认缴出资", "金额", "amount", None),
        ("M", "变更后认缴出资", "金额", "amount", "B{r}+L{r}"),
        ("N", "变更后认缴出资", "占变更后注册资本比例", "ratio", share("M{r}", "$M$9:$M$58")),
    ],
    lines=["注：本次新增的实际缴款同时列示于“新增注册资本实收情况表1”。",
           '="原注册资本："&TEXT(参数!$Q$7,"#,##0.0000")&"万元　原实收资本："&TEXT(参数!$Q$8,"#,##0.0000")&"万元"',
           '="本次补足前期出资："&TEXT(参数!$Q$30,"#,##0.0000")&"万元　本次新增注册资本："'
           '&TEXT(参数!$Q$31,"#,##0.0000")&"万元　变更后注册资本："&TEXT(参数!$Q$9,"#,##0.0000")&"万元"'])

# The reserve tables start one row higher than the others and hold fifty shareholders as well.
RESERVE_LAST = 57

RESERVE_MAIN = DataSheet(
    "资本、盈余、未分配利润增资 (主参表)", "公积金及未分配利润转增资本分配表", first=8, last=RESERVE_LAST,
    parameter_column="O", change=True,
    columns=[
        ("A", "股东名称", "", "name", None),
        ("B", "股东类型", "（自然人/法人）", "text", None),
        ("C", "转增前出资", "金额", "amount", None),
        ("D", "转增前出资", "出资比例", "ratio", share("C{r}", "$C$8:$C$%d" % RESERVE_LAST)),
        ("E", "本次转增", "合计", "amount", "I{r}+J{r}+L{r}"),
        # For individuals the surplus reserve and the profit are taxable, and the capital reserve
        # unless 参数 O34 says it is the share premium of a company limited by shares; of both kinds
        # (O39 the share premium), each shareholder's capital reserve is taken as split alike. A
        # computation for the check: the report states no taxable amount for both kinds.
        ("F", "个人所得税", "应税转增额", "amount",
         "IF(B{r}=\"自然人\",J{r}+L{r}+IF(参数!$O$34=\"股份有限公司股票溢价\",0,IF(参数!$O$34=\"股票溢价及其他资本公积\","
         "I{r}*(1-IF(SUM($I$8:$I$%d)=0,0,N(参数!$O$39)/SUM($I$8:$I$%d))),I{r})),0)" % (RESERVE_LAST, RESERVE_LAST)),
        ("G", "个人所得税", "应代扣代缴税额", "amount", "ROUND(F{r}*0.2,4)"),
        ("H", "转增后出资", "金额", "amount", "C{r}+E{r}"),
        ("I", "本次转增来源", "资本公积", "amount", None),
        ("J", "本次转增来源", "盈余公积", "amount", None),
        ("K", "本次转增来源", "其中：法定盈余公积", "amount", None),
        ("L", "本次转增来源", "未分配利润", "amount", None),
        ("M", "转增后出资", "出资比例", "ratio", share("H{r}", "$H$8:$H$%d" % RESERVE_LAST)),
    ],
    lines=["注：右侧“转增来源余额表”的金额以人民币元为单位。",
           '="转增前注册资本："&TEXT(参数!$O$7,"#,##0.0000")&"万元　本次转增合计："&TEXT(参数!$O$30,"#,##0.0000")'
           '&"万元　转增后注册资本："&TEXT(参数!$O$9,"#,##0.0000")&"万元"'])

RESERVE_TABLE = DataSheet(
    "资本、盈余、未分配利润增资（正表）", "注册资本、实收资本变更情况明细表（转增）", first=8, last=RESERVE_LAST,
    parameter_column="O", change=True,
    columns=[
        ("A", "股东名称", "", "name",
         "IF('资本、盈余、未分配利润增资 (主参表)'!A{r}=\"\",\"\",'资本、盈余、未分配利润增资 (主参表)'!A{r})"),
        ("B", "变更前注册资本", "金额", "amount", "'资本、盈余、未分配利润增资 (主参表)'!C{r}"),
        ("C", "变更前注册资本", "出资比例", "ratio", share("B{r}", "参数!$O$7")),
        ("D", "变更前实收资本", "金额", "amount", "'资本、盈余、未分配利润增资 (主参表)'!C{r}"),
        ("E", "变更前实收资本", "占注册资本比例", "ratio", share("D{r}", "参数!$O$7")),
        ("F", "本次增加", "资本公积转增", "amount", "'资本、盈余、未分配利润增资 (主参表)'!I{r}"),
        ("G", "本次增加", "盈余公积及未分配利润转增", "amount",
         "'资本、盈余、未分配利润增资 (主参表)'!J{r}+'资本、盈余、未分配利润增资 (主参表)'!L{r}"),
        ("H", "本次增加", "小计", "amount", "F{r}+G{r}"),
        ("I", "变更后实收资本", "金额", "amount", "D{r}+H{r}"),
        ("J", "变更后实收资本", "占变更后注册资本比例", "ratio", share("I{r}", "$I$8:$I$%d" % RESERVE_LAST)),
    ],
    lines=["注：本表数据取自“资本、盈余、未分配利润增资 (主参表)”。"])

# The assets contributed other than money, one row each, for every type whose shareholders
# contribute (the amounts by method of the detail tables are the sums of these rows).
NONCASH_METHODS = ["实物", "知识产权", "土地使用权", "股权", "债权", "其他"]
NONCASH = DataSheet(
    "非货币出资", "非货币资产出资明细表",
    columns=[
        ("A", "出资人", "", "name", None),
        ("B", "资产名称", "", "text", None),
        ("C", "出资方式", "（见注）", "text", None),
        ("D", "评估机构", "", "text", None),
        ("E", "评估报告文号", "", "text", None),
        ("F", "评估基准日", "", "date", None),
        ("G", "评估价值", "", "amount", None),
        ("H", "作价金额", "", "amount", None),
        ("I", "财产权转移日期", "（动产为交付日期）", "date", None),
    ],
    lines=["注：每项出资资产一行，出资人名称与明细表一致；出资方式填%s；作价金额为全体股东确认的作价，按出资方式计入明细表的"
           "出资额（股权、债权计入“其他”）；动产填交付日期，其他资产填财产权转移（过户、变更登记）完成的日期。"
           % ("、".join(NONCASH_METHODS[:-1]) + "或" + NONCASH_METHODS[-1])],
    widths={"B": 24, "C": 12, "D": 20, "E": 20, "F": 12, "I": 18})

ALL = [ESTABLISHMENT, INCREASE_NEW, INCREASE_AFTER, INSTALMENT_FIRST, INSTALMENT_LATER,
       REDUCTION_CHANGE, REDUCTION_AFTER, INSTALMENT_INCREASE, RESERVE_MAIN, RESERVE_TABLE, NONCASH]

# The figures of the reserve conversion, in 元, beside the allocation table of 主参表: rows 8 to 12,
# columns Q to T are what the report copies into its first table (P holds the row headings).
RESERVE_FIGURES_HEADINGS = ["项目", "转增前余额（元）", "本次转增额（元）", "转增后余额（元）", "转增后余额占转增前注册资本（%）"]
RESERVE_LEGAL_ROW_LABEL = "法定盈余公积"
RESERVE_FIGURES_ROWS = [
    ("资本公积", "SUM(%s)*10000" % RESERVE_MAIN.rows("I")),
    (RESERVE_LEGAL_ROW_LABEL, "SUM(%s)*10000" % RESERVE_MAIN.rows("K")),
    ("任意盈余公积", "(SUM(%s)-SUM(%s))*10000" % (RESERVE_MAIN.rows("J"), RESERVE_MAIN.rows("K"))),
    ("未分配利润", "SUM(%s)*10000" % RESERVE_MAIN.rows("L")),
]
