/*
 * Writes small flat OpenDocument workbooks for tests from sheets given as maps of address to text.
 * writeFlatSpreadsheet() sets up the file and the enclosing elements and hands each sheet to
 * writeSheet(). That function spreads the sparse addresses over a full grid, because a cell in
 * this format has no address and is placed by its order alone.
 */
#include "FlatSpreadsheetFile.h"

#include "office/Address.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <algorithm>

namespace quvena::testing {

namespace {

const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

void writeSheet(QXmlStreamWriter& xml, const FlatSheet& sheet) {
    // Keyed by row and column numbers for the lookup in the grid loop. Addresses that do not parse
    // are left out. Both limits start at 1, so a sheet without texts still gets one empty cell; a
    // single text at B3 gives 3 rows of 2 cells, five of them empty.
    std::map<std::pair<int, int>, QString> cells;
    int lastRow = 1;
    int lastColumn = 1;
    for (const auto& [address, text] : sheet.texts) {
        const auto at = office::parseCellAddress(address);
        if (!at)
            continue;
        cells[{at->row, at->column}] = text;
        lastRow = std::max(lastRow, at->row);
        lastColumn = std::max(lastColumn, at->column);
    }
    xml.writeStartElement(kTable, QStringLiteral("table"));
    xml.writeAttribute(kTable, QStringLiteral("name"), sheet.name);
    // The attribute written next still belongs to this empty element.
    xml.writeEmptyElement(kTable, QStringLiteral("table-column"));
    xml.writeAttribute(kTable, QStringLiteral("number-columns-repeated"), QString::number(lastColumn));
    for (int row = 1; row <= lastRow; ++row) {
        xml.writeStartElement(kTable, QStringLiteral("table-row"));
        for (int column = 1; column <= lastColumn; ++column) {
            const auto found = cells.find({row, column});
            if (found == cells.end()) {
                xml.writeEmptyElement(kTable, QStringLiteral("table-cell"));
                continue;
            }
            xml.writeStartElement(kTable, QStringLiteral("table-cell"));
            xml.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("string"));
            xml.writeTextElement(kText, QStringLiteral("p"), found->second);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

bool writeFlatSpreadsheet(const QString& path, const std::vector<FlatSheet>& sheets) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    // Declared ahead of the first element, so the prefixes land on the root and serve the whole
    // document.
    xml.writeNamespace(kOffice, QStringLiteral("office"));
    xml.writeNamespace(kTable, QStringLiteral("table"));
    xml.writeNamespace(kText, QStringLiteral("text"));
    xml.writeStartDocument();
    xml.writeStartElement(kOffice, QStringLiteral("document"));
    xml.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeAttribute(kOffice, QStringLiteral("mimetype"),
                       QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"));
    xml.writeStartElement(kOffice, QStringLiteral("body"));
    xml.writeStartElement(kOffice, QStringLiteral("spreadsheet"));
    for (const FlatSheet& sheet : sheets)
        writeSheet(xml, sheet);
    // Also closes the three elements still open: spreadsheet, body and document.
    xml.writeEndDocument();
    return file.error() == QFile::NoError;
}

} // namespace quvena::testing
