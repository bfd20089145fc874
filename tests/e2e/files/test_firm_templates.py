"""Where the program finds its templates: a firm's own template replaces the shipped one of the
same name, and a program without its templates says which folders it searched.

Run by ctest with QUVENA_SOURCE_DIR, QUVENA_PROGRAM_FOLDER (the built templates),
QUVENA_EXAMPLES_FOLDER and QUVENA_CLI; QUVENA_OFFICE_PIPE names a pipe nobody listens on, so the
command line starts an office of its own.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

SOURCE = os.environ["QUVENA_SOURCE_DIR"]
sys.path.insert(0, os.path.join(SOURCE, "templates", "tools"))

from office import HeadlessOffice, props, file_url  # noqa: E402

PROGRAM = os.environ["QUVENA_PROGRAM_FOLDER"]
EXAMPLES = os.environ["QUVENA_EXAMPLES_FOLDER"]
CLI = os.environ["QUVENA_CLI"]
LETTERHEAD = "华信达会计师事务所自有信笺"


def document_text(path):
    with zipfile.ZipFile(path) as archive:
        return archive.read("content.xml").decode("utf-8")


def run_cli(arguments, data_home, executable=CLI):
    environment = dict(os.environ, XDG_DATA_HOME=data_home)
    return subprocess.run([executable] + arguments, capture_output=True, timeout=300, env=environment)


class FirmTemplateTest(unittest.TestCase):
    def test_a_report_uses_the_firms_template_of_the_same_name(self):
        with tempfile.TemporaryDirectory(prefix="quvena-firm-") as folder:
            firm_home = os.path.join(folder, "firm-home")
            firm_templates = os.path.join(firm_home, "quvena", "templates")
            os.makedirs(firm_templates)
            # The firm's 设立.dot: the shipped one with the firm's letterhead in front.
            with HeadlessOffice() as office:
                doc = office.load(os.path.join(PROGRAM, "设立.dot"))
                try:
                    doc.Text.insertString(doc.Text.getStart(), LETTERHEAD, False)
                    doc.storeToURL(file_url(os.path.join(firm_templates, "设立.dot")),
                                   props(FilterName="MS Word 97 Vorlage", Overwrite=True))
                finally:
                    doc.close(True)
            plain_home = os.path.join(folder, "plain-home")
            os.makedirs(plain_home)
            sample = os.path.join(EXAMPLES, "设立示例.xls")
            for home, expected in ((firm_home, True), (plain_home, False)):
                with self.subTest(firm_template=expected):
                    report = os.path.join(folder, "报告%d.odt" % expected)
                    made = run_cli(["report", "设立报告", sample, "-o", report], home)
                    self.assertEqual(made.returncode, 0, made.stderr.decode("utf-8", "replace"))
                    text = document_text(report)
                    self.assertEqual(LETTERHEAD in text, expected)
                    # Filled from the workbook either way.
                    self.assertTrue("上海澄川智能科技有限公司（筹）：" in text)

    def test_a_program_copied_alone_names_the_folders_it_searched(self):
        with tempfile.TemporaryDirectory(prefix="quvena-alone-") as folder:
            alone = os.path.join(folder, "bin", "quvena-cli")
            os.makedirs(os.path.dirname(alone))
            shutil.copy(CLI, alone)
            home = os.path.join(folder, "home")
            made = run_cli(["new", "设立", "-o", os.path.join(folder, "新项目.xls")], home, executable=alone)
            self.assertEqual(made.returncode, 1)
            message = made.stderr.decode("utf-8")
            self.assertIn("Quvena验资.xlt", message)
            for searched in (os.path.join(home, "quvena", "templates"), "/etc/quvena/templates",
                             os.path.join(folder, "share", "quvena")):
                self.assertIn(searched, message)
            self.assertFalse(os.path.exists(os.path.join(folder, "新项目.xls")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
