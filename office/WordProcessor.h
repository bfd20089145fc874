#pragma once

#include "office/OfficeError.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <vector>

#include <vector>

namespace quvena::office {

// One step of a batch of typing at bookmarks (WordProcessor::typeAtBookmarks): go to the
// bookmark, type the text there, then a paragraph mark where marked.
struct BookmarkTyping {
    QString bookmark{};
    QString text{};
    bool paragraph = false;
};

// One word-processor instance and its active document, as the report commands see it.
// Every operation throws OfficeError when it fails.
class WordProcessor {
public:
    virtual ~WordProcessor() = default;

    // Documents.Add: a new untitled document based on the template, active, with the insertion
    // point at its start. Macros are never run.
    virtual void addDocument(const QString& templatePath) = 0;
    virtual bool hasDocument() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() = 0;
    virtual void setDisplayStatusBar(bool display) = 0;
    virtual bool isStatusBarDisplayed() = 0;
    // ScreenUpdating: false locks the document's windows while it is filled; a document made
    // visible meanwhile shows once it is switched on again. Only one lock is held at a time.
    virtual void setScreenUpdating(bool enabled) = 0;
    // false keeps the active document's changes out of its undo list (the program's own filling
    // of a new document); true records the user's edits again and empties the list, so that the
    // document starts with nothing to undo (also where recording was never held off). Only one
    // document's recording is held off at a time; it comes back on at the latest when this
    // instance goes.
    virtual void setUndoRecording(bool enabled) = 0;
    // The titles of the active document's undo steps, the latest first (tests).
    virtual QStringList undoTitles() = 0;

    // Find with Text and Replacement.Text, Execute(Replace = wdReplaceAll): every occurrence
    // in the document is replaced, the replacement taken literally.
    virtual void replaceAll(const QString& text, const QString& replacement) = 0;
    // GoTo a bookmark: fails when the document has none of that name. The bookmark stays in
    // front of text typed there afterwards.
    virtual void goToBookmark(const QString& name) = 0;
    virtual void typeText(const QString& text) = 0;
    // Pastes a spreadsheet table from the clipboard. There is no clipboard paste here: the call
    // always fails, as it does on an empty clipboard.
    virtual void pasteExcelTable() = 0;
    virtual void typeBackspace() = 0;
    virtual void typeParagraph() = 0;
    // Performs the steps in their order, each as goToBookmark(bookmark) — skipped when the
    // bookmark is missing, so that the text goes where the insertion point stands —, then
    // typeText(text), then typeParagraph() where marked, every call skipped on its own when it
    // fails; the document and the insertion point end up as they would. An implementation may
    // take far fewer office calls for the batch than for single steps.
    virtual void typeAtBookmarks(const std::vector<BookmarkTyping>& steps) {
        for (const BookmarkTyping& step : steps) {
            const auto skipped = [](auto&& call) {
                try {
                    call();
                } catch (const OfficeError&) {
                }
            };
            skipped([&] { goToBookmark(step.bookmark); });
            if (!step.text.isEmpty())
                skipped([&] { typeText(step.text); });
            if (step.paragraph)
                skipped([&] { typeParagraph(); });
        }
    }
    // ActiveDocument.Tables(1).Cell(row, column).Range.Text
    virtual void setFirstTableCellText(int row, int column, const QString& text) = 0;
    // The text from bookmark `from` to bookmark `to` becomes `text`, taken literally; the
    // paragraph marks in between go with it. Bookmarks inside the range go too, and so does
    // `from` (the office removes a point bookmark at the start of a replaced range); `to` stays,
    // so that a range that starts where this one ended can be replaced next. Fails, changing
    // nothing, when either bookmark is missing or `to` does not stand after `from` in one text.
    virtual void replaceBetweenBookmarks(const QString& from, const QString& to, const QString& text) = 0;

    // The table that holds the bookmark (in one of its cells); rows and columns count from 1.
    // Fails when there is no such bookmark or it stands outside a table.
    // Inserts count rows below row `row`, laid out as that row.
    virtual void insertTableRows(const QString& bookmark, int row, int count) = 0;
    // The texts of a block of cells, texts[0][0] going to (row, column); the rows of the block
    // hold no merged cells. Each cell's text replaces what it held and keeps its paragraph style.
    virtual void setTableTexts(const QString& bookmark, int row, int column, const std::vector<QStringList>& texts) = 0;
    // The texts of the table, row by row; a merged cell counts once, in the row it starts in.
    virtual std::vector<QStringList> tableTexts(const QString& bookmark) = 0;
    // The rows of tableTexts from the given one on (counting from 1); an implementation may
    // leave the rows above unread.
    virtual std::vector<QStringList> tableTextsFrom(const QString& bookmark, int firstRow) {
        std::vector<QStringList> rows = tableTexts(bookmark);
        rows.erase(rows.begin(), rows.begin() + std::min<std::ptrdiff_t>(std::max(firstRow - 1, 0), rows.size()));
        return rows;
    }

    // --- for the command-line front end and the tests ----------------------------------------
    // Stores the active document at path in the format of its extension (.docx .doc .odt .pdf).
    virtual void storeActiveDocumentAs(const QString& path) = 0;
    // Stores the active document at path (.pdf) as PDF/A-2b for filing: every font embedded, the
    // PDF/A identification in its metadata.
    virtual void storeActiveDocumentAsArchivePdf(const QString& path) = 0;
    // Closes the active document without saving it (the command line, with what it made).
    virtual void closeDocument() = 0;
    // The main text of the active document, paragraphs joined by "\n".
    virtual QString documentText() = 0;
    virtual QString firstTableCellText(int row, int column) = 0;
    virtual bool isDocumentModified() = 0;
    // The local file the document was last saved to by the user; empty while it never was.
    virtual QString documentLocation() = 0;
};

} // namespace quvena::office
