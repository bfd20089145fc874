"""The document templates: a compact markup of our own, one file per document (*.qdoc), turned
into flat ODF text (.fodt) that the office stores as Word 97 templates (.dot).

Markup, one paragraph per line:
    # text        title (centred, bold, large)
    ## text       heading (bold, no indent)
    ^ text        centred line
    > text        right-aligned line
    = text        paragraph without first-line indent
    text          body paragraph, first line indented by two characters
    | a | b |     a table row; consecutive rows form one table, the first row and the first
                  column are headings (bold); the first row repeats on every page of the table
    @ a ~ b       a line of the signature block: a at the margin, b at the signature column
                  (the "~"), with room below it for the seals
    @@ a ~ b      the last line of the signature block (the place and the date)
    +             (before any of the above) keeps the paragraph on the page of the next one:
                  the attachment list and the signature block stay together
    ---           page break before the next paragraph; the next page is upright
    --- landscape page break to a landscape page (attachment 1, the wide detail table)
    @detail NAME  the detail table of attachment 1 of the report NAME (attachments.py): its two
                  heading rows (repeated on every page), one shareholder row and the totals row;
                  the report adds a row per shareholder. Bookmark DETAIL_BOOKMARK stands in its
                  first heading cell.
    (empty line)  ignored
    !line-height N%  (anywhere) the line height of the whole document instead of 150%
Inline: {name} is a point bookmark (collapsed) where the report types a list; placeholders
such as 【被审验单位】 are plain text that the report replaces. A line starting with "%" is a
comment of the source.

Every page carries "第 X 页 共 Y 页" in its footer (page fields, so the count follows the
filled document).
"""
import os
from xml.sax.saxutils import escape

import attachments

HERE = os.path.dirname(os.path.abspath(__file__))

# (template file, source file)
SOURCES = [
    ("设立.dot", "设立.qdoc"),
    ("增资.dot", "增资.qdoc"),
    ("分期.dot", "分期.qdoc"),
    ("分期非首次.dot", "分期非首次.qdoc"),
    ("增资与分期.dot", "增资与分期.qdoc"),
    ("减资.dot", "减资.qdoc"),
    ("资本公积增资.dot", "资本公积增资.qdoc"),
    ("验资业务约定书.dot", "验资业务约定书.qdoc"),
    ("需提供资料清单.dot", "需提供资料清单.qdoc"),
    ("银行询证函.dot", "银行询证函.qdoc"),
]
SOURCES = [(name, os.path.join(HERE, source)) for name, source in SOURCES]

# The Western language of the text is English, the Asian one Chinese (as a Chinese word
# processor writes them): figures such as 5,000,000.00 then take the Western line-breaking rules
# and never break inside the number, which the Chinese rules allow between any two characters.
# The language the document declares as its own (its properties, dc:language) is Chinese.
HEADER = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:dc="http://purl.org/dc/elements/1.1/"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:meta><dc:language>zh-CN</dc:language></office:meta>
<office:font-face-decls>
 <style:font-face style:name="Noto Serif CJK SC" svg:font-family="'Noto Serif CJK SC'" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:paragraph-properties fo:line-height="150%"/>
  <style:text-properties style:font-name="Noto Serif CJK SC" style:font-name-asian="Noto Serif CJK SC"
   fo:font-size="12pt" style:font-size-asian="12pt" fo:language="en" fo:country="US"
   style:language-asian="zh" style:country-asian="CN"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Body" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-indent="24pt" fo:text-align="justify"/>
 </style:style>
 <style:style style:name="Plain" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="justify"/>
 </style:style>
 <style:style style:name="Title" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="center" fo:margin-top="12pt" fo:margin-bottom="12pt"/>
  <style:text-properties fo:font-size="20pt" style:font-size-asian="20pt" fo:font-weight="bold"
   style:font-weight-asian="bold" fo:letter-spacing="4pt"/>
 </style:style>
 <style:style style:name="Heading" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:margin-top="6pt" fo:keep-with-next="always"/>
  <style:text-properties fo:font-weight="bold" style:font-weight-asian="bold"/>
 </style:style>
 <style:style style:name="Center" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="center"/>
 </style:style>
 <style:style style:name="Right" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="end"/>
 </style:style>
 <style:style style:name="Cell" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="center" fo:line-height="120%"/>
  <style:text-properties fo:font-size="10.5pt" style:font-size-asian="10.5pt"/>
 </style:style>
 <style:style style:name="Footer" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="center" fo:line-height="100%"/>
  <style:text-properties fo:font-size="9pt" style:font-size-asian="9pt"/>
 </style:style>
 <style:style style:name="Sign" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="2.2cm" fo:keep-with-next="always">
   <style:tab-stops><style:tab-stop style:position="8.4cm"/></style:tab-stops>
  </style:paragraph-properties>
 </style:style>
 <style:style style:name="SignFirst" style:family="paragraph" style:parent-style-name="Sign">
  <style:paragraph-properties fo:margin-top="1.2cm" fo:margin-bottom="2.2cm"/>
 </style:style>
 <style:style style:name="SignLast" style:family="paragraph" style:parent-style-name="Sign">
  <style:paragraph-properties fo:margin-bottom="0cm"/>
 </style:style>
 <style:style style:name="CellHead" style:family="paragraph" style:parent-style-name="Cell">
  <style:text-properties fo:font-weight="bold" style:font-weight-asian="bold"/>
 </style:style>
 <style:style style:name="DetailHead" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="center" fo:line-height="115%"/>
  <style:text-properties fo:font-size="7.5pt" style:font-size-asian="7.5pt" fo:font-weight="bold"
   style:font-weight-asian="bold"/>
 </style:style>
 <style:style style:name="DetailName" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="start" fo:line-height="115%"/>
  <style:text-properties fo:font-size="7.5pt" style:font-size-asian="7.5pt"/>
 </style:style>
 <style:style style:name="DetailFigure" style:family="paragraph" style:parent-style-name="DetailName">
  <style:paragraph-properties fo:text-align="end"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="A4">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2.5cm"
   fo:margin-bottom="1.8cm" fo:margin-left="2.8cm" fo:margin-right="2.6cm"/>
  <style:footer-style><style:header-footer-properties fo:min-height="0.7cm" fo:margin-top="0.3cm"/></style:footer-style>
 </style:page-layout>
 <style:page-layout style:name="A4Landscape">
  <style:page-layout-properties fo:page-width="29.7cm" fo:page-height="21cm" style:print-orientation="landscape"
   fo:margin-top="2cm" fo:margin-bottom="1.5cm" fo:margin-left="1.5cm" fo:margin-right="1.5cm"/>
  <style:footer-style><style:header-footer-properties fo:min-height="0.7cm" fo:margin-top="0.3cm"/></style:footer-style>
 </style:page-layout>
MASTER_STYLES <style:style style:name="TitleBreak" style:family="paragraph" style:parent-style-name="Title">
  <style:paragraph-properties fo:break-before="page"/>
 </style:style>
 <style:style style:name="HeadingBreak" style:family="paragraph" style:parent-style-name="Heading">
  <style:paragraph-properties fo:break-before="page"/>
 </style:style>
 <style:style style:name="CenterBreak" style:family="paragraph" style:parent-style-name="Center">
  <style:paragraph-properties fo:break-before="page"/>
 </style:style>
 <style:style style:name="RightBreak" style:family="paragraph" style:parent-style-name="Right">
  <style:paragraph-properties fo:break-before="page"/>
 </style:style>
 <style:style style:name="PlainBreak" style:family="paragraph" style:parent-style-name="Plain">
  <style:paragraph-properties fo:break-before="page"/>
 </style:style>
 <style:style style:name="BodyBreak" style:family="paragraph" style:parent-style-name="Body">
  <style:paragraph-properties fo:break-before="page"/>
 </style:style>
 <style:style style:name="CenterKeep" style:family="paragraph" style:parent-style-name="Center">
  <style:paragraph-properties fo:keep-with-next="always"/>
 </style:style>
 <style:style style:name="RightKeep" style:family="paragraph" style:parent-style-name="Right">
  <style:paragraph-properties fo:keep-with-next="always"/>
 </style:style>
 <style:style style:name="PlainKeep" style:family="paragraph" style:parent-style-name="Plain">
  <style:paragraph-properties fo:keep-with-next="always"/>
 </style:style>
 <style:style style:name="BodyKeep" style:family="paragraph" style:parent-style-name="Body">
  <style:paragraph-properties fo:keep-with-next="always"/>
 </style:style>
COLUMN_STYLES <style:style style:name="Grid" style:family="table">
  <style:table-properties style:width="15.6cm" table:align="center"/>
 </style:style>
 <style:style style:name="GridCell" style:family="table-cell">
  <style:table-cell-properties fo:border="0.5pt solid #000000" fo:padding="0.08cm"/>
 </style:style>
 <style:style style:name="DetailGrid" style:family="table">
  <style:table-properties style:width="DETAIL_WIDTHcm" table:align="center"/>
 </style:style>
 <style:style style:name="DetailCell" style:family="table-cell">
  <style:table-cell-properties fo:border="0.5pt solid #000000" fo:padding="0.04cm" style:vertical-align="middle"/>
 </style:style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="A4">
  <style:footer><text:p text:style-name="Footer">第 <text:page-number text:select-page="current">1</text:page-number> 页 共 <text:page-count>1</text:page-count> 页</text:p></style:footer>
 </style:master-page>
 <style:master-page style:name="Landscape" style:page-layout-name="A4Landscape">
  <style:footer><text:p text:style-name="Footer">第 <text:page-number text:select-page="current">1</text:page-number> 页 共 <text:page-count>1</text:page-count> 页</text:p></style:footer>
  </style:master-page>
</office:master-styles>
<office:body><office:text>
"""
FOOTER = "</office:text></office:body></office:document>\n"
DEFAULT_LINE_HEIGHT = '<style:paragraph-properties fo:line-height="150%"/>'
assert DEFAULT_LINE_HEIGHT in HEADER

STYLES = {"#": "Title", "##": "Heading", "^": "Center", ">": "Right", "=": "Plain", "@": "Sign", "@@": "SignLast"}
BASE_STYLES = ["Title", "Heading", "Center", "Right", "Plain", "Body"]
# The first paragraph of a page of the other orientation starts its master page.
MASTERS = {"Standard": "Portrait", "Landscape": "Landscape"}


def master_styles():
    return "".join(' <style:style style:name="%s%s" style:family="paragraph" style:parent-style-name="%s"'
                   ' style:master-page-name="%s"/>\n' % (base, suffix, base, master)
                   for base in BASE_STYLES for master, suffix in MASTERS.items())


def inline(text, tab=False):
    """Escapes a line and turns {name} into a point bookmark; in a signature line the "~"
    becomes the TAB to the signature column."""
    if tab:
        before, _, after = text.partition("~")
        return inline(before.rstrip()) + ("<text:tab/>" + inline(after.lstrip()) if _ else "")
    out = []
    rest = text
    while "{" in rest:
        before, _, after = rest.partition("{")
        name, _, rest = after.partition("}")
        out.append(escape(before))
        out.append('<text:bookmark text:name="%s"/>' % escape(name))
    out.append(escape(rest))
    return "".join(out)


def paragraph(style, text, page_break, keep=False):
    # A page break is a property of the first paragraph of the new page (a style derived from
    # the line's own style), so the page starts with that line and not with an empty one.
    # page_break: False, True (a new page of the same orientation) or the master page to start.
    if page_break in MASTERS:
        style += MASTERS[page_break]
    elif page_break:
        style += "Break"
    elif keep and not style.startswith("Sign"):
        style += "Keep"
    return '<text:p text:style-name="%s">%s</text:p>\n' % (style, inline(text, tab=style.startswith("Sign")))


TABLE_WIDTH_CM = 15.6


def column_widths(width):
    """The column styles of a table `width` columns wide, as (style name, width in cm).
    Two columns (item and amount): the amount holds the figure and its capital numerals, so it
    takes the larger part of the line. More columns: the item column is narrower and the figure
    columns share the rest, so that an amount such as 14,700,000.00 stays on one line."""
    if width == 2:
        widths = [5.6, TABLE_WIDTH_CM - 5.6]
    elif width > 2:
        first = 2.8
        widths = [first] + [(TABLE_WIDTH_CM - first) / (width - 1)] * (width - 1)
    else:
        widths = [TABLE_WIDTH_CM]
    return [("Column%d_%d" % (width, index + 1), cm) for index, cm in enumerate(widths)]


def column_styles(table_widths):
    out = []
    for width in sorted(set(table_widths)):
        for name, cm in column_widths(width):
            out.append(' <style:style style:name="%s" style:family="table-column">\n'
                       '  <style:table-column-properties style:column-width="%.2fcm"/>\n'
                       ' </style:style>\n' % (name, cm))
    return "".join(out)


def table(rows, number):
    width = max(len(r) for r in rows)
    out = ['<table:table table:name="表格%d" table:style-name="Grid">' % number]
    out.extend('<table:table-column table:style-name="%s"/>' % name for name, _ in column_widths(width))
    for row_index, row in enumerate(rows):
        # The heading row repeats at the top of every page the table runs on to (a list the
        # program fills with rows may take pages).
        if row_index == 0:
            out.append("<table:table-header-rows>")
        out.append("<table:table-row>")
        for col_index in range(width):
            value = row[col_index] if col_index < len(row) else ""
            style = "CellHead" if row_index == 0 or col_index == 0 else "Cell"
            out.append('<table:table-cell table:style-name="GridCell" office:value-type="string">'
                       '<text:p text:style-name="%s">%s</text:p></table:table-cell>' % (style, inline(value)))
        out.append("</table:table-row>")
        if row_index == 0:
            out.append("</table:table-header-rows>")
    out.append("</table:table>\n")
    return "".join(out)


DETAIL_BOOKMARK = "mxb"
# Landscape A4 within margins of 1.5 cm; at 7.5 pt an amount up to 99,999,999.99 keeps to one line
# in the fifteen columns of the increase.
DETAIL_WIDTH_CM = 26.6
DETAIL_NAME_CM = 2.8
DETAIL_RATIO_CM = 1.3


def detail_widths(columns):
    """Name, shares and amounts: the amounts share what the name and the shares leave."""
    ratios = sum(1 for c in columns if c[2] == "ratio")
    amounts = sum(1 for c in columns if c[2] == "amount")
    amount = (DETAIL_WIDTH_CM - DETAIL_NAME_CM - ratios * DETAIL_RATIO_CM) / amounts
    return [{"name": DETAIL_NAME_CM, "ratio": DETAIL_RATIO_CM, "amount": amount}[c[2]] for c in columns]


def detail_column_styles():
    out = []
    for attachment in attachments.ALL:
        for index, cm in enumerate(detail_widths(attachment.columns)):
            out.append(' <style:style style:name="Detail_%s_%d" style:family="table-column">\n'
                       '  <style:table-column-properties style:column-width="%.2fcm"/>\n'
                       ' </style:style>\n' % (attachment.template, index + 1, cm))
    return "".join(out)


def detail_table(name, number):
    """The two heading rows (a group spanning its columns; a column of its own spans both rows),
    repeated on every page, one empty shareholder row and the totals row."""
    columns = attachments.BY_TEMPLATE[name].columns

    def cell(text, style, span_columns=1, span_rows=1):
        spans = ""
        if span_columns > 1:
            spans += ' table:number-columns-spanned="%d"' % span_columns
        if span_rows > 1:
            spans += ' table:number-rows-spanned="%d"' % span_rows
        return ('<table:table-cell table:style-name="DetailCell" office:value-type="string"%s>'
                '<text:p text:style-name="%s">%s</text:p></table:table-cell>' % (spans, style, inline(text)))

    covered = "<table:covered-table-cell/>"
    groups = []
    for group, heading, kind, _ in columns:
        if groups and groups[-1][0] == group and heading:
            groups[-1][1].append(heading)
        else:
            groups.append([group, [heading]])
    first, second = [], []
    for index, (group, headings) in enumerate(groups):
        text = ("{%s}" % DETAIL_BOOKMARK if index == 0 else "") + group
        if len(headings) == 1 and not headings[0]:
            first.append(cell(text, "DetailHead", span_rows=2))
            second.append(covered)
            continue
        first.append(cell(text, "DetailHead", span_columns=len(headings)))
        first.extend([covered] * (len(headings) - 1))
        second.extend(cell(heading, "DetailHead") for heading in headings)
    out = ['<table:table table:name="表格%d" table:style-name="DetailGrid">' % number]
    out.extend('<table:table-column table:style-name="Detail_%s_%d"/>' % (name, index + 1)
               for index in range(len(columns)))
    out.append("<table:table-header-rows>")
    out.append("<table:table-row>%s</table:table-row>" % "".join(first))
    out.append("<table:table-row>%s</table:table-row>" % "".join(second))
    out.append("</table:table-header-rows>")
    for label in ("", "合计"):
        row = [cell(label if c[2] == "name" else "", "DetailName" if c[2] == "name" else "DetailFigure")
               for c in columns]
        out.append("<table:table-row>%s</table:table-row>" % "".join(row))
    out.append("</table:table>\n")
    return "".join(out)


def to_fodt(source_path):
    with open(source_path, encoding="utf-8") as source:
        lines = source.read().splitlines()
    for number, line in enumerate(lines, start=1):
        # Replacing a placeholder that touches a point bookmark removes the bookmark with it.
        if "}【" in line or "】{" in line:
            raise ValueError("%s:%d: a bookmark touches a placeholder" % (source_path, number))
    body = []
    rows = []
    page_break = False
    master = "Standard"
    tables = 0
    table_widths = []
    previous = None
    line_height = "150%"
    for raw in lines + [""]:
        line = raw.rstrip()
        if line.startswith("|"):
            rows.append([cell.strip() for cell in line.strip("|").split("|")])
            continue
        if rows:
            tables += 1
            table_widths.append(max(len(r) for r in rows))
            body.append(table(rows, tables))
            rows = []
        if not line or line.startswith("%"):
            continue
        if line.startswith("!line-height "):
            line_height = line[len("!line-height "):].strip()
            continue
        if line.startswith("---"):
            target = "Landscape" if line[3:].strip() == "landscape" else "Standard"
            page_break = True if target == master else target
            master = target
            continue
        if line.startswith("@detail "):
            tables += 1
            body.append(detail_table(line[len("@detail "):].strip(), tables))
            continue
        keep = line.startswith("+")
        if keep:
            line = line[1:]
        style, rest = "Body", line
        for marker in ("##", "#", "@@", "@", "^", ">", "="):
            if line.startswith(marker):
                style, rest = STYLES[marker], line[len(marker):].lstrip(" ")
                break
        # The signature block keeps some distance from the text above it.
        if style == "Sign" and not (previous or "").startswith("Sign"):
            style = "SignFirst"
        body.append(paragraph(style, rest, page_break, keep))
        previous = style
        page_break = False
    header = (HEADER.replace("COLUMN_STYLES", column_styles(table_widths) + detail_column_styles())
              .replace("MASTER_STYLES", master_styles()).replace("DETAIL_WIDTH", "%.2f" % DETAIL_WIDTH_CM)
              .replace(DEFAULT_LINE_HEIGHT, '<style:paragraph-properties fo:line-height="%s"/>' % line_height, 1))
    return header + "".join(body) + FOOTER


def bookmarks(source_path):
    """The bookmark names of a source, in the order they stand."""
    import re
    with open(source_path, encoding="utf-8") as source:
        return re.findall(r"\{([^}]+)\}", "\n".join(l for l in source.read().splitlines() if not l.startswith("%")))
