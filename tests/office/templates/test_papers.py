"""The documents and working papers as a partner reads them before signing, made by the program's
command-line front end from the built samples and read back in a real headless LibreOffice: the
language each document declares, the document list of each type, the engagement letter, and
the working papers printed from a workbook.

Run by ctest with QUVENA_SOURCE_DIR, QUVENA_PROGRAM_FOLDER, QUVENA_EXAMPLES_FOLDER and QUVENA_CLI.
"""
import datetime
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

SOURCE = os.environ["QUVENA_SOURCE_DIR"]
sys.path[:0] = [os.path.join(SOURCE, "templates", "tools")]

from office import HeadlessOffice  # noqa: E402

EXAMPLES = os.environ["QUVENA_EXAMPLES_FOLDER"]
CLI = os.environ["QUVENA_CLI"]
# Every report of the program with the sample it is made from.
REPORTS = [("设立报告", "设立示例.xls"), ("增资报告", "增资示例.xls"), ("分期报告", "分期首次示例.xls"),
           ("分期非首次", "分期非首次示例.xls"), ("减资报告", "减资示例.xls"), ("分期与增资", "分期补足后增资示例.xls"),
           ("资本公积增资", "公积转增示例.xls"), ("业务约定书", "设立示例.xls")]
TYPES = {"establishment": "设立示例.xls", "increase": "增资示例.xls", "instalment-first": "分期首次示例.xls",
         "instalment-later": "分期非首次示例.xls", "reduction": "减资示例.xls",
         "instalment-increase": "分期补足后增资示例.xls", "reserve-increase": "公积转增示例.xls"}

office = None


def setUpModule():
    global office
    office = HeadlessOffice().__enter__()


def tearDownModule():
    office.__exit__(None, None, None)


def run_cli(*arguments):
    """The command-line front end, working in this test's office as in a user's running one."""
    return subprocess.run([CLI, *arguments], capture_output=True, timeout=300,
                          env=dict(os.environ, QUVENA_OFFICE_PIPE=office.pipe))


def made(*arguments):
    done = run_cli(*arguments)
    if done.returncode != 0:
        raise AssertionError("%s: exit %d: %s" % (" ".join(arguments), done.returncode,
                                                  done.stderr.decode("utf-8", "replace")))
    return done


def iterate(enumeration):
    while enumeration.hasMoreElements():
        yield enumeration.nextElement()


def paragraphs(doc):
    return [p.getString() for p in iterate(doc.Text.createEnumeration())
            if p.supportsService("com.sun.star.text.Paragraph")]


def locale(value):
    return "%s-%s" % (value.Language, value.Country)


class DocumentLanguageTest(unittest.TestCase):
    def test_every_document_declares_chinese(self):
        """Every report, the engagement letter and the document list, as .docx and .odt: the
        language the document declares (its properties, and dc:language of the stored file) is
        Chinese (zh-CN), not the office's English, and its text is Chinese text."""
        with tempfile.TemporaryDirectory() as folder:
            outputs = []
            for command, sample in REPORTS:
                for extension in ("docx", "odt"):
                    output = os.path.join(folder, "%s.%s" % (command, extension))
                    made("report", command, os.path.join(EXAMPLES, sample), "-o", output)
                    outputs.append(output)
            for extension in ("docx", "odt"):
                output = os.path.join(folder, "资料清单.%s" % extension)
                made("document-list", "-o", output)
                outputs.append(output)
            for output in outputs:
                with self.subTest(document=os.path.basename(output)):
                    with zipfile.ZipFile(output) as stored:
                        meta = stored.read("docProps/core.xml" if output.endswith(".docx") else "meta.xml")
                    self.assertEqual(re.findall(rb"<dc:language>([^<]*)</dc:language>", meta), [b"zh-CN"])
                    doc = office.load(output)
                    try:
                        self.assertEqual(locale(doc.DocumentProperties.Language), "zh-CN")
                        languages = {locale(p.CharLocaleAsian) for p in iterate(doc.Text.createEnumeration())
                                     if p.supportsService("com.sun.star.text.Paragraph")}
                        self.assertEqual(languages, {"zh-CN"})
                    finally:
                        doc.close(True)

    def test_figures_never_break_inside(self):
        """The Western language of the text stays the one whose line breaking keeps a figure
        (5,000,000.00, a date's year, an account number) on one line: in the printed reports of
        the largest samples no line ends inside one."""
        with tempfile.TemporaryDirectory() as folder:
            for command, sample in [("设立报告", "设立示例50名股东.xls"), ("增资报告", "增资示例.xls"),
                                    ("减资报告", "减资示例.xls"), ("分期与增资", "分期补足后增资示例50名股东.xls")]:
                with self.subTest(report=command):
                    output = os.path.join(folder, command + ".pdf")
                    made("report", command, os.path.join(EXAMPLES, sample), "-o", output)
                    lines = subprocess.run(["pdftotext", output, "-"], check=True, capture_output=True,
                                           timeout=120).stdout.decode("utf-8").split("\n")
                    broken = [(a, b) for a, b in zip(lines, lines[1:])
                              if re.search(r"[0-9][,.]?$", a.strip()) and re.match(r"^[,.]?[0-9]", b.strip())]
                    self.assertEqual(broken, [])


CHINESE_NUMBERS = "一二三四五六七八九十"


def list_items(text):
    """The document list as its parts: {part ordinal: [item texts]} ("二" → ["（一）…", …])."""
    parts, current = {}, None
    for line in text.split("\n"):
        heading = re.match(r"^([一二三四五六七八九十]+)、", line)
        if heading:
            current = heading.group(1)
            parts[current] = []
        elif current and re.match(r"^（[一二三四五六七八九十]+）", line):
            parts[current].append(line)
    return parts


def copy_with(sample, folder, name, cells):
    """A copy of a sample with input cells (unlocked on their protected sheets) typed over
    ({(sheet, address): value}), stored as .xls."""
    from office import props, file_url
    doc = office.load(os.path.join(EXAMPLES, sample), as_template=True)
    try:
        for (sheet, address), value in cells.items():
            cell = doc.Sheets.getByName(sheet).getCellRangeByName(address)
            if isinstance(value, (int, float)):
                cell.setValue(value)
            else:
                cell.setString(value)
        path = os.path.join(folder, name)
        doc.storeToURL(file_url(path), props(FilterName="MS Excel 97"))
        return path
    finally:
        doc.close(True)


class DocumentListTest(unittest.TestCase):
    def test_each_type_list_refers_to_its_own_items_and_names_the_parties(self):
        """The list of each type made from its sample: every "同第X部分第（Y）项" points at an item
        of that list; the documents for contributions in kind are asked for wherever a type
        takes them; the client and the firm are those of the workbook."""
        with tempfile.TemporaryDirectory() as folder:
            for alias, sample in TYPES.items():
                with self.subTest(type=alias):
                    output = os.path.join(folder, alias + ".odt")
                    made("document-list", "--workbook", os.path.join(EXAMPLES, sample), "-o", output)
                    workbook = office.load(os.path.join(EXAMPLES, sample), read_only=True)
                    try:
                        client = workbook.Sheets.getByName("J").getCellRangeByName("B38").getString()
                        firm = workbook.Sheets.getByName("J").getCellRangeByName("B41").getString()
                    finally:
                        workbook.close(True)
                    doc = office.load(output)
                    try:
                        text = doc.Text.getString().replace("\r\n", "\n")
                    finally:
                        doc.close(True)
                    parts = list_items(text)
                    self.assertEqual(sorted(parts), ["一", "二"], text)
                    # "非货币资产出资的资料同第二部分第（四）项": the item exists and is about the subject.
                    for subject, part, item in re.findall(
                            r"([^；，。）]+)同第([一二三四五六七八九十]+)部分第（([一二三四五六七八九十]+)）项", text):
                        self.assertIn(part, parts, text)
                        self.assertLessEqual(CHINESE_NUMBERS.index(item) + 1, len(parts[part]), text)
                        self.assertIn(subject.strip()[:3], parts[part][CHINESE_NUMBERS.index(item)], subject)
                    takes_assets = alias not in ("reduction", "reserve-increase")
                    self.assertEqual("资产评估报告" in "".join(parts["二"]), takes_assets)
                    self.assertIn("致：%s\n" % client, text)
                    self.assertIn("会计师事务所：%s\n" % firm, text)
                    self.assertNotIn("＿＿＿", text)
                    if alias in ("establishment", "instalment-first"):
                        self.assertTrue(client.endswith("（筹）全体股东"), client)
                    else:
                        self.assertNotIn("（筹）", client)


class EngagementLetterTest(unittest.TestCase):
    def test_the_client_and_the_time_for_the_report(self):
        """The letter of a company being formed is made with all its shareholders (a company
        being formed has no seal); the days for the report come from the workbook, and without
        them the letter promises no blank number of days."""
        with tempfile.TemporaryDirectory() as folder:
            no_days = copy_with("增资示例.xls", folder, "无工作日.xls", {("底稿归档参数", "E14"): ""})
            cases = [
                (os.path.join(EXAMPLES, "设立示例.xls"),
                 ["甲方（委托人）：上海澄川智能科技有限公司（筹）全体股东",
                  "甲方委托乙方对上海澄川智能科技有限公司（筹）截至2025年3月20日止申请设立登记的注册资本实收情况进行审验",
                  "在甲方提供全部资料后5个工作日内出具验资报告",
                  "甲方（全体股东签字、盖章）：上海澄川智能科技有限公司（筹）全体股东"],
                 ["甲方（盖章）"]),
                (os.path.join(EXAMPLES, "增资示例.xls"),
                 ["甲方（委托人）：杭州晴岚生物医药有限公司\n", "甲方委托乙方对甲方截至2025年5月12日止",
                  "在甲方提供全部资料后5个工作日内出具验资报告", "甲方（盖章）：杭州晴岚生物医药有限公司"],
                 ["全体股东签字", "（筹）"]),
                (no_days, ["在甲方提供全部资料后于双方商定的期限内出具验资报告"], ["个工作日"]),
            ]
            for workbook, present, absent in cases:
                with self.subTest(workbook=os.path.basename(workbook)):
                    output = os.path.join(folder, os.path.basename(workbook) + ".odt")
                    made("report", "业务约定书", workbook, "-o", output)
                    doc = office.load(output)
                    try:
                        text = doc.Text.getString().replace("\r\n", "\n")
                    finally:
                        doc.close(True)
                    self.assertNotIn("____个", text)
                    self.assertEqual(re.findall(r"【[^】]*】", text), [])
                    for phrase in present:
                        self.assertIn(phrase, text)
                    for phrase in absent:
                        self.assertNotIn(phrase, text)


class EntitySheetTest(unittest.TestCase):
    def test_what_the_basic_information_says_for_each_type(self):
        """被审验单位基本情况 of every sample: no licence or registry for a company being formed;
        the last verification of a company that exists, from 参数; the assessments filled in."""
        import glob
        for path in sorted(glob.glob(os.path.join(EXAMPLES, "*示例*.xls"))):
            doc = office.load(path, read_only=True)
            try:
                index = int(doc.Sheets.getByName("底稿归档参数").getCellRangeByName("E13").getValue())
                column = "DEFGHIJKLMNOPQ"[2 * index - 1]
                parameters = doc.Sheets.getByName("参数")
                sheet = doc.Sheets.getByName("被审验单位基本情况")
                rows = {sheet.getCellRangeByName("A%d" % r).getString(): sheet.getCellRangeByName("B%d" % r).getString()
                        for r in range(6, 27)}
                with self.subTest(sample=os.path.basename(path)):
                    procedure = rows["了解被审验单位基本情况的程序"]
                    if index in (1, 3):
                        for registered in ("营业执照", "公示系统"):
                            self.assertNotIn(registered, procedure)
                        self.assertIn("公司章程", procedure)
                        self.assertEqual(rows["最近一次验资情况"], "不适用（设立验资）")
                        self.assertEqual(rows["统一社会信用代码"], "公司设立中，尚未取得")
                    else:
                        self.assertIn("营业执照", procedure)
                        last = rows["最近一次验资情况"]
                        for row in (22, 23):
                            self.assertIn(parameters.getCellRangeByName("%s%d" % (column, row)).getString(), last)
                        self.assertRegex(last, r"验资报告（\d{4}年\d{1,2}月\d{1,2}日）$")
                        self.assertEqual(rows["统一社会信用代码"],
                                         parameters.getCellRangeByName("%s27" % column).getString())
                    for assessed in ("独立性及专业胜任能力评价", "初步评估的验资风险"):
                        self.assertNotEqual(rows[assessed].strip(), "")
            finally:
                doc.close(True)


PAYMENT_ROWS = range(9, 59)   # 入资明细
LETTER_ROWS = range(11, 61)   # 银行询证函
LETTER_TOTAL = 61


def long_date(serial):
    day = datetime.date(1899, 12, 30) + datetime.timedelta(days=int(serial))
    return "%d年%d月%d日" % (day.year, day.month, day.day)


def payments_by_account(doc):
    """The payments of 入资明细 by the account they went into, as a confirmation lists them:
    (payer, day, method, amount in 元, purpose); one that names no bank and account went into
    the verification account of 参数."""
    index = int(doc.Sheets.getByName("底稿归档参数").getCellRangeByName("E13").getValue())
    column = "DEFGHIJKLMNOPQ"[2 * index - 1]
    verification = doc.Sheets.getByName("参数").getCellRangeByName("%s11" % column).getString().strip()
    sheet = doc.Sheets.getByName("入资明细")
    accounts = {}
    for row in PAYMENT_ROWS:
        cell = lambda letter: sheet.getCellRangeByName("%s%d" % (letter, row))
        if not (cell("A").getString() + cell("D").getString()).strip():
            continue
        account = cell("G").getString().strip() if (cell("F").getString() + cell("G").getString()).strip() else verification
        day = long_date(cell("B").getValue()) if cell("B").getType().value == "VALUE" else cell("B").getString()
        accounts.setdefault(account, []).append(
            (cell("A").getString(), day, cell("C").getString(), round(cell("D").getValue(), 2), cell("E").getString()))
    return verification, accounts


def letter_rows(doc):
    """The payment rows the workbook's 银行询证函 shows, down to the first row without one."""
    sheet = doc.Sheets.getByName("银行询证函")
    rows = []
    for row in LETTER_ROWS:
        cells = [sheet.getCellRangeByName("%s%d" % (c, row)) for c in "ABCDEF"]
        if not cells[5].getString():
            break
        rows.append((cells[0].getString(), cells[1].getString(), cells[2].getString(), round(cells[3].getValue(), 2),
                     cells[4].getString()))
    return rows


def letter_cell(doc, address):
    return doc.Sheets.getByName("银行询证函").getCellRangeByName(address)


class BankConfirmationTest(unittest.TestCase):
    def test_every_sample_lists_the_payments_into_its_verification_account(self):
        """银行询证函 of every sample: a row per payment of 入资明细 into the verification account
        (payer, day, method, amount, purpose), in its order, however many there are, and their
        total; the payments into other accounts are counted beside the letter."""
        import glob
        for path in sorted(glob.glob(os.path.join(EXAMPLES, "*示例*.xls"))):
            doc = office.load(path, read_only=True)
            try:
                verification, accounts = payments_by_account(doc)
                expected = accounts.get(verification, [])
                with self.subTest(sample=os.path.basename(path)):
                    self.assertEqual(letter_rows(doc), expected)
                    if len(expected) < len(LETTER_ROWS):
                        self.assertEqual(letter_cell(doc, "F%d" % (LETTER_ROWS.start + len(expected))).getString(), "")
                    self.assertAlmostEqual(letter_cell(doc, "D%d" % LETTER_TOTAL).getValue(),
                                           sum(p[3] for p in expected), places=2)
                    self.assertEqual(letter_cell(doc, "A%d" % LETTER_TOTAL).getString(), "合计")
                    others = sum(len(p) for a, p in accounts.items() if a != verification)
                    hint = letter_cell(doc, "H4").getString()
                    self.assertEqual(hint, "“入资明细”中另有%d笔缴入其他账户：在上方填写该账号，本函即询证该账户。" % others
                                     if others else "")
                    self.assertEqual(letter_cell(doc, "A9").getString().endswith("尚无缴入该账户的款项）"), not expected)
                    # Numbered as the pack numbers the confirmation of that account: by the order
                    # in which the accounts are first paid into.
                    project = doc.Sheets.getByName("底稿归档参数").getCellRangeByName("E2").getString()
                    self.assertEqual(letter_cell(doc, "A2").getString(),
                                     "编号：%s-%02d" % (project, list(accounts).index(verification) + 1) if expected
                                     else "编号：" + project)
            finally:
                doc.close(True)

    def test_the_account_asked_about_and_payments_beyond_the_eighth(self):
        """A payer who pays in two transfers shows in two rows; eleven payments into one account
        are eleven rows, no sum of the rest; the account typed beside the letter is the one it
        asks its bank about; a payment without its payer is listed as it stands."""
        # Not read-only: a read-only document keeps its contents when a range is cleared. It is
        # never stored.
        doc = office.load(os.path.join(EXAMPLES, "分期补足后增资示例.xls"))
        try:
            password = json.loads(subprocess.run([os.environ["QUVENA_SETTINGS_TOOL"]], check=True,
                                                  capture_output=True).stdout.decode("utf-8"))["password"]
            doc.unprotect(password)
            payments = doc.Sheets.getByName("入资明细")
            payments.unprotect(password)
            payments.getCellRangeByName("A9:H58").clearContents(1 | 2 | 4 | 16)
            other = ("招商银行股份有限公司武汉分行营业部", "127905123410601")
            rows = [("周建国", 45900, "银行转账", 700000, "增资款", None), ("周建国", 45904, "银行转账", 500000, "增资款", None),
                    ("吴雪梅", 45904, "银行转账", 300000, "补足出资款", other)]
            rows += [("股东%02d" % n, 45905, "现金缴存", 1000 * n, "增资款", None) for n in range(1, 9)]
            rows += [("", 45906, "银行转账", "2500", "增资款", None)]
            for offset, (payer, day, method, amount, purpose, account) in enumerate(rows):
                row = 9 + offset
                cell = lambda letter: payments.getCellRangeByName("%s%d" % (letter, row))
                cell("A").setString(payer)
                cell("B").setValue(day)
                cell("C").setString(method)
                # An amount typed as text that reads as a number counts as that number.
                cell("D").setValue(amount) if isinstance(amount, int) else cell("D").setString(amount)
                cell("E").setString(purpose)
                if account:
                    cell("F").setString(account[0])
                    cell("G").setString(account[1])
            doc.calculateAll()
            verification, accounts = payments_by_account(doc)
            self.assertEqual(len(accounts[verification]), 11)
            self.assertEqual(letter_rows(doc), [(p, long_date(d), m, float(a), e) for p, d, m, a, e, acc in rows if not acc])
            self.assertAlmostEqual(letter_cell(doc, "D%d" % LETTER_TOTAL).getValue(), 1238500, places=2)
            self.assertEqual(letter_cell(doc, "A3").getString(), "中信银行股份有限公司武汉光谷支行：")
            self.assertIn("另有1笔", letter_cell(doc, "H4").getString())
            self.assertEqual(letter_cell(doc, "A2").getString(), "编号：HXD-YZ-2025-058-01")

            letter_cell(doc, "H3").setString(other[1])
            doc.calculateAll()
            self.assertEqual(letter_rows(doc), [("吴雪梅", long_date(45904), "银行转账", 300000.0, "补足出资款")])
            self.assertEqual(letter_cell(doc, "A3").getString(), other[0] + "：")
            self.assertEqual(letter_cell(doc, "A8").getString(), "收款账户名称：武汉江澜新材料有限公司　　收款账号：" + other[1])
            self.assertEqual(letter_cell(doc, "B%d" % (LETTER_TOTAL + 4)).getString(), other[1])
            self.assertEqual(letter_cell(doc, "C%d" % (LETTER_TOTAL + 4)).getString(), "")
            self.assertAlmostEqual(letter_cell(doc, "D%d" % LETTER_TOTAL).getValue(), 300000, places=2)
            self.assertIn("另有11笔", letter_cell(doc, "H4").getString())
            self.assertEqual(letter_cell(doc, "A2").getString(), "编号：HXD-YZ-2025-058-02")

            # No payments at all: no rows, a total of nothing, and the letter says so.
            payments.getCellRangeByName("A9:H58").clearContents(1 | 2 | 4 | 16)
            letter_cell(doc, "H3").setString("")
            doc.calculateAll()
            self.assertEqual(letter_rows(doc), [])
            self.assertEqual(letter_cell(doc, "D%d" % LETTER_TOTAL).getValue(), 0)
            self.assertEqual(letter_cell(doc, "A9").getString(), "一、入资款项明细（“入资明细”表中尚无缴入该账户的款项）")
        finally:
            doc.close(True)


if __name__ == "__main__":
    unittest.main()
