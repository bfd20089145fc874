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


if __name__ == "__main__":
    unittest.main()
