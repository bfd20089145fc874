// The documents made while the register could not take them, pushed into it on their own: on
// SQLite and on the PostgreSQL server with-postgresql.sh started.
#include "OwnDataFolder.h"
#include "QStringPrinter.h"
#include "RegisterFixture.h"

#include "office/Settings.h"
#include "register/Recording.h"
#include "register/Register.h"
#include "register/WaitingDocuments.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace quvena::testing {
namespace {

using registry::IssuedDocument;
using registry::ReportNumber;
using Reason = registry::StillWaiting::Reason;

// Each case works with two settings: documents are recorded through one whose register cannot be
// reached, so they land on the waiting list, and are then pushed through the other, whose register
// works. The waiting list outlives the single calls, so the cases can push several times and look
// at what is left.
class WaitingDocuments : public ::testing::TestWithParam<RegisterEngine> {
protected:
    void SetUp() override {
        // A skip here ends SetUp before either setting has a register, and the case body is not
        // run.
        if (GetParam() == RegisterEngine::PostgreSQL && !postgresqlUnavailableReason().isEmpty())
            GTEST_SKIP() << qPrintable(postgresqlUnavailableReason());
        location = freshRegister(GetParam(), folder);
        // A server nobody runs: every recording waits.
        down.registerDatabase = unreachableRegister(folder);
        up.registerDatabase = locationUrl(location);
    }

    // A report stored as a file of its own, recorded while the register was down.
    IssuedDocument waitingReport(const QString& file, std::optional<int> serial, const QString& client) {
        // The file holds its own name as text, so each file made here has a different content and
        // thus a different hash.
        const QString path = writeFile(folder.filePath(file), file.toUtf8());
        IssuedDocument document;
        if (serial)
            document.number = ReportNumber{QStringLiteral("华信验字"), 2027, *serial};
        document.kind = serial ? QStringLiteral("report") : QStringLiteral("letter");
        document.title = serial ? QStringLiteral("设立报告") : QStringLiteral("业务约定书");
        document.client = {client, QString()};
        // The hash is taken now, while the file is as made. A later edit or removal of the file is
        // what the push reports as FileChanged or FileGone.
        document.files = {{path, registry::fileSha256(path)}};
        document.issuedBy = QStringLiteral("会计甲");
        // Listed oldest first: each a minute after the one before.
        document.issuedAt = QStringLiteral("2027-01-03T10:%1:00.000Z").arg(made++, 2, 10, QLatin1Char('0'));
        // Also a check on the setup: were the document registered at once, the case would have
        // nothing to push.
        EXPECT_TRUE(registry::recordIssuedDocument(down, document).keptUnregistered);
        return document;
    }
    // Names documents by their first file, so each must have at least one. The cases use the file
    // name to tell documents apart, since it differs for each one they make.
    static QStringList files(const std::vector<IssuedDocument>& documents) {
        QStringList paths;
        for (const IssuedDocument& document : documents)
            paths << QFileInfo(document.files.at(0).path).fileName();
        return paths;
    }

    QTemporaryDir folder;
    registry::RegisterLocation location;
    // Only the register differs between the two settings; the documents recorded through the first
    // are found again when pushing through the second.
    office::Settings down;
    office::Settings up;
    // A member, so it is in place before SetUp and until the case ends. The desks started by the
    // second case must find the same waiting list as this process.
    const OwnDataFolder dataFolder;
    // Counts the documents made and serves as the minute of issuedAt, padded to two digits: the
    // first gets 10:00, the twelfth 10:11. Past 59 it would no longer make a valid time.
    int made = 0;
};

TEST_P(WaitingDocuments, PushesWhatTheRegisterTakesAndSaysWhichStillWaitAndWhy) {
    waitingReport(QStringLiteral("甲.docx"), 7, QStringLiteral("甲公司"));
    waitingReport(QStringLiteral("乙.docx"), 7, QStringLiteral("乙公司")); // the same number, another client
    const IssuedDocument gone = waitingReport(QStringLiteral("丙.docx"), 8, QStringLiteral("丙公司"));
    const IssuedDocument changed = waitingReport(QStringLiteral("丁.docx"), 9, QStringLiteral("丁公司"));
    waitingReport(QStringLiteral("约定书.docx"), std::nullopt, QStringLiteral("戊公司"));
    // From here 丙 has no file and 丁 has one whose hash no longer matches, while both stay on the
    // waiting list.
    QFile::remove(gone.files[0].path);
    QFile file(changed.files[0].path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(" edited");
    // Closed before the push so that the added bytes are on disk and not still in the buffer.
    file.close();

    // The register still down: nothing goes in, each says why.
    const registry::PushOutcome stillDown = registry::pushWaitingDocuments(down);
    EXPECT_TRUE(stillDown.registered.empty());
    // An ASSERT, because the entries are read by index below.
    ASSERT_EQ(stillDown.waiting.size(), 5u);
    std::vector<Reason> reasons;
    for (const registry::StillWaiting& stays : stillDown.waiting)
        reasons.push_back(stays.reason);
    // The order is that of issue. A file gone or changed is reported even while the register is
    // down, so that reason wins over RegisterUnavailable. The clash over number 7 cannot be known
    // yet, so 乙 just waits for the register.
    EXPECT_EQ(reasons, (std::vector<Reason>{Reason::RegisterUnavailable, Reason::RegisterUnavailable, Reason::FileGone,
                                            Reason::FileChanged, Reason::RegisterUnavailable}));
    EXPECT_TRUE(stillDown.waiting[0].message.contains(QStringLiteral("无法连接报告登记簿")))
        << qPrintable(stillDown.waiting[0].message);
    EXPECT_FALSE(stillDown.allRegistered());

    // The register back: the first 7 and the letter go in, oldest first, as they were made.
    const registry::PushOutcome back = registry::pushWaitingDocuments(up);
    // 甲 is older than 乙 and so gets number 7. The letter comes after three documents that cannot
    // go in, which shows that one refusal does not stop the rest of the push.
    EXPECT_EQ(files(back.registered), (QStringList{QStringLiteral("甲.docx"), QStringLiteral("约定书.docx")}));
    ASSERT_EQ(back.waiting.size(), 3u);
    EXPECT_EQ(back.waiting[0].reason, Reason::NumberRefused);
    EXPECT_TRUE(back.waiting[0].message.contains(QStringLiteral("已登记给“甲公司”")))
        << qPrintable(back.waiting[0].message);
    EXPECT_EQ(back.waiting[1].reason, Reason::FileGone);
    EXPECT_TRUE(back.waiting[1].message.contains(gone.files[0].path));
    EXPECT_EQ(back.waiting[2].reason, Reason::FileChanged);
    const QString summary = registry::pushSummary(back).join(u'\n');
    EXPECT_TRUE(summary.contains(QStringLiteral("已登记 2 份"))) << qPrintable(summary);
    EXPECT_TRUE(summary.contains(QStringLiteral("仍未登记 3 份"))) << qPrintable(summary);
    // The line for a waiting document joins number, title, client and reason. The serial is padded
    // to three digits: 9 becomes 009.
    EXPECT_TRUE(summary.contains(QStringLiteral("华信验字〔2027〕第009号 设立报告 丁公司：文件在生成后已改动")))
        << qPrintable(summary);

    // Opens the register itself, so that what the push reported is compared with what is really
    // stored.
    registry::Register reg(location);
    const std::vector<IssuedDocument> registered = reg.documents();
    EXPECT_EQ(files(registered), files(back.registered));
    EXPECT_EQ(registered[0].issuedBy, QStringLiteral("会计甲"));
    EXPECT_EQ(reg.holder({QStringLiteral("华信验字"), 2027, 7})->client.name, QStringLiteral("甲公司"));
    // What was registered has left the waiting list, and what was not is still on it, oldest
    // first.
    EXPECT_EQ(files(registry::unregisteredDocuments()),
              (QStringList{QStringLiteral("乙.docx"), QStringLiteral("丙.docx"), QStringLiteral("丁.docx")}));

    // Pushed again, the three wait on and nothing goes in twice.
    EXPECT_TRUE(registry::pushWaitingDocuments(up).registered.empty());
    EXPECT_EQ(reg.documents().size(), 2u);
}

// Two desks of one user push at once (the tool window and a script), and an earlier push stopped
// between recording a document and taking it off the list: each document is registered once.
TEST_P(WaitingDocuments, PushesAtOnceRegisterEachDocumentOnce) {
    constexpr int kDocuments = 12;
    for (int serial = 1; serial <= kDocuments; ++serial)
        waitingReport(QStringLiteral("报告%1.docx").arg(serial), serial, QStringLiteral("甲公司"));
    // Kept open while the desks push, so they also have to work beside another connection.
    registry::Register reg(location);
    // Registers the oldest document but leaves it on the waiting list, the state a push stopped
    // halfway leaves. The desks must notice that it is already there and only take it off.
    EXPECT_TRUE(reg.recordUnderItsId(registry::unregisteredDocuments().front()));

    std::vector<std::unique_ptr<QProcess>> desks;
    // All four are started before any is waited for, so that their pushes overlap.
    for (int desk = 0; desk < 4; ++desk) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--push"), up.registerDatabase});
        desks.push_back(std::move(process));
    }
    for (auto& desk : desks) {
        ASSERT_TRUE(desk->waitForFinished(120000));
        // A desk ends with 0 only when nothing it pushed is left waiting, so finding a document
        // already registered by another desk must not count as a failure.
        EXPECT_EQ(desk->exitCode(), 0);
    }
    const std::vector<IssuedDocument> registered = reg.documents();
    // Twelve rows together with twelve different names below prove that each document is there
    // exactly once; either count alone would miss a document lost while another went in twice.
    EXPECT_EQ(registered.size(), size_t(kDocuments));
    std::set<QString> names;
    for (const QString& name : files(registered))
        names.insert(name);
    EXPECT_EQ(names.size(), size_t(kDocuments));
    EXPECT_TRUE(registry::unregisteredDocuments().empty());
    // With an empty waiting list the summary is one line saying so, not counts of zero.
    EXPECT_EQ(registry::pushSummary(registry::pushWaitingDocuments(up)),
              QStringList{QStringLiteral("没有等待登记的文档")});
}

INSTANTIATE_TEST_SUITE_P(Engines, WaitingDocuments,
                         ::testing::Values(RegisterEngine::SQLite, RegisterEngine::PostgreSQL),
                         [](const ::testing::TestParamInfo<RegisterEngine>& info) {
                             return info.param == RegisterEngine::SQLite ? "SQLite" : "PostgreSQL";
                         });

} // namespace
} // namespace quvena::testing
