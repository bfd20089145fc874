#include "office/uno/UnoWordProcessor.h"

#include "office/Address.h"
#include "office/uno/UnoConnection.h"
#include "office/uno/UnoDocuments.h"
#include "office/uno/UnoStrings.h"

#include <QStringList>

#include <algorithm>
#include <map>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XReplaceable.hpp>

using namespace css;

namespace quvena::office::lo {
namespace {

const rtl::OUString kStatusBar("private:resource/statusbar/statusbar");

uno::Reference<document::XUndoManager> undoManagerOf(const uno::Reference<frame::XModel>& xModel) {
    return uno::Reference<document::XUndoManagerSupplier>(xModel, uno::UNO_QUERY_THROW)->getUndoManager();
}

uno::Reference<frame::XLayoutManager> layoutManagerOf(const uno::Reference<frame::XModel>& xModel) {
    const uno::Reference<beans::XPropertySet> xFrame(xModel->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW);
    uno::Reference<frame::XLayoutManager> xLayout;
    xFrame->getPropertyValue("LayoutManager") >>= xLayout;
    if (!xLayout.is())
        throw OfficeError(QStringLiteral("the document window has no layout manager"));
    return xLayout;
}

// Every document the program makes declares itself Chinese (its properties, dc:language of the
// stored file), whatever language the office gave the template; the text keeps its own
// languages (Chinese, with English as the Western one so that figures never break inside).
void declareChinese(const uno::Reference<frame::XModel>& xModel) {
    // Declaring is no edit of the user's: a new document stays unmodified.
    const uno::Reference<util::XModifiable> xModifiable(xModel, uno::UNO_QUERY);
    const bool wasModified = xModifiable.is() && xModifiable->isModified();
    uno::Reference<document::XDocumentPropertiesSupplier>(xModel, uno::UNO_QUERY_THROW)
        ->getDocumentProperties()
        ->setLanguage(lang::Locale(rtl::OUString("zh"), rtl::OUString("CN"), rtl::OUString()));
    if (xModifiable.is() && !wasModified)
        xModifiable->setModified(false);
}

} // namespace

UnoWordProcessor::UnoWordProcessor(std::shared_ptr<UnoConnection> connection) : m_connection(std::move(connection)) {}

UnoWordProcessor::~UnoWordProcessor() {
    // A document this object locked must not stay locked after it, nor deaf to the user's edits;
    // an office that does not answer is not waited for.
    const UnoConnection::Operation bounded(*m_connection);
    try {
        if (m_xLocked.is())
            m_xLocked->unlockControllers();
    } catch (const uno::Exception&) {
    }
    try {
        if (m_xUndoLocked.is())
            m_xUndoLocked->unlock();
    } catch (const uno::Exception&) {
    }
    try {
        if (m_xKeptLocked.is())
            m_xKeptLocked->unlockControllers();
    } catch (const uno::Exception&) {
    }
}

uno::Reference<frame::XModel> UnoWordProcessor::document() {
    if (!isOpen(m_xDocument)) {
        // Closed in the office (the user closed its window): nothing of it is kept.
        forgetDocument();
        throw OfficeError(QStringLiteral("no document"));
    }
    return m_xDocument;
}

void UnoWordProcessor::forgetDocument() {
    if (m_xLocked == m_xDocument)
        m_xLocked.clear();
    if (m_xKeptLocked == m_xDocument)
        m_xKeptLocked.clear();
    if (m_xUndoLockedDocument == m_xDocument) {
        m_xUndoLocked.clear();
        m_xUndoLockedDocument.clear();
    }
    m_xCursor.clear();
    m_xCursorText.clear();
    m_xBookmarks.clear();
    m_xReplaceable.clear();
    m_xReplaceDescriptor.clear();
    m_lockedTables.clear();
    m_xLayout.clear();
    m_xDocument.clear();
}

// The insertion point is not asked first whether its document is still open: the office
// refuses every call on the cursor (and the bookmarks) of a closed document, so the step that
// follows fails just the same, one remote call sooner.
uno::Reference<text::XTextCursor> UnoWordProcessor::cursor() {
    if (!m_xDocument.is() || !m_xCursor.is())
        throw OfficeError(QStringLiteral("no document"));
    return m_xCursor;
}

void UnoWordProcessor::placeCursor(const uno::Reference<text::XTextCursor>& xCursor,
                                   const uno::Reference<text::XText>& xText, bool collapsed) {
    m_xCursor = xCursor;
    m_xCursorText = xText;
    m_cursorKnownCollapsed = collapsed;
}

bool UnoWordProcessor::isCursorCollapsed() {
    if (!m_cursorKnownCollapsed)
        m_cursorKnownCollapsed = m_xCursor->isCollapsed();
    return m_cursorKnownCollapsed;
}

// A bookmark by its exact name, else by its name in another letter case (the word processor
// matches bookmark names without regard to case). The bookmarks container is a live view of
// the document, asked for once per document.
uno::Reference<text::XTextContent> UnoWordProcessor::findBookmark(const QString& name) {
    if (!m_xBookmarks.is() || !m_xDocument.is())
        m_xBookmarks = uno::Reference<text::XBookmarksSupplier>(document(), uno::UNO_QUERY_THROW)->getBookmarks();
    uno::Any bookmark;
    try {
        bookmark = m_xBookmarks->getByName(toOUString(name));
    } catch (const container::NoSuchElementException&) {
        rtl::OUString found;
        for (const rtl::OUString& each : m_xBookmarks->getElementNames())
            if (toQString(each).compare(name, Qt::CaseInsensitive) == 0)
                found = each;
        if (found.isEmpty())
            throw OfficeError(QStringLiteral("no bookmark %1").arg(name));
        bookmark = m_xBookmarks->getByName(found);
    }
    uno::Reference<text::XTextContent> xBookmark;
    if (!(bookmark >>= xBookmark))
        xBookmark.set(bookmark, uno::UNO_QUERY_THROW);
    return xBookmark;
}

void UnoWordProcessor::addDocument(const QString& templatePath) {
    run([&] {
        const uno::Reference<frame::XModel> xModel = loadDocument(*m_connection, templatePath, true, !m_visible);
        const uno::Reference<text::XTextDocument> xText(xModel, uno::UNO_QUERY);
        if (!xText.is()) {
            // Nobody would ever see or close the document (a workbook named as a template, say):
            // it must not stay in the office.
            closeModel(xModel);
            throw OfficeError(QStringLiteral("%1 is no text document").arg(templatePath));
        }
        declareChinese(xModel);
        const uno::Reference<text::XText> xBody = xText->getText();
        const uno::Reference<text::XTextCursor> xCursor = xBody->createTextCursor();
        xCursor->gotoStart(false);
        m_xDocument = xModel;
        m_xBookmarks.clear();
        m_xReplaceable.clear();
        m_xReplaceDescriptor.clear();
        m_lockedTables.clear();
        m_xLayout.clear();
        placeCursor(xCursor, xBody, true);
        xModel->getCurrentController()->getFrame()->activate();
    });
}

bool UnoWordProcessor::hasDocument() {
    return run([&] {
        if (isOpen(m_xDocument))
            return true;
        forgetDocument();
        return false;
    });
}

// While the document is locked, showing it waits until it is unlocked (it is whole then).
void UnoWordProcessor::setVisible(bool visible) {
    run([&] {
        m_showWhenUnlocked = false;
        if (m_connection->options().documentsStayHidden) {
            // Visible in name only: the documents of this connection are never shown.
        } else if (visible && m_xLocked.is() && m_xLocked == m_xDocument) {
            document();
            m_showWhenUnlocked = true;
        } else if (isOpen(m_xDocument)) {
            setDocumentVisible(m_xDocument, visible);
        }
        m_visible = visible;
    });
}

// Where documents never show, a document stays locked once it is filled, until it closes: it is
// never drawn, and so the office lays it out once, when it is stored, and spends nothing on what
// it does in the background for a document on the screen (laying it out page by page, checking
// its spelling). One document at a time is kept so.
void UnoWordProcessor::setScreenUpdating(bool enabled) {
    run([&] {
        if (!enabled) {
            if (m_xLocked.is() && m_xLocked == m_xDocument)
                return;
            if (m_xLocked.is())
                setScreenUpdating(true);
            if (m_xKeptLocked.is() && m_xKeptLocked == m_xDocument) {
                m_xLocked = std::move(m_xKeptLocked); // the lock it still holds
                m_xKeptLocked.clear();
                return;
            }
            document()->lockControllers();
            m_xLocked = m_xDocument;
            return;
        }
        if (!m_xLocked.is())
            return;
        const uno::Reference<frame::XModel> xLocked = std::move(m_xLocked);
        m_xLocked.clear();
        m_lockedTables.clear();
        if (m_connection->options().documentsStayHidden) {
            if (m_xKeptLocked.is() && m_xKeptLocked != xLocked)
                releaseKeptLock();
            m_xKeptLocked = xLocked;
            return;
        }
        xLocked->unlockControllers();
        if (m_showWhenUnlocked && xLocked == m_xDocument) {
            m_showWhenUnlocked = false;
            setDocumentVisible(xLocked, true);
        }
    });
}

void UnoWordProcessor::releaseKeptLock() {
    const uno::Reference<frame::XModel> xKept = std::move(m_xKeptLocked);
    m_xKeptLocked.clear();
    if (isOpen(xKept))
        xKept->unlockControllers();
}

// The lock is the undo manager's own (XLockable): the office then records nothing, whichever
// way the text changes. Only the lock taken here is lifted; the list is emptied after it, so
// that whatever was recorded all the same (where the lock could not be taken) goes too.
void UnoWordProcessor::setUndoRecording(bool enabled) {
    run([&] {
        if (!enabled) {
            if (m_xUndoLocked.is() && m_xUndoLockedDocument == m_xDocument)
                return;
            if (m_xUndoLocked.is())
                setUndoRecording(true);
            const auto xUndo = undoManagerOf(document());
            xUndo->lock();
            m_xUndoLocked = xUndo;
            m_xUndoLockedDocument = m_xDocument;
            return;
        }
        if (!m_xUndoLocked.is()) {
            undoManagerOf(document())->clear();
            return;
        }
        const uno::Reference<document::XUndoManager> xUndo = std::move(m_xUndoLocked);
        m_xUndoLocked.clear();
        m_xUndoLockedDocument.clear();
        xUndo->unlock();
        xUndo->clear();
    });
}

QStringList UnoWordProcessor::undoTitles() {
    return run([&] {
        QStringList titles;
        for (const rtl::OUString& title : undoManagerOf(document())->getAllUndoActionTitles())
            titles << toQString(title);
        return titles;
    });
}

bool UnoWordProcessor::isVisible() {
    return run([&] {
        m_connection->desktop(); // an office that has gone fails here
        return m_visible;
    });
}

// The document's window keeps its layout manager for its whole life.
uno::Reference<frame::XLayoutManager> UnoWordProcessor::layoutManager() {
    const uno::Reference<frame::XModel> xDocument = document();
    if (!m_xLayout.is())
        m_xLayout = layoutManagerOf(xDocument);
    return m_xLayout;
}

// A headless office creates no status bar by itself: it is created before it can be shown.
// Where documents never show, the bar is shown in name only: building it would have the office
// lay the document out for a window nobody sees.
void UnoWordProcessor::setDisplayStatusBar(bool display) {
    run([&] {
        if (m_connection->options().documentsStayHidden) {
            document();
            m_statusBarWanted = display;
            return;
        }
        const auto xLayout = layoutManager();
        if (!display) {
            xLayout->hideElement(kStatusBar);
            return;
        }
        if (!xLayout->getElement(kStatusBar).is())
            xLayout->createElement(kStatusBar);
        if (!xLayout->showElement(kStatusBar) && !xLayout->isElementVisible(kStatusBar))
            throw OfficeError(QStringLiteral("the status bar cannot be shown"));
    });
}

bool UnoWordProcessor::isStatusBarDisplayed() {
    return run([&] {
        if (m_connection->options().documentsStayHidden) {
            document();
            return m_statusBarWanted;
        }
        return bool(layoutManager()->isElementVisible(kStatusBar));
    });
}

// Every occurrence in the document, the replacement taken literally (no patterns). The text is
// matched in its exact letter case, so that a placeholder never takes a word that merely
// differs in case. One descriptor serves every replacement in the document: its options are
// set once, and each replacement sets only the two texts (a document closed meanwhile refuses
// the replacement).
void UnoWordProcessor::replaceAll(const QString& text, const QString& replacement) {
    run([&] {
        if (!m_xReplaceDescriptor.is() || text.isEmpty()) {
            const uno::Reference<util::XReplaceable> xReplaceable(document(), uno::UNO_QUERY_THROW);
            if (text.isEmpty())
                return;
            const auto xDescriptor = xReplaceable->createReplaceDescriptor();
            const uno::Reference<beans::XPropertySet> xOptions(xDescriptor, uno::UNO_QUERY_THROW);
            xOptions->setPropertyValue("SearchRegularExpression", uno::Any(false));
            xOptions->setPropertyValue("SearchCaseSensitive", uno::Any(true));
            xOptions->setPropertyValue("SearchWords", uno::Any(false));
            m_xReplaceable = xReplaceable;
            m_xReplaceDescriptor = xDescriptor;
        }
        m_xReplaceDescriptor->setSearchString(toOUString(text));
        m_xReplaceDescriptor->setReplaceString(toOUString(replacement));
        m_xReplaceable->replaceAll(uno::Reference<util::XSearchDescriptor>(m_xReplaceDescriptor.get()));
    });
}

// The insertion point takes the bookmark's place; a bookmark that spans text selects it, so
// that typed text replaces it.
void UnoWordProcessor::goToBookmark(const QString& name) {
    run([&] {
        const auto xAnchor = findBookmark(name)->getAnchor();
        const uno::Reference<text::XText> xText = xAnchor->getText();
        placeCursor(xText->createTextCursorByRange(xAnchor), xText, false);
    });
}

void UnoWordProcessor::insertText(const QString& text) {
    const auto xCursor = cursor();
    // A collapsed cursor inserts in front of nothing, so a point bookmark there stays in front
    // of the text; a selection is replaced.
    const bool replacesSelection = !isCursorCollapsed();
    m_cursorKnownCollapsed = false; // until the cursor has been collapsed again
    m_xCursorText->insertString(uno::Reference<text::XTextRange>(xCursor.get()), toOUString(text), replacesSelection);
    xCursor->collapseToEnd();
    m_cursorKnownCollapsed = true;
}

// Line ends become paragraph marks, as typing them would.
void UnoWordProcessor::typeText(const QString& text) {
    run([&] {
        QString normalized = text;
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const QStringList paragraphs = normalized.split(u'\n');
        for (qsizetype index = 0; index < paragraphs.size(); ++index) {
            if (index > 0)
                typeParagraph();
            if (!paragraphs[index].isEmpty())
                insertText(paragraphs[index]);
        }
    });
}

// There is no clipboard paste here: nothing is ever on a clipboard for the report, and
// pasting whatever happened to be there would put foreign content into the report. The call
// always fails, as it does with an empty clipboard, so the callers' next step (a backspace
// that removes the TAB typed before the paste) runs as it would there.
void UnoWordProcessor::pasteExcelTable() {
    throw OfficeError(QStringLiteral("nothing to paste: there is no clipboard paste"));
}

void UnoWordProcessor::typeBackspace() {
    run([&] {
        const auto xCursor = cursor();
        const bool collapsed = isCursorCollapsed();
        m_cursorKnownCollapsed = false;
        if (collapsed && !xCursor->goLeft(1, true)) {
            m_cursorKnownCollapsed = true;
            return; // at the start of the text there is nothing to delete
        }
        xCursor->setString(rtl::OUString());
        xCursor->collapseToEnd();
        m_cursorKnownCollapsed = true;
    });
}

void UnoWordProcessor::typeParagraph() {
    run([&] {
        const auto xCursor = cursor();
        const bool replacesSelection = !isCursorCollapsed();
        m_cursorKnownCollapsed = false;
        m_xCursorText->insertControlCharacter(uno::Reference<text::XTextRange>(xCursor.get()),
                                              text::ControlCharacter::PARAGRAPH_BREAK, replacesSelection);
        xCursor->collapseToEnd();
        m_cursorKnownCollapsed = true;
    });
}

// --- typing at bookmarks in one batch ---------------------------------------------------------

// Where the batch puts text: one place per distinct point of the document (point bookmarks at
// the same point share it: the office moves them all alike), with the text that the steps leave
// there. Inserting at one place does not move another.
struct UnoWordProcessor::TypingPlan {
    struct Place {
        uno::Reference<text::XTextRange> xAnchor;
        uno::Reference<text::XText> xText;
        QString text; // paragraph marks as '\n'
        // Where the place's bookmarks stand in that text. A point bookmark stays in front of text
        // typed at it, but a paragraph mark typed at it splits the paragraph in front of it.
        qsizetype markOffset = 0;
    };
    std::vector<Place> places;
    // Where the insertion point ends: a place and the characters typed in front of it there;
    // -1 when no step moved it.
    int cursorPlace = -1;
    qsizetype cursorOffset = 0;
};

namespace {

// The places of one text in the order they stand in it, so that a point is placed among them
// with a binary search: a few comparisons with the office, not one for every place known.
struct PlacesInText {
    uno::Reference<text::XText> xText;
    uno::Reference<text::XTextRangeCompare> xCompare;
    std::vector<int> places; // indexes into the plan's places, first in the text first
};

} // namespace

// The text each place receives when the steps are typed one by one at the insertion point: a
// bookmark puts the insertion point in front of the text already typed there, a missing one
// leaves it where it stands. nullopt when the batch cannot be planned so (a bookmark that spans
// text, or an insertion point that selects text, as the first step's fallback position): the
// steps are then typed one by one.
std::optional<UnoWordProcessor::TypingPlan> UnoWordProcessor::planTyping(const std::vector<BookmarkTyping>& steps) {
    TypingPlan plan;
    std::map<QString, int> placeOfBookmark; // -1: missing
    std::vector<PlacesInText> texts;        // points of different texts are never the same
    const auto placeAt = [&](const uno::Reference<text::XTextRange>& xPoint, const uno::Reference<text::XText>& xText) {
        auto text =
            std::find_if(texts.begin(), texts.end(), [&](const PlacesInText& each) { return each.xText == xText; });
        if (text == texts.end())
            text = texts.insert(texts.end(),
                                {xText, uno::Reference<text::XTextRangeCompare>(xText, uno::UNO_QUERY_THROW), {}});
        size_t low = 0;
        size_t high = text->places.size();
        while (low < high) {
            const size_t middle = (low + high) / 2;
            const int known = text->places[middle];
            // 1 when the known place stands before the point, 0 at the point, -1 behind it.
            const sal_Int16 order = text->xCompare->compareRegionStarts(plan.places[size_t(known)].xAnchor, xPoint);
            if (order == 0)
                return known;
            if (order > 0)
                low = middle + 1;
            else
                high = middle;
        }
        plan.places.push_back({xPoint, xText, {}});
        const int added = int(plan.places.size()) - 1;
        text->places.insert(text->places.begin() + qsizetype(low), added);
        return added;
    };
    for (const BookmarkTyping& step : steps) {
        auto known = placeOfBookmark.find(step.bookmark);
        if (known == placeOfBookmark.end()) {
            int place = -1;
            uno::Reference<text::XTextContent> xBookmark;
            try {
                xBookmark = findBookmark(step.bookmark);
            } catch (const OfficeError&) {
            }
            if (xBookmark.is()) {
                const uno::Reference<text::XTextRange> xAnchor = xBookmark->getAnchor();
                if (!xAnchor->getString().isEmpty())
                    return std::nullopt;
                place = placeAt(xAnchor, xAnchor->getText());
            }
            known = placeOfBookmark.emplace(step.bookmark, place).first;
        }
        if (known->second >= 0) {
            plan.cursorPlace = known->second;
            plan.cursorOffset = plan.places[size_t(known->second)].markOffset;
        } else if (plan.cursorPlace < 0) {
            // No step has moved the insertion point yet: the text goes where it stands now.
            const auto xCursor = cursor();
            if (!isCursorCollapsed())
                return std::nullopt;
            plan.cursorPlace = placeAt(xCursor->getStart(), m_xCursorText);
            plan.cursorOffset = 0;
        }
        QString typed = step.text;
        typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        if (step.paragraph)
            typed += u'\n';
        TypingPlan::Place& place = plan.places[size_t(plan.cursorPlace)];
        for (const QChar character : typed) {
            if (plan.cursorOffset < place.markOffset || (plan.cursorOffset == place.markOffset && character == u'\n'))
                ++place.markOffset;
            place.text.insert(plan.cursorOffset++, character);
        }
    }
    return plan;
}

// One insertion per place, paragraph marks included; the insertion point then stands where the
// last step left it: the cursor of an insertion ends behind the text it inserted. The other
// places take their text at the point itself, with no cursor of their own.
void UnoWordProcessor::applyTyping(TypingPlan& plan) {
    uno::Reference<text::XTextCursor> xLast;
    for (size_t index = 0; index < plan.places.size(); ++index) {
        const TypingPlan::Place& place = plan.places[index];
        uno::Reference<text::XTextRange> xAt = place.xAnchor;
        if (int(index) == plan.cursorPlace) {
            xLast = place.xText->createTextCursorByRange(place.xAnchor);
            xAt.set(xLast.get());
        }
        if (place.text.isEmpty())
            continue;
        // The office splits the paragraph at a carriage return, as a typed paragraph mark does.
        place.xText->insertString(xAt, toOUString(QString(place.text).replace(u'\n', u'\r')), false);
    }
    if (!xLast.is())
        return;
    const TypingPlan::Place& last = plan.places[size_t(plan.cursorPlace)];
    for (qsizetype back = last.text.size() - plan.cursorOffset; back > 0;) {
        const sal_Int16 step = sal_Int16(std::min<qsizetype>(back, 30000));
        xLast->goLeft(step, false);
        back -= step;
    }
    placeCursor(xLast, last.xText, true);
}

void UnoWordProcessor::typeAtBookmarks(const std::vector<BookmarkTyping>& steps) {
    if (steps.empty())
        return;
    std::optional<TypingPlan> plan = run([&] { return planTyping(steps); });
    if (!plan) {
        WordProcessor::typeAtBookmarks(steps);
        return;
    }
    run([&] { applyTyping(*plan); });
}

uno::Reference<uno::XInterface> UnoWordProcessor::firstTableCell(int row, int column) {
    const uno::Reference<container::XIndexAccess> xTables(
        uno::Reference<text::XTextTablesSupplier>(document(), uno::UNO_QUERY_THROW)->getTextTables(),
        uno::UNO_QUERY_THROW);
    if (xTables->getCount() == 0)
        throw OfficeError(QStringLiteral("the document has no table"));
    if (row < 1 || column < 1)
        throw OfficeError(QStringLiteral("no table cell at row %1, column %2").arg(row).arg(column));
    const uno::Reference<text::XTextTable> xTable(xTables->getByIndex(0), uno::UNO_QUERY_THROW);
    const auto xCell = xTable->getCellByName(toOUString(cellAddressText(row, column)));
    if (!xCell.is())
        throw OfficeError(QStringLiteral("no table cell at row %1, column %2").arg(row).arg(column));
    return xCell;
}

void UnoWordProcessor::setFirstTableCellText(int row, int column, const QString& text) {
    run([&] {
        uno::Reference<text::XText>(firstTableCell(row, column), uno::UNO_QUERY_THROW)->setString(toOUString(text));
    });
}

void UnoWordProcessor::replaceBetweenBookmarks(const QString& from, const QString& to, const QString& text) {
    run([&] {
        const auto xFrom = findBookmark(from)->getAnchor();
        const auto xTo = findBookmark(to)->getAnchor();
        const uno::Reference<text::XText> xText = xFrom->getText();
        // Throws for ranges of different texts; 1 when the first starts before the second.
        const uno::Reference<text::XTextRangeCompare> xCompare(xText, uno::UNO_QUERY_THROW);
        if (xCompare->compareRegionStarts(xFrom, xTo) < 0)
            throw lang::IllegalArgumentException(
                toOUString(QStringLiteral("bookmark %1 stands before %2").arg(to, from)), {}, 1);
        const uno::Reference<text::XTextCursor> xCursor = xText->createTextCursorByRange(xFrom->getStart());
        xCursor->gotoRange(xTo->getStart(), true);
        xText->insertString(uno::Reference<text::XTextRange>(xCursor.get()), toOUString(text), true);
    });
}

QString UnoWordProcessor::firstTableCellText(int row, int column) {
    return run([&] {
        return toQString(uno::Reference<text::XText>(firstTableCell(row, column), uno::UNO_QUERY_THROW)->getString());
    });
}

// The office counts a document's pages, words and characters for its status bar, in pieces in
// the background, and a stored file carries what it counted last: a count it made while the text
// was still being filled in can be short by what came after. So before a document is stored, the
// office is asked for its page count, which lays the whole document out, and, its count marked as
// out of date (a changed document is marked changed once more), for its word count, which counts
// it through: every stored document carries its statistics as they are, also one that never
// showed or was never unlocked.
void UnoWordProcessor::storeActiveDocumentAs(const QString& path) {
    run([&] {
        const uno::Reference<frame::XModel> xDocument = document();
        try {
            sal_Int32 count = 0;
            uno::Reference<beans::XPropertySet>(xDocument->getCurrentController(), uno::UNO_QUERY_THROW)
                ->getPropertyValue("PageCount") >>= count;
            const uno::Reference<util::XModifiable> xModifiable(xDocument, uno::UNO_QUERY_THROW);
            if (xModifiable->isModified())
                xModifiable->setModified(true);
            uno::Reference<beans::XPropertySet>(xDocument, uno::UNO_QUERY_THROW)->getPropertyValue("WordCount") >>=
                count;
        } catch (const lang::DisposedException&) {
            throw;
        } catch (const uno::Exception&) {
            // Counted or not, the document is stored.
        }
        storeDocumentCopy(xDocument, DocumentKind::Text, path);
    });
}

void UnoWordProcessor::storeActiveDocumentAsArchivePdf(const QString& path) {
    run([&] { storeDocumentCopy(document(), DocumentKind::Text, path, archivePdfFilterData()); });
}

void UnoWordProcessor::closeDocument() {
    run([&] {
        const uno::Reference<frame::XModel> xDocument = document();
        forgetDocument();
        closeModel(xDocument);
    });
}

QString UnoWordProcessor::documentText() {
    return run([&] {
        const auto xText = uno::Reference<text::XTextDocument>(document(), uno::UNO_QUERY_THROW)->getText();
        QString text = toQString(xText->getString());
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    });
}

QString UnoWordProcessor::documentLocation() {
    return run([&] {
        const uno::Reference<frame::XStorable> xStorable(document(), uno::UNO_QUERY_THROW);
        return xStorable->hasLocation() ? localPath(xStorable->getLocation()) : QString();
    });
}

bool UnoWordProcessor::isDocumentModified() {
    return run([&] { return bool(uno::Reference<util::XModifiable>(document(), uno::UNO_QUERY_THROW)->isModified()); });
}

} // namespace quvena::office::lo
