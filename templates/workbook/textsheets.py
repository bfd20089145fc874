"""The placeholder pairs of the text sheets.

Each text sheet keeps, in fixed rows, a placeholder (exactly as it stands in the type's document
template) beside a formula that builds its finished text from 参数 and the data sheets. The
report replaces every placeholder of the range by its value, row by row, so no placeholder is
part of another one and no value contains a placeholder.

Amount phrases give the figure in 元 and the capital numerals from the helper sheet 大写:
"人民币5,000,000.00元（大写：人民币伍佰万元整）".

Beside the first block, whose rows the reports fix, each text sheet keeps a second block (the
report replaces it after its lists): the clauses that only stand in the report when their
amount is not zero, lists of per-shareholder facts that no formula writer builds, and the
signature block. A clause that does not apply yields "" and leaves no trace in the sentence.
"""
import datasheets as ds
import parameters as ps
import received as rc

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


def clause(amount_expression, text_expression):
    """A clause that stands only when its amount (rounded to the cent) is not zero."""
    return 'IF(ROUND(N(%s),6)=0,"",%s)' % (amount_expression, text_expression)


def city_line(p):
    """"中国·<city>": the city typed on 参数, else the city at the start of the firm's address
    (after a province, up to its "市")."""
    c = p.cell
    address = c(18)
    start = 'IFERROR(FIND("省",%s)+1,1)' % address
    derived = 'IFERROR(MID(%s,%s,FIND("市",%s,%s)-%s),"")' % (address, start, address, start, start)
    return '"中国·"&IF(%s&""<>"",%s&"",%s)' % (c(36), c(36), derived)


def filing_line(p):
    """The filing or anti-counterfeit number under the report number, when there is one."""
    return 'IF(%s&""="","","报备号/防伪编号："&%s)' % (p.cell(29), p.cell(29))


def joined(cells):
    """Per-shareholder phrases that each end in "；", joined, the last "；" turned into "。"."""
    text = "&".join(cells)
    return 'IF(LEN(%s)=0,"",LEFT(%s,LEN(%s)-1)&"。")' % (text, text, text)


def method_totals(amounts):
    """"以货币出资人民币…元，以实物出资人民币…元": each method (name, 万元 expression) whose
    total is not zero, in order; the name None stands for the fifth column, named by what its
    assets are (股权, 债权, other property)."""
    def name_of(name):
        return rc.FIFTH_NAME if name is None else '"%s"' % name

    parts = "&".join(clause(amount, '"，以"&%s&"出资"&%s' % (name_of(name), yuan(amount))) for name, amount in amounts)
    return "MID(%s,2,2000)" % parts


def procedures(opening, cash, noncash, separator="、"):
    """The scope's procedures: the documents every verification reads, the bank's only where money
    came in, the valuation and the transfer of title only where other property did."""
    return ('"%s"&%s&%s' % (opening,
                            clause(cash, '"%s检查银行进账单及对账单%s向开户银行函证"' % (separator, separator)),
                            clause(noncash, '"%s查阅非货币资产的评估报告及全体股东确认作价的文件%s检查财产权转移手续"'
                                   % (separator, separator))))


def money_checked(cash):
    return clause(cash, '"我们检查了上述货币出资的银行进账单、对账单，并向开户银行实施了函证。"')


# The assets of 非货币出资, one sentence each: who contributed what by which method, the valuer and
# its report, the base date, the appraised and the agreed value, and the delivery or transfer.
N = "'%s'!" % ds.NONCASH.name


def asset_sentence():
    method = 'IF(%sC{r}="其他","其他非货币财产",%sC{r}&"")' % (N, N)
    # Delivered or transferred by the cut-off: a later date is still owed at the cut-off.
    moved = "J!$%s{r}=1" % rc.CAME_IN
    movable = '%sC{r}="实物"' % N
    transfer = ('IF(%s,IF(%s,"已于"&%s&"交付贵公司","已于"&%s&"办理财产权转移手续，转移至贵公司名下"),'
                'IF(%s,"截至审验截止日尚未交付贵公司","截至审验截止日尚未办理财产权转移手续"))'
                % (moved, movable, date_text(N + "I{r}"), date_text(N + "I{r}"), movable))
    return ('IF(%sA{r}&""="","",%sA{r}&"以"&%s&"“"&%sB{r}&"”出资，该资产经"&%sD{r}&"评估并出具"&%sE{r}'
            '&"资产评估报告，以"&%s&"为评估基准日的评估价值为人民币"&%s&"元，经全体股东确认的作价为人民币"&%s&"元，"'
            '&%s&"。")' % (N, N, method, N, N, N, date_text(N + "F{r}"), wan_text(N + "G{r}"), wan_text(N + "H{r}"),
                         transfer))


def noncash_note(amount_expression, who="股东", owed="0"):
    """The non-monetary contributions in the notes: their total received, what is still owed,
    each asset of 非货币出资, and what we did about them; only the totals when no asset is listed
    (the data check says so)."""
    pending = "截至审验截止日尚未交付或办理财产权转移手续，相应出资尚未缴纳"
    total = ('IF(ROUND(N(%s),6)=0,"%s以作价"&%s&"的非货币资产出资，%s","%s以非货币资产出资"&%s&%s)'
             % (amount_expression, who, yuan(owed), pending, who, yuan(amount_expression),
                clause(owed, '"；另有作价"&%s&"的非货币资产%s"' % (yuan(owed), pending))))
    amount_expression = "(%s)+(%s)" % (amount_expression, owed)
    return clause(amount_expression,
                  'IF(%s="",%s&"。",%s&"，具体情况如下："&%s&"我们查阅了上述资产的评估报告及全体股东确认作价的文件，'
                  '检查了财产权转移（交付）手续的办理情况。")' % (ASSETS, total, total, ASSETS))


def given(cell):
    return '%s&""<>""' % cell


def when(cell, text_expression):
    """A clause that stands only when the cell of 参数 holds something."""
    return 'IF(%s,%s,"")' % (given(cell), text_expression)


def sentence_of(clauses, subject):
    """Clauses that each begin with "，", as one sentence of `subject`; nothing when none stands."""
    joined_clauses = "&".join(clauses)
    return 'IF(%s="","",%s&MID(%s,2,1000)&"。")' % (joined_clauses, subject, joined_clauses)


as_date = rc.as_date


def date_cell(sheet, address, expression):
    """A helper cell of a text sheet holding the date of `expression` as a serial (see as_date);
    returns its reference."""
    HELPERS.append((sheet, [(address, as_date(expression))]))
    return "%s!$%s$%s" % (sheet, address[0], address[1:])


def on_time(due_cell, paid_expression, what, limit):
    """Whether money due by the date in due_cell came by then: a sentence when both dates are
    known, nothing otherwise."""
    paid = 'IF(ISNUMBER(%s),YEAR(%s)&"年"&MONTH(%s)&"月"&DAY(%s)&"日","")' % ((paid_expression,) * 4)
    return ('IF(AND(ISNUMBER(%s),ISNUMBER(%s)),IF(%s<=%s,"%s已于"&%s&"缴存，未超过%s。",'
            '"%s于"&%s&"缴存，晚于%s（"&%s&"）。"),"")'
            % (due_cell, paid_expression, paid_expression, due_cell, what, paid, limit, what, paid, limit,
               date_text(due_cell)))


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
        "【报备号】": filing_line(p),
        "【决议日期】": date_text(c(25)),
        "【章程日期】": date_text(c(26)),
        "【出资期限】": date_text(c(28)),
        "【前次验资事务所】": text(c(22)),
        "【前次验资报告文号】": text(c(23)),
        "【前次验资报告日期】": date_text(c(24)),
    }


def noncash(sheet, first, last):
    return "SUM('%s'!$%s$%d:$%s$%d)" % (sheet.name, first, sheet.first, last, sheet.last)


class TextSheet:
    def __init__(self, name, value_column, token_column, rows, more=None):
        self.name = name
        self.value_column = value_column
        self.token_column = token_column
        # [(row, placeholder, formula)]: the first block, then the second one.
        self.rows = rows
        self.more = more or []


def more_block(first_row, last_row, tokens):
    """The second block: the placeholders of `tokens` (in their order) from first_row on."""
    return laid_out(first_row, list(tokens), tokens, last_row=last_row)


def per_row(sheet_name, column, first, last, phrase):
    """Template formulas of a helper column of a text sheet: `phrase` (with {r} for the data
    row) for each row of a data sheet. Returned as [(address, formula)]."""
    return [("%s%d" % (column, r), phrase.replace("{r}", str(r))) for r in range(first, last + 1)]


def laid_out(first_row, order, tokens, fixed=None, last_row=None, unnamed=()):
    """Places the placeholders of `order` in consecutive rows from first_row; `fixed` pins
    some placeholders to the rows that other formulas read by address. The rows of `unnamed`
    keep their value for those formulas but no placeholder: the template does not hold it."""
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
    return [(r, "" if rows[r] in unnamed else rows[r], tokens[rows[r]]) for r in sorted(rows)]


def helper_column(sheet, phrase_column, joined_column, first, last, phrase):
    """A helper column pair of a text sheet: `phrase` (with {r} for the data row) in
    phrase_column for rows first to last, and in joined_column each row's phrase followed by
    those of the rows below, so that the first row holds the whole list."""
    cells = per_row(sheet, phrase_column, first, last, phrase)
    for r in range(first, last + 1):
        below = "&%s%d" % (joined_column, r + 1) if r < last else ""
        cells.append(("%s%d" % (joined_column, r), "%s%d%s" % (phrase_column, r, below)))
    HELPERS.append((sheet, cells))
    return "%s!$%s$%d" % (sheet if sheet.isalpha() else "'%s'" % sheet, joined_column, first)


# (text sheet, [(address, formula)]): the helper columns that the template writes.
HELPERS = list(rc.HELPERS)


def list_sentence(joined_cell):
    """The joined phrases (each ending in "；") as one sentence ending in "。"."""
    return 'IF(%s="","",LEFT(%s,LEN(%s)-1)&"。")' % (joined_cell, joined_cell, joined_cell)


def wan_text(cell):
    return 'TEXT(N(%s)*10000,"#,##0.00")' % cell


ASSETS = helper_column("J", "X", "Y", ds.NONCASH.first, ds.NONCASH.last, asset_sentence())
# The assets still owed at the cut-off, one phrase each: who owes what by which method, and its value.
OWED_ASSETS = helper_column(
    "J", "AC", "AD", ds.NONCASH.first, ds.NONCASH.last,
    'IF(ROUND(N($%s{r}),6)=0,"",%sA{r}&"以"&IF(%sC{r}="其他","其他非货币财产",%sC{r}&"")&"“"&%sB{r}&"”作价人民币"&%s&"元出资，"'
    '&IF(%sC{r}="实物","尚未交付","尚未办理财产权转移手续")&"；")'
    % (rc.OWED, N, N, N, N, wan_text(N + "H{r}"), N))
OWED = rc.OWED_TOTAL


def owed_opinion():
    """The opinion's word on the contributions in kind still owed at the cut-off: their total,
    which the amounts confirmed above leave out, and each asset."""
    return clause(OWED, '"下列非货币出资合计"&%s&"截至审验截止日尚未缴纳，未包括在上述已收到的出资中："&%s'
                  % (yuan(OWED), list_sentence(OWED_ASSETS)))


# The notes' other matters: what is owed in kind, and that its title still has to be transferred.
OWED_MATTER = ('"截至审验截止日，股东以作价"&%s&"的非货币财产出资尚未办妥财产权转移（交付）手续，该部分出资尚未缴纳。'
               '根据《中华人民共和国公司法》的规定，股东以非货币财产出资的，应当依法办理其财产权的转移手续，'
               '贵公司及相关股东应当及时办妥。"' % yuan(OWED))

# 设立 (sheet J, rows 5 to 24; B8, B13, B14 are read by the payment sentences).
P = ps.ESTABLISHMENT_PARAMETERS
S = ds.ESTABLISHMENT
J_TOKENS = dict(common_tokens(P, "（筹）"))
J_TOKENS["【股东人数】"] = count_names(S)
J_TOKENS.update({
    "【注册资本】": money(P.cell(7)),
    "【公司类型】": text(P.cell(9)),
    "【名称申报文号】": text(P.cell(22)),
})
# What came in by the cut-off: contributions in kind still owed are left out.
R = rc.ESTABLISHMENT
PAID_IN = R.sum(rc.CREDITED)
J_TOKENS["【实收资本】"] = money(PAID_IN)
J_TOKENS["【实收比例】"] = ratio(PAID_IN, P.cell(7))
OVER = "%s-%s" % (R.sum(rc.TOTAL), PAID_IN)
SHORT = "MAX(0,%s-%s)" % (P.cell(7), PAID_IN)
J_MORE = {
    "【中国城市】": city_line(P),
    "【名称申报】": 'IF(%s&""="","已办理企业名称自主申报","已办理企业名称自主申报（文号："&%s&"）")' % (P.cell(22), P.cell(22)),
    "【出资差额说明】": clause(OVER, '"股东实际缴纳的出资超过其认缴注册资本的部分"&%s&"计入资本公积。"' % yuan(OVER))
                 + "&" + clause(SHORT, '"截至"&%s&"止，尚有申请登记的注册资本"&%s&"未缴足。"'
                                % (date_text(P.cell(5)), yuan(SHORT))),
    "【非货币出资说明】": noncash_note(R.noncash(), owed=OWED),
    "【审验程序】": procedures("查阅公司章程及出资文件", "SUM(%s)" % S.total("D"), noncash(S, "E", "H")),
    "【货币出资核验】": money_checked("SUM(%s)" % S.total("D")),
    "【未缴非货币出资】": owed_opinion(),
    "【其他事项】": 'IF(ROUND(N(%s),6)=0,"无需要说明的其他事项。",%s)' % (OWED, OWED_MATTER),
    "【第五方式】": rc.FIFTH_HEADING + '&""',
}
J_TOKENS["【出资方式合计】"] = method_totals(R.by_method())
# Under attachment 1's detail table: what the table shows but does not say.
J_TOKENS["【明细表注】"] = (clause(OVER, '"注：股东实际出资超过认缴注册资本的部分"&%s&"计入资本公积。"' % yuan(OVER))
                       + "&" + clause(OWED, '"截至审验截止日尚未交付或办理财产权转移手续的非货币出资"&%s&"未列入实际出资。"'
                                      % yuan(OWED)))
J_SHEET = TextSheet("J", "B", "C", laid_out(5, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【缴存日期】", "【注册资本】", "【实收资本】",
    "【出资期限】", "【章程日期】", "【开户银行】", "【银行账号】", "【事务所】", "【事务所地址】",
    "【注册会计师一】", "【注册会计师二】", "【报告日期】", "【股东人数】", "【出资方式合计】",
    "【实收比例】", "【报备号】", "【明细表注】"], J_TOKENS, {8: "【缴存日期】", 13: "【开户银行】", 14: "【银行账号】"}, 24,
    # Only the payment sentences name the day and the account: money alone is deposited.
    unnamed={"【缴存日期】", "【开户银行】", "【银行账号】"}),
    more_block(25, 36, J_MORE))

# 增资 (sheet ZZ, rows 9 to 35; second block rows 36 to 58).
P = ps.INCREASE_PARAMETERS
S = ds.INCREASE_NEW
ZZ_TOKENS = dict(common_tokens(P))
R = rc.INCREASE
ZZ_TOKENS["【出资方式合计】"] = method_totals(R.by_method())
ZZ_TOKENS["【审验程序】"] = procedures("查阅股东会决议和章程修正案、检查会计记录", "SUM(%s)" % S.total("C"),
                                  noncash(S, "D", "G"))
ZZ_TOKENS.update({
    "【原注册资本】": money(P.cell(7)),
    "【原实收资本】": money(P.cell(8)),
    "【新增注册资本】": money(P.cell(30)),
    "【变更后注册资本】": money(P.cell(9)),
    "【本次实收】": money(R.sum(rc.TOTAL)),
    "【计入实收资本】": money(R.sum(rc.CREDITED)),
    "【变更后实收资本】": money("%s+%s" % (P.cell(8), R.sum(rc.CREDITED))),
})
RESERVE = "%s-%s" % (R.sum(rc.TOTAL), R.sum(rc.CREDITED))
ZZ_MORE = {
    "【中国城市】": city_line(P),
    "【计入资本公积说明】": clause(RESERVE, '"，超过认缴新增注册资本的部分"&%s&"计入资本公积"' % yuan(RESERVE)),
    "【非货币出资说明】": noncash_note(R.noncash(), "出资者", OWED),
    "【货币出资核验】": money_checked("SUM(%s)" % S.total("C")),
    "【未缴非货币出资】": owed_opinion(),
    "【未转移资产事项】": clause(OWED, OWED_MATTER),
    "【第五方式】": rc.FIFTH_HEADING + '&""',
}
ZZ_SHEET = TextSheet("ZZ", "F", "G", laid_out(9, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【原注册资本】", "【原实收资本】", "【新增注册资本】",
    "【变更后注册资本】", "【本次实收】", "【变更后实收资本】", "【决议日期】", "【章程日期】", "【出资期限】",
    "【前次验资事务所】", "【前次验资报告文号】", "【前次验资报告日期】", "【审验程序】", "【事务所】",
    "【事务所地址】", "【注册会计师一】", "【注册会计师二】", "【报告日期】", "【计入实收资本】", "【出资方式合计】",
    "【报备号】"], ZZ_TOKENS, last_row=35),
    more_block(36, 58, ZZ_MORE))

# 分期首次 (sheet G, rows 1 to 24; Q4, Q10, Q11 are read by the payment sentences; second block
# rows 25 to 58; helper columns S and T).
P = ps.INSTALMENT_FIRST_PARAMETERS
S = ds.INSTALMENT_FIRST
D = "'%s'!" % S.name
G_TOKENS = dict(common_tokens(P, "（筹）"))
G_TOKENS["【股东人数】"] = count_names(S)
G_TOKENS.update({
    "【注册资本】": money(P.cell(7)),
    "【公司类型】": text(P.cell(9)),
    "【名称申报文号】": 'IF(%s&""="","","（文号："&%s&"）")' % (P.cell(22), P.cell(22)),
})
R = rc.INSTALMENT_FIRST
PAID_IN = R.sum(rc.TOTAL)
UNPAID = "%s-%s" % (P.cell(7), PAID_IN)
G_TOKENS["【本期实收】"] = money(PAID_IN)
G_TOKENS["【实收比例】"] = ratio(PAID_IN, P.cell(7))
G_TOKENS["【未缴注册资本】"] = money(UNPAID)
# Each shareholder's subscription less what came in (contributions in kind still owed included).
LEFT_TO_PAY = "(N(%sB{r})-%s)" % (D, R.at(rc.TOTAL))
OUTSTANDING = helper_column("G", "S", "T", S.first, S.last,
                            'IF(ROUND(%s,6)<=0,"",%sA{r}&"尚未缴纳的出资为人民币"&%s&"元，应于"&%s&"之前缴足；")'
                            % (LEFT_TO_PAY, D, wan_text(LEFT_TO_PAY),
                               date_text('IF(%sL{r}&""="",%s,%sL{r})' % (D, P.cell(28), D))))
G_TOKENS["【出资方式合计】"] = method_totals(R.by_method())
G_MORE = {
    "【中国城市】": city_line(P),
    "【非货币出资说明】": noncash_note(R.noncash(), owed=OWED),
    "【未缴非货币出资】": owed_opinion(),
    "【未转移资产事项】": clause(OWED, OWED_MATTER),
    "【第五方式】": rc.FIFTH_HEADING + '&""',
    "【审验程序】": procedures("查阅公司章程及出资文件", "SUM(%s)" % S.total("D"), noncash(S, "E", "H")),
    "【货币出资核验】": money_checked("SUM(%s)" % S.total("D")),
    "【未缴明细】": list_sentence(OUTSTANDING),
}
G_TOKENS["【明细表注】"] = clause(UNPAID, '"注：尚未缴纳的注册资本为"&%s&"，由股东于"&%s&"之前缴足。"'
                                % (yuan(UNPAID), date_text(P.cell(28))))
G_SHEET = TextSheet("G", "Q", "R", laid_out(1, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【缴存日期】", "【注册资本】", "【本期实收】",
    "【实收比例】", "【未缴注册资本】", "【出资期限】", "【开户银行】", "【银行账号】", "【章程日期】",
    "【事务所】", "【事务所地址】", "【注册会计师一】", "【注册会计师二】", "【报告日期】", "【股东人数】",
    "【出资方式合计】", "【报备号】", "【公司类型】", "【名称申报文号】", "【法定代表人】", "【明细表注】"],
    G_TOKENS, {4: "【缴存日期】", 10: "【开户银行】", 11: "【银行账号】"}, 24,
    unnamed={"【缴存日期】", "【开户银行】", "【银行账号】"}),
    more_block(25, 58, G_MORE))

# 分期非首次 (sheet fsc, rows 1 to 28; P4, P5, P11, P12 are read by the payment sentences; second
# block rows 29 to 57; beside the data rows the received amounts, and in AM to AO each
# shareholder's paid-in capital after this instalment and its shares).
P = ps.INSTALMENT_LATER_PARAMETERS
S = ds.INSTALMENT_LATER
R = rc.INSTALMENT_LATER
PAID_NOW = R.sum(rc.TOTAL)
PAID_AFTER = "(%s+%s)" % (P.cell(8), PAID_NOW)
FSC_TOKENS = dict(common_tokens(P))
FSC_TOKENS.update({
    "【注册资本】": money(P.cell(7)),
    "【前期实收资本】": money(P.cell(8)),
    "【本期实收】": money(PAID_NOW),
    "【累计实收资本】": money(PAID_AFTER),
    "【累计实收比例】": ratio(PAID_AFTER, P.cell(7)),
    "【未缴注册资本】": money("%s-%s" % (P.cell(7), PAID_AFTER)),
    "【本期期次】": '"第"&%s&"期"' % P.cell(9),
    "【股东人数】": count_names(ds.INSTALMENT_LATER),
})
DS = "'%s'!" % S.name
HELPERS.append(("fsc", [cell for r in range(S.first, S.last + 1) for cell in [
    ("AM%d" % r, "N(%sE%d)+AJ%d" % (DS, r, r)),
    ("AN%d" % r, "IF(N(%s)=0,0,AM%d/%s)" % (P.cell(7), r, P.cell(7))),
    ("AO%d" % r, "IF(SUM($AM$%d:$AM$%d)=0,0,AM%d/SUM($AM$%d:$AM$%d))" % (S.first, S.last, r, S.first, S.last))]]))
CASH_NOW = "SUM(%s)" % S.total("F")
KIND_NOW = R.noncash()
FSC_DEPOSIT = ('IF(ROUND(%s,6)=0,"款项","货币出资")&"于"&%s&"存入户名为"&%s&"、开户银行为"&%s&"的账户（账号："&%s&"），'
               '我们检查了银行进账单、对账单，并向开户银行实施了函证。"'
               % (KIND_NOW, FSC_TOKENS["【缴存日期】"], FSC_TOKENS["【账户名称】"], FSC_TOKENS["【开户银行】"],
                  FSC_TOKENS["【银行账号】"]))
DUE = P.cell(ps.INSTALMENT_DUE_ROW)
PAID_ON = date_cell("fsc", "S1", P.cell(P.deposit_row()))
FSC_MORE = {
    "【中国城市】": city_line(P),
    # The instalment's due date under the articles, and whether the money came by then.
    "【本期应缴期限】": when(DUE, '"按照公司章程的规定，第"&%s&"期出资应于"&%s&"之前缴纳。"' % (P.cell(9), date_text(DUE))),
    "【本期缴纳期限】": when(DUE, '"应于"&%s&"之前缴纳，"' % date_text(DUE)),
    "【本期按期缴纳】": on_time(DUE, PAID_ON, "本期出资", "公司章程规定的缴纳期限"),
    # This instalment by method: money alone, or the totals by method; the bank's evidence only
    # for money, the valuation and the transfer only for property.
    "【本期出资方式】": 'IF(ROUND(%s,6)=0,"全部以货币出资","其中"&%s)' % (KIND_NOW, method_totals(R.by_method())),
    "【本期出资明细】": 'IF(ROUND(%s,6)=0,"均为货币出资，","其中"&%s&"，")' % (KIND_NOW, method_totals(R.by_method())),
    "【本期缴存说明】": clause(CASH_NOW, FSC_DEPOSIT),
    "【审验程序】": ('"查阅公司章程及前期验资报告、"&IF(ROUND(%s,6)=0,"检查会计记录","检查银行进账单、对账单及会计记录、向开户银行函证")&%s'
                % (CASH_NOW, clause(noncash(S, "L", "O"), '"、查阅非货币资产的评估报告及全体股东确认作价的文件、检查财产权转移手续"'))),
    "【非货币出资说明】": noncash_note(KIND_NOW, owed=OWED),
    "【未缴非货币出资】": owed_opinion(),
    "【第五方式】": rc.FIFTH_HEADING + '&""',
}
FSC_SHEET = TextSheet("fsc", "P", "Q", laid_out(1, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【本期期次】", "【缴存日期】", "【注册资本】",
    "【前期实收资本】", "【本期实收】", "【累计实收资本】", "【累计实收比例】", "【开户银行】", "【银行账号】",
    "【未缴注册资本】", "【出资期限】", "【决议日期】", "【章程日期】", "【前次验资事务所】",
    "【前次验资报告文号】", "【前次验资报告日期】", "【事务所】", "【事务所地址】", "【注册会计师一】",
    "【注册会计师二】", "【报告日期】", "【统一社会信用代码】", "【股东人数】", "【账户名称】", "【报备号】"],
    FSC_TOKENS, {4: "【本期期次】", 5: "【缴存日期】", 11: "【开户银行】", 12: "【银行账号】"}, 28,
    # The deposit is told by 【本期缴存说明】, only where money came in.
    unnamed={"【缴存日期】", "【开户银行】", "【银行账号】", "【账户名称】"}),
    more_block(29, 57, FSC_MORE))

# 减资 (sheet F, rows 9 to 35; second block rows 36 to 58; helper columns K and L).
P = ps.REDUCTION_PARAMETERS
S1 = ds.REDUCTION_CHANGE
S2 = ds.REDUCTION_AFTER
D2 = "'%s'!" % S2.name
REPAID = "SUM(%s)" % S1.total("D")
NOT_REPAID = '"本次减少的是股东尚未实缴的认缴出资，不涉及向股东退还出资。"'
UNEVEN = ("SUMPRODUCT(ABS(ROUND(%sG%d:G%d,4)-%sJ%d:J%d))>=0.00005" % (D2, S2.first, S2.last, D2, S2.first, S2.last))


CONSENT, NOTICE = P.cell(ps.REDUCTION_CONSENT_ROW), P.cell(ps.REDUCTION_NOTICE_ROW)
NOTICE_CLAUSE = when(NOTICE, '"，于"&%s&"书面通知了已知债权人"' % date_text(NOTICE))
PUBLICATION_CLAUSE = when(P.cell(32), '"，于"&%s&%s&"发布了减资公告"'
                          % (date_text(P.cell(32)), when(P.cell(33), '"在"&%s' % text(P.cell(33)))))
DEBTS_CLAUSE = when(P.cell(34), '"，于"&%s&"出具了债务清偿或债务担保情况的说明"' % date_text(P.cell(34)))
# Paid-in capital changes only when paid-in contributions are refunded.
CHANGED = 'IF(ROUND(N(%s),6)=0,"注册资本","注册资本及实收资本")' % REPAID
F_TOKENS = dict(common_tokens(P))
F_TOKENS.update({
    "【原注册资本】": money(P.cell(7)),
    "【原实收资本】": money(P.cell(8)),
    "【减少注册资本】": money(P.cell(30)),
    "【变更后注册资本】": money(P.cell(9)),
    "【退还出资】": money(REPAID),
    "【变更后实收资本】": money(P.cell(31)),
    "【退还审验结果】": 'IF(ROUND(N(%s),6)=0,%s,"向股东退还出资"&%s&%s&"，我们检查了相关支付凭证。")'
                  % (REPAID, NOT_REPAID, money(REPAID),
                     when(P.cell(15), '"，已于"&%s&"前支付完毕"' % date_text(P.cell(15)))),
    # What the workbook records of the creditors' protection, each fact only where it is given.
    "【减资程序意见】": sentence_of([NOTICE_CLAUSE, PUBLICATION_CLAUSE, DEBTS_CLAUSE], '"贵公司已"'),
    "【减资查阅】": '"查阅股东会决议、章程修正案"&%s&%s&%s&%s' % (
        'IF(AND(%s,%s),"、全体股东同意减资方案的书面文件","")' % (UNEVEN, given(CONSENT)),
        when(NOTICE, '"、通知债权人的书面文件及送达凭证"'), when(P.cell(32), '"、减资公告"'),
        when(P.cell(34), '"、债务清偿或债务担保情况的说明"')),
    "【减资程序】": sentence_of([when(P.cell(35), '"，以"&%s&"为基准日编制了资产负债表及财产清单"' % date_text(P.cell(35))),
                            NOTICE_CLAUSE, PUBLICATION_CLAUSE], '"贵公司"')
               + "&" + when(P.cell(28), '"债权人申报债权的期限已于"&%s&"届满。"' % date_text(P.cell(28)))
               + "&" + when(P.cell(34), '"贵公司于"&%s&"出具了债务清偿或提供担保情况的说明。"' % date_text(P.cell(34))),
    "【减少对象】": CHANGED,
})
PAID_BEFORE = helper_column("F", "K", "L", S2.first, S2.last,
                            'IF(%sA{r}&""="","",%sA{r}&"已实缴出资人民币"&%s&"元；")' % (D2, D2, wan_text(D2 + "B{r}")))
# Company Law 2023, art. 224: a reduction out of proportion to the holdings stands on the
# agreement of all shareholders, not on a majority resolution.
BASIS = 'IF(%s&""="",%s&"股东会决议",%s&"")' % (P.cell(37), date_text(P.cell(25)), P.cell(37))
F_MORE = {
    "【中国城市】": city_line(P),
    "【退还程序】": clause(REPAID, '"和退还出资的支付凭证"'),
    "【退还说明】": 'IF(ROUND(N(%s),6)=0,%s,"贵公司已向股东退还出资合计"&%s&"。")' % (REPAID, NOT_REPAID, money(REPAID)),
    "【变更前实缴明细】": list_sentence(PAID_BEFORE),
}
F_TOKENS["【减资比例说明】"] = ('IF(%s,"本次减资未按股东原出资比例进行，"&%s&"各股东减少的出资额以"&%s&"为依据。","")'
                          % (UNEVEN, when(CONSENT, '"经全体股东于"&%s&"一致同意，"' % date_text(CONSENT)), BASIS))
F_TOKENS["【明细表注】"] = 'IF(ROUND(N(%s),6)=0,"注："&%s,"注：本次减少的已实缴出资"&%s&"已退还股东。")' % (
    REPAID, NOT_REPAID, yuan(REPAID))
F_SHEET = TextSheet("F", "I", "J", laid_out(9, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【原注册资本】", "【原实收资本】", "【减少注册资本】",
    "【变更后注册资本】", "【变更后实收资本】", "【决议日期】", "【章程日期】", "【减资程序意见】",
    "【减资查阅】", "【减资程序】", "【减少对象】", "【退还审验结果】",
    "【前次验资事务所】", "【前次验资报告文号】", "【前次验资报告日期】", "【事务所】", "【事务所地址】",
    "【注册会计师一】", "【注册会计师二】", "【报告日期】", "【统一社会信用代码】", "【报备号】", "【明细表注】", "【减资比例说明】"], F_TOKENS,
    last_row=35),
    more_block(36, 58, F_MORE))

# 分期补足后增资 (sheet slzz, rows 3 to 27, A1 holds the project marker; second block rows 28 to
# 52; helper columns J and K).
P = ps.INSTALMENT_INCREASE_PARAMETERS
S = ds.INSTALMENT_INCREASE
N1 = ds.INCREASE_NEW
DS = "'%s'!" % S.name
SLZZ_TOKENS = dict(common_tokens(P))
SLZZ_TOKENS.update({
    "【原注册资本】": money(P.cell(7)),
    "【原实收资本】": money(P.cell(8)),
    "【本次补足】": money(P.cell(30)),
    "【新增注册资本】": money(P.cell(31)),
    "【变更后注册资本】": money(P.cell(9)),
})
# What came in by the cut-off (received.py): the completions beside their rows on slzz, the new
# contributions beside theirs on ZZ.
NEW = rc.INCREASE
COMPLETED_KIND = "slzz!$%s$%d:$%s$%d" % (rc.COMPLETION_KIND, S.first, rc.COMPLETION_KIND, S.last)
COMPLETED = "slzz!$%s$%d:$%s$%d" % (rc.COMPLETION_RECEIVED, S.first, rc.COMPLETION_RECEIVED, S.last)
COMPLETED_TOTAL = "SUM(%s)" % COMPLETED
COMPLETION = helper_column("slzz", "J", "K", S.first, S.last,
                           'IF(N($%s{r})<=0,"",%sA{r}&"以"&IF(%sD{r}&""="","货币",%sD{r})&"补足前期未缴出资人民币"&%s&"元；")'
                           % (rc.COMPLETION_RECEIVED, DS, DS, DS, wan_text("$%s{r}" % rc.COMPLETION_RECEIVED)))
COMPLETION_NONCASH = "SUMPRODUCT((%s>0)*%s)" % (COMPLETED_KIND, COMPLETED)
RECEIVED_CASH = "SUM(%s)+%s-%s" % (N1.total("C"), COMPLETED_TOTAL, COMPLETION_NONCASH)
RECEIVED_NONCASH = "%s+%s" % (NEW.noncash(), COMPLETION_NONCASH)
COMPLETION_CASH = "%s-%s" % (COMPLETED_TOTAL, COMPLETION_NONCASH)
RECEIVED_NEW = NEW.sum(rc.TOTAL)
SLZZ_TOKENS["【本次新增实收】"] = money(RECEIVED_NEW)
SLZZ_TOKENS["【变更后实收资本】"] = money("%s+%s+%s" % (P.cell(8), COMPLETED_TOTAL, RECEIVED_NEW))


def completed_by(kind):
    return "SUMPRODUCT((%s=%d)*%s)" % (COMPLETED_KIND, kind, COMPLETED)


# What came in by each method: the new contributions by their columns, the completions by the
# method named beside them (any other than the three named kinds counts as other property).
RECEIVED_BY_METHOD = [("货币", RECEIVED_CASH)] + [
    (name, "%s+%s" % (NEW.sum(letter), completed_by(kind)))
    for kind, (name, letter) in enumerate(zip(["实物", "知识产权", "土地使用权", None], rc.KINDS), start=1)]
def completion_deposit(p):
    """Where the completion payment went: its own day, bank and account where 参数 gives them,
    else those of the new money (the same account, on the same day)."""
    c = p.cell
    own = [c(ps.COMPLETION_DATE_ROW), c(ps.COMPLETION_BANK_ROW), c(ps.COMPLETION_ACCOUNT_ROW)]
    new = [c(p.deposit_row()), c(10), c(11)]
    date, bank, account = ('IF(%s&""="",%s,%s)' % (mine, theirs, mine) for mine, theirs in zip(own, new))
    # Dates compare by their Chinese long form: the new money's date is typed as text.
    same = 'AND(%s=%s,%s&""=%s&"",%s&""=%s&"")' % (date_text(date), date_text(new[0]), bank, new[1], account, new[2])
    where = '"存入贵公司在"&%s&"开立的账户（账号："&%s&"）。"' % (bank, account)
    return 'IF(%s,"上述补足出资款与新增出资款一并于"&%s&%s,"上述补足出资款于"&%s&%s)' % (
        same, date_text(new[0]), where, date_text(date), where)


ORIGINAL_DUE = P.cell(ps.COMPLETION_DUE_ROW)
COMPLETED_ON = date_cell("slzz", "M1", 'IF(%s&""="",%s,%s)' % (
    P.cell(ps.COMPLETION_DATE_ROW), P.cell(P.deposit_row()), P.cell(ps.COMPLETION_DATE_ROW)))
SLZZ_MORE = {
    "【中国城市】": city_line(P),
    "【原定期限说明】": when(ORIGINAL_DUE, '"（公司章程原定于"&%s&"之前缴纳）"' % date_text(ORIGINAL_DUE)),
    "【补足按期】": on_time(ORIGINAL_DUE, COMPLETED_ON, "上述补足出资", "公司章程原定的缴纳期限"),
    "【补足明细】": list_sentence(COMPLETION),
    # Only money is deposited: nothing to say where the completion came in other property alone.
    "【补足缴存】": clause(COMPLETION_CASH, completion_deposit(P)),
    "【本次收到合计】": money("%s+%s" % (COMPLETED_TOTAL, RECEIVED_NEW)),
    "【收到补足】": money(COMPLETED_TOTAL),
    "【未缴非货币出资】": owed_opinion(),
    "【出资方式合计】": '"其中"&' + method_totals(RECEIVED_BY_METHOD),
    "【非货币出资说明】": noncash_note(RECEIVED_NONCASH, owed=OWED),
    "【审验程序】": procedures("查阅公司章程、股东会决议及前期验资报告，检查会计记录", RECEIVED_CASH, RECEIVED_NONCASH, "，"),
    "【货币出资核验】": money_checked(RECEIVED_CASH),
    "【新增货币缴存】": clause("SUM(%s)" % N1.total("C"), '"新增出资款于"&%s&"缴存贵公司在"&%s&"开立的账户（账号："&%s&"），"'
                         % (date_text(P.cell(P.deposit_row())), text(P.cell(10)), text(P.cell(11)))),
}
SLZZ_SHEET = TextSheet("slzz", "B", "C", laid_out(3, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【原注册资本】", "【原实收资本】",
    "【本次补足】", "【新增注册资本】", "【本次新增实收】", "【变更后注册资本】", "【变更后实收资本】",
    "【决议日期】", "【章程日期】", "【出资期限】", "【前次验资事务所】", "【前次验资报告文号】",
    "【前次验资报告日期】", "【事务所】", "【事务所地址】", "【注册会计师一】",
    "【注册会计师二】", "【报告日期】", "【报备号】"], SLZZ_TOKENS, last_row=27),
    more_block(28, 52, SLZZ_MORE))

# 公积转增 (sheet 6, rows 1 to 23; second block rows 24 to 48).
P = ps.RESERVE_PARAMETERS
M = "'%s'" % ds.RESERVE_MAIN.name
CAPITAL, SURPLUS, STATUTORY, PROFIT = ("SUM(%s!%s)" % (M, ds.RESERVE_MAIN.rows(c)) for c in "IJKL")
# A capital reserve of both kinds names its two parts, the share premium as 参数 O39 gives it.
PREMIUM_PART = P.cell(ps.RESERVE_PREMIUM_ROW)
BOTH_PARTS = ('IF(AND(%s="%s",N(%s)>0),"（其中股票溢价"&%s&"、其他资本公积"&%s&"）","")'
              % (P.cell(ps.RESERVE_SOURCE_ROW), ps.BOTH_CAPITAL_RESERVES, PREMIUM_PART, yuan(PREMIUM_PART),
                 yuan("%s-N(%s)" % (CAPITAL, PREMIUM_PART))))
SOURCES = ('MID(%s&%s&%s,2,1000)'
           % (clause(CAPITAL, '"、资本公积"&IF(%s="%s","（股票溢价）","")&%s&%s'
                     % (P.cell(ps.RESERVE_SOURCE_ROW), ps.SHARE_PREMIUM, yuan(CAPITAL), BOTH_PARTS)),
              clause(SURPLUS, '"、盈余公积"&%s&%s' % (yuan(SURPLUS), clause(STATUTORY, '"（其中法定盈余公积"&%s&"）"'
                                                                            % yuan(STATUTORY)))),
              clause(PROFIT, '"、未分配利润"&%s' % yuan(PROFIT))))
TAXABLE = "SUM(%s)" % ds.RESERVE_MAIN.total("F")
# Each source column split as the holdings before the conversion (D), to 1 元 a shareholder.
PRO_RATA = "AND(%s)" % ",".join(
    "SUMPRODUCT((ABS(%s!%s-%s!%s*SUM(%s!%s))>0.0001)*1)=0" % (M, ds.RESERVE_MAIN.rows(c), M, ds.RESERVE_MAIN.rows("D"),
                                                           M, ds.RESERVE_MAIN.rows(c)) for c in "IJKL")
SOURCE = P.cell(ps.RESERVE_SOURCE_ROW)
WITHHELD = P.cell(ps.RESERVE_WITHHELD_ROW)
TAX_PAID = P.cell(ps.RESERVE_TAX_ROW)
VOUCHER = P.cell(ps.RESERVE_VOUCHER_ROW)
# The taxable part is known once the source of any capital reserve converted is given.
TAXABLE_KNOWN = 'OR(ROUND(%s,6)=0,%s="%s",%s="%s")' % (CAPITAL, SOURCE, ps.SHARE_PREMIUM, SOURCE,
                                                     ps.OTHER_CAPITAL_RESERVE)
# Only what the company reports of the tax is written: withheld (amount, voucher) or not yet
# withheld; without that fact the report says nothing of the tax.
NOTHING_TAXABLE = "AND(%s,ROUND(N(%s),6)=0)" % (TAXABLE_KNOWN, TAXABLE)
TAX_NOTE = ('IF(%s,"无需要说明的其他事项。",IF(%s="是","贵公司已就本次转增为自然人股东代扣代缴个人所得税"&%s&%s&"。",'
            'IF(%s="否",IF(%s,"本次转增中自然人股东的应税转增额为"&%s&"，","")'
            '&"截至本报告日，贵公司尚未就本次转增为自然人股东代扣代缴个人所得税。","无需要说明的其他事项。")))'
            % (NOTHING_TAXABLE, WITHHELD, 'IF(N(%s)>0,"人民币"&TEXT(%s,"#,##0.00")&"元","")' % (TAX_PAID, TAX_PAID),
               when(VOUCHER, '"（完税凭证号码："&%s&"）"' % text(VOUCHER)),
               WITHHELD, TAXABLE_KNOWN, yuan(TAXABLE)))
SIX_TOKENS = dict(common_tokens(P))
SIX_TOKENS.update({
    "【原注册资本】": money(P.cell(7)),
    "【原实收资本】": money(P.cell(8)),
    "【转增资本合计】": money(P.cell(30)),
    "【变更后注册资本】": money(P.cell(9)),
    "【变更后实收资本】": money(P.cell(31)),
    "【转增来源】": SOURCES,
    "【中国城市】": city_line(P),
    "【事务所地址】": text(P.cell(18)),
    "【报备号】": filing_line(P),
    "【法定公积金留存】": clause(STATUTORY, '"转增后法定盈余公积的留存额为人民币"&TEXT(%s!$S$9,"#,##0.00")&"元，占转增前注册资本的"'
                                        '&TEXT(%s!$T$9,"0.00")&"%%。"' % (M, M)),
    "【转增基准日】": date_text(P.cell(15)),
    "【审计报告文号】": text(P.cell(32)),
    "【审计机构】": text(P.cell(33)),
})
SIX_MORE = {
    "【前次验资报告日期】": date_text(P.cell(24)),
    "【代扣个税说明】": TAX_NOTE,
    "【分配说明】": 'IF(%s,"按各股东转增前的持股比例","按股东会决议确定的各股东转增额")' % PRO_RATA,
    "【分配结论】": 'IF(%s,"上述转增额已按各股东转增前的持股比例计入各股东的出资。","上述转增额已按各股东的转增额分别计入其出资。")'
               % PRO_RATA,
}
SIX_SHEET = TextSheet("6", "B", "C", laid_out(1, [
    "【报告文号】", "【被审验单位】", "【截止日】", "【转增基准日】", "【原注册资本】", "【原实收资本】",
    "【转增资本合计】", "【转增来源】", "【中国城市】", "【法定公积金留存】",
    "【变更后注册资本】", "【变更后实收资本】", "【决议日期】", "【审计机构】",
    "【审计报告文号】", "【前次验资事务所】", "【前次验资报告文号】", "【事务所】", "【注册会计师一】",
    "【注册会计师二】", "【报告日期】", "【事务所地址】", "【报备号】"], SIX_TOKENS, last_row=23),
    more_block(24, 48, SIX_MORE))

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
        # The client of a company being formed is its shareholders: the letter names the company.
        whose = '%s&"（筹）"' % p.cell(3) if index in (0, 2) else '"甲方"'
        parts.append('%s&"截至"&%s&"止%s"' % (whose, date_text(p.cell(p.cutoff_row())), subject))
    return "CHOOSE(%s,%s)" % (TYPE_INDEX, ",".join(parts))


def letter_scope():
    """审验范围 of the letter, for the type in the type cell only (column order of 参数)."""
    common = "审验范围包括与本次验资有关的出资者、出资币种、出资金额、出资时间、出资方式和出资比例"
    texts = [
        common + "，货币出资的存入情况，以及非货币资产出资的评估作价和财产权转移情况。",
        common + "，新增出资的存入情况及相关会计处理，以及变更后的注册资本和实收资本。",
        common + "（本次为首期出资），货币出资的存入情况，以及非货币资产出资的评估作价和财产权转移情况。",
        common + "，本期出资的存入情况及相关会计处理，以及本期变更后的累计实收资本。",
        "审验范围包括减资的股东、减资金额、减资方式和减资后的出资比例，债务清偿或债务担保情况，相关会计处理，"
        "以及减资后的注册资本和实收资本。",
        "审验范围包括转增资本的来源、金额及各股东的转增额，转增前后资本公积、盈余公积和未分配利润的余额，相关会计处理，"
        "以及转增后的注册资本和实收资本。",
        common + "，补足前期出资和新增出资的存入情况及相关会计处理，以及变更后的注册资本和实收资本。",
    ]
    return "CHOOSE(%s,%s)" % (TYPE_INDEX, ",".join('"%s"' % t for t in texts))


FIRM = chosen(17)
# The letter's second block (sheet J, rows 44 to 58): the parties' addresses and signatories,
# the number of report copies, the scope of the type.
# 底稿归档参数 E14: the working days the firm takes for the report once it has every document.
LETTER_DAYS = "%s!$E$14" % ARCHIVE
LETTER_MORE = laid_out(44, ["【甲方地址】", "【乙方地址】", "【甲方签署人】", "【乙方签署人】", "【报告份数】", "【审验范围】",
                            "【出具报告期限】", "【甲方签章】"], {
    "【甲方地址】": chosen(6) + '&""',
    "【乙方地址】": chosen(18) + '&""',
    # A company being established signs through the shareholders' representative.
    "【甲方签署人】": 'IF(OR(%s=1,%s=3),"全体股东授权代表","法定代表人或授权代表")' % (TYPE_INDEX, TYPE_INDEX),
    # A partnership firm signs through its managing partner.
    "【乙方签署人】": 'IF(ISNUMBER(FIND("合伙",%s)),"执行事务合伙人","法定代表人")' % FIRM,
    "【报告份数】": 'IF(N(%s!$E$6)<=0,"____",%s!$E$6&"")' % (ARCHIVE, ARCHIVE),
    "【审验范围】": letter_scope(),
    # The time the firm commits to, from the workbook; without a number of days the letter
    # promises nothing it cannot keep, rather than leaving a blank in a signed text.
    "【出具报告期限】": 'IF(N(%s)>0,"在甲方提供全部资料后"&N(%s)&"个工作日内","在甲方提供全部资料后于双方商定的期限内")'
                  % (LETTER_DAYS, LETTER_DAYS),
    # A company being formed has no seal yet: its shareholders sign.
    "【甲方签章】": 'IF(OR(%s=1,%s=3),"甲方（全体股东签字、盖章）：","甲方（盖章）：")' % (TYPE_INDEX, TYPE_INDEX),
}, last_row=58)

LETTER_ROWS = [
    # The client of a company being formed is all its shareholders: the company does not exist
    # yet and can neither sign nor seal.
    (38, "【委托单位】", 'IF(OR(%s=1,%s=3),%s&"（筹）全体股东",%s&"")'
     % (TYPE_INDEX, TYPE_INDEX, chosen(3), chosen(3))),
    (39, "【审验事项】", scope_text()),
    (40, "【验资收费】", '"人民币"&TEXT(%s!$B$%d,"#,##0.00")&"元（大写："&%s!$S$%d&"）"'
     % (CAPITALS_SHEET, capital_row("ROUND(N(%s!$E$5),2)" % ARCHIVE), CAPITALS_SHEET,
        capital_row("ROUND(N(%s!$E$5),2)" % ARCHIVE))),
    (41, "【会计师事务所】", chosen(17) + '&""'),
    (42, "【约定书日期】", date_text("%s!$E$4" % ARCHIVE)),
]
