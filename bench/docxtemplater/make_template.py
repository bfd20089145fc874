#!/usr/bin/env python3
"""Turns a report .docx that the program made into a docxtemplater template of the same size,
and writes the data that fills it back to the same document.

The shareholders' rows of the detail table become one row between {#rows} and {/rows}, each
list of all shareholders' names one loop over them; the rest of the text stays as it is (it is
parsed and written again all the same). Usage: make_template.py REPORT.docx TEMPLATE.docx DATA.json
"""
import json
import re
import sys
import zipfile

TEXT = re.compile(r'(<w:t(?: [^>]*)?>)([^<]*)(</w:t>)')


def cell_texts(cell):
    return ''.join(m.group(2) for m in TEXT.finditer(cell))


def put_tag(cell, tag):
    """The cell's first text becomes the tag, its other texts empty."""
    seen = [False]

    def one(match):
        text = '' if seen[0] else tag
        seen[0] = True
        return match.group(1) + text + match.group(3)

    return TEXT.sub(one, cell)


def main(report, template, data_path):
    with zipfile.ZipFile(report) as source:
        parts = {name: source.read(name) for name in source.namelist()}
    xml = parts['word/document.xml'].decode('utf-8')
    rows = re.findall(r'<w:tr[ >].*?</w:tr>', xml, flags=re.S)
    records, row_xml = [], []
    for row in rows:
        cells = re.findall(r'<w:tc>.*?</w:tc>', row, flags=re.S)
        values = [cell_texts(c) for c in cells]
        if len(values) == 11 and re.fullmatch(r'[\d,]+\.\d\d', values[1] or '') and values[0] != '合计':
            records.append(values)
            row_xml.append((row, cells))
    if not records:
        sys.exit('no shareholder rows in ' + report)
    first, cells = row_xml[0]
    tags = ['{#rows}{name}'] + ['{c%d}' % i for i in range(1, 10)] + ['{c10}{/rows}']
    looped = first
    for cell, tag in zip(cells, tags):
        looped = looped.replace(cell, put_tag(cell, tag), 1)
    xml = xml.replace(first, looped, 1)
    for row, _ in row_xml[1:]:
        xml = xml.replace(row, '', 1)
    names = [r[0] for r in records]
    xml = xml.replace('、'.join(names), '{#holders}{name}{sep}{/holders}')
    parts['word/document.xml'] = xml.encode('utf-8')
    with zipfile.ZipFile(template, 'w', zipfile.ZIP_DEFLATED) as target:
        for name, content in parts.items():
            target.writestr(name, content)
    data = {
        'rows': [dict({'name': r[0]}, **{'c%d' % i: r[i] for i in range(1, 11)}) for r in records],
        'holders': [{'name': n, 'sep': '、' if i + 1 < len(names) else ''} for i, n in enumerate(names)],
    }
    with open(data_path, 'w', encoding='utf-8') as out:
        json.dump(data, out, ensure_ascii=False)


if __name__ == '__main__':
    main(*sys.argv[1:4])
