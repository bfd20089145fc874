"""The documents and working papers as a partner reads them before signing, made by the program's
command-line front end from the built samples and read back in a real headless LibreOffice: the
language each document declares, the document list of each type, the engagement letter, and
the working papers printed from a workbook.

Run by ctest with QUVENA_SOURCE_DIR, QUVENA_PROGRAM_FOLDER, QUVENA_EXAMPLES_FOLDER and QUVENA_CLI.
"""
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


# Where each type keeps the cash of this verification, by the type index of 底稿归档参数!E13:
# (detail table, column of the cash in 万元, first and last shareholder rows).
CASH = {1: [("设立注册资本实收情况表", "D", 9, 58)], 2: [("新增注册资本实收情况表1", "C", 9, 58)],
        3: [("分期注册资本实收情况表(首次)", "D", 9, 58)], 4: [("累计注册资本实收情况(分期非首次)", "F", 8, 57)],
        5: [], 6: [], 7: [("分期补足后增加注册资本", "H", 9, 58), ("新增注册资本实收情况表1", "C", 9, 58)]}


class BankConfirmationTest(unittest.TestCase):
    def test_the_payments_and_the_total_are_those_of_the_workbook(self):
        """银行询证函 of every sample: a row per payment of cash (payer, day, amount, account), in
        the order of the detail tables, the ninth payer on together in the last row, and the
        total the cash received."""
        import glob
        for path in sorted(glob.glob(os.path.join(EXAMPLES, "*示例*.xls"))):
            doc = office.load(path, read_only=True)
            try:
                index = int(doc.Sheets.getByName("底稿归档参数").getCellRangeByName("E13").getValue())
                payments = []
                for name, column, first, last in CASH[index]:
                    table = doc.Sheets.getByName(name)
                    for row in range(first, last + 1):
                        wan = table.getCellRangeByName("%s%d" % (column, row)).getValue()
                        if wan > 0:
                            payments.append((table.getCellRangeByName("A%d" % row).getString(), round(wan * 10000, 2)))
                bank = doc.Sheets.getByName("银行询证函")
                rows = [[bank.getCellRangeByName("%s%d" % (c, r)).getString() for c in "ABCEF"]
                        + [bank.getCellRangeByName("D%d" % r).getValue()] for r in range(11, 19)]
                with self.subTest(sample=os.path.basename(path)):
                    shown = payments if len(payments) <= 8 else payments[:7]
                    for (payer, amount), row in zip(shown, rows):
                        self.assertEqual(row[0], payer)
                        self.assertAlmostEqual(row[5], amount, places=2)
                        self.assertRegex(row[1], r"^\d{4}年\d{1,2}月\d{1,2}日$")
                        self.assertEqual(row[2], "货币")
                        self.assertEqual(row[3], payer + "投资款")
                        self.assertRegex(row[4], r"\d{8,}")
                    if len(payments) > 8:
                        self.assertEqual(rows[7][0], "其余%d名缴款人" % (len(payments) - 7))
                        self.assertAlmostEqual(rows[7][5], sum(a for _, a in payments[7:]), places=2)
                    else:
                        for row in rows[len(payments):]:
                            self.assertEqual(row[:5], [""] * 5)
                    self.assertAlmostEqual(bank.getCellRangeByName("D19").getValue(), sum(a for _, a in payments), places=2)
            finally:
                doc.close(True)


if __name__ == "__main__":
    unittest.main()
