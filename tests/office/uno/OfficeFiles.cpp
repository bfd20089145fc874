/*
 * Writes small workbooks and text documents as flat OpenDocument XML, one file each, into a
 * temporary folder whose path contains Chinese characters. Each writer builds the variable part of
 * the body from its arguments, places it in a fixed XML frame with the shared namespace
 * declarations, saves the result and returns the full path. The writers share nothing but the
 * folder, so they can be called in any order, but a file name used twice leaves only the later
 * contents. A folder that cannot be created, or a file that cannot be opened, ends the process
 * through qFatal instead of being reported to the caller.
 */
#include "OfficeFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace quvena::testing {
namespace {

// Attributes for the root element. The pieces join into one string, so each but the last ends in a
// space to keep the attributes apart. A prefix not declared here, such as fo, has to be declared
// by the writer that uses it, or the XML is not well-formed.
const char kNamespaces[] = R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
                           R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
                           R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
                           R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" office:version="1.3")";

// Replaces the ampersand, angle brackets and double quotes, so the result fits both in element
// text and in an attribute value. Single quotes stay as they are, which is why the templates put
// attribute values in double quotes.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

void write(const QString& path, const QString& contents) {
    // WriteOnly truncates a file that already exists. The file closes when this object goes out of
    // scope, so the contents are flushed before a writer returns the path.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The encoding has to match the UTF-8 named in the XML declaration of every template.
    file.write(contents.toUtf8());
}

// "text {gd} more" → text, a point bookmark gd, more.
QString paragraphXml(const QString& paragraph) {
    // At least one character is needed between the braces, so an empty pair stays in the paragraph
    // as ordinary text.
    static const QRegularExpression mark(QStringLiteral("\\{([^}]+)\\}"));
    QString xml;
    qsizetype from = 0;
    // Here from is the end of the last mark. In "ab{gd}cd" the mark spans 2 to 6, so "ab" is
    // copied, the bookmark follows, and from becomes 6. The text left after the loop is "cd"; with
    // no mark at all it is the whole paragraph.
    for (auto it = mark.globalMatch(paragraph); it.hasNext();) {
        const auto match = it.next();
        xml += escaped(paragraph.mid(from, match.capturedStart() - from));
        xml += QStringLiteral("<text:bookmark text:name=\"%1\"/>").arg(escaped(match.captured(1)));
        from = match.capturedEnd();
    }
    return QStringLiteral("<text:p>%1</text:p>").arg(xml + escaped(paragraph.mid(from)));
}

} // namespace

// The final XXXXXX is the template part that Qt replaces with unique characters, so folders of
// several instances do not collide.
OfficeFiles::OfficeFiles() : m_folder(QDir::tempPath() + QStringLiteral("/quvena-文件-XXXXXX")) {
    if (!m_folder.isValid())
        qFatal("cannot create a folder for test files");
}

// Only joins the names; the file need not exist yet.
QString OfficeFiles::path(const QString& fileName) const {
    return m_folder.filePath(fileName);
}

QString OfficeFiles::writeWorkbook(const QString& fileName, const QStringList& sheetNames) const {
    QString tables;
    // Sheets keep the order of the list. Each has an empty first row and a second row of two empty
    // cells, of which B2 alone has the style without cell protection.
    for (const QString& name : sheetNames)
        tables += QStringLiteral("<table:table table:name=\"%1\"><table:table-row><table:table-cell/>"
                                 "</table:table-row><table:table-row><table:table-cell/><table:table-cell "
                                 "table:style-name=\"unlocked\"/></table:table-row></table:table>")
                      .arg(escaped(name));
    // Both values go into a single arg call, which replaces the placeholders in one pass. A
    // percent sign with a digit inside a sheet name is therefore not taken for a placeholder.
    const QString contents =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document %1 "
                       "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
                       "<office:automatic-styles><style:style style:name=\"unlocked\" style:family=\"table-cell\">"
                       "<style:table-cell-properties style:cell-protect=\"none\"/></style:style>"
                       "</office:automatic-styles><office:body><office:spreadsheet>%2</office:spreadsheet></"
                       "office:body></office:document>\n")
            .arg(QLatin1String(kNamespaces), tables);
    write(path(fileName), contents);
    return path(fileName);
}

QString OfficeFiles::writeCommentedWorkbook(const QString& fileName, const QString& sheetName, int row,
                                            const QString& comment) const {
    // One repeated empty row stands for all rows above the comment: for row 5 it repeats 4 times
    // and the comment lands in A5. For row 1 the element is left out, since a repeat count of 0 is
    // not valid; smaller values also end up in A1.
    const QString rowsAbove =
        row > 1 ? QStringLiteral("<table:table-row table:number-rows-repeated=\"%1\"><table:table-cell/>"
                                 "</table:table-row>")
                      .arg(row - 1)
                : QString();
    const QString contents =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document %1 "
                       "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body>"
                       "<office:spreadsheet><table:table table:name=\"%2\">%3<table:table-row><table:table-cell>"
                       "<office:annotation><text:p>%4</text:p></office:annotation></table:table-cell>"
                       "</table:table-row></table:table></office:spreadsheet></office:body></office:document>\n")
            .arg(QLatin1String(kNamespaces), escaped(sheetName), rowsAbove, escaped(comment));
    write(path(fileName), contents);
    return path(fileName);
}

QString OfficeFiles::writeColumnWorkbook(const QString& fileName, const QString& sheetName,
                                         const std::vector<ColumnCell>& cells) const {
    // One style for each kind of formatting: cells formatted alike share it.
    const auto styleName = [](bool unlocked, bool red) {
        // Used both to define the styles and to refer to them from the cells, so the names always
        // agree. Unlocked and red gives "unlockedRed", neither gives "locked".
        return QString(unlocked ? QStringLiteral("unlocked") : QStringLiteral("locked")) +
               (red ? QStringLiteral("Red") : QString());
    };
    // All four combinations are defined, whether or not a cell uses them, so every name styleName
    // can return exists.
    QString styles;
    for (const bool unlocked : {false, true})
        for (const bool red : {false, true})
            styles +=
                QStringLiteral("<style:style style:name=\"%1\" style:family=\"table-cell\">"
                               "<style:table-cell-properties style:cell-protect=\"%2\"/>%3</style:style>")
                    .arg(styleName(unlocked, red), unlocked ? QStringLiteral("none") : QStringLiteral("protected"),
                         red ? QStringLiteral("<style:text-properties fo:color=\"#ff0000\"/>") : QString());
    QString rows;
    for (size_t index = 0; index < cells.size(); ++index) {
        const ColumnCell& cell = cells[index];
        // Sheet rows count from 1: the entry at index 0 is written to A1, the one at index 2 to
        // A3.
        const int row = int(index) + 1;
        QString attributes;
        QString text;
        switch (cell.kind) {
        // Only the value and the text are missing; the style, the comment and the hidden row still
        // apply.
        case ColumnCell::Kind::Empty:
            break;
        case ColumnCell::Kind::Number:
            // The content is used unchanged as the stored value and as the shown text, so it has
            // to be a plain number with a decimal point, such as 12.5.
            attributes = QStringLiteral(" office:value-type=\"float\" office:value=\"%1\"").arg(cell.content);
            text = QStringLiteral("<text:p>%1</text:p>").arg(cell.content);
            break;
        case ColumnCell::Kind::Text:
            attributes = QStringLiteral(" office:value-type=\"string\"");
            text = QStringLiteral("<text:p>%1</text:p>").arg(escaped(cell.content));
            break;
        case ColumnCell::Kind::Formula:
            // The result is stored beside the formula as its cached value. No text paragraph is
            // written for it.
            attributes = QStringLiteral(" table:formula=\"%1\" office:value-type=\"float\" office:value=\"%2\"")
                             .arg(escaped(cell.content))
                             .arg(cell.result);
            break;
        }
        // The annotation is placed before the cell text in the row template, the order the
        // OpenDocument schema requires.
        const QString comment = cell.comment.isEmpty()
                                    ? QString()
                                    : QStringLiteral("<office:annotation><text:p>%1</text:p></office:annotation>")
                                          .arg(escaped(cell.comment));
        // Column B repeats the row number, so even a row whose A cell is empty has a value. A
        // hidden row is collapsed but keeps its place, and the rows below it keep their numbers.
        rows += QStringLiteral("<table:table-row%1><table:table-cell table:style-name=\"%2\"%3>%4%5</table:table-cell>"
                               "<table:table-cell office:value-type=\"float\" office:value=\"%6\"><text:p>%6</text:p>"
                               "</table:table-cell></table:table-row>")
                    .arg(cell.hiddenRow ? QStringLiteral(" table:visibility=\"collapse\"") : QString(),
                         styleName(cell.unlocked, cell.red), attributes, comment, text, QString::number(row));
    }
    // Declares fo for the red text colour and of for formulas whose content begins with that
    // prefix.
    const QString contents =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document %1 "
                       "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                       "xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\" "
                       "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
                       "<office:automatic-styles>%2</office:automatic-styles><office:body><office:spreadsheet>"
                       "<table:table table:name=\"%3\">%4</table:table></office:spreadsheet></office:body>"
                       "</office:document>\n")
            .arg(QLatin1String(kNamespaces), styles, escaped(sheetName), rows);
    write(path(fileName), contents);
    return path(fileName);
}

QString OfficeFiles::writeRichTextWorkbook(const QString& fileName, const QString& sheetName,
                                           const QStringList& runs) const {
    // Runs alternate, starting with an unwrapped one: for a, b, c only b gets a span. The
    // unwrapped runs take their red from the cell style and the spans from their own text style,
    // so the whole text is red but is set in two ways.
    QString text;
    for (qsizetype index = 0; index < runs.size(); ++index)
        text += index % 2
                    ? QStringLiteral("<text:span text:style-name=\"redRun\">%1</text:span>").arg(escaped(runs[index]))
                    : escaped(runs[index]);
    const QString contents =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document %1 "
                       "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                       "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
                       "<office:automatic-styles><style:style style:name=\"red\" style:family=\"table-cell\">"
                       "<style:text-properties fo:color=\"#ff0000\"/></style:style>"
                       "<style:style style:name=\"redRun\" style:family=\"text\"><style:text-properties "
                       "fo:color=\"#ff0000\"/></style:style></office:automatic-styles><office:body><office:spreadsheet>"
                       "<table:table table:name=\"%2\"><table:table-row><table:table-cell table:style-name=\"red\" "
                       "office:value-type=\"string\"><text:p>%3</text:p></table:table-cell></table:table-row>"
                       "</table:table></office:spreadsheet></office:body></office:document>\n")
            .arg(QLatin1String(kNamespaces), escaped(sheetName), text);
    write(path(fileName), contents);
    return path(fileName);
}

QString OfficeFiles::writeDocument(const QString& fileName, const QStringList& paragraphs, int tableRows,
                                   int tableColumns, const QString& tableBookmark) const {
    QString body;
    for (const QString& paragraph : paragraphs)
        body += paragraphXml(paragraph);
    // With zero or fewer rows or columns there is no table, and tableBookmark is ignored.
    if (tableRows > 0 && tableColumns > 0) {
        body += QStringLiteral("<table:table table:name=\"表格1\"><table:table-column "
                               "table:number-columns-repeated=\"%1\"/>")
                    .arg(tableColumns);
        for (int row = 1; row <= tableRows; ++row) {
            body += QStringLiteral("<table:table-row>");
            for (int column = 1; column <= tableColumns; ++column) {
                // Only the first cell carries the bookmark, placed before its text.
                const QString bookmark = row == 1 && column == 1 && !tableBookmark.isEmpty()
                                             ? QStringLiteral("<text:bookmark text:name=\"%1\"/>").arg(tableBookmark)
                                             : QString();
                // Chained arg calls fill the lowest number first, so the order is row, column,
                // bookmark although the bookmark stands first in the text. Row 2, column 1 reads
                // "r2c1".
                body += QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%3r%1c%2</text:p>"
                                       "</table:table-cell>")
                            .arg(row)
                            .arg(column)
                            .arg(bookmark);
            }
            body += QStringLiteral("</table:table-row>");
        }
        // The empty paragraph keeps the table from being the last thing in the text.
        body += QStringLiteral("</table:table><text:p/>");
    }
    const QString contents =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document %1 "
                       "office:mimetype=\"application/vnd.oasis.opendocument.text\">"
                       "<office:body><office:text>%2</office:text></office:body></office:document>\n")
            .arg(QLatin1String(kNamespaces), body);
    write(path(fileName), contents);
    return path(fileName);
}

} // namespace quvena::testing
