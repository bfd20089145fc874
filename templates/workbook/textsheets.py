"""The placeholder pairs of the text sheets.

Each text sheet keeps, in fixed rows, a placeholder (exactly as it stands in the type's document
template) beside a formula that builds its finished text from 参数 and the data sheets. The
report replaces every placeholder of the range by its value, row by row, so no placeholder is
part of another one and no value contains a placeholder.

Amount phrases give the figure in 元 and the capital numerals from the helper sheet 大写:
"人民币5,000,000.00元（大写：人民币伍佰万元整）".
"""
import datasheets as ds
import parameters as ps

CAPITALS_SHEET = "大写"
# Amounts (in 元) whose capital numerals the helper sheet works out, one row each from row 3.
capital_rows = []


def capital_row(yuan_expression):
    if yuan_expression not in capital_rows:
        capital_rows.append(yuan_expression)
    return 3 + capital_rows.index(yuan_expression)


def date_text(cell):
    """A date in Chinese long form; a date typed as text (as in 参数 G15 and Q5, which the
    payment sentences read as they stand) is taken as it is; an empty cell gives blanks."""
    return ('IF(ISNUMBER(%s),IF(%s=0,"    年  月  日",YEAR(%s)&"年"&MONTH(%s)&"月"&DAY(%s)&"日"),'
            'IF(%s&""="","    年  月  日",%s&""))' % (cell, cell, cell, cell, cell, cell, cell))


def money(wan_expression):
    row = capital_row("ROUND((%s)*10000,2)" % wan_expression)
    return ('"人民币"&TEXT(%s!$B$%d,"#,##0.00")&"元（大写："&%s!$S$%d&"）"'
            % (CAPITALS_SHEET, row, CAPITALS_SHEET, row))


def yuan(wan_expression):
    return '"人民币"&TEXT((%s)*10000,"#,##0.00")&"元"' % wan_expression


def percent(fraction_expression):
    return 'TEXT(ROUND((%s)*100,2),"0.00")&"%%"' % fraction_expression


def count_names(sheet):
    return 'COUNTA(\'%s\'!$A$%d:$A$%d)&"名"' % (sheet.name, sheet.first, sheet.last)


def text(cell):
    return '%s&""' % cell


def ratio(numerator, denominator):
    return 'IF(N(%s)=0,"0.00%%",%s)' % (denominator, percent("%s/%s" % (numerator, denominator)))


def common_tokens(p, entity_suffix=""):
    """The placeholders every report shares, built from the type's parameter column p."""
    c = p.cell
    return {
        "【报告文号】": '%s&"〔"&%s&"〕第"&%s&"号"' % (c(13), c(14), c(16)),
        "【被审验单位】": '%s&"%s"' % (c(3), entity_suffix),
        "【截止日】": date_text(c(p.cutoff_row())),
        "【缴存日期】": date_text(c(p.deposit_row())),
        "【开户银行】": text(c(10)),
        "【银行账号】": text(c(11)),
        "【账户名称】": text(c(12)),
        "【事务所】": text(c(17)),
        "【事务所地址】": text(c(18)),
        "【注册会计师一】": text(c(19)),
        "【注册会计师二】": text(c(20)),
        "【报告日期】": date_text(c(21)),
        "【法定代表人】": text(c(4)),
        "【住所】": text(c(6)),
        "【统一社会信用代码】": text(c(27)),
        "【报备号】": text(c(29)),
        "【决议日期】": date_text(c(25)),
        "【章程日期】": date_text(c(26)),
        "【出资期限】": date_text(c(28)),
        "【前次验资事务所】": text(c(22)),
        "【前次验资报告文号】": text(c(23)),
        "【前次验资报告日期】": date_text(c(24)),
    }


def form_tokens(sheet, cash, noncash_first, noncash_last):
    s = sheet.name
    return {
        "【货币出资】": yuan("SUM('%s'!$%s$%d:$%s$%d)" % (s, cash, sheet.first, cash, sheet.last)),
        "【非货币出资】": yuan("SUM('%s'!$%s$%d:$%s$%d)" % (s, noncash_first, sheet.first, noncash_last, sheet.last)),
        "【股东人数】": count_names(sheet),
    }


class TextSheet:
    def __init__(self, name, value_column, token_column, rows):
        self.name = name
        self.value_column = value_column
        self.token_column = token_column
        # [(row, placeholder, formula)]
        self.rows = rows


def laid_out(first_row, order, tokens, fixed=None, last_row=None):
    """Places the placeholders of `order` in consecutive rows from first_row; `fixed` pins
    some placeholders to the rows that other formulas read by address."""
    fixed = fixed or {}
    rows = {}
    for row, token in fixed.items():
        rows[row] = token
    free = [t for t in order if t not in fixed.values()]
    row = first_row
    for token in free:
        while row in rows:
            row += 1
        rows[row] = token
        row += 1
    if last_row is not None and max(rows) > last_row:
        raise ValueError("placeholders run past row %d" % last_row)
    return [(r, rows[r], tokens[rows[r]]) for r in sorted(rows)]


# 设立 (sheet J, rows 5 to 24; B8, B13, B14 are read by the payment sentences).
P = ps.ESTABLISHMENT_PARAMETERS
J_TOKENS = dict(common_tokens(P, "（筹）"))
J_TOKENS.update(form_tokens(ds.ESTABLISHMENT, "D", "E", "H"))
J_TOKENS.update({
    "【注册资本】": money(P.cell(7)),
    "【实收资本】": money(P.cell(8)),
    "【实收比例】": ratio(P.cell(8), P.cell(7)),
    "【公司类型】": text(P.cell(9)),
    "【名称申报文号】": text(P.cell(22)),
})
J_SHEET = TextSheet("J", "B", "C", laid_out(5, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【缴存日期】", "【注册资本】", "【实收资本】",
    "【出资期限】", "【章程日期】", "【开户银行】", "【银行账号】", "【事务所】", "【事务所地址】",
    "【注册会计师一】", "【注册会计师二】", "【报告日期】", "【股东人数】", "【货币出资】", "【非货币出资】",
    "【实收比例】", "【报备号】"], J_TOKENS, {8: "【缴存日期】", 13: "【开户银行】", 14: "【银行账号】"}, 24))

# 增资 (sheet ZZ, rows 9 to 35).
P = ps.INCREASE_PARAMETERS
ZZ_TOKENS = dict(common_tokens(P))
ZZ_TOKENS.update(form_tokens(ds.INCREASE_NEW, "C", "D", "G"))
ZZ_TOKENS.update({
    "【原注册资本】": money(P.cell(7)),
    "【原实收资本】": money(P.cell(8)),
    "【新增注册资本】": money(P.cell(30)),
    "【变更后注册资本】": money(P.cell(9)),
    "【本次实收】": money("SUM(%s)" % ds.INCREASE_NEW.total("B")),
    "【计入实收资本】": money("SUM(%s)" % ds.INCREASE_NEW.total("I")),
    "【变更后实收资本】": money(P.cell(31)),
})
ZZ_SHEET = TextSheet("ZZ", "F", "G", laid_out(9, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【原注册资本】", "【原实收资本】", "【新增注册资本】",
    "【变更后注册资本】", "【本次实收】", "【变更后实收资本】", "【决议日期】", "【章程日期】", "【出资期限】",
    "【前次验资事务所】", "【前次验资报告文号】", "【前次验资报告日期】", "【缴存日期】", "【开户银行】",
    "【银行账号】", "【事务所】", "【事务所地址】", "【注册会计师一】", "【注册会计师二】", "【报告日期】",
    "【计入实收资本】", "【货币出资】", "【非货币出资】", "【报备号】"], ZZ_TOKENS, last_row=35))

# 分期首次 (sheet G, rows 1 to 24; Q4, Q10, Q11 are read by the payment sentences).
P = ps.INSTALMENT_FIRST_PARAMETERS
G_TOKENS = dict(common_tokens(P, "（筹）"))
G_TOKENS.update(form_tokens(ds.INSTALMENT_FIRST, "D", "E", "H"))
G_TOKENS.update({
    "【注册资本】": money(P.cell(7)),
    "【本期实收】": money(P.cell(8)),
    "【实收比例】": ratio(P.cell(8), P.cell(7)),
    "【未缴注册资本】": money(P.cell(30)),
    "【公司类型】": text(P.cell(9)),
    "【名称申报文号】": text(P.cell(22)),
})
G_SHEET = TextSheet("G", "Q", "R", laid_out(1, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【缴存日期】", "【注册资本】", "【本期实收】",
    "【实收比例】", "【未缴注册资本】", "【出资期限】", "【开户银行】", "【银行账号】", "【章程日期】",
    "【事务所】", "【事务所地址】", "【注册会计师一】", "【注册会计师二】", "【报告日期】", "【股东人数】",
    "【货币出资】", "【非货币出资】", "【报备号】", "【公司类型】", "【名称申报文号】", "【法定代表人】"],
    G_TOKENS, {4: "【缴存日期】", 10: "【开户银行】", 11: "【银行账号】"}, 24))

# 分期非首次 (sheet fsc, rows 1 to 28; P5, P11, P12 are read by the payment sentences).
P = ps.INSTALMENT_LATER_PARAMETERS
FSC_TOKENS = dict(common_tokens(P))
FSC_TOKENS.update({
    "【注册资本】": money(P.cell(7)),
    "【前期实收资本】": money(P.cell(8)),
    "【本期实收】": money(P.cell(30)),
    "【累计实收资本】": money(P.cell(31)),
    "【累计实收比例】": ratio(P.cell(31), P.cell(7)),
    "【未缴注册资本】": money("%s-%s" % (P.cell(7), P.cell(31))),
    "【本期期次】": '"第"&%s&"期"' % P.cell(9),
    "【股东人数】": count_names(ds.INSTALMENT_LATER),
})
FSC_SHEET = TextSheet("fsc", "P", "Q", laid_out(1, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【本期期次】", "【缴存日期】", "【注册资本】",
    "【前期实收资本】", "【本期实收】", "【累计实收资本】", "【累计实收比例】", "【开户银行】", "【银行账号】",
    "【未缴注册资本】", "【出资期限】", "【决议日期】", "【章程日期】", "【前次验资事务所】",
    "【前次验资报告文号】", "【前次验资报告日期】", "【事务所】", "【事务所地址】", "【注册会计师一】",
    "【注册会计师二】", "【报告日期】", "【统一社会信用代码】", "【股东人数】", "【账户名称】", "【报备号】"],
    FSC_TOKENS, {5: "【缴存日期】", 11: "【开户银行】", 12: "【银行账号】"}, 28))

# 减资 (sheet F, rows 9 to 35).
P = ps.REDUCTION_PARAMETERS
F_TOKENS = dict(common_tokens(P))
F_TOKENS.update({
    "【原注册资本】": money(P.cell(7)),
    "【原实收资本】": money(P.cell(8)),
    "【减少注册资本】": money(P.cell(30)),
    "【变更后注册资本】": money(P.cell(9)),
    "【退还出资】": money("SUM(%s)" % ds.REDUCTION_CHANGE.total("D")),
    "【变更后实收资本】": money(P.cell(31)),
    "【退款日期】": date_text(P.cell(15)),
    "【公告日期】": date_text(P.cell(32)),
    "【公告媒体】": text(P.cell(33)),
    "【债务说明日期】": date_text(P.cell(34)),
    "【资产负债表日】": date_text(P.cell(35)),
    "【申报期届满日】": date_text(P.cell(28)),
})
F_SHEET = TextSheet("F", "I", "J", laid_out(9, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【原注册资本】", "【原实收资本】", "【减少注册资本】",
    "【变更后注册资本】", "【退还出资】", "【变更后实收资本】", "【决议日期】", "【章程日期】", "【公告日期】",
    "【公告媒体】", "【债务说明日期】", "【资产负债表日】", "【申报期届满日】", "【退款日期】",
    "【前次验资事务所】", "【前次验资报告文号】", "【前次验资报告日期】", "【事务所】", "【事务所地址】",
    "【注册会计师一】", "【注册会计师二】", "【报告日期】", "【统一社会信用代码】", "【报备号】"], F_TOKENS, last_row=35))

# 分期补足后增资 (sheet slzz, rows 3 to 27; A1 holds the project marker).
P = ps.INSTALMENT_INCREASE_PARAMETERS
SLZZ_TOKENS = dict(common_tokens(P))
SLZZ_TOKENS.update({
    "【原注册资本】": money(P.cell(7)),
    "【原实收资本】": money(P.cell(8)),
    "【本次补足】": money(P.cell(30)),
    "【新增注册资本】": money(P.cell(31)),
    "【本次新增实收】": money(P.cell(32)),
    "【变更后注册资本】": money(P.cell(9)),
    "【变更后实收资本】": money(P.cell(33)),
})
SLZZ_SHEET = TextSheet("slzz", "B", "C", laid_out(3, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【缴存日期】", "【原注册资本】", "【原实收资本】",
    "【本次补足】", "【新增注册资本】", "【本次新增实收】", "【变更后注册资本】", "【变更后实收资本】",
    "【决议日期】", "【章程日期】", "【出资期限】", "【前次验资事务所】", "【前次验资报告文号】",
    "【前次验资报告日期】", "【开户银行】", "【银行账号】", "【事务所】", "【事务所地址】", "【注册会计师一】",
    "【注册会计师二】", "【报告日期】", "【报备号】"], SLZZ_TOKENS, last_row=27))

# 公积转增 (sheet 6, rows 1 to 23).
P = ps.RESERVE_PARAMETERS
M = "'%s'" % ds.RESERVE_MAIN.name
SIX_TOKENS = dict(common_tokens(P))
SIX_TOKENS.update({
    "【原注册资本】": money(P.cell(7)),
    "【原实收资本】": money(P.cell(8)),
    "【转增资本合计】": money(P.cell(30)),
    "【变更后注册资本】": money(P.cell(9)),
    "【变更后实收资本】": money(P.cell(31)),
    "【资本公积转增】": yuan("SUM(%s!%s)" % (M, ds.RESERVE_MAIN.rows("I"))),
    "【盈余公积转增】": yuan("SUM(%s!%s)" % (M, ds.RESERVE_MAIN.rows("J"))),
    "【法定盈余公积转增】": yuan("SUM(%s!%s)" % (M, ds.RESERVE_MAIN.rows("K"))),
    "【未分配利润转增】": yuan("SUM(%s!%s)" % (M, ds.RESERVE_MAIN.rows("L"))),
    "【法定公积金留存比例】": 'TEXT(%s!$T$9,"0.00")&"%%"' % M,
    "【转增基准日】": date_text(P.cell(15)),
    "【审计报告文号】": text(P.cell(32)),
    "【审计机构】": text(P.cell(33)),
})
SIX_SHEET = TextSheet("6", "B", "C", laid_out(1, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【转增基准日】", "【原注册资本】", "【原实收资本】",
    "【转增资本合计】", "【资本公积转增】", "【盈余公积转增】", "【法定盈余公积转增】", "【未分配利润转增】",
    "【变更后注册资本】", "【变更后实收资本】", "【法定公积金留存比例】", "【决议日期】", "【审计机构】",
    "【审计报告文号】", "【前次验资事务所】", "【前次验资报告文号】", "【事务所】", "【注册会计师一】",
    "【注册会计师二】", "【报告日期】"], SIX_TOKENS, last_row=23))

REPORT_SHEETS = [J_SHEET, ZZ_SHEET, G_SHEET, FSC_SHEET, F_SHEET, SLZZ_SHEET, SIX_SHEET]

# The engagement letter (sheet J, rows 38 to 42): the values follow the type in the type cell.
ARCHIVE = "底稿归档参数"
TYPE_INDEX = "%s!$E$13" % ARCHIVE   # 1 to 7 in the column order of 参数 (see workbook.py)


def chosen(row):
    """The value of parameter row `row` of the type in the type cell."""
    return "INDEX(参数!$D$%d:$Q$%d,1,%s*2)" % (row, row, TYPE_INDEX)


def scope_text():
    parts = []
    subjects = ["申请设立登记的注册资本实收情况", "新增注册资本及实收资本情况", "申请设立登记的注册资本首期实收情况",
                "本期注册资本实收情况", "减少注册资本及实收资本情况", "以资本公积、盈余公积及未分配利润转增注册资本及实收资本情况",
                "补足前期出资及新增注册资本、实收资本情况"]
    for index, subject in enumerate(subjects):
        p = ps.ALL[index]
        parts.append('"截至"&%s&"止%s"' % (date_text(p.cell(p.cutoff_row())), subject))
    return "CHOOSE(%s,%s)" % (TYPE_INDEX, ",".join(parts))


LETTER_ROWS = [
    (38, "【委托单位】", 'IF(%s=1,%s&"（筹）",IF(%s=3,%s&"（筹）",%s&""))'
     % (TYPE_INDEX, chosen(3), TYPE_INDEX, chosen(3), chosen(3))),
    (39, "【审验事项】", scope_text()),
    (40, "【验资收费】", '"人民币"&TEXT(%s!$B$%d,"#,##0.00")&"元（大写："&%s!$S$%d&"）"'
     % (CAPITALS_SHEET, capital_row("ROUND(N(%s!$E$5),2)" % ARCHIVE), CAPITALS_SHEET,
        capital_row("ROUND(N(%s!$E$5),2)" % ARCHIVE))),
    (41, "【会计师事务所】", chosen(17) + '&""'),
    (42, "【约定书日期】", date_text("%s!$E$4" % ARCHIVE)),
]
