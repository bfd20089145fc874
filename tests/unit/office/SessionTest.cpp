/*
 * Checks how the two sessions hold their reference to an office application, against a fake
 * backend that can run, start or refuse one. The spreadsheet session attaches to a running
 * application or starts one on first use; the word session has to be told to start one. In both, a
 * failed attempt leaves the earlier reference in place. The last test checks the fake word
 * processor itself, on which the report tests rely.
 */
#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"

#include "FakeOffice.h"

#include <gtest/gtest.h>

using namespace quvena::office;
using namespace quvena::testing;

namespace {

TEST(SpreadsheetSession, AttachFailureLeavesTheReferenceAsItWas) {
    FakeOfficeBackend backend;
    SpreadsheetSession session(backend);
    EXPECT_FALSE(session.attach());
    EXPECT_TRUE(session.isEmpty());

    backend.running = std::make_shared<FakeSpreadsheet>();
    EXPECT_TRUE(session.attach());
    auto first = session.shared();
    // This drops the backend's share alone. The session and first still hold the application, so
    // the comparison below is between live pointers.
    backend.running.reset();
    EXPECT_FALSE(session.attach());
    EXPECT_EQ(session.shared(), first);
}

TEST(SpreadsheetSession, UseOfAnEmptyReferenceStartsAnInvisibleApplication) {
    FakeOfficeBackend backend;
    SpreadsheetSession session(backend);
    Spreadsheet& app = session.app();
    EXPECT_EQ(backend.spreadsheetsStarted, 1);
    EXPECT_FALSE(app.isVisible());
    session.app();
    EXPECT_EQ(backend.spreadsheetsStarted, 1);
}

TEST(SpreadsheetSession, ChecksTheMarkerOfTheActiveWorkbook) {
    FakeOfficeBackend backend;
    backend.running = std::make_shared<FakeSpreadsheet>();
    SpreadsheetSession session(backend);
    Settings settings;
    EXPECT_FALSE(session.checkProjectWorkbook(settings)); // no workbook at all

    FakeWorkbook& workbook = backend.running->addWorkbook();
    workbook.addSheet("参数");
    EXPECT_FALSE(session.checkProjectWorkbook(settings)); // no sheet slzz

    // Added in capitals and fetched below in small letters: sheet names match without regard to
    // case. The marker has to match exactly, so one trailing blank is enough to fail.
    workbook.addSheet("SLZZ").putText("A1", settings.projectMarkerText);
    EXPECT_TRUE(session.checkProjectWorkbook(settings));
    workbook.sheet("slzz").putText("A1", settings.projectMarkerText + " ");
    EXPECT_FALSE(session.checkProjectWorkbook(settings));
}

TEST(WordSession, ANewInstanceReplacesTheOldWithoutClosingIt) {
    FakeOfficeBackend backend;
    WordSession session(backend);
    // Unlike the spreadsheet session, this one starts nothing on its own.
    EXPECT_THROW(session.app(), OfficeError);
    session.startNew();
    session.startNew();
    EXPECT_EQ(backend.wordInstances.size(), 2u);
    EXPECT_EQ(&session.app(), backend.wordInstances.back().get());

    backend.canStart = false;
    EXPECT_THROW(session.startNew(), OfficeError);
    EXPECT_EQ(&session.app(), backend.wordInstances.back().get());
}

// The text goes from "xy" to "xAy" to "xBAy": the bookmark stays at position 1, so later text
// lands before earlier text.
TEST(FakeWordProcessor, ABookmarkStaysInFrontOfTextTypedThere) {
    FakeOfficeBackend backend;
    backend.documentTemplates["/t.dot"] = FakeDocument::fromMarkedText("x{gd}y");
    WordSession session(backend);
    session.startNew();
    WordProcessor& word = session.app();
    word.addDocument("/t.dot");
    word.goToBookmark("gd");
    word.typeText("A");
    word.goToBookmark("gd");
    word.typeText("B");
    EXPECT_EQ(word.documentText(), "xBAy");
}

} // namespace
