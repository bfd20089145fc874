#pragma once

#include "office/WordProcessor.h"
#include "office/uno/UnoGuard.h"

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quvena::office::lo {

class UnoConnection;

// One word-processor session on LibreOffice Writer: the document it added and its insertion
// point. The insertion point is a text cursor of the document model (it works the same on a
// hidden window), placed in whichever text holds it: the body, a table cell or a header.
class UnoWordProcessor : public WordProcessor {
public:
    explicit UnoWordProcessor(std::shared_ptr<UnoConnection> connection);
    ~UnoWordProcessor() override;
    UnoWordProcessor(const UnoWordProcessor&) = delete;
    UnoWordProcessor& operator=(const UnoWordProcessor&) = delete;

    void addDocument(const QString& templatePath) override;
    bool hasDocument() override;
    void setVisible(bool visible) override;
    bool isVisible() override;
    void setDisplayStatusBar(bool display) override;
    bool isStatusBarDisplayed() override;
    void setScreenUpdating(bool enabled) override;
    void setUndoRecording(bool enabled) override;
    QStringList undoTitles() override;

    void replaceAll(const QString& text, const QString& replacement) override;
    void goToBookmark(const QString& name) override;
    void typeText(const QString& text) override;
    void pasteExcelTable() override;
    void typeBackspace() override;
    void typeParagraph() override;
    void typeAtBookmarks(const std::vector<BookmarkTyping>& steps) override;
    void setFirstTableCellText(int row, int column, const QString& text) override;
    void insertTableRows(const QString& bookmark, int row, int count) override;
    void setTableTexts(const QString& bookmark, int row, int column, const std::vector<QStringList>& texts) override;
    std::vector<QStringList> tableTexts(const QString& bookmark) override;
    std::vector<QStringList> tableTextsFrom(const QString& bookmark, int firstRow) override;
    void replaceBetweenBookmarks(const QString& from, const QString& to, const QString& text) override;

    void storeActiveDocumentAs(const QString& path) override;
    void storeActiveDocumentAsArchivePdf(const QString& path) override;
    void closeDocument() override;
    QString documentText() override;
    QString firstTableCellText(int row, int column) override;
    bool isDocumentModified() override;
    QString documentLocation() override;

private:
    template <class Operation> auto run(Operation&& operation) {
        return guarded(*m_connection, std::forward<Operation>(operation));
    }
    css::uno::Reference<css::frame::XModel> document();
    // Drops every reference to the document: its cursor, text, bookmarks and lock.
    void forgetDocument();
    css::uno::Reference<css::text::XTextCursor> cursor();
    void placeCursor(const css::uno::Reference<css::text::XTextCursor>& xCursor,
                     const css::uno::Reference<css::text::XText>& xText, bool collapsed);
    bool isCursorCollapsed();
    css::uno::Reference<css::text::XTextContent> findBookmark(const QString& name);
    css::uno::Reference<css::uno::XInterface> firstTableCell(int row, int column);
    css::uno::Reference<css::uno::XInterface> tableAtBookmark(const QString& bookmark);
    css::uno::Reference<css::frame::XLayoutManager> layoutManager();
    void releaseKeptLock();
    void insertText(const QString& text);
    struct TypingPlan;
    std::optional<TypingPlan> planTyping(const std::vector<BookmarkTyping>& steps);
    void applyTyping(TypingPlan& plan);

    std::shared_ptr<UnoConnection> m_connection;
    css::uno::Reference<css::frame::XModel> m_xDocument;
    css::uno::Reference<css::text::XTextCursor> m_xCursor;
    // What the insertion point needs on every keystroke, asked for once: the text the cursor
    // lives in, whether the cursor is known to be collapsed (true after every typed step; a
    // bookmark may select text, so it is asked after a GoTo), and the document's bookmarks.
    css::uno::Reference<css::text::XText> m_xCursorText;
    bool m_cursorKnownCollapsed = false;
    css::uno::Reference<css::container::XNameAccess> m_xBookmarks;
    // The document's find and replace with its options set, made for the first replacement.
    css::uno::Reference<css::util::XReplaceable> m_xReplaceable;
    css::uno::Reference<css::util::XReplaceDescriptor> m_xReplaceDescriptor;
    bool m_visible = false;
    // The document whose controllers this object has locked (setScreenUpdating(false)), and
    // whether it is to be shown once they are unlocked.
    css::uno::Reference<css::frame::XModel> m_xLocked;
    bool m_showWhenUnlocked = false;
    // Where documents never show: the document that stays locked since it was filled (see
    // setScreenUpdating), and the status bar as it is asked for, which no window shows.
    css::uno::Reference<css::frame::XModel> m_xKeptLocked;
    bool m_statusBarWanted = false;
    // The undo manager this object has locked (setUndoRecording(false)), and its document.
    css::uno::Reference<css::document::XUndoManager> m_xUndoLocked;
    css::uno::Reference<css::frame::XModel> m_xUndoLockedDocument;
    // The tables found by a bookmark standing in them, while the document is locked: only this
    // object changes it then, so a bookmark stays in its table. Dropped when it is unlocked.
    std::map<QString, css::uno::Reference<css::uno::XInterface>> m_lockedTables;
    // The layout manager of the document's window (its status bar), asked for once.
    css::uno::Reference<css::frame::XLayoutManager> m_xLayout;
};

} // namespace quvena::office::lo
