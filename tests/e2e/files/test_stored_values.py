"""Stored workbooks hold the results of their formulas.

A reader that does not calculate on opening sees only the results stored with each formula.
Each file is read twice: by an independent reader (xlrd after the decryption that a protected
.xls carries, or the cached values in the .xlsx/.ods XML) and by LibreOffice after a full
calculation; every formula cell with a text result must read the same in both.

Run by ctest with QUVENA_SOURCE_DIR, QUVENA_EXAMPLES_FOLDER and QUVENA_CLI (the quvena-cli
executable; QUVENA_OFFICE_PIPE names a pipe nobody listens on, so it starts its own office).
"""
import io
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile

import msoffcrypto
import xlrd

SOURCE = os.environ["QUVENA_SOURCE_DIR"]
sys.path.insert(0, os.path.join(SOURCE, "templates", "tools"))

from cells import column_number  # noqa: E402
from office import HeadlessOffice  # noqa: E402

EXAMPLES = os.environ["QUVENA_EXAMPLES_FOLDER"]
CLI = os.environ["QUVENA_CLI"]
# The key Excel itself uses for a workbook whose structure is protected but that has no
# password to open.
DEFAULT_KEY = "VelvetSweatshop"

office = None


def setUpModule():
    global office
    office = HeadlessOffice().__enter__()


def tearDownModule():
    office.__exit__(None, None, None)


def computed_text_results(path):
    """{(sheet, row, column): text} of every formula with a text result, as LibreOffice
    computes them."""
    from com.sun.star.sheet.FormulaResult import STRING
    doc = office.load(path, as_template=True)
    try:
        doc.calculateAll()
        results = {}
        for index in range(doc.Sheets.Count):
            sheet = doc.Sheets.getByIndex(index)
            for area in sheet.queryFormulaCells(STRING).getRangeAddresses():
                # One call per area: a formula with a text result gives that text in the data array.
                block = sheet.getCellRangeByPosition(area.StartColumn, area.StartRow, area.EndColumn,
                                                     area.EndRow).getDataArray()
                for row, values in enumerate(block, start=area.StartRow):
                    for column, text in enumerate(values, start=area.StartColumn):
                        results[(sheet.Name, row, column)] = text
        return results
    finally:
        doc.close(True)


def read_xls(path):
    with open(path, "rb") as file:
        data = file.read()
    encrypted = msoffcrypto.OfficeFile(io.BytesIO(data))
    if encrypted.is_encrypted():
        encrypted.load_key(password=DEFAULT_KEY)
        plain = io.BytesIO()
        encrypted.decrypt(plain)
        data = plain.getvalue()
    book = xlrd.open_workbook(file_contents=data)

    def value(sheet, row, column):
        table = book.sheet_by_name(sheet)
        if row >= table.nrows or column >= table.ncols:
            return None
        return table.cell_value(row, column)
    return value


def read_xlsx(path):
    main = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
    relation = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"
    with zipfile.ZipFile(path) as archive:
        targets = {r.get("Id"): r.get("Target")
                   for r in ET.fromstring(archive.read("xl/_rels/workbook.xml.rels"))}
        cells = {}
        for sheet in ET.fromstring(archive.read("xl/workbook.xml")).iter(main + "sheet"):
            xml = ET.fromstring(archive.read("xl/" + targets[sheet.get(relation)]))
            for cell in xml.iter(main + "c"):
                if cell.find(main + "f") is None:
                    continue
                letters, digits = re.match(r"([A-Z]+)(\d+)", cell.get("r")).groups()
                stored = cell.find(main + "v")
                cells[(sheet.get("name"), int(digits) - 1, column_number(letters) - 1)] = (
                    (stored.text or "") if stored is not None else None)
    return lambda sheet, row, column: cells.get((sheet, row, column))


def read_ods(path):
    ns = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
          "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
          "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
    q = lambda prefix, name: "{%s}%s" % (ns[prefix], name)  # noqa: E731

    def paragraph_text(element):
        parts = [element.text or ""]
        for child in element:
            if child.tag == q("text", "s"):
                parts.append(" " * int(child.get(q("text", "c"), "1")))
            elif child.tag == q("text", "tab"):
                parts.append("\t")
            elif child.tag == q("text", "line-break"):
                parts.append("\n")
            else:
                parts.append(paragraph_text(child))
            parts.append(child.tail or "")
        return "".join(parts)

    with zipfile.ZipFile(path) as archive:
        content = ET.fromstring(archive.read("content.xml"))
    cells = {}
    for table in content.iter(q("table", "table")):
        name = table.get(q("table", "name"))
        row = 0
        for table_row in table.iter(q("table", "table-row")):
            rows = int(table_row.get(q("table", "number-rows-repeated"), "1"))
            column = 0
            for cell in table_row:
                columns = int(cell.get(q("table", "number-columns-repeated"), "1"))
                if cell.get(q("table", "formula")) is not None:
                    kind = cell.get(q("office", "value-type"))
                    paragraphs = cell.findall("text:p", ns)
                    if kind == "string":
                        value = cell.get(q("office", "string-value"))
                        if value is None:
                            value = "\n".join(paragraph_text(p) for p in paragraphs)
                    elif kind is None and paragraphs:
                        # An empty text: no value type, one empty paragraph.
                        value = "\n".join(paragraph_text(p) for p in paragraphs)
                    else:
                        value = cell.get(q("office", "value"))
                    cells[(name, row, column)] = value
                column += columns
            row += rows
    return lambda sheet, row, column: cells.get((sheet, row, column))


READERS = {".xls": read_xls, ".xlsx": read_xlsx, ".ods": read_ods}


class StoredValuesTest(unittest.TestCase):
    longMessage = False

    def assertStoredAsComputed(self, path):
        expected = computed_text_results(path)
        stored = READERS[os.path.splitext(path)[1]](path)
        wrong = [(key, text, stored(*key)) for key, text in sorted(expected.items()) if stored(*key) != text]
        self.assertEqual(len(wrong), 0, "%s: %d of %d text results stored otherwise, e.g. %s"
                         % (os.path.basename(path), len(wrong), len(expected), wrong[:3]))
        return expected

    def test_every_sample_stores_the_texts_its_formulas_compute(self):
        for name in sorted(os.listdir(EXAMPLES)):
            if name.endswith(".xls"):
                with self.subTest(sample=name):
                    computed = self.assertStoredAsComputed(os.path.join(EXAMPLES, name))
                    # The report sentences are there, not only empty texts.
                    self.assertTrue(any("人民币" in text for key, text in computed.items() if key[0] == "J"))

    def test_a_new_workbook_stores_its_results_in_every_format(self):
        with tempfile.TemporaryDirectory(prefix="quvena-stored-") as folder:
            for extension in READERS:
                with self.subTest(format=extension):
                    path = os.path.join(folder, "新项目" + extension)
                    made = subprocess.run([CLI, "new", "设立", "-o", path], capture_output=True, timeout=300)
                    self.assertEqual(made.returncode, 0, made.stderr.decode("utf-8", "replace"))
                    computed = self.assertStoredAsComputed(path)
                    self.assertTrue(any(text for text in computed.values()))


if __name__ == "__main__":
    unittest.main(verbosity=2)
