"""A headless LibreOffice of our own for the template build and the template tests.

The office runs with a throwaway profile and a pipe name unique to this process, started under
umask 077 so that no other user can reach the pipe; it is terminated when the block ends, also
after a failure, so nothing is left running.
"""
import os
import shutil
import subprocess
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

SOFFICE = "/usr/bin/soffice"
SEED = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<oor:items xmlns:oor="http://openoffice.org/2001/registry" '
    'xmlns:xs="http://www.w3.org/2001/XMLSchema" '
    'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n'
    '<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" '
    'oor:op="fuse"><value>7.4</value></prop></item>\n'
    '</oor:items>\n'
)


def props(**values):
    result = []
    for name, value in values.items():
        item = PropertyValue()
        item.Name = name
        item.Value = value
        result.append(item)
    return tuple(result)


def file_url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


def prepare_formula_results(doc):
    """Calculates every formula and enters each formula with a text result again, unchanged, so
    that an Excel 97 file stored next carries its text results: that export writes a text result
    only for a formula entered in this session, and a formula read from an .xls or .xlt keeps the
    number type of its import (stored as 0) however often it is calculated."""
    from com.sun.star.sheet.FormulaResult import STRING
    doc.lockControllers()
    try:
        sheets = doc.Sheets
        for index in range(sheets.Count):
            sheet = sheets.getByIndex(index)
            for area in sheet.queryFormulaCells(STRING).getRangeAddresses():
                cells = sheet.getCellRangeByPosition(area.StartColumn, area.StartRow, area.EndColumn, area.EndRow)
                for row, formulas in enumerate(cells.getFormulaArray()):
                    for column, formula in enumerate(formulas):
                        cells.getCellByPosition(column, row).setFormula(formula)
    finally:
        doc.unlockControllers()
    doc.calculateAll()


class HeadlessOffice:
    def __enter__(self):
        self.profile = tempfile.mkdtemp(prefix="quvena-tpl-profile-")
        os.makedirs(os.path.join(self.profile, "user"), exist_ok=True)
        with open(os.path.join(self.profile, "user", "registrymodifications.xcu"), "w") as seed:
            seed.write(SEED)
        self.pipe = "quvena_tpl_%d_%d" % (os.getpid(), int(time.time() * 1000) % 1000000)
        old_mask = os.umask(0o077)
        try:
            self.process = subprocess.Popen(
                [SOFFICE, "--headless", "--norestore", "--nologo", "--nodefault",
                 "-env:UserInstallation=" + file_url(self.profile),
                 "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            os.umask(old_mask)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.time() + 60
        while True:
            try:
                self.context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                if time.time() > deadline or self.process.poll() is not None:
                    self._cleanup()
                    raise RuntimeError("LibreOffice did not start")
                time.sleep(0.1)
        self.desktop = self.context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", self.context)
        return self

    def create(self, name):
        return self.context.ServiceManager.createInstanceWithContext(name, self.context)

    def new_spreadsheet(self):
        return self.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, props(Hidden=True))

    def load(self, path, as_template=False, read_only=False):
        # A freshly started office on a busy machine now and then answers a load with "type
        # detection failed" for a file it opens fine a moment later; try a few times.
        for attempt in range(4):
            try:
                doc = self.desktop.loadComponentFromURL(
                    file_url(path), "_blank", 0, props(Hidden=True, AsTemplate=as_template, ReadOnly=read_only))
                break
            except uno.getClass("com.sun.star.lang.IllegalArgumentException"):
                if attempt == 3:
                    raise
                time.sleep(0.5)
        if doc is None:
            raise RuntimeError("cannot open " + path)
        return doc

    def __exit__(self, *exc):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        self._cleanup()
        return False

    def _cleanup(self):
        try:
            self.process.wait(timeout=20)
        except Exception:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


class ExcelFormulas:
    """Writes formulas given in the spreadsheet's Excel syntax (A1 or R1C1, English function
    names, commas between arguments, Sheet!A1 references) into cells of a Calc document."""

    def __init__(self, office, doc):
        from com.sun.star.sheet.FormulaLanguage import XL_ENGLISH
        from com.sun.star.sheet.FormulaMapGroup import ALL_EXCEPT_SPECIAL
        from com.sun.star.sheet.AddressConvention import XL_A1, XL_R1C1
        self.parser = doc.createInstance("com.sun.star.sheet.FormulaParser")
        mapper = doc.createInstance("com.sun.star.sheet.FormulaOpCodeMapper")
        self.parser.OpCodeMap = mapper.getAvailableMappings(XL_ENGLISH, ALL_EXCEPT_SPECIAL)
        self.conventions = {False: XL_A1, True: XL_R1C1}

    def write(self, sheet, address_cell, text, r1c1=False):
        from com.sun.star.table import CellAddress
        cell = address_cell
        position = cell.getCellAddress()
        self.parser.FormulaConvention = self.conventions[r1c1]
        reference = CellAddress(position.Sheet, position.Column, position.Row)
        tokens = self.parser.parseFormula(text, reference)
        cell.setTokens(tokens)
