// The command-line front end with the real office.
#include "OfficeFiles.h"
#include "QStringPrinter.h"
#include "TestOffice.h"
#include "TestOfficeProvider.h"

#include "cli/CommandLineRunner.h"
#include "cli/OfficeProvider.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/WordProcessor.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <ostream>

namespace quvena::testing {
namespace {

// Runs report and workbook commands against the shared test office, mostly in process and in one
// test through the built executable, then checks the exit status, the error text and the files
// left in the output folder. SetUp fills a small project workbook, stores it as .xls and closes
// everything, so each test starts from files on disk. Results are read back through the office
// with storedText, or compared as SHA-256 hashes where a file must stay as it was. TearDown closes
// the documents still open in the office that the tests share.
QByteArray digest(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class CommandLineOfficeTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestOffice::instance().closeAllDocuments();
        app = TestOffice::instance().backend().attachSpreadsheet();
        // A small establishment engagement, stored as a real .xls file.
        const QString source = files.writeWorkbook(QStringLiteral("源.fods"),
                                                   {QStringLiteral("slzz"), QStringLiteral("参数"),
                                                    QStringLiteral("设立注册资本实收情况表"), QStringLiteral("J")});
        // The .fods file only supplies the empty sheets; the cells are typed into an opened copy,
        // which is then stored as .xls.
        app->openWorkbookCopy(source);
        const QString data = QStringLiteral("设立注册资本实收情况表");
        // The marker text in slzz!A1 makes this a project workbook; without it a report does not
        // get as far as reading the shareholders.
        app->setCellValue("slzz", "A1", office::Settings{}.projectMarkerText);
        app->setCellValue(data, "A9", QStringLiteral("甲公司"));
        app->setCellValue(data, "A10", QStringLiteral("乙公司"));
        // On sheet J, column C names a placeholder and column B of the same row its value, so
        // 【公司名称】 in the template becomes 华夏科技有限公司.
        app->setCellValue("J", "C5", QStringLiteral("【公司名称】"));
        app->setCellValue("J", "B5", QStringLiteral("华夏科技有限公司"));
        // The name holds Chinese characters and a space, so both have to survive the way from the
        // argument to the office.
        workbook = files.path(QStringLiteral("项目 2026.xls"));
        app->storeActiveWorkbookAs(workbook);
        // With nothing left open, a run has to load the stored workbook, and the tests that count
        // documents start from zero.
        TestOffice::instance().closeAllDocuments();
        // The report fills the names in braces: {gd} becomes 甲公司、乙公司, the names typed into A9 and
        // A10.
        files.writeDocument(QStringLiteral("设立.dot"), {QStringLiteral("致【公司名称】：股东{gd}出资。"),
                                                         QStringLiteral("{CZJE}{gd1}{CZJE1}{gd2}")});
        // The folder that holds the template just written serves as program folder, which is where
        // a report finds 设立.dot.
        programFolder = QFileInfo(files.path(QStringLiteral("设立.dot"))).absolutePath();
        outputFolder = files.path(QStringLiteral("输出"));
        QDir().mkpath(outputFolder);
    }
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    int run(const QStringList& arguments) { return runInTestOffice(arguments, programFolder, output, errors); }
    // The text of a stored document, read back through the office.
    QString storedText(const QString& path) {
        // Makes no closing call of its own; what stays open is cleared by TearDown.
        auto word = TestOffice::instance().backend().startWordProcessor();
        word->addDocument(path);
        return word->documentText();
    }
    // Hidden files are listed too, so a leftover lock file beside an output would show up. QDir
    // sorts the entries by name, which the expected lists rely on.
    QStringList outputFiles() const { return QDir(outputFolder).entryList(QDir::Files | QDir::Hidden); }

    OfficeFiles files;
    std::shared_ptr<office::Spreadsheet> app;
    QString workbook;
    QString programFolder;
    QString outputFolder;
    QString output;
    QString errors;
};

TEST_F(CommandLineOfficeTest, StoresTheReportInTheFormatOfItsExtension) {
    // Hash and time are taken before the first run and compared after the last, so one comparison
    // covers all four formats.
    const QByteArray before = digest(workbook);
    const QDateTime modified = QFileInfo(workbook).lastModified();
    for (const QString extension : {"docx", "odt", "doc", "pdf"}) {
        const QString target = outputFolder + QStringLiteral("/设立报告.") + extension;
        ASSERT_EQ(run({"report", "establishment", workbook, "-o", target}), cli::kDocumentMade) << qPrintable(errors);
        ASSERT_TRUE(QFileInfo(target).size() > 0) << extension.toStdString();
        if (extension == u"pdf") {
            QFile pdf(target);
            pdf.open(QIODevice::ReadOnly);
            // A PDF is not read back as a text document; its first five bytes show that a real PDF
            // was written and not another format under that extension.
            EXPECT_TRUE(pdf.read(5) == "%PDF-");
        } else {
            EXPECT_TRUE(storedText(target).startsWith(QStringLiteral("致华夏科技有限公司：股东甲公司、乙公司出资。")))
                << qPrintable(storedText(target));
        }
    }
    // The order is that of the sorted names, not of the loop, and the exact list also rules out
    // temporary files.
    EXPECT_EQ(outputFiles(), (QStringList{"设立报告.doc", "设立报告.docx", "设立报告.odt", "设立报告.pdf"}));
    // The workbook was read as a copy and never saved.
    EXPECT_EQ(digest(workbook), before);
    // The time catches a rewrite with identical bytes, which the hash alone would not.
    EXPECT_EQ(QFileInfo(workbook).lastModified(), modified);
}

// The office here stands for the user's own: what the user has open stays, what the command
// line opened or made goes once the output is stored.
TEST_F(CommandLineOfficeTest, ClosesWhatItOpenedAndLeavesTheUsersOwnDocuments) {
    app->openWorkbookCopy(workbook);
    // The edit exists only in the open copy, while the stored file still says 华夏科技有限公司. Finding it
    // again at the end shows that this very document was neither closed nor reloaded.
    app->setCellValue("J", "B5", QStringLiteral("用户正在编辑"));
    auto word = TestOffice::instance().backend().startWordProcessor();
    word->addDocument(files.path(QStringLiteral("设立.dot")));
    word->typeText(QStringLiteral("用户自己的文档"));
    // One workbook and one text document; the later counts are only meaningful if they start from
    // two.
    ASSERT_EQ(TestOffice::instance().documentCount(), 2);

    const QString report = outputFolder + QStringLiteral("/报告.odt");
    EXPECT_EQ(run({QStringLiteral("report"), QStringLiteral("设立报告"), workbook, QStringLiteral("-o"), report}), 0)
        << errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(report));
    // Still two: the workbook and the report that the command opened are gone again.
    EXPECT_EQ(TestOffice::instance().documentCount(), 2);
    // A new project from the shipped workbook template, stored and closed as well.
    QString newOutput;
    QString newErrors;
    QTextStream out(&newOutput);
    QTextStream err(&newErrors);
    // This call goes to runCommandLine directly because it needs the shipped templates. The
    // qualified testing::programFolder() is the free function, which the fixture's member of the
    // same name would otherwise hide.
    TestOfficeProvider provider;
    const QString created = outputFolder + QStringLiteral("/新项目.xls");
    EXPECT_EQ(cli::runCommandLine({QStringLiteral("quvena"), QStringLiteral("new"), QStringLiteral("设立"),
                                   QStringLiteral("-o"), created},
                                  provider, testing::programFolder(), out, err),
              0)
        << newErrors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(created));
    EXPECT_EQ(TestOffice::instance().documentCount(), 2);

    // The user's own documents, as the user left them.
    EXPECT_EQ(office::toText(app->cellValue("J", "B5")), QStringLiteral("用户正在编辑"));
    EXPECT_TRUE(word->documentText().contains(QStringLiteral("用户自己的文档")));
}

TEST_F(CommandLineOfficeTest, RefusesAnExistingOutputWithoutForce) {
    const QString target = outputFolder + QStringLiteral("/报告.docx");
    QFile existing(target);
    existing.open(QIODevice::WriteOnly);
    existing.write("用户自己的文件");
    existing.close();
    EXPECT_EQ(run({"report", "设立报告", workbook, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains(QStringLiteral("已存在"))) << qPrintable(errors);
    // The same hash as the bytes written above, so the refused call did not touch the file.
    EXPECT_EQ(digest(target), QCryptographicHash::hash("用户自己的文件", QCryptographicHash::Sha256));
    EXPECT_EQ(run({"report", "设立报告", workbook, "-o", target, "--force"}), cli::kDocumentMade) << qPrintable(errors);
    EXPECT_TRUE(storedText(target).contains(QStringLiteral("甲公司、乙公司")));
    // With --force the report takes the place of the old file, with no backup or second file
    // beside it.
    EXPECT_EQ(outputFiles(), QStringList{"报告.docx"});
}

TEST_F(CommandLineOfficeTest, ABadWorkbookGivesAClearErrorAndNoOutput) {
    const QString garbage = files.path(QStringLiteral("坏.xls"));
    QFile file(garbage);
    file.open(QIODevice::WriteOnly);
    // 4096 bytes of value 1, which form no workbook.
    file.write(QByteArray(4096, '\x01'));
    file.close();
    const QString target = outputFolder + QStringLiteral("/报告.docx");
    EXPECT_EQ(run({"report", "设立报告", garbage, "-o", target}), cli::kNothingMade);
    // Either message will do: the office may refuse to load the bytes, or load them as something
    // that is no project workbook.
    EXPECT_TRUE(errors.contains(QStringLiteral("无法打开工作簿")) ||
                errors.contains(QStringLiteral("非标准验资项目表格")))
        << qPrintable(errors);
    EXPECT_EQ(run({"report", "设立报告", files.path(QStringLiteral("没有.xls")), "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains(QStringLiteral("找不到工作簿"))) << qPrintable(errors);
    // Both refused calls named the same target, so one look at the folder covers them.
    EXPECT_TRUE(outputFiles().isEmpty()) << qPrintable(outputFiles().join(' '));
}

// What the user reads when a workbook does not open: why, in plain words first; what the office
// said, if anything, only after it.
TEST_F(CommandLineOfficeTest, AWorkbookThatDoesNotOpenIsRefusedInPlainWords) {
    const QString locked = files.path(QStringLiteral("加密.ods"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUVENA_SOURCE_FOLDER "/tests/e2e/cli/fixtures/open-password.ods"), locked));
    const QString target = outputFolder + QStringLiteral("/报告.docx");
    EXPECT_EQ(run({"report", "设立报告", locked, "-o", target}), cli::kNothingMade);
    const QString first = errors.section(u'\n', 0, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("文件设有打开密码"))) << qPrintable(errors);
    EXPECT_FALSE(first.contains(QStringLiteral("com.sun.star"))) << qPrintable(errors);
    EXPECT_EQ(TestOffice::instance().documentCount(), 0);
    EXPECT_TRUE(outputFiles().isEmpty());
}

// A disk that fills up while the report is stored: the user reads that the disk is full, and the
// half-written store goes with its private folder. (A small file system of the test's own, where
// the test may mount one.)
TEST_F(CommandLineOfficeTest, AFullDiskIsNamedAsSuchAndLeavesNothing) {
    const QString full = files.path(QStringLiteral("满"));
    ASSERT_TRUE(QDir().mkpath(full));
    const QByteArray mountPoint = QFile::encodeName(full);
    if (::getuid() != 0 || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no file system of the test's own can be mounted here";
    auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });
    struct statvfs space {};
    ASSERT_EQ(::statvfs(mountPoint.constData(), &space), 0);
    QFile filler(full + QStringLiteral("/占位"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    // All but one block: the document does not fit.
    ASSERT_TRUE(filler.write(QByteArray(qsizetype((space.f_bavail - 1) * space.f_bsize), 'x')) > 0);
    filler.close();

    EXPECT_EQ(run({"report", "设立报告", workbook, "-o", full + QStringLiteral("/报告.docx")}), cli::kNothingMade);
    const QString first = errors.section(u'\n', 0, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("磁盘空间不足")) || first.contains(QStringLiteral("磁盘已满")))
        << qPrintable(errors);
    EXPECT_FALSE(first.contains(QStringLiteral("com.sun.star"))) << qPrintable(errors);
    EXPECT_EQ(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("占位")});
}

TEST_F(CommandLineOfficeTest, AGuardEndsWithItsMessageOnStandardError) {
    TestOffice::instance().closeAllDocuments();
    app->openWorkbookCopy(workbook);
    // The establishment report wants column D of 参数 visible; hiding it before the workbook is
    // stored lets the guard meet it in the file.
    app->setColumnsHidden(QStringLiteral("参数"), QStringLiteral("D:D"), true);
    const QString hidden = files.path(QStringLiteral("隐藏.ods"));
    app->storeActiveWorkbookAs(hidden);
    TestOffice::instance().closeAllDocuments();
    const QString target = outputFolder + QStringLiteral("/报告.odt");
    EXPECT_EQ(run({"report", "设立报告", hidden, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.startsWith(QStringLiteral("[提示] 目前您刷新的是新设立验资报告"))) << qPrintable(errors);
    EXPECT_TRUE(outputFiles().isEmpty());
}

// The executable as a user runs it: with no office of the user's running it starts a headless
// one of its own for the call and ends it afterwards.
TEST_F(CommandLineOfficeTest, TheExecutableRunsOnItsOwnOffice) {
    // One QProcess serves three calls in turn, which works because each is waited for before the
    // next start.
    QProcess cli;
    cli.start(QStringLiteral(QUVENA_CLI_EXECUTABLE), {QStringLiteral("--help")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardOutput()).contains(QStringLiteral("quvena report 名称 工作簿")));

    const QString target = outputFolder + QStringLiteral("/报告.docx");
    cli.start(QStringLiteral(QUVENA_CLI_EXECUTABLE),
              {QStringLiteral("report"), QStringLiteral("设立报告"), files.path(QStringLiteral("没有.xls")),
               QStringLiteral("-o"), target});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError()).contains(QStringLiteral("找不到工作簿")));

    // A workbook that is not a project workbook: the office is reached, the report refused.
    const QString foreign = files.path(QStringLiteral("外来.fods"));
    // The only sheet is 表1, so there is no slzz sheet to carry the marker.
    files.writeWorkbook(QStringLiteral("外来.fods"), {QStringLiteral("表1")});
    cli.start(QStringLiteral(QUVENA_CLI_EXECUTABLE),
              {QStringLiteral("report"), QStringLiteral("increase"), foreign, QStringLiteral("-o"), target});
    ASSERT_TRUE(cli.waitForFinished(120000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError()).contains(QStringLiteral("非标准验资项目表格")));
    EXPECT_TRUE(outputFiles().isEmpty());
}

// The processes whose command line holds text (the office of one call names its pipe there).
QStringList processesWith(const QByteArray& text) {
    QStringList found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(text))
            found << entry;
    }
    return found;
}

// The office a call started for itself is gone when the call returns, with its pipe's socket
// and its profile: nothing of it stays on the machine, whether the call was refused or made its
// report (whose documents go with the office unclosed), and the report is stored whole. The
// profile lives in the session's runtime folder when that is the user's alone, else in the
// temporary folder.
TEST_F(CommandLineOfficeTest, TheExecutablesOwnOfficeLeavesNothingBehind) {
    const QString temporary = files.path(QStringLiteral("临时"));
    const QString runtime = files.path(QStringLiteral("运行"));
    QDir().mkpath(temporary);
    QDir().mkpath(runtime);
    const QString foreign = files.path(QStringLiteral("外来.fods"));
    files.writeWorkbook(QStringLiteral("外来.fods"), {QStringLiteral("表1")});
    const QString sample = QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls");
    const QString target = outputFolder + QStringLiteral("/报告.docx");
    struct Call {
        QString report;
        QString workbook;
        QFileDevice::Permissions runtimeRights;
        int exitCode;
        QString saying; // on standard error
    };
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions everybody = owner | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther;
    const Call calls[] = {
        {QStringLiteral("increase"), foreign, owner, 1, QStringLiteral("非标准验资项目表格")},
        {QStringLiteral("establishment"), sample, owner, 0, QString()},
        {QStringLiteral("establishment"), sample, everybody, 0, QString()},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.workbook.toStdString() + (call.runtimeRights == owner ? " private" : " open to all"));
        ASSERT_TRUE(QFile::setPermissions(runtime, call.runtimeRights));
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        cli.setProcessEnvironment(environment);
        cli.start(QStringLiteral(QUVENA_CLI_EXECUTABLE),
                  {QStringLiteral("report"), call.report, call.workbook, QStringLiteral("-o"), target, "--force"});
        ASSERT_TRUE(cli.waitForStarted(30000));
        const QByteArray pipe = "quvena-cli-" + QByteArray::number(cli.processId()) + '-';
        // Where the call keeps its office's profile while it runs.
        const QStringList ownFolders{QStringLiteral("quvena-cli-*")};
        bool profileInRuntime = false;
        bool profileInTemporary = false;
        while (!cli.waitForFinished(5)) {
            profileInRuntime = profileInRuntime || !QDir(runtime).entryList(ownFolders, QDir::Dirs).isEmpty();
            profileInTemporary = profileInTemporary || !QDir(temporary).entryList(ownFolders, QDir::Dirs).isEmpty();
        }
        EXPECT_EQ(profileInRuntime, call.runtimeRights == owner);
        EXPECT_EQ(profileInTemporary, call.runtimeRights != owner);
        // The office was reached: the workbook was opened there, and refused or reported on.
        const QString said = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_EQ(cli.exitCode(), call.exitCode) << qPrintable(said);
        EXPECT_TRUE(said.contains(call.saying)) << qPrintable(said);
        EXPECT_EQ(processesWith(pipe), QStringList());
        const QStringList sockets =
            QDir(QStringLiteral("/tmp"))
                .entryList({QStringLiteral("OSL_PIPE_*_") + pipe + '*'}, QDir::System | QDir::Files | QDir::Hidden);
        EXPECT_EQ(sockets, QStringList());
        EXPECT_EQ(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // (The runtime folder keeps what is the session's: the remembered pipe name, the office's settings.)
        EXPECT_EQ(QDir(runtime).entryList(ownFolders, QDir::AllEntries | QDir::Hidden), QStringList());
    }
    // The report alone is in the output folder (no lock file, no temporary file), and whole.
    EXPECT_EQ(QDir(outputFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("报告.docx")});
    EXPECT_TRUE(storedText(target).contains(QStringLiteral("验资报告"))) << qPrintable(storedText(target));
}

} // namespace
} // namespace quvena::testing
