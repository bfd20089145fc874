"""The working papers beside the detail tables (basic information of the audited entity, bank
confirmation) and the template formulas of the text sheets that no formula writer writes."""
import datasheets as ds
import parameters as ps
import textsheets as ts

ENTITY_SHEET = "被审验单位基本情况"
BANK_SHEET = "银行询证函"
PAYMENTS_SHEET = "入资明细"
# The sheet of payments into the capital verification accounts: one row per payment, the rows of
# the data sheets (9 to 58), the total two rows below (the 银行询证函 sheet has rows of its own).
INTAKE_FIRST = 9
INTAKE_LAST = 58
INTAKE_COLUMNS = [("A", "缴款人", 24), ("B", "缴款日期", 13), ("C", "缴款方式", 12), ("D", "金额（元）", 17),
                   ("E", "款项用途", 12), ("F", "收款银行", 26), ("G", "收款账号", 22), ("H", "收款账户名称", 26)]
TEXT_SHEETS = ["slzz", "J", "ZZ", "G", "fsc", "F", "6"]
# The formula writers write into the text sheets: they stay unprotected.
UNPROTECTED = set(TEXT_SHEETS)
# Not working sheets of the index: the index sheet itself, the text sheets and the helper.
HIDDEN_FROM_INDEX = set(TEXT_SHEETS) | {"参数", ts.CAPITALS_SHEET}

INPUT_BACK = 0xFFFDE8
HEADING_BACK = 0xDDE7F0


def index_number(sheet_name):
    """A working paper's index number: the project number (底稿归档参数!E2) and the sheet's place
    in the sheet index of 参数 ("HXD-YZ-2025-021-05")."""
    place = 'MATCH("%s",参数!$B$3:$B$31,0)' % sheet_name
    return ('"索引号："&IF(底稿归档参数!$E$2&""="","",底稿归档参数!$E$2&"-")&IF(ISNA(%s),"",TEXT(%s,"00"))'
            % (place, place))


def chosen_cutoff():
    return "IF(%s=7,%s,%s)" % (ts.TYPE_INDEX, ts.chosen(15), ts.chosen(5))


def chosen_company():
    """The audited entity as the working papers name it: a company being established (设立, the
    first instalment) is still "（筹）"; no name yet, nothing."""
    name = ts.chosen(3)
    return 'IF(%s&""="","",%s&IF(OR(%s=1,%s=3),"（筹）",""))' % (name, name, ts.TYPE_INDEX, ts.TYPE_INDEX)


# The verification type as a working paper names it, in the column order of 参数.
TYPE_NAMES = ["设立", "增资", "分期缴付（首期）", "分期缴付（非首期）", "减资", "资本公积、盈余公积及未分配利润转增资本",
              "补足前期出资后增资"]


def chosen_type_name():
    return "CHOOSE(%s,%s)" % (ts.TYPE_INDEX, ",".join('"%s"' % name for name in TYPE_NAMES))


# The rows of 被审验单位基本情况 that the preparer assesses (column B), which the data check asks for.
ASSESSMENT_ROWS = {"独立性及专业胜任能力评价": 24, "初步评估的验资风险": 25}


def previous_verification(forming):
    """The last verification of a company that exists: firm, report number and date from 参数;
    a company being formed has had none."""
    firm, number, date = ts.chosen(22), ts.chosen(23), ts.chosen(24)
    return ('IF(%s,"不适用（设立验资）",IF(%s&%s="","",%s&"出具的"&%s&"验资报告"&IF(N(%s)=0,"","（"&%s&"）")))'
            % (forming, firm, number, firm, number, date, ts.date_text(date)))


def entity_sheet(b):
    sheet = b.sheet(ENTITY_SHEET)
    b.style(sheet.getCellRangeByName("A1:D40"), size=10.5)
    b.merge(sheet, "A1:D1", "被审验单位基本情况表", bold=True, size=15, center=True)
    b.row_height(sheet, 1, 900)
    b.merge(sheet, "A2:D2", '="被审验单位："&%s' % chosen_company())
    b.merge(sheet, "A3:D3", '="验资类型："&%s&"　　审验截止日："&%s' % (chosen_type_name(), ts.date_text(chosen_cutoff())))
    b.put(sheet, "A5", "项目")
    b.put(sheet, "B5", "内容")
    sheet.getCellRangeByName("B5:D5").merge(True)
    b.style(sheet.getCellRangeByName("A5:D5"), bold=True, back=HEADING_BACK, center=True)
    forming = "OR(%s=1,%s=3)" % (ts.TYPE_INDEX, ts.TYPE_INDEX)
    rows = [
        ("单位名称", "=" + ts.chosen(3) + '&""'),
        ("统一社会信用代码", '=IF(AND(%s,%s&""=""),"公司设立中，尚未取得",%s&"")' % (forming, ts.chosen(27), ts.chosen(27))),
        ("住所", "=" + ts.chosen(6) + '&""'),
        ("法定代表人", "=" + ts.chosen(4) + '&""'),
        ("注册资本（万元）", "=" + ts.chosen(7)),
        ("实收资本（万元）", "=" + ts.chosen(8)),
        ("验资账户开户银行", "=" + ts.chosen(10) + '&""'),
        ("验资账户账号", "=" + ts.chosen(11) + '&""'),
        ("公司类型", None),
        ("成立日期", None),
        ("营业期限", None),
        ("登记机关", None),
        ("经营范围", None),
        ("股东（发起人）构成", None),
        ("最近一次验资情况", "=" + previous_verification(forming)),
        ("主要财务负责人", None),
        ("联系人及电话", None),
        # A company being formed has no licence and no entry in the registry yet.
        ("了解被审验单位基本情况的程序",
         '=IF(%s,"%s","%s")' % (forming, "查阅名称自主申报（预先核准）文件、全体股东签署的公司章程及出资协议、全体股东的身份证明，"
                                         "询问全体股东（或其指定代表）",
                                "查阅营业执照、章程及股东会决议，询问管理层，查询国家企业信用信息公示系统")),
        ("独立性及专业胜任能力评价", None),
        ("初步评估的验资风险", None),
        ("备注", None),
    ]
    for offset, (label, value) in enumerate(rows):
        row = 6 + offset
        b.put(sheet, "A%d" % row, label)
        sheet.getCellRangeByName("B%d:D%d" % (row, row)).merge(True)
        target = b.put(sheet, "B%d" % row, value)
        if value is None or not str(value).startswith("="):
            b.style(target, back=INPUT_BACK, locked=False)
        if "万元" in label:
            b.style(target, fmt="#,##0.0000")
        b.style(sheet.getCellRangeByName("B%d" % row), wrap=True)
        # Rows a preparer can write in by hand; the business scope takes a few lines, the last
        # verification and the assessments two (a formula's text does not make its row grow).
        two_lines = label in ASSESSMENT_ROWS or label == "最近一次验资情况"
        b.row_height(sheet, row, 1600 if label == "经营范围" else 1150 if two_lines else 700)
    for label, row in ASSESSMENT_ROWS.items():
        assert rows[row - 6][0] == label
    last = 5 + len(rows)
    b.grid(sheet.getCellRangeByName("A5:D%d" % last))
    b.put(sheet, "A%d" % (last + 2), "编制人：")
    b.put(sheet, "B%d" % (last + 2), "日期：")
    b.put(sheet, "C%d" % (last + 2), "复核人：")
    b.put(sheet, "D%d" % (last + 2), "日期：")
    b.widths(sheet, {"A": 26, "B": 22, "C": 22, "D": 22})
    b.page(sheet, landscape=False, area="A1:D%d" % (last + 2), one_page=True)


# The payments the letter lists: one row for each payment into the account it asks about, as
# many rows as the payments sheet has (a letter of fifty payments prints on the pages it takes,
# the heading row on each; the print list leaves the empty rows out), the total below them.
PAYMENT_FIRST = 11
PAYMENT_LAST = PAYMENT_FIRST + INTAKE_LAST - INTAKE_FIRST
TOTAL_ROW = PAYMENT_LAST + 1
# The account the letter asks about: typed beside the letter (not printed), else the
# verification account of 参数 (rows 10 to 12).
ACCOUNT_INPUT = "H3"
# Hidden helper columns: J3 the account asked about, J4 the verification account, J5 its bank,
# J6 its name; from row PAYMENT_FIRST on, J the payments sheet's row of a payment into that
# account (beside the letter row of the same offset), K the sheet row of the letter row's
# payment, L 1 for a row of the payments sheet that holds a payment at all, M the account of that
# payment ("#" and its number, "@" and the bank where no number is typed), N 1 for the first
# payment into its account (the accounts count in that order: the letter's number).
ACCOUNT, VERIFICATION_ACCOUNT, ACCOUNT_BANK, ACCOUNT_NAME = "$J$3", "$J$4", "$J$5", "$J$6"
MATCH_COLUMN, ROW_COLUMN, ANY_COLUMN, KEY_COLUMN, FIRST_COLUMN = "J", "K", "L", "M", "N"


def intake(letter, row):
    return "%s!%s%s" % (PAYMENTS_SHEET, letter, row)


def intake_at(letter, row_cell):
    """A cell of the payments sheet by its row number."""
    return "INDEX(%s!$%s$1:$%s$%d,%s)" % (PAYMENTS_SHEET, letter, letter, INTAKE_LAST, row_cell)


def account_cells(b, sheet):
    """The account asked about, its bank and its name. A payment that names no bank and account
    went into the verification account; the bank and name of another account are those of its
    first payment (a name left empty is the company's, as for the verification account); an
    account that received nothing has no bank to ask."""
    verification = 'TRIM(%s&"")' % ts.chosen(11)
    first = "$%s$%d" % (ROW_COLUMN, PAYMENT_FIRST)
    b.put(sheet, ACCOUNT.replace("$", ""), '=IF(TRIM(%s&"")="",%s,TRIM(%s&""))'
          % (ACCOUNT_INPUT, VERIFICATION_ACCOUNT, ACCOUNT_INPUT))
    b.put(sheet, VERIFICATION_ACCOUNT.replace("$", ""), "=" + verification)
    b.put(sheet, ACCOUNT_BANK.replace("$", ""), '=IF(%s=%s,%s&"",IF(%s="","",%s&""))'
          % (ACCOUNT, VERIFICATION_ACCOUNT, ts.chosen(10), first, intake_at("F", first)))
    b.put(sheet, ACCOUNT_NAME.replace("$", ""), '=IF(%s="",%s&"",IF(%s&""="",%s&"",%s&""))'
          % (first, ts.chosen(12), intake_at("H", first), ts.chosen(12), intake_at("H", first)))


def payment_rows(b, sheet):
    """The helper columns and one row a payment into the account asked about, in the order of
    the payments sheet: payer, day, method, amount in 元, purpose and the account, as the
    payments sheet gives them (the pack's confirmation of that account lists the same)."""
    r, i = PAYMENT_FIRST, INTAKE_FIRST
    paid = 'TRIM(%s&%s)<>""' % (intake("A", i), intake("D", i))
    into = 'IF(TRIM(%s&%s)="",%s,TRIM(%s&""))' % (intake("F", i), intake("G", i), VERIFICATION_ACCOUNT, intake("G", i))
    matches = "$%s$%d:$%s$%d" % (MATCH_COLUMN, PAYMENT_FIRST, MATCH_COLUMN, PAYMENT_LAST)
    k = "ROW()-%d" % (PAYMENT_FIRST - 1)
    row = "$%s%d" % (ROW_COLUMN, r)
    amount = intake_at("D", row)
    cells = {
        MATCH_COLUMN: '=IF(AND(%s,%s=%s),ROW(%s),"")' % (paid, into, ACCOUNT, intake("A", i)),
        ROW_COLUMN: '=IF(COUNT(%s)<%s,"",SMALL(%s,%s))' % (matches, k, matches, k),
        ANY_COLUMN: "=IF(%s,1,0)" % paid,
        KEY_COLUMN: '=IF(NOT(%s),"",IF(TRIM(%s&%s)="","#"&%s,IF(TRIM(%s&"")="","@"&TRIM(%s&""),"#"&TRIM(%s&""))))'
                    % (paid, intake("F", i), intake("G", i), VERIFICATION_ACCOUNT, intake("G", i), intake("F", i),
                       intake("G", i)),
        FIRST_COLUMN: '=IF(%s%d="",0,IF(COUNTIF($%s$%d:%s%d,%s%d)=0,1,0))'
                      % (KEY_COLUMN, r, KEY_COLUMN, r - 1, KEY_COLUMN, r - 1, KEY_COLUMN, r),
        "A": '=IF(%s="","",%s&"")' % (row, intake_at("A", row)),
        "B": '=IF(%s="","",%s)' % (row, ts.date_text(intake_at("B", row))),
        "C": '=IF(%s="","",%s&"")' % (row, intake_at("C", row)),
        # A number in every row (0 shows as nothing): an .xls stores a text result in a number
        # format as 0 anyway. An amount typed as text counts when it reads as a number.
        "D": '=IF(%s="",0,IF(ISNUMBER(%s),ROUND(%s,2),IF(ISERROR(VALUE(%s&"")),0,ROUND(VALUE(%s&""),2))))'
             % (row, amount, amount, amount, amount),
        "E": '=IF(%s="","",%s&"")' % (row, intake_at("E", row)),
        "F": '=IF(%s="","",%s)' % (row, ACCOUNT),
    }
    for letter, formula in cells.items():
        b.put(sheet, "%s%d" % (letter, r), formula)
    b.fill_down(sheet, "A", FIRST_COLUMN, PAYMENT_FIRST, PAYMENT_LAST)
    for letter in (MATCH_COLUMN, ROW_COLUMN, ANY_COLUMN, KEY_COLUMN, FIRST_COLUMN):
        sheet.getColumns().getByName(letter).IsVisible = False


def bank_sheet(b):
    sheet = b.sheet(BANK_SHEET)
    # The rows below the payments, from the total on.
    balances, seal, reply = TOTAL_ROW + 2, TOTAL_ROW + 7, TOTAL_ROW + 9
    last = reply + 5
    b.style(sheet.getCellRangeByName("A1:N%d" % last), size=10.5)
    b.merge(sheet, "A1:F1", "银行询证函", bold=True, size=16, center=True)
    b.row_height(sheet, 1, 1000)
    # The project number and the account's place among the accounts paid into, as the pack numbers
    # its confirmations ("HXD-YZ-2025-058-02").
    first = "$%s$%d" % (ROW_COLUMN, PAYMENT_FIRST)
    place = "SUMPRODUCT(($%s$%d:$%s$%d)*(ROW($%s$%d:$%s$%d)-%d<=%s))" % (
        FIRST_COLUMN, PAYMENT_FIRST, FIRST_COLUMN, PAYMENT_LAST, FIRST_COLUMN, PAYMENT_FIRST, FIRST_COLUMN,
        PAYMENT_LAST, PAYMENT_FIRST - INTAKE_FIRST, first)
    b.merge(sheet, "A2:F2", '="编号："&IF(%s="",底稿归档参数!$E$2&"",IF(底稿归档参数!$E$2&""="","",底稿归档参数!$E$2&"-")&TEXT(%s,"00"))'
            % (first, place), right=True)
    b.merge(sheet, "A3:F3", '=%s&"："' % ACCOUNT_BANK)
    lines = [
        '="本公司聘请的"&%s&"正在对本公司"&%s&"进行审验。按照中国注册会计师审计准则的要求，应当询证本公司在贵行的存款账户及入资情况。"'
        % (ts.chosen(17), '"截至"&%s&"止的注册资本实收情况"' % ts.date_text(chosen_cutoff())),
        "下列信息出自本公司记录，如与贵行记录相符，请在本函下端“信息证明无误”处签章证明；如有不符，请在“信息不符”处列明不符项目。",
        "本函仅为审验之用，并非催款结算。请将回函直接寄至会计师事务所。",
        '="回函地址："&%s&"　　联系人：　　　　电话："' % ts.chosen(18),
        '="收款账户名称："&%s&"　　收款账号："&%s' % (ACCOUNT_NAME, ACCOUNT),
    ]
    for offset, line in enumerate(lines):
        row = 4 + offset
        b.merge(sheet, "A%d:F%d" % (row, row), line, wrap=True)
        b.row_height(sheet, row, 1100 if offset < 4 else 700)
    count = "COUNT($%s$%d:$%s$%d)" % (ROW_COLUMN, PAYMENT_FIRST, ROW_COLUMN, PAYMENT_LAST)
    b.merge(sheet, "A9:F9", '="一、入资款项明细"&IF(%s=0,"（“入资明细”表中尚无缴入该账户的款项）","")' % count, bold=True)
    heading = PAYMENT_FIRST - 1
    for offset, text in enumerate(["缴款人", "缴款日期", "缴款方式", "金额（元）", "款项用途", "入账账户"]):
        b.put(sheet, "%s%d" % (chr(65 + offset), heading), text)
    b.style(sheet.getCellRangeByName("A%d:F%d" % (heading, heading)), bold=True, back=HEADING_BACK, center=True)
    account_cells(b, sheet)
    payment_rows(b, sheet)
    b.style(sheet.getCellRangeByName("D%d:D%d" % (PAYMENT_FIRST, PAYMENT_LAST)), fmt="#,##0.00;-#,##0.00;")
    b.style(sheet.getCellRangeByName("D%d" % TOTAL_ROW), fmt="#,##0.00")
    b.put(sheet, "A%d" % TOTAL_ROW, "合计")
    b.put(sheet, "D%d" % TOTAL_ROW, "=SUM(D%d:D%d)" % (PAYMENT_FIRST, PAYMENT_LAST))
    b.grid(sheet.getCellRangeByName("A%d:F%d" % (heading, TOTAL_ROW)))
    b.merge(sheet, "A%d:F%d" % (balances, balances), "二、存款账户余额", bold=True)
    for offset, text in enumerate(["账户名称", "银行账号", "账户性质", "币种", "截止日余额（元）", "备注"]):
        b.put(sheet, "%s%d" % (chr(65 + offset), balances + 1), text)
    b.style(sheet.getCellRangeByName("A%d:F%d" % (balances + 1, balances + 1)), bold=True, back=HEADING_BACK,
            center=True)
    account_row = balances + 2
    b.put(sheet, "A%d" % account_row, "=" + ACCOUNT_NAME)
    b.put(sheet, "B%d" % account_row, "=" + ACCOUNT)
    b.put(sheet, "C%d" % account_row, '=IF(%s=%s,"临时存款（验资）账户","")' % (ACCOUNT, VERIFICATION_ACCOUNT))
    b.put(sheet, "D%d" % account_row, "人民币")
    b.style(sheet.getCellRangeByName("C%d:F%d" % (account_row, account_row + 1)), back=INPUT_BACK, locked=False)
    b.style(sheet.getCellRangeByName("E%d:E%d" % (account_row, account_row + 1)), fmt="#,##0.00")
    # Account names and the account type are longer than their columns: they wrap in the cell.
    b.style(sheet.getCellRangeByName("A%d:F%d" % (PAYMENT_FIRST, account_row + 1)), wrap=True)
    b.grid(sheet.getCellRangeByName("A%d:F%d" % (balances + 1, account_row + 1)))
    b.merge(sheet, "A%d:F%d" % (seal, seal), "被审验单位（盖章）：　　　　　　　　　　　　年　　月　　日", right=True)
    b.merge(sheet, "A%d:C%d" % (reply, reply), "结论：1. 信息证明无误。", bold=True)
    b.merge(sheet, "D%d:F%d" % (reply, reply), "2. 信息不符，请列明不符项目及具体内容：", bold=True)
    b.merge(sheet, "A%d:C%d" % (reply + 1, last), "（银行盖章）\n经办人：\n　　　　年　　月　　日", wrap=True)
    b.merge(sheet, "D%d:F%d" % (reply + 1, last), "（银行盖章）\n经办人：\n　　　　年　　月　　日", wrap=True)
    b.grid(sheet.getCellRangeByName("A%d:F%d" % (reply, last)))
    # Beside the letter, on the screen only: the account it asks about, and how many payments
    # went into other accounts (each asked by a letter of its own).
    b.put(sheet, "H2", "询证账号（空白为参数表中的验资账户）")
    b.style(sheet.getCellRangeByName("H2"), bold=True, wrap=True)
    b.style(sheet.getCellRangeByName(ACCOUNT_INPUT), back=INPUT_BACK, locked=False, fmt="@")
    b.grid(sheet.getCellRangeByName(ACCOUNT_INPUT))
    others = "SUM($%s$%d:$%s$%d)-%s" % (ANY_COLUMN, PAYMENT_FIRST, ANY_COLUMN, PAYMENT_LAST, count)
    b.merge(sheet, "H4:H6", '=IF(%s=0,"","“入资明细”中另有"&(%s)&"笔缴入其他账户：在上方填写该账号，本函即询证该账户。")'
            % (others, others), wrap=True, color=0xC00000)
    # The payer's name takes the room: a company's name of a dozen characters keeps to one line.
    b.widths(sheet, {"A": 24, "B": 18, "C": 12, "D": 16, "E": 11, "F": 23, "H": 30})
    b.page(sheet, landscape=False, area="A1:F%d" % last, title_rows=(heading, heading))


def payments_sheet(b):
    """Every payment into a capital verification account, as the bank slips and the statement
    show it; each account asked by a bank confirmation of its own. A payment that names no
    bank and account went into the account of 参数 (rows 10 to 12 of the type)."""
    sheet = b.sheet(PAYMENTS_SHEET)
    last_letter = INTAKE_COLUMNS[-1][0]
    total_row = INTAKE_LAST + 2
    b.style(sheet.getCellRangeByName("A1:%s%d" % (last_letter, total_row + 2)), size=10.5)
    b.merge(sheet, "A1:%s1" % last_letter, "货币出资入资明细表", bold=True, size=15, center=True)
    b.row_height(sheet, 1, 900)
    b.merge(sheet, "A2:%s2" % last_letter, '="截至"&%s&"止"' % ts.date_text(chosen_cutoff()), center=True)
    b.merge(sheet, "A3:%s3" % last_letter, '="被审验单位名称："&%s' % chosen_company())
    b.merge(sheet, "A4:%s4" % last_letter,
            '="收款银行、账号空白的，为验资账户："&%s&"　"&%s' % (ts.chosen(10) + '&""', ts.chosen(11) + '&""'), wrap=True)
    b.merge(sheet, "A5:%s5" % last_letter, "每笔缴款一行：缴款人、缴款日期、缴款方式（如“银行转账”）、金额（元）、款项用途（如“投资款”）；"
            "按收款账户各出一份银行询证函。", wrap=True)
    b.row_height(sheet, 5, 900)
    heading = INTAKE_FIRST - 1
    for letter, text, _ in INTAKE_COLUMNS:
        b.put(sheet, "%s%d" % (letter, heading), text)
    b.style(sheet.getCellRangeByName("A%d:%s%d" % (heading, last_letter, heading)), bold=True, back=HEADING_BACK,
            center=True)
    rows = sheet.getCellRangeByName("A%d:%s%d" % (INTAKE_FIRST, last_letter, INTAKE_LAST))
    b.style(rows, back=INPUT_BACK, locked=False, wrap=True)
    b.style(sheet.getCellRangeByName("B%d:B%d" % (INTAKE_FIRST, INTAKE_LAST)), fmt="YYYY-MM-DD")
    b.style(sheet.getCellRangeByName("D%d:D%d" % (INTAKE_FIRST, total_row)), fmt="#,##0.00")
    b.style(sheet.getCellRangeByName("G%d:G%d" % (INTAKE_FIRST, INTAKE_LAST)), fmt="@")
    b.put(sheet, "A%d" % total_row, "合计")
    b.put(sheet, "D%d" % total_row, "=SUM(D%d:D%d)" % (INTAKE_FIRST, INTAKE_LAST))
    b.style(sheet.getCellRangeByName("A%d:%s%d" % (total_row, last_letter, total_row)), bold=True)
    b.grid(sheet.getCellRangeByName("A%d:%s%d" % (heading, last_letter, INTAKE_LAST)))
    b.grid(sheet.getCellRangeByName("A%d:%s%d" % (total_row, last_letter, total_row)))
    b.widths(sheet, {letter: width for letter, _, width in INTAKE_COLUMNS})
    b.page(sheet, landscape=True, title_rows=(heading, heading), area="A1:%s%d" % (last_letter, total_row))


def instalment_first_names(b):
    """Sheet G, rows 9 to 58: the name list entries (with their "、") and the figures that the
    subscription and payment sentences of the first instalment read from the sheet itself."""
    sheet = b.sheet("G")
    s = "'%s'" % ds.INSTALMENT_FIRST.name
    for r in range(9, 10):
        cells = {
            "A": '=IF(%s!A%d="","",IF(%s!A%d<>0,%s!A%d&"、",%s!A%d))' % (s, r, s, r + 1, s, r, s, r),
            "D": "=%s!B%d" % (s, r),
            "E": "=ROUND(%s!C%d*100,2)" % (s, r),
            "F": "=%s!D%d" % (s, r),
            "K": "=%s!I%d" % (s, r),
        }
        for letter, formula in cells.items():
            b.put(sheet, "%s%d" % (letter, r), formula)
    b.fill_down(sheet, "A", "K", 9, 58)
    for letter, heading in {"A": "股东（名单用）", "D": "认缴出资额", "E": "认缴比例（%）", "F": "货币出资", "K": "本期实缴"}.items():
        b.put(sheet, "%s8" % letter, heading)
