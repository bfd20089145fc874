// The register through the command line, on the real office and the sample engagements: 取号
// into the workbook, the report recorded when stored, verify and show; against SQLite and
// against the PostgreSQL server with-postgresql.sh started.
#include "OwnDataFolder.h"
#include "QStringPrinter.h"
#include "RegisterFixture.h"
#include "TestOffice.h"
#include "TestOfficeProvider.h"

#include "office/CellValue.h"
#include "office/OfficeBackend.h"
#include "office/Spreadsheet.h"
#include "register/Register.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quvena::testing {
namespace {

// The folder macro has to be a string literal, because it is joined to "/" at compile time inside
// QStringLiteral.
QString example(const QString& name) {
    return QStringLiteral(QUVENA_EXAMPLES_FOLDER "/") + name;
}

// Gives lower-case hex, the form in which the register's JSON and CSV carry their digests, so the
// tests compare the strings directly.
QString sha256(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

// The environment of one test: its own data folder (the unregistered list) and settings file.
class RegisterCommandLine : public ::testing::TestWithParam<RegisterEngine> {
protected:
    // A skip returns from SetUp at once and the test body does not run, though TearDown still
    // does. The checks therefore come before anything that needs the templates or a server.
    void SetUp() override {
        if (!QFile::exists(programFolder() + QStringLiteral("/设立.dot")) || !QFile::exists(example("设立示例.xls")))
            GTEST_SKIP() << "the templates and samples are not built";
        // An empty reason means the server can be used, so the text serves both as the condition
        // and as the skip message.
        if (GetParam() == RegisterEngine::PostgreSQL && !postgresqlUnavailableReason().isEmpty())
            GTEST_SKIP() << qPrintable(postgresqlUnavailableReason());
        // Written before the first command of the test, since the commands learn from the settings
        // file which register to open.
        useRegister(locationUrl(freshRegister(GetParam(), folder)));
        // The office is shared by the tests of the process, so documents left open by an earlier
        // one are closed first.
        TestOffice::instance().closeAllDocuments();
    }
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    // The QSettings object is local on purpose: its destructor writes the file out, so the next
    // command already reads the new address. Calling this again in mid-test moves the commands to
    // another register.
    void useRegister(const QString& url) {
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("register/Database"), url);
    }
    // Runs one command and returns its exit status. output and errors belong to the latest
    // command, so a test must look at them before it calls run or listed again.
    int run(const QStringList& arguments) {
        const int status = runInTestOffice(arguments, programFolder(), output, errors);
        // Closed after the command whatever its status, because the tests go on to hash, change or
        // reopen the same files.
        TestOffice::instance().closeAllDocuments();
        return status;
    }
    // The name must be new in the folder, as QFile::copy does not overwrite an existing file.
    QString copyOf(const QString& sample, const QString& name) {
        const QString path = folder.filePath(name);
        QFile::copy(example(sample), path);
        // QFile::copy takes over the permissions of the sample. If that is read-only, the copy
        // would be too, and `register take` could not save the number in place.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        return path;
    }
    // Opens the workbook as a copy, so reading a cell leaves the file and its digest alone. It
    // closes all documents afterwards; a test cannot keep one open across this call.
    office::CellValue cell(const QString& workbook, const QString& address) {
        auto app = TestOffice::instance().backend().attachSpreadsheet();
        app->openWorkbookCopy(workbook);
        const office::CellValue value = app->cellValue(QStringLiteral("参数"), address);
        TestOffice::instance().closeAllDocuments();
        return value;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the output
    // is not a JSON array the result is empty, and the caller's size check reports it.
    QJsonArray listed(const QStringList& options = {}) {
        EXPECT_EQ(
            run(QStringList{QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--json")} + options), 0)
            << qPrintable(errors);
        return QJsonDocument::fromJson(output.toUtf8()).array();
    }

    // The order of these members matters: settingsFile is built from folder and settingsVariable
    // from settingsFile. Destruction runs the other way, so the temporary folder is deleted last.
    QTemporaryDir folder;
    QString settingsFile = folder.filePath(QStringLiteral("quvena.ini"));
    ScopedEnvironment settingsVariable{"QUVENA_SETTINGS", QFile::encodeName(settingsFile)};
    const OwnDataFolder dataFolder;
    QString output;
    QString errors;
};

TEST_P(RegisterCommandLine, TakesANumberIntoTheWorkbookAndRecordsTheReportStoredFromIt) {
    // The name holds Chinese characters and a space, so the path is tried as one argument through
    // the whole command.
    const QString workbook = copyOf(QStringLiteral("设立示例.xls"), QStringLiteral("澄川 项目.xls"));
    ASSERT_EQ(run({QStringLiteral("register"), QStringLiteral("take"), workbook}), 0) << qPrintable(errors);
    const QString number = QStringLiteral("华信达验字〔2025〕第001号");
    EXPECT_EQ(output.trimmed(), number);
    // Saved in place, the serial as text, the rest of the workbook as it was.
    EXPECT_EQ(cell(workbook, QStringLiteral("E16")), office::CellValue::fromText(QStringLiteral("001")));
    // Compared with the sample itself, as a cell that the command has no reason to touch.
    EXPECT_EQ(cell(workbook, QStringLiteral("E3")),
              cell(example(QStringLiteral("设立示例.xls")), QStringLiteral("E3")));
    // Looks for leftover working files. Names that start with a dot count as hidden on Unix;
    // without QDir::Hidden the list would be empty there even if such files remained.
    EXPECT_TRUE(
        QDir(folder.path()).entryList({QStringLiteral(".quvena-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    // Taken again, the workbook keeps its number and is not touched.
    const QString taken = sha256(workbook);
    ASSERT_EQ(run({QStringLiteral("register"), QStringLiteral("take"), workbook}), 0) << qPrintable(errors);
    EXPECT_EQ(output.trimmed(), number);
    // Comparing digests is stricter than comparing cells: a second save with the same values could
    // already change the bytes.
    EXPECT_EQ(sha256(workbook), taken);

    const QString report = folder.filePath(QStringLiteral("设立报告.docx"));
    ASSERT_EQ(run({QStringLiteral("report"), QStringLiteral("设立报告"), workbook, QStringLiteral("-o"), report}), 0)
        << qPrintable(errors);
    const QJsonArray documents = listed();
    // One entry after two takes and one report: taking a number does not by itself list a
    // document.
    ASSERT_EQ(documents.size(), 1);
    const QJsonObject recorded = documents[0].toObject();
    EXPECT_EQ(recorded[QStringLiteral("number")].toString(), number);
    EXPECT_EQ(recorded[QStringLiteral("kind")].toString(), QStringLiteral("report"));
    EXPECT_EQ(recorded[QStringLiteral("title")].toString(), QStringLiteral("设立报告"));
    EXPECT_EQ(recorded[QStringLiteral("client")].toString(), QStringLiteral("上海澄川智能科技有限公司"));
    EXPECT_EQ(recorded[QStringLiteral("cpaFirst")].toString(), QStringLiteral("陈立群"));
    EXPECT_EQ(recorded[QStringLiteral("reportDate")].toString(), QStringLiteral("2025-03-24"));
    // The digest from before the report was made, so the entry points to the workbook exactly as
    // `register take` left it.
    EXPECT_EQ(recorded[QStringLiteral("workbookSha256")].toString(), taken);
    const QJsonArray files = recorded[QStringLiteral("files")].toArray();
    ASSERT_EQ(files.size(), 1);
    // The register holds the absolute path, so the entry does not depend on the folder the command
    // ran in.
    EXPECT_EQ(files[0].toObject()[QStringLiteral("path")].toString(), QFileInfo(report).absoluteFilePath());
    EXPECT_EQ(files[0].toObject()[QStringLiteral("sha256")].toString(), sha256(report));
    EXPECT_EQ(listed({QStringLiteral("--year"), QStringLiteral("2024")}).size(), 0);
    // 澄川 is just a part of the client's full name, so the filter matches on a part.
    EXPECT_EQ(listed({QStringLiteral("--client"), QStringLiteral("澄川")}).size(), 1);

    ASSERT_EQ(run({QStringLiteral("register"), QStringLiteral("show"), number}), 0) << qPrintable(errors);
    EXPECT_TRUE(output.contains(QStringLiteral("上海澄川智能科技有限公司"))) << qPrintable(output);
    EXPECT_TRUE(output.contains(QFileInfo(report).absoluteFilePath())) << qPrintable(output);

    // The file as issued is ours; one byte changed, it is not.
    ASSERT_EQ(run({QStringLiteral("register"), QStringLiteral("verify"), report}), 0) << qPrintable(errors);
    EXPECT_TRUE(output.contains(number)) << qPrintable(output);
    const QString changed = folder.filePath(QStringLiteral("改过的报告.docx"));
    QFile::copy(report, changed);
    QFile file(changed);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // One space after the last byte is enough for another SHA-256, although the report would read
    // the same.
    file.write(" ");
    // Closed before the command runs, so that the buffered byte is on disk when the file is
    // hashed.
    file.close();
    EXPECT_EQ(run({QStringLiteral("register"), QStringLiteral("verify"), changed}), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("未出具"))) << qPrintable(errors);
}

// A workbook copied from another engagement still carries that engagement's number.
TEST_P(RegisterCommandLine, RefusesAReportWhoseNumberIsRegisteredForAnotherClient) {
    const QString first = copyOf(QStringLiteral("设立示例.xls"), QStringLiteral("澄川.xls"));
    ASSERT_EQ(run({QStringLiteral("register"), QStringLiteral("take"), first}), 0) << qPrintable(errors);
    // Built through the office rather than the register: another client's sample gets serial 001
    // by hand, as if the cell had been copied from the first engagement.
    const QString other = folder.filePath(QStringLiteral("众合.xls"));
    {
        auto app = TestOffice::instance().backend().attachSpreadsheet();
        app->openWorkbookCopy(example(QStringLiteral("设立示例50名股东.xls")));
        // Set as text, the form in which `register take` leaves the serial; as a number, 001 would
        // become 1.
        app->setCellText(QStringLiteral("参数"), QStringLiteral("E16"), QStringLiteral("001"));
        app->storeActiveWorkbookAs(other);
        TestOffice::instance().closeAllDocuments();
    }
    const QString report = folder.filePath(QStringLiteral("众合报告.docx"));
    EXPECT_EQ(run({QStringLiteral("report"), QStringLiteral("设立报告"), other, QStringLiteral("-o"), report}), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("已登记给“上海澄川智能科技有限公司”"))) << qPrintable(errors);
    // The refusal comes before a file is left behind, so no report with the other client's number
    // exists.
    EXPECT_FALSE(QFileInfo::exists(report));
    // The first engagement took 001 but made no report, and the refused one was not recorded.
    EXPECT_EQ(listed().size(), 0);
    // 取号 gives the copied workbook a number of its own; then its report is made and recorded.
    ASSERT_EQ(run({QStringLiteral("register"), QStringLiteral("take"), other}), 0) << qPrintable(errors);
    // Unlike a second take for the same client, which keeps the number, this one moves on from 001
    // to the next free serial.
    EXPECT_EQ(output.trimmed(), QStringLiteral("华信达验字〔2025〕第002号"));
    EXPECT_EQ(run({QStringLiteral("report"), QStringLiteral("设立报告"), other, QStringLiteral("-o"), report}), 0)
        << qPrintable(errors);
    EXPECT_EQ(listed({QStringLiteral("--client"), QStringLiteral("众合")}).size(), 1);
}

// Reports made while the server was down go into the register with `register push` once it is
// back; one changed since it was made waits on, and the command says so.
TEST_P(RegisterCommandLine, PushesTheReportsMadeWhileTheRegisterWasDown) {
    // Keeps the address that SetUp wrote, so the test can return to the same register later.
    QString registerUrl;
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        registerUrl = settings.value(QStringLiteral("register/Database")).toString();
    }
    // For libpq a host that starts with a slash is the folder of a Unix socket. No server listens
    // in the temporary folder, so connecting fails, and this holds for the SQLite run as well.
    useRegister(QStringLiteral("postgresql://quvena@localhost/register?host=%1").arg(folder.path()));
    const QString workbook = example(QStringLiteral("设立示例.xls"));
    const QString kept = folder.filePath(QStringLiteral("设立报告.docx"));
    const QString edited = folder.filePath(QStringLiteral("设立报告（改）.odt"));
    // Both reports are made with status 0: a register that cannot be reached costs the entry and a
    // notice, not the report.
    for (const QString& report : {kept, edited}) {
        ASSERT_EQ(run({QStringLiteral("report"), QStringLiteral("设立报告"), workbook, QStringLiteral("-o"), report}),
                  0)
            << qPrintable(errors);
        EXPECT_TRUE(errors.contains(QStringLiteral("未登记"))) << qPrintable(errors);
    }
    QFile file(edited);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(" ");
    file.close();

    // Not in the register yet: verify says it waits.
    EXPECT_EQ(run({QStringLiteral("register"), QStringLiteral("verify"), kept}), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("此文件在未登记清单中"))) << qPrintable(errors);
    EXPECT_TRUE(errors.contains(QStringLiteral("register push"))) << qPrintable(errors);

    // Still down: both wait, said why, exit status 1.
    EXPECT_EQ(run({QStringLiteral("register"), QStringLiteral("push")}), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("已登记 0 份"))) << qPrintable(errors);
    EXPECT_TRUE(errors.contains(QStringLiteral("无法连接报告登记簿"))) << qPrintable(errors);

    useRegister(registerUrl);
    // Still 1 with the register back, since one of the two reports stays behind. The JSON goes to
    // output and the explanations to errors, so output can be parsed whole.
    EXPECT_EQ(run({QStringLiteral("register"), QStringLiteral("push"), QStringLiteral("--json")}), 1);
    const QJsonObject pushed = QJsonDocument::fromJson(output.toUtf8()).object();
    const QJsonArray registered = pushed[QStringLiteral("registered")].toArray();
    ASSERT_EQ(registered.size(), 1) << qPrintable(output);
    // Nothing was taken in this test, so 021 is the number the sample already carries and not the
    // next serial of the fresh register.
    EXPECT_EQ(registered[0].toObject()[QStringLiteral("number")].toString(),
              QStringLiteral("华信达验字〔2025〕第021号"));
    const QJsonArray waiting = pushed[QStringLiteral("waiting")].toArray();
    ASSERT_EQ(waiting.size(), 1) << qPrintable(output);
    EXPECT_EQ(waiting[0].toObject()[QStringLiteral("reason")].toString(), QStringLiteral("changed"));
    EXPECT_TRUE(errors.contains(QStringLiteral("仍未登记 1 份"))) << qPrintable(errors);
    EXPECT_TRUE(errors.contains(QStringLiteral("文件在生成后已改动：") + QFileInfo(edited).absoluteFilePath()))
        << qPrintable(errors);

    const QJsonArray documents = listed();
    ASSERT_EQ(documents.size(), 1);
    // The digest tells which of the two was registered: the unchanged one.
    EXPECT_EQ(documents[0].toObject()[QStringLiteral("files")].toArray()[0].toObject()[QStringLiteral("sha256")],
              sha256(kept));
    ASSERT_EQ(run({QStringLiteral("register"), QStringLiteral("verify"), kept}), 0) << qPrintable(errors);

    // Gone since, it waits on, said so.
    QFile::remove(edited);
    ASSERT_EQ(run({QStringLiteral("register"), QStringLiteral("push")}), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("文件已不在"))) << qPrintable(errors);
    // A failed push does not drop the entry, even when its file is gone.
    EXPECT_EQ(listed({QStringLiteral("--unregistered")}).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisterCommandLine,
                         ::testing::Values(RegisterEngine::SQLite, RegisterEngine::PostgreSQL),
                         [](const ::testing::TestParamInfo<RegisterEngine>& info) {
                             // The text becomes part of the test's name, where googletest allows
                             // letters and digits but no spaces or repeats. A third engine would
                             // need a branch of its own here.
                             return info.param == RegisterEngine::SQLite ? "SQLite" : "PostgreSQL";
                         });

// The server down: the report is made all the same, said to be unregistered, and listed so.
TEST(RegisterCommandLineServerDown, MakesTheReportAndListsItAsUnregistered) {
    // Repeats the fixture's check, as this test stands outside it: it needs no working register
    // and so is not run per engine.
    if (!QFile::exists(programFolder() + QStringLiteral("/设立.dot")) || !QFile::exists(example("设立示例.xls")))
        GTEST_SKIP() << "the templates and samples are not built";
    QTemporaryDir folder;
    const QString settingsFile = folder.filePath(QStringLiteral("quvena.ini"));
    ScopedEnvironment settingsVariable{"QUVENA_SETTINGS", QFile::encodeName(settingsFile)};
    const OwnDataFolder dataFolder;
    {
        // The block ends the QSettings object, and with it writes the file, before the command
        // reads it.
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("register/Database"),
                          QStringLiteral("postgresql://quvena@localhost/register?host=%1").arg(folder.path()));
    }
    QString output;
    QString errors;
    const QString report = folder.filePath(QStringLiteral("设立报告.odt"));
    EXPECT_EQ(runInTestOffice({QStringLiteral("report"), QStringLiteral("设立报告"),
                               example(QStringLiteral("设立示例.xls")), QStringLiteral("-o"), report},
                              programFolder(), output, errors),
              0)
        << qPrintable(errors);
    // Done by hand here, as runInTestOffice is called without the fixture's run.
    TestOffice::instance().closeAllDocuments();
    EXPECT_TRUE(QFileInfo(report).size() > 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("报告已生成，但未登记"))) << qPrintable(errors);
    EXPECT_TRUE(errors.contains(QStringLiteral("无法连接报告登记簿"))) << qPrintable(errors);
    ASSERT_EQ(runInTestOffice({QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--unregistered"),
                               QStringLiteral("--csv")},
                              programFolder(), output, errors),
              0)
        << qPrintable(errors);
    // The CSV ends its lines with CRLF. Skipping empty parts drops the piece behind the last one,
    // so two lines mean the heading and one report.
    const QStringList lines = output.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << qPrintable(output);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("报告文号,")));
    EXPECT_TRUE(
        lines[1].startsWith(QStringLiteral("华信达验字〔2025〕第021号,设立报告,报告,设立,上海澄川智能科技有限公司")))
        << qPrintable(lines[1]);
    // The digest is kept with the waiting entry, which is what allows a later push to notice a
    // changed file.
    EXPECT_TRUE(lines[1].contains(sha256(report)));
}

} // namespace
} // namespace quvena::testing
