"""Attachment 1 of every report: the detail table, one row per shareholder.

The workbook builds the table's texts itself, in a block of the report's text sheet: rows 101
to 150 hold shareholders 1 to 50 (the data rows of the type's detail table, in order; a row
without a shareholder stays empty), row 151 the totals. Columns A onwards hold the finished
texts (amounts in 元 as "#,##0.00", shares as "0.00%"), columns AA onwards the figures they
show, which the totals add up. The report copies the texts of the rows whose first cell holds
a name into the document table below its heading rows; the document template takes its heading
rows from the same descriptions (documents.py, "@detail").

A column is (group heading, heading, kind, expression). Kinds: "name", "amount" (an expression
in 万元, shown in 元), "ratio" (a fraction, shown as a percentage). An expression is Excel A1
syntax with {r} for the data row of the shareholder.
"""
from cells import column_letters
import datasheets as ds
import parameters as ps
import received as rc

FIRST_ROW = 101
LAST_ROW = 150
TOTALS_ROW = 151
FIGURES_COLUMN = 27  # AA
HEADING_ROWS = 2


def at(sheet, letter):
    return "'%s'!%s{r}" % (sheet.name, letter)


def matched(sheet, letter, name):
    """The amount in column `letter` of the shareholder of that name on another detail table."""
    return "SUMIF('%s'!$A$%d:$A$%d,%s,'%s'!$%s$%d:$%s$%d)" % (
        sheet.name, sheet.first, sheet.last, name, sheet.name, letter, sheet.first, letter, sheet.last)


def share(numerator, denominator):
    return "IF(N(%s)=0,0,(%s)/%s)" % (denominator, numerator, denominator)


class Attachment:
    def __init__(self, template, text_sheet, source, columns):
        self.template = template
        self.text_sheet = text_sheet
        self.source = source        # the detail table whose rows are the shareholders
        self.columns = columns

    def data_row(self, block_row):
        return self.source.first + block_row - FIRST_ROW


def name_column(source):
    return ("股东名称", "", "name", at(source, "A"))


# The heading of the fifth method column names what its assets are (股权, 债权 or other property).
FIFTH = "【第五方式】"


# 注册资本实收情况明细表: 设立 and the first instalment. Only what came in by the cut-off is
# contributed: an asset in kind still owed stands in no column (received.py).
def paid_in_columns(received, registered_capital):
    s = received.source
    kinds = [(form, received.at(letter)) for form, letter in zip(["实物", "知识产权", "土地使用权", FIFTH], rc.KINDS)]
    paid = received.at(rc.CREDITED if received.cap else rc.TOTAL)
    return ([name_column(s),
             ("认缴注册资本", "金额", "amount", at(s, "B")),
             ("认缴注册资本", "出资比例", "ratio", share(at(s, "B"), registered_capital))]
            + [("实际出资情况", "货币", "amount", at(s, received.money))]
            + [("实际出资情况", form, "amount", expression) for form, expression in kinds]
            + [("实际出资情况", "合计", "amount", received.at(rc.TOTAL)),
               ("其中：实缴注册资本", "金额", "amount", paid),
               ("其中：实缴注册资本", "占注册资本总额比例", "ratio", share(paid, registered_capital))])


# 注册资本、实收资本变更情况明细表: the change types. `changes` is the middle group.
def change_columns(source, before, after, paid_before, changes, paid_after, capital_before, capital_after):
    subscribed_before, subscribed_before_share = before
    subscribed_after, subscribed_after_share = after
    group, parts = changes
    return ([name_column(source),
             ("变更前认缴注册资本", "金额", "amount", subscribed_before),
             ("变更前认缴注册资本", "出资比例", "ratio", subscribed_before_share),
             ("变更后认缴注册资本", "金额", "amount", subscribed_after),
             ("变更后认缴注册资本", "出资比例", "ratio", subscribed_after_share),
             ("变更前实收资本", "金额", "amount", paid_before),
             ("变更前实收资本", "占注册资本总额比例", "ratio", share(paid_before, capital_before))]
            + [(group, heading, "amount", expression) for heading, expression in parts]
            + [("变更后实收资本", "金额", "amount", paid_after),
               ("变更后实收资本", "占注册资本总额比例", "ratio", share(paid_after, capital_after))])


P = ps.ESTABLISHMENT_PARAMETERS
ESTABLISHMENT = Attachment("设立", "J", ds.ESTABLISHMENT, paid_in_columns(rc.ESTABLISHMENT, P.cell(7)))

P = ps.INSTALMENT_FIRST_PARAMETERS
INSTALMENT_FIRST = Attachment("分期", "G", ds.INSTALMENT_FIRST, paid_in_columns(rc.INSTALMENT_FIRST, P.cell(7)))

def received_of(received, letter, name):
    """The helper amount of `received` (received.py) of the shareholder of that name."""
    s = received.source
    return "SUMIF('%s'!$A$%d:$A$%d,%s,%s!$%s$%d:$%s$%d)" % (
        s.name, s.first, s.last, name, received.text_sheet, letter, s.first, letter, s.last)


# 增资: the shareholders after the change (表2), their new contributions from 表1 by name, as far
# as they came in by the cut-off. An over-payment goes to capital reserve, not to paid-in capital:
# it is taken off the money part.
P = ps.INCREASE_PARAMETERS
S1, S2 = ds.INCREASE_NEW, ds.INCREASE_AFTER
R = rc.INCREASE
NAME = at(S2, "A")
CREDITED = received_of(R, rc.CREDITED, NAME)
TO_RESERVE = "%s-%s" % (received_of(R, rc.TOTAL, NAME), CREDITED)
INCREASE = Attachment("增资", "ZZ", S2, change_columns(
    S2, (at(S2, "B"), at(S2, "F")), (at(S2, "D"), at(S2, "E")), at(S2, "G"),
    ("本次增加实收资本", [("货币", "%s-(%s)" % (matched(S1, "C", NAME), TO_RESERVE))]
     + [(form, received_of(R, letter, NAME)) for form, letter in zip(["实物", "知识产权", "土地使用权", FIFTH], rc.KINDS)]
     + [("小计", CREDITED)]),
    "%s+%s" % (at(S2, "G"), CREDITED), P.cell(7), P.cell(9)))

# 分期非首次: the registered capital stays; this instalment by method, as far as it came in by
# the cut-off.
P = ps.INSTALMENT_LATER_PARAMETERS
S = ds.INSTALMENT_LATER
R = rc.INSTALMENT_LATER
INSTALMENT_LATER = Attachment("分期非首次", "fsc", S, change_columns(
    S, (at(S, "D"), at(S, "C")), (at(S, "D"), at(S, "C")), at(S, "E"),
    ("本次增加实收资本", [("货币", at(S, "F"))]
     + [(form, R.at(letter)) for form, letter in zip(["实物", "知识产权", "土地使用权", FIFTH], rc.KINDS)]
     + [("小计", R.at(rc.TOTAL))]),
    "%s+%s" % (at(S, "E"), R.at(rc.TOTAL)), P.cell(7), P.cell(7)))

# 减资: the holdings before and after (表2); the reduction of the subscription and the part of it
# that was paid in and is repaid.
P = ps.REDUCTION_PARAMETERS
S1, S2 = ds.REDUCTION_CHANGE, ds.REDUCTION_AFTER
REDUCTION = Attachment("减资", "F", S2, change_columns(
    S2, (at(S2, "F"), at(S2, "G")), (at(S2, "I"), at(S2, "J")), at(S2, "B"),
    ("本次减少注册资本", [("认缴出资", at(S2, "H")), ("其中：已实缴出资", at(S2, "D"))]),
    at(S2, "E"), P.cell(7), P.cell(9)))

# 分期补足后增资: the completion of the earlier subscription and the new contribution (表1 by name),
# as far as they came in by the cut-off.
P = ps.INSTALMENT_INCREASE_PARAMETERS
S, S1 = ds.INSTALMENT_INCREASE, ds.INCREASE_NEW
R = rc.INCREASE
NAME = at(S, "A")
NEW_CREDITED = received_of(R, rc.CREDITED, NAME)
COMPLETED = "slzz!%s{r}" % rc.COMPLETION_RECEIVED
INSTALMENT_INCREASE = Attachment("增资与分期", "slzz", S, change_columns(
    S, (at(S, "B"), at(S, "C")), (at(S, "M"), at(S, "N")), at(S, "F"),
    ("本次增加实收资本", [
        ("补足前期出资", COMPLETED),
        ("新增：货币", "%s-(%s-%s)" % (matched(S1, "C", NAME), received_of(R, rc.TOTAL, NAME), NEW_CREDITED)),
        ("新增：非货币", "+".join(received_of(R, letter, NAME) for letter in rc.KINDS)),
        ("小计", "%s+%s" % (COMPLETED, NEW_CREDITED))]),
    "%s+%s+%s" % (at(S, "F"), COMPLETED, NEW_CREDITED), P.cell(7), P.cell(9)))

# 资本公积增资: the amounts converted from each reserve.
P = ps.RESERVE_PARAMETERS
S = ds.RESERVE_MAIN
RESERVE = Attachment("资本公积增资", "6", S, change_columns(
    S, (at(S, "C"), at(S, "D")), (at(S, "H"), at(S, "M")), at(S, "C"),
    ("本次转增实收资本", [("资本公积", at(S, "I")), ("盈余公积", at(S, "J")), ("未分配利润", at(S, "L")),
                  ("小计", at(S, "E"))]),
    at(S, "H"), P.cell(7), P.cell(9)))

ALL = [ESTABLISHMENT, INSTALMENT_FIRST, INCREASE, INSTALMENT_LATER, REDUCTION, INSTALMENT_INCREASE, RESERVE]
BY_TEMPLATE = {a.template: a for a in ALL}


def build_blocks(b):
    """Writes the text and figure formulas of every attachment block into its text sheet."""
    for attachment in ALL:
        sheet = b.sheet(attachment.text_sheet)
        figures = {}
        for index, (group, heading, kind, expression) in enumerate(attachment.columns, start=1):
            text_letter = column_letters(index)
            figure_letter = column_letters(FIGURES_COLUMN + index - 1)
            row = FIRST_ROW
            data = expression.replace("{r}", str(attachment.data_row(row)))
            name = "$A%d" % row
            if kind == "name":
                b.put(sheet, "%s%d" % (text_letter, row), '=IF(%s="","",%s&"")' % (data, data))
            else:
                figure = "ROUND((%s)*10000,2)" % data if kind == "amount" else "(%s)" % data
                b.put(sheet, "%s%d" % (figure_letter, row), '=IF(%s="",0,%s)' % (name, figure))
                b.put(sheet, "%s%d" % (text_letter, row),
                      '=IF(%s="","",%s)' % (name, shown(kind, "%s%d" % (figure_letter, row))))
                figures[index] = (figure_letter, kind)
        b.fill_down(sheet, "A", column_letters(FIGURES_COLUMN + len(attachment.columns) - 1), FIRST_ROW, LAST_ROW)
        b.put(sheet, "A%d" % TOTALS_ROW, "合计")
        for index, (figure_letter, kind) in figures.items():
            total = "SUM(%s%d:%s%d)" % (figure_letter, FIRST_ROW, figure_letter, LAST_ROW)
            b.put(sheet, "%s%d" % (figure_letter, TOTALS_ROW), "=" + total)
            b.put(sheet, "%s%d" % (column_letters(index), TOTALS_ROW),
                  "=" + shown(kind, "%s%d" % (figure_letter, TOTALS_ROW)))
        b.put(sheet, "A%d" % (FIRST_ROW - 1), "附件1明细表（第%d至%d行为各股东，第%d行为合计）"
              % (FIRST_ROW, LAST_ROW, TOTALS_ROW))


def shown(kind, figure_cell):
    if kind == "amount":
        return 'TEXT(%s,"#,##0.00")' % figure_cell
    return 'TEXT(ROUND(%s*100,2),"0.00")&"%%"' % figure_cell
