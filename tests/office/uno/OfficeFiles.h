#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// Small office files that the tests write themselves: flat XML documents with Chinese names,
// in a folder of their own with a Chinese name.
namespace quvena::testing {

// What one cell of a column holds in a workbook that a test writes (writeColumnWorkbook).
struct ColumnCell {
    enum class Kind { Empty, Number, Text, Formula };
    Kind kind = Kind::Empty;
    QString content{}; // the number, the text, or the formula in the file's notation ("of:=[.B1]*3")
    QString comment{}; // a comment on the cell, when not empty
    bool red = false;  // a red font
    bool unlocked = false;
    bool hiddenRow = false;
    double result = 0; // the result a formula is stored with
};

class OfficeFiles {
public:
    OfficeFiles();
    // A folder for this test's files; removed with the object.
    QString path(const QString& fileName) const;
    // A spreadsheet with these empty sheets, the first one active; cell B2 of each is unlocked.
    QString writeWorkbook(const QString& fileName, const QStringList& sheetNames) const;
    // A spreadsheet of one sheet whose red cell A1 holds the runs' text, every second run in a
    // red span of its own: rich text, as a workbook file holds a cell that mixes Chinese text
    // with a digit or a bracket in another font.
    QString writeRichTextWorkbook(const QString& fileName, const QString& sheetName, const QStringList& runs) const;
    // A spreadsheet of one sheet whose empty cell A<row> carries a comment.
    QString writeCommentedWorkbook(const QString& fileName, const QString& sheetName, int row,
                                   const QString& comment) const;
    // A spreadsheet of one sheet whose column A holds the cells from row 1 down and whose column
    // B holds each row's number.
    QString writeColumnWorkbook(const QString& fileName, const QString& sheetName,
                                const std::vector<ColumnCell>& cells) const;
    // A text document from body paragraphs, where "{name}" marks a point bookmark, followed by
    // a table of the given size whose cells read "r<row>c<column>"; a table bookmark stands in
    // front of the text of its first cell.
    QString writeDocument(const QString& fileName, const QStringList& paragraphs, int tableRows = 0,
                          int tableColumns = 0, const QString& tableBookmark = {}) const;

private:
    QTemporaryDir m_folder;
};

} // namespace quvena::testing
