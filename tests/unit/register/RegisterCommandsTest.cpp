// 取号 and 登记 of the tool window, on the in-memory office and a SQLite register of the test's own.
#include "FakeOffice.h"
#include "OwnDataFolder.h"
#include "QStringPrinter.h"
#include "RegisterFixture.h"
#include "TestDoubles.h"

#include "office/Settings.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "register/Recording.h"
#include "register/Register.h"
#include "register/RegisterCommands.h"
#include "register/RegisterLocation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quvena::testing {
namespace {

// Sets up a workbook of the type 设立, whose values stand in column E of 参数, and a SQLite register
// in a temporary folder. Members are built in the order they are declared, so env has to stay
// last: it is constructed from the sessions, settings, messages and dialogs above it.
class RegisterCommands : public ::testing::Test {
protected:
    void SetUp() override {
        settings.registerDatabase = QStringLiteral("sqlite:") + folder.filePath(QStringLiteral("register.sqlite"));
        backend.running = std::make_shared<FakeSpreadsheet>();
        FakeWorkbook& book = backend.running->addWorkbook();
        book.addSheet(QStringLiteral("slzz")).putText(QStringLiteral("A1"), settings.projectMarkerText);
        book.addSheet(QStringLiteral("底稿归档参数")).putText(QStringLiteral("E1"), QStringLiteral("设立"));
        FakeSheet& parameters = book.addSheet(QStringLiteral("参数"));
        parameters.putText(QStringLiteral("E3"), QStringLiteral("华夏科技有限公司"));
        parameters.putText(QStringLiteral("E13"), QStringLiteral("华信验字"));
        parameters.putNumber(QStringLiteral("E14"), 2027);
        // E16 takes the serial. It has to be unlocked because the sheet is protected on the next
        // line and the command still writes there.
        parameters.unlock(QStringLiteral("E16"));
        parameters.isProtected = true;
        // env was constructed before SetUp filled in the register's path and the marker text, so
        // the settings are handed over once more.
        env.settings = settings;
        // The path lies in the program folder given to env; the report tests open it with
        // addDocument.
        backend.documentTemplates[QStringLiteral("/program/设立.dot")] = FakeDocument{};
    }
    FakeSheet& parameters() { return backend.running->activeWorkbook().sheet(QStringLiteral("参数")); }
    // The user saves the workbook: a file on disk that holds what the window shows.
    QString saveWorkbook(const QByteArray& bytes = "workbook") {
        const QString path = writeFile(folder.filePath(QStringLiteral("项目.xls")), bytes);
        backend.running->activeWorkbook().path = path;
        // Saving clears the pending edits. With the flag still set, RecordOpenReport would answer
        // 未保存的修改 and write nothing.
        backend.running->activeWorkbook().modified = false;
        return path;
    }
    // Opens the database anew at each call, so a check reads what the command really stored.
    registry::Register reg() { return registry::Register(registry::registerLocation(settings)); }

    QTemporaryDir folder;
    office::Settings settings;
    FakeOfficeBackend backend;
    office::SpreadsheetSession excel{backend};
    office::WordSession word{backend};
    ScriptedMessages messages;
    RecordingDialogs dialogs;
    office::Environment env{excel, word, settings, messages, dialogs, QStringLiteral("/program")};
};

TEST_F(RegisterCommands, TakesANumberIntoTheOpenWorkbookOnceAndLeavesSavingToTheUser) {
    registry::TakeReportNumber(env);
    // The register is empty, so the first serial is 1. It goes in as the text 001, because a
    // number would lose the leading zeros.
    EXPECT_EQ(parameters().cell(QStringLiteral("E16")).value, office::CellValue::fromText(QStringLiteral("001")));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("华信验字〔2027〕第001号"))) << qPrintable(messages.texts[0]);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("请保存工作簿")));
    // The number is held for the client named in E3, not just marked as used.
    EXPECT_EQ(reg().holder({QStringLiteral("华信验字"), 2027, 1})->client.name, QStringLiteral("华夏科技有限公司"));
    EXPECT_FALSE(backend.running->calls.join(u'\n').contains(QStringLiteral("storeActiveWorkbookAs")));
    // Again: the workbook's number is its client's already.
    registry::TakeReportNumber(env);
    EXPECT_TRUE(messages.texts[1].contains(QStringLiteral("工作簿已有"))) << qPrintable(messages.texts[1]);
    // The second run answers with a second message and leaves serial 2 free: choosing the command
    // twice must not use up numbers.
    EXPECT_FALSE(reg().holder({QStringLiteral("华信验字"), 2027, 2}));
}

TEST_F(RegisterCommands, TakesNoNumberWhenTheCellCannotBeWritten) {
    // Fails just the write of the cell; the other operations of the fake still work, so the
    // command gets as far as putting the number in.
    backend.running->failWhen = [](const QString& operation, const QString&) { return operation == u"setCellText"; };
    registry::TakeReportNumber(env);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("未取号"))) << qPrintable(messages.texts[0]);
    // Serial 1 has to be free again after the failure, or the series would have a gap that no
    // workbook accounts for.
    EXPECT_FALSE(reg().holder({QStringLiteral("华信验字"), 2027, 1}));
}

// Walks through the conditions of a recording in the order they are checked: the report has a
// file, the report has no edits, the workbook has a file, the workbook has no edits. Each step
// meets one more of them and expects the message of the next, so a changed order in the command
// shows up here.
TEST_F(RegisterCommands, RecordsTheReportOnlyOnceTheUserHasSavedIt) {
    registry::TakeReportNumber(env);
    word.startNew();
    FakeWordProcessor& report = *backend.lastWord();
    report.addDocument(QStringLiteral("/program/设立.dot"));

    registry::RecordOpenReport(env, QStringLiteral("report"), QStringLiteral("设立报告"));
    EXPECT_TRUE(messages.texts.back().contains(QStringLiteral("尚未保存"))) << qPrintable(messages.texts.back());
    const QString saved = writeFile(folder.filePath(QStringLiteral("设立报告.docx")), "report");
    // The report has a file now but still counts as modified, so the refusal moves on from 尚未保存 to
    // 又有修改.
    report.location = saved;
    registry::RecordOpenReport(env, QStringLiteral("report"), QStringLiteral("设立报告"));
    EXPECT_TRUE(messages.texts.back().contains(QStringLiteral("又有修改"))) << qPrintable(messages.texts.back());
    EXPECT_TRUE(reg().documents().empty());

    report.modified = false;
    // The workbook's SHA-256 is that of its file, which must hold what the window shows: never
    // saved, or edited since it was saved, the register is not written.
    registry::RecordOpenReport(env, QStringLiteral("report"), QStringLiteral("设立报告"));
    EXPECT_TRUE(messages.texts.back().contains(QStringLiteral("工作簿尚未保存"))) << qPrintable(messages.texts.back());
    const QString workbook = saveWorkbook();
    // The text is the one already in the cell. Writing it still marks the workbook as modified,
    // and that alone must stop the recording.
    backend.running->setCellText(QStringLiteral("参数"), QStringLiteral("E16"), QStringLiteral("001")); // typed again
    registry::RecordOpenReport(env, QStringLiteral("report"), QStringLiteral("设立报告"));
    EXPECT_TRUE(messages.texts.back().contains(QStringLiteral("未保存的修改"))) << qPrintable(messages.texts.back());
    EXPECT_TRUE(reg().documents().empty());

    // Writes the same bytes to the same path, so the path kept in workbook stays good for the hash
    // compared below.
    saveWorkbook();
    registry::RecordOpenReport(env, QStringLiteral("report"), QStringLiteral("设立报告"));
    EXPECT_TRUE(messages.texts.back().startsWith(QStringLiteral("已登记设立报告：华信验字〔2027〕第001号")))
        << qPrintable(messages.texts.back());
    // Looks the document up by the hash of its content, which is also how a file recorded earlier
    // is recognised.
    const auto recorded = reg().documentsWithFile(registry::fileSha256(saved));
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].client.name, QStringLiteral("华夏科技有限公司"));
    EXPECT_EQ(recorded[0].files[0].path, saved);
    EXPECT_EQ(recorded[0].workbookSha256, registry::fileSha256(workbook));
    // A SHA-256 has 32 bytes, so 64 hex digits. The comparison above would also pass if both
    // hashes were empty.
    EXPECT_EQ(recorded[0].workbookSha256.size(), 64);

    // 登记 once more: the same file is in the register already.
    registry::RecordOpenReport(env, QStringLiteral("report"), QStringLiteral("设立报告"));
    EXPECT_TRUE(messages.texts.back().contains(QStringLiteral("已登记过（华信验字〔2027〕第001号）")))
        << qPrintable(messages.texts.back());
    // The repeated call adds no second row.
    EXPECT_EQ(reg().documents().size(), 1u);
}

// The register down: the report waits as unregistered once, however often 登记 is chosen.
TEST_F(RegisterCommands, KeepsTheReportWaitingOnceWhileTheRegisterIsDown) {
    // Declared before the first recording: the waiting list is kept in the data folder, and the
    // count at the end must not include entries from elsewhere.
    const OwnDataFolder dataFolder;
    // Changed in env, which the command is given; the fixture's own settings still name the SQLite
    // file.
    env.settings.registerDatabase = unreachableRegister(folder);
    // The number is typed in, since taking one would need the register that is down here.
    parameters().putText(QStringLiteral("E16"), QStringLiteral("005"));
    saveWorkbook();
    word.startNew();
    FakeWordProcessor& report = *backend.lastWord();
    report.addDocument(QStringLiteral("/program/设立.dot"));
    const QString saved = writeFile(folder.filePath(QStringLiteral("设立报告.docx")), "report");
    report.location = saved;
    report.modified = false;
    registry::RecordOpenReport(env, QStringLiteral("report"), QStringLiteral("设立报告"));
    EXPECT_TRUE(messages.texts.back().contains(QStringLiteral("已记入未登记清单")))
        << qPrintable(messages.texts.back());
    registry::RecordOpenReport(env, QStringLiteral("report"), QStringLiteral("设立报告"));
    EXPECT_TRUE(messages.texts.back().contains(QStringLiteral("已在未登记清单中")))
        << qPrintable(messages.texts.back());
    // Two recordings of the same file leave one entry, so choosing 登记 again while waiting does no
    // harm.
    EXPECT_EQ(registry::unregisteredDocuments().size(), 1u);
}

// The workbook copied from another engagement: its number belongs to that one's client.
TEST_F(RegisterCommands, RefusesToRecordAReportUnderAnotherClientsNumber) {
    // The first number of an empty register is 1, so 001 now belongs to 长江实业有限公司, while E3 of the
    // workbook names 华夏科技有限公司.
    reg().takeNumber(QStringLiteral("华信验字"), 2027, {QStringLiteral("长江实业有限公司"), QString()},
                     QStringLiteral("乙"));
    parameters().putText(QStringLiteral("E16"), QStringLiteral("001"));
    word.startNew();
    FakeWordProcessor& report = *backend.lastWord();
    report.addDocument(QStringLiteral("/program/设立.dot"));
    report.location = QStringLiteral("/报告.docx");
    report.modified = false;
    // Report and workbook both count as saved, which leaves the number's holder as the reason for
    // the refusal.
    saveWorkbook();
    registry::RecordOpenReport(env, QStringLiteral("report"), QStringLiteral("设立报告"));
    EXPECT_TRUE(messages.texts.back().contains(QStringLiteral("已登记给“长江实业有限公司”")))
        << qPrintable(messages.texts.back());
    EXPECT_TRUE(reg().documents().empty());
}

} // namespace
} // namespace quvena::testing
