"""The parameter columns of the sheet 参数: two columns per verification type (label, value), in
the column order of the type catalogue (D:E 设立, F:G 增资, H:I 分期首次, J:K 分期非首次, L:M 减资,
N:O 公积转增, P:Q 分期补足后增资).

Some cells are read by fixed addresses elsewhere: 参数 G10, G11, G15 (bank, account, deposit
date of the increase) and Q5, Q10, Q11 (deposit date, bank, account of the completion and
increase) by the formula writers, and row 7 (registered capital) by the shares of the data
sheets. Every type therefore keeps the bank in row 10 and the account in row 11; the cut-off
date stands in row 5 and the deposit date in row 15, except for P:Q, where the two swap.

A field is (label, kind, formula). Kinds: text, date, amount (万元), yuan (元), number. A field without a
formula is an input cell (unlocked); a formula is Excel A1 syntax.
"""
from datasheets import (ESTABLISHMENT, INCREASE_NEW, INCREASE_AFTER, INSTALMENT_FIRST, INSTALMENT_LATER,
                        REDUCTION_CHANGE, REDUCTION_AFTER, INSTALMENT_INCREASE, RESERVE_MAIN)


def common(first_date, second_date):
    return {
        3: ("被审验单位名称", "text", None),
        4: ("法定代表人", "text", None),
        5: first_date,
        6: ("住所", "text", None),
        10: ("开户银行（全称）", "text", None),
        11: ("银行账号", "text", None),
        12: ("账户名称", "text", None),
        13: ("报告文号：事务所字号（如“华信验字”）", "text", None),
        14: ("报告文号：年度", "number", None),
        15: second_date,
        16: ("报告文号：序号（如“018”）", "text", None),
        17: ("会计师事务所名称", "text", None),
        18: ("会计师事务所地址", "text", None),
        19: ("注册会计师（一）", "text", None),
        20: ("注册会计师（二）", "text", None),
        21: ("报告日期", "date", None),
        27: ("统一社会信用代码", "text", None),
        29: ("报备号/防伪编号", "text", None),
        36: ("会计师事务所所在城市（签章处“中国·”之后，空白时取地址中的城市）", "text", None),
    }


CUTOFF = ("审验截止日", "date", None)
# The payment sentences of the increase types put 参数 G15 and Q5 into their text as the cell
# stands, so the deposit date is typed as text in Chinese long form there.
DEPOSIT = ("货币资金缴存日期（按“2025年5月9日”格式录入）", "text", None)
PREVIOUS = {
    22: ("前次验资会计师事务所", "text", None),
    23: ("前次验资报告文号", "text", None),
    24: ("前次验资报告日期", "date", None),
}


class ParameterColumns:
    def __init__(self, member, list_text, label, value, fields):
        self.member = member
        self.list_text = list_text
        self.label = label
        self.value = value
        self.fields = fields

    def cell(self, row):
        return "参数!$%s$%d" % (self.value, row)

    def cutoff_row(self):
        return 15 if self.value == "Q" else 5

    def deposit_row(self):
        return 5 if self.value == "Q" else 15


def merged(*parts):
    result = {}
    for part in parts:
        result.update(part)
    return result


ESTABLISHMENT_PARAMETERS = ParameterColumns("Establishment", "设立", "D", "E", merged(common(CUTOFF, DEPOSIT), {
    7: ("申请登记的注册资本（万元）", "amount", None),
    8: ("本次实收注册资本（万元）", "amount", "SUM(%s)" % ESTABLISHMENT.total("J")),
    9: ("公司类型", "text", None),
    22: ("名称自主申报（预先核准）文号", "text", None),
    26: ("公司章程签署日期", "date", None),
    28: ("全体股东缴足出资期限", "date", None),
}))

INCREASE_PARAMETERS = ParameterColumns("Increase", "增资", "F", "G", merged(common(CUTOFF, DEPOSIT), PREVIOUS, {
    7: ("变更前注册资本（万元）", "amount", None),
    8: ("变更前实收资本（万元）", "amount", None),
    9: ("变更后注册资本（万元）", "amount", "G7+G30"),
    25: ("股东会决议日期", "date", None),
    26: ("章程修正案签署日期", "date", None),
    28: ("新增出资缴足期限", "date", None),
    30: ("本次新增注册资本（万元）", "amount", INCREASE_NEW.total("H")),
    31: ("变更后实收资本（万元）", "amount", "G8+%s" % INCREASE_NEW.total("I")),
}))

INSTALMENT_FIRST_PARAMETERS = ParameterColumns("InstalmentFirst", "分期(首次)", "H", "I", merged(common(CUTOFF, DEPOSIT), {
    7: ("申请登记的注册资本（万元）", "amount", None),
    8: ("本期（首期）实收注册资本（万元）", "amount", INSTALMENT_FIRST.total("I")),
    9: ("公司类型", "text", None),
    22: ("名称自主申报（预先核准）文号", "text", None),
    26: ("公司章程签署日期", "date", None),
    28: ("其余出资缴足期限", "date", None),
    30: ("尚未缴纳的注册资本（万元）", "amount", "I7-I8"),
}))

INSTALMENT_DUE_ROW = 32
# The day by which the articles had the earlier, now completed, contributions paid.
COMPLETION_DUE_ROW = 38

INSTALMENT_LATER_PARAMETERS = ParameterColumns("InstalmentLater", "分期(非首次)", "J", "K", merged(common(CUTOFF, DEPOSIT), PREVIOUS, {
    7: ("注册资本（万元）", "amount", None),
    8: ("前期累计实收资本（万元）", "amount", INSTALMENT_LATER.total("E")),
    9: ("本期出资期次（如“2”）", "number", None),
    25: ("股东会决议日期", "date", None),
    26: ("公司章程签署日期", "date", None),
    28: ("其余出资缴足期限", "date", None),
    30: ("本期实收注册资本（万元）", "amount", INSTALMENT_LATER.total("P")),
    31: ("本期变更后累计实收资本（万元）", "amount", INSTALMENT_LATER.total("H")),
    INSTALMENT_DUE_ROW: ("本期出资的缴纳期限（公司章程规定）", "date", None),
}))

REDUCTION_CONSENT_ROW, REDUCTION_NOTICE_ROW = 38, 39

REDUCTION_PARAMETERS = ParameterColumns("Reduction", "减资", "L", "M", merged(common(CUTOFF, ("退还出资款支付日期", "date", None)), PREVIOUS, {
    7: ("变更前注册资本（万元）", "amount", None),
    8: ("变更前实收资本（万元）", "amount", None),
    9: ("变更后注册资本（万元）", "amount", "M7-M30"),
    25: ("股东会减资决议日期", "date", None),
    26: ("章程修正案签署日期", "date", None),
    28: ("债权人申报债权期限届满日", "date", None),
    30: ("本次减少注册资本（万元）", "amount", REDUCTION_CHANGE.total("B")),
    31: ("变更后实收资本（万元）", "amount", "M8-%s" % REDUCTION_CHANGE.total("D")),
    32: ("减资公告日期", "date", None),
    33: ("减资公告媒体", "text", None),
    34: ("债务清偿或担保情况说明出具日期", "date", None),
    35: ("资产负债表及财产清单编制日", "date", None),
    37: ("未按原出资比例减资的依据（空白时以股东会决议为依据）", "text", None),
    # A reduction out of proportion to the holdings needs every shareholder's consent; the
    # notice to the creditors is a fact of its own beside the public notice (rows 32, 33).
    REDUCTION_CONSENT_ROW: ("全体股东一致同意不按出资比例减资的日期（按比例减资可留空）", "date", None),
    REDUCTION_NOTICE_ROW: ("书面通知已知债权人的日期", "date", None),
}))

RESERVE_SOURCE_ROW, RESERVE_WITHHELD_ROW, RESERVE_TAX_ROW, RESERVE_VOUCHER_ROW = 34, 35, 37, 38
# Capital reserve from the share premium of a company limited by shares is not taxable income of
# individual shareholders when converted; any other capital reserve is. A conversion may draw on
# both: row 39 then holds the part that is share premium.
SHARE_PREMIUM, OTHER_CAPITAL_RESERVE = "股份有限公司股票溢价", "其他资本公积"
BOTH_CAPITAL_RESERVES = "股票溢价及其他资本公积"
RESERVE_PREMIUM_ROW = 39

RESERVE_PARAMETERS = ParameterColumns("ReserveIncrease", "盈余公积、未分配利润等增资", "N", "O", merged(common(CUTOFF, ("转增基准日", "date", None)), PREVIOUS, {
    7: ("转增前注册资本（万元）", "amount", None),
    8: ("转增前实收资本（万元）", "amount", None),
    9: ("转增后注册资本（万元）", "amount", "O7+O30"),
    10: ("开户银行（全称，不适用可留空）", "text", None),
    11: ("银行账号（不适用可留空）", "text", None),
    25: ("股东会转增决议日期", "date", None),
    26: ("章程修正案签署日期", "date", None),
    28: ("基准日财务报表审计报告日期", "date", None),
    30: ("本次转增资本合计（万元）", "amount", "SUM(%s)" % RESERVE_MAIN.total("E")),
    31: ("转增后实收资本（万元）", "amount", "O8+O30"),
    32: ("基准日财务报表审计报告文号", "text", None),
    33: ("财务报表审计机构", "text", None),
    # Facts of the individual income tax on the conversion, as the company reports them: the
    # source of the capital reserve decides whether its conversion is taxable for individuals.
    RESERVE_SOURCE_ROW: ("转增的资本公积来源（填“%s”“%s”或“%s”）"
                         % (SHARE_PREMIUM, OTHER_CAPITAL_RESERVE, BOTH_CAPITAL_RESERVES), "text", None),
    RESERVE_WITHHELD_ROW: ("自然人股东个人所得税是否已代扣代缴（填“是”或“否”）", "text", None),
    RESERVE_TAX_ROW: ("已代扣代缴个人所得税金额（元）", "yuan", None),
    RESERVE_VOUCHER_ROW: ("个人所得税完税凭证号码", "text", None),
    RESERVE_PREMIUM_ROW: ("其中：来自股份有限公司股票溢价的资本公积转增额（万元，来源为两者时填写）", "amount", None),
}))

COMPLETION_DATE_ROW, COMPLETION_BANK_ROW, COMPLETION_ACCOUNT_ROW = 34, 35, 37

INSTALMENT_INCREASE_PARAMETERS = ParameterColumns("InstalmentIncrease", "分期补足后增资", "P", "Q", merged(common(DEPOSIT, CUTOFF), PREVIOUS, {
    7: ("原注册资本（万元）", "amount", None),
    8: ("原实收资本（万元）", "amount", None),
    9: ("变更后注册资本（万元）", "amount", "Q7+Q31"),
    25: ("股东会决议日期", "date", None),
    26: ("章程修正案签署日期", "date", None),
    28: ("新增出资缴足期限", "date", None),
    30: ("本次补足前期出资（万元）", "amount", INSTALMENT_INCREASE.total("H")),
    31: ("本次新增注册资本（万元）", "amount", INSTALMENT_INCREASE.total("L")),
    32: ("本次新增实缴出资（万元）", "amount", INCREASE_NEW.total("B")),
    33: ("变更后实收资本（万元）", "amount", "Q8+Q30+Q32"),
    # The completion payment may reach the company on another day and another account than the
    # new money (rows 5, 10 and 11); left blank, it is taken to have come with the new money.
    COMPLETION_DATE_ROW: ("补足出资缴存日期（空白时与新增出资相同）", "date", None),
    COMPLETION_BANK_ROW: ("补足出资开户银行（全称，空白时与新增出资相同）", "text", None),
    COMPLETION_ACCOUNT_ROW: ("补足出资银行账号（空白时与新增出资相同）", "text", None),
    COMPLETION_DUE_ROW: ("前期未缴出资的原定缴纳期限（公司章程规定）", "date", None),
}))

# In the column order of the sheet (D to Q).
ALL = [ESTABLISHMENT_PARAMETERS, INCREASE_PARAMETERS, INSTALMENT_FIRST_PARAMETERS, INSTALMENT_LATER_PARAMETERS,
       REDUCTION_PARAMETERS, RESERVE_PARAMETERS, INSTALMENT_INCREASE_PARAMETERS]
LAST_ROW = 39

# What the type cell (底稿归档参数!E1) holds for each type, in the column order above.
TYPE_CELL_TEXTS = ["设立", "增资", "分期(首次)", "分期(非首次)", "减资", "资本公积", "分期补足后增资"]
