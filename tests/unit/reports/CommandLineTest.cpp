/*
 * Runs whole commands inside the test process against a fake office, then checks the exit code,
 * both output texts, the calls the office got and the files left on disk. CommandLineFixture sets
 * up a project workbook and the templates, and its run() hands the shared backend to
 * cli::runCommandLine. The storing fakes write real files, because the commands check, move and
 * clean up real ones. Cases make a step fail by changing the fakes before the call. The parser
 * cases at the end need no office and check arguments directly.
 */
#include "cli/CommandDeclaration.h"
#include "cli/CommandLineParser.h"
#include "cli/CommandLineRunner.h"
#include "cli/OfficeProvider.h"

#include "office/OfficeError.h"

#include "CommandFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;

namespace {

// A word processor whose store writes the document text to the file, as the real one would,
// with the office's lock file beside it while it stores; a store that fails (an office killed
// mid-store) leaves the lock file behind.
class StoringWordProcessor : public FakeWordProcessor {
public:
    using FakeWordProcessor::FakeWordProcessor;
    // Makes the store throw once the file is partly written, which is harder to clean up after
    // than a store that never began.
    bool failStore = false;
    void storeActiveDocumentAs(const QString& path) override {
        FakeWordProcessor::storeActiveDocumentAs(path);
        const QFileInfo target(path);
        // The lock's name is made from the whole file name: storing 报告.docx puts .~lock.报告.docx#
        // in the same folder.
        QFile lock(target.absoluteDir().filePath(".~lock." + target.fileName() + "#"));
        lock.open(QIODevice::WriteOnly);
        lock.write("用户,主机,/配置/路径");
        lock.close();
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(document.text.toUtf8());
        // The text is already in the file here, so the throw leaves both a half-written file and
        // the lock: closing a QFile does not delete it, and the removal below is not reached.
        if (failStore) {
            file.write("…");
            throw office::OfficeError(QStringLiteral("disk full"));
        }
        lock.remove();
    }
};

class StoringBackend : public FakeOfficeBackend {
public:
    // Copied into each word processor when it starts, so it must be set before the command runs;
    // setting it later does not reach an instance already started.
    bool failStore = false;
    std::shared_ptr<office::WordProcessor> startWordProcessor() override {
        auto instance = std::make_shared<StoringWordProcessor>(&documentTemplates);
        instance->failStore = failStore;
        // Kept so that cases can ask whether a word processor was started at all. An empty list
        // means the command was refused before any document work.
        wordInstances.push_back(instance);
        return instance;
    }
};

// A spreadsheet whose store writes a file, as the real one would.
class StoringSpreadsheet : public FakeSpreadsheet {
public:
    // The base fake runs too, since the case for new reads the store call and the stored workbook
    // back from it. The bytes written to disk are only there so that a file exists to be moved.
    void storeActiveWorkbookAs(const QString& path) override {
        FakeSpreadsheet::storeActiveWorkbookAs(path);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("workbook");
    }
};

// Hands out a backend it does not own. run() makes a new provider for each command while the
// backend stays the same, so settings and started instances carry over from one command to the
// next; the backend must outlive the provider.
class FakeProvider : public cli::OfficeProvider {
public:
    explicit FakeProvider(office::OfficeBackend& backend) : m_backend(backend) {}
    office::OfficeBackend& backend() override { return m_backend; }

private:
    office::OfficeBackend& m_backend;
};

// Holds two sides that must agree: empty files on disk, which satisfy the checks for existence,
// and the content kept in the fakes under the same paths. Cases remove one side without the other
// to reach different errors.
struct CommandLineFixture : ::testing::Test {
    QTemporaryDir folder;
    StoringBackend backend;
    // Shared by all commands of a case. run() does not clear its calls or files, so they add up
    // over several runs.
    std::shared_ptr<FakeSpreadsheet> spreadsheet = std::make_shared<StoringSpreadsheet>();
    QString workbookPath;
    QString output;
    QString errors;

    void SetUp() override {
        backend.running = spreadsheet;
        workbookPath = folder.filePath("项目.xls");
        QFile(workbookPath).open(QIODevice::WriteOnly); // the file exists on disk; its content is the fake's
        FakeWorkbook workbook;
        // The marker by which a workbook is known as a project workbook, taken from the default
        // settings so that it follows them. The case of the foreign workbook overwrites this cell.
        workbook.addSheet("slzz").putText("A1", office::Settings{}.projectMarkerText);
        workbook.addSheet("参数");
        workbook.addSheet("设立注册资本实收情况表").putText("A9", "甲");
        FakeSheet& j = workbook.addSheet("J");
        j.putText("D9", "甲");
        j.putText("AE9", "甲"); // the template's list of those from whom something came in
        // C5 holds a placeholder and B5 the text to put in its place: the template's 【公司】 comes
        // out as 某公司 in the report.
        j.putText("C5", "【公司】");
        j.putText("B5", "某公司");
        spreadsheet->files[workbookPath] = workbook;
        // The project workbook template: on disk for the existence check, its content in the fake.
        QFile(programFolder() + "/Quvena验资.xlt").open(QIODevice::WriteOnly);
        FakeWorkbook projectTemplate;
        projectTemplate.addSheet("slzz").putText("A1", office::Settings{}.projectMarkerText);
        FakeSheet& parameters = projectTemplate.addSheet("参数");
        // The sheet starts protected, as in the real template, so new has to change columns on a
        // protected sheet and leave it protected. The password is the one in the default settings.
        parameters.isProtected = true;
        parameters.password = office::Settings{}.protectionPassword;
        // Columns D to Q, 14 in all, start hidden. The case for new counts what is left after its
        // type has shown two of them.
        for (int column = 4; column <= 17; ++column)
            parameters.hiddenColumns.insert(column);
        projectTemplate.addSheet("底稿归档参数");
        spreadsheet->files[programFolder() + "/Quvena验资.xlt"] = projectTemplate;
        backend.documentTemplates[programFolder() + "/需提供资料清单.dot"] = FakeDocument::fromMarkedText("资料清单");
        // With the data above, each of {gd}, {gd1} and {gd2} becomes 甲 and {CZJE}{CZJE1} becomes
        // nothing. The whole report then reads 某公司股东甲；甲；甲； and a newline, which is the text the
        // cases compare.
        backend.documentTemplates[programFolder() + "/设立.dot"] =
            FakeDocument::fromMarkedText("【公司】股东{gd}；{gd1}；{gd2}；{CZJE}{CZJE1}");
    }
    // Apart from the folder of the workbook, so that the templates do not turn up in
    // filesInFolder().
    QTemporaryDir program;
    QString programFolder() const { return program.path(); }
    // Runs one command as main() would, with the program's name put first. Both texts are cleared
    // before, so they hold the output of the last command only.
    int run(QStringList arguments) {
        arguments.prepend("quvena");
        output.clear();
        errors.clear();
        QTextStream out(&output);
        QTextStream err(&errors);
        FakeProvider provider(backend);
        return cli::runCommandLine(arguments, provider, programFolder(), out, err);
    }
    // A file that cannot be opened gives empty bytes, so a missing report fails the comparison
    // with its expected text.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Hidden files are listed as well, because a lock file left behind begins with a dot and would
    // otherwise go unseen. The list is sorted by name.
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(CommandLineFixture, MakesTheReportFromACopyOfTheWorkbook) {
    const QString target = folder.filePath("报告.docx");
    // A report can be named by its text in the list or by an English word, whose letter case does
    // not matter.
    for (const QString name : {"设立报告", "establishment", "ESTABLISHMENT"}) {
        // Without this the second round would be refused, since the target exists and --force is
        // not given.
        QFile::remove(target);
        EXPECT_EQ(run({"report", name, workbookPath, "-o", target}), cli::kDocumentMade) << qPrintable(errors);
        EXPECT_EQ(contents(target), QStringLiteral("某公司股东甲；甲；甲；\n").toUtf8());
        // Standard output holds just the path of the file made, so a script can read it.
        EXPECT_EQ(output.trimmed(), target);
    }
    // Opened as a copy; the workbook file was neither stored nor changed.
    EXPECT_TRUE(spreadsheet->calls.contains("openWorkbookCopy " + workbookPath));
    for (const QString& call : spreadsheet->calls)
        EXPECT_FALSE(call.startsWith("storeActiveWorkbookAs")) << qPrintable(call);
    // Only the workbook and the report are left: no lock file and nothing temporary.
    EXPECT_EQ(filesInFolder(), (QStringList{"报告.docx", "项目.xls"}));
}

TEST_F(CommandLineFixture, NeverOverwritesWithoutForce) {
    const QString target = folder.filePath("报告.pdf");
    QFile file(target);
    file.open(QIODevice::WriteOnly);
    file.write("旧的");
    file.close();
    // The exit code, the message and the untouched old content are checked together: a refusal
    // that had already emptied the file would pass the first two.
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("已存在")) << qPrintable(errors);
    EXPECT_EQ(contents(target), QByteArray("旧的"));
    EXPECT_TRUE(backend.wordInstances.empty()); // refused before any work
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target, "--force"}), cli::kDocumentMade);
    EXPECT_EQ(contents(target), QStringLiteral("某公司股东甲；甲；甲；\n").toUtf8());
}

TEST_F(CommandLineFixture, GuardMessagesGoToStandardErrorAndNothingIsWritten) {
    // A hidden sheet sets off one of the guards that would show a message to the user of the
    // office. Here the message has to arrive as text marked [提示].
    spreadsheet->files[workbookPath].sheet("设立注册资本实收情况表").visibility = office::SheetVisibility::Hidden;
    const QString target = folder.filePath("报告.odt");
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("[提示] 目前您刷新的“设立注册资本实收情况表”处于隐藏状态")) << qPrintable(errors);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(filesInFolder(), QStringList{"项目.xls"});
}

// The office ends (or stops answering) after the copy was opened: the steps after fail, and the
// call says that the office went, not that the workbook is no project workbook.
TEST_F(CommandLineFixture, AnOfficeLostMidCommandIsTheReasonGiven) {
    struct Case {
        office::OfficeLoss loss;
        const char* reason;
    };
    for (const Case& lost :
         {Case{office::OfficeLoss::Ended, "办公软件已结束"}, Case{office::OfficeLoss::NoAnswer, "办公软件没有响应"}}) {
        // failWhen is asked about each operation and makes it fail by returning true. Opening is
        // let through, so the loss begins with the first step after it, and every later step fails
        // as well.
        spreadsheet->failWhen = [&](const QString& operation, const QString&) {
            if (operation == u"openWorkbookCopy")
                return false;
            backend.loss = lost.loss;
            return true;
        };
        const QString target = folder.filePath("报告.docx");
        EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
        EXPECT_TRUE(errors.contains(lost.reason)) << qPrintable(errors);
        // Reads that fail look just like a workbook without its marker, so the wrong message would
        // appear if the loss were not looked at first.
        EXPECT_FALSE(errors.contains("非标准验资项目表格")) << qPrintable(errors);
        EXPECT_FALSE(QFile::exists(target));
    }
}

// A step that failed as an ordinary failure, then the office found gone by the look at the
// workbook after it: the office's loss is the reason given, not a foreign workbook.
TEST_F(CommandLineFixture, AnOfficeFoundGoneByTheLastLookIsTheReasonGiven) {
    // Counts the reads of the marker sheet, as each must end differently: the first succeeds, the
    // second fails with the office still there, and from the third on the office is gone.
    int markerReads = 0;
    spreadsheet->failWhen = [&](const QString& operation, const QString& sheet) {
        // All other operations succeed, so the outcome depends on the marker reads alone.
        if (operation != u"cellValue" || sheet != u"slzz")
            return false;
        ++markerReads;
        if (markerReads == 1) // the data check's
            return false;
        if (markerReads > 2) // the look that finds the office gone
            backend.loss = office::OfficeLoss::NoAnswer;
        return true;
    };
    const QString target = folder.filePath("报告.docx");
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
    // Guards the case itself: without a third read the loss would never have been set and the
    // checks below would test something else.
    EXPECT_GT(markerReads, 2);
    EXPECT_TRUE(errors.contains("办公软件没有响应")) << qPrintable(errors);
    EXPECT_FALSE(errors.contains("非标准验资项目表格")) << qPrintable(errors);
    EXPECT_FALSE(QFile::exists(target));
}

// A check that the office's loss cut short lists no findings (the sheets it could not read are
// not missing) and says why it stopped.
TEST_F(CommandLineFixture, ACheckCutShortByTheOfficesLossSaysSoAndListsNothing) {
    for (const office::OfficeLoss loss : {office::OfficeLoss::Ended, office::OfficeLoss::NoAnswer}) {
        spreadsheet->failWhen = [&](const QString& operation, const QString&) {
            // Only the reads a check is made of fail. A failed hasSheet looks the same as a
            // missing sheet, which is the false finding that must not be listed.
            if (operation != u"columnsValues" && operation != u"columnValues" && operation != u"hasSheet")
                return false;
            backend.loss = loss;
            return true;
        };
        EXPECT_EQ(run({"check", workbookPath}), cli::kNothingMade);
        EXPECT_TRUE(errors.contains(loss == office::OfficeLoss::Ended ? "办公软件已结束" : "办公软件没有响应"))
            << qPrintable(errors);
        EXPECT_TRUE(errors.contains("检查未完成")) << qPrintable(errors);
        // Findings go to standard output, so a check that did not finish must leave it empty even
        // if some were already collected.
        EXPECT_TRUE(output.isEmpty()) << qPrintable(output);
    }
}

TEST_F(CommandLineFixture, AForeignOrUnreadableWorkbookGivesAClearErrorAndNoOutput) {
    // The workbook opens without trouble but lacks the marker, which makes it a foreign one.
    spreadsheet->files[workbookPath].sheet("slzz").putText("A1", "别的");
    const QString target = folder.filePath("报告.docx");
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("非标准验资项目表格")) << qPrintable(errors);

    // The file is still on disk, so the check for existence passes and the opening fails. The path
    // used next is not on disk at all and gets a different message.
    spreadsheet->files.remove(workbookPath); // the office cannot open it
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("无法打开工作簿")) << qPrintable(errors);
    EXPECT_EQ(run({"report", "设立报告", folder.filePath("没有.xls"), "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("找不到工作簿")) << qPrintable(errors);
    EXPECT_EQ(filesInFolder(), QStringList{"项目.xls"});
}

TEST_F(CommandLineFixture, AFailedStoreLeavesNothingHalfWritten) {
    // Set before run(), because the word processor copies it when it starts.
    backend.failStore = true;
    const QString target = folder.filePath("报告.docx");
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("无法保存")) << qPrintable(errors);
    EXPECT_EQ(filesInFolder(), QStringList{"项目.xls"}); // no half-written file, no lock file
    // The private folder the store goes through must be gone too. Its name begins with a dot,
    // hence QDir::Hidden.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// --force replaces the file, not what it was: its mode and owner stay.
TEST_F(CommandLineFixture, ForceKeepsTheModeAndOwnerOfTheFileItReplaces) {
    const QString target = folder.filePath("报告.docx");
    QFile(target).open(QIODevice::WriteOnly);
    const QByteArray path = QFile::encodeName(target);
    // Mode 0600 is narrower than what a new file usually gets, so a file merely created in place
    // of the old one would be noticed.
    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    // Only root may give a file to another user, so the owner is set and checked only then; the
    // mode is checked for everyone.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0); // nobody
    }
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target, "--force"}), cli::kDocumentMade)
        << qPrintable(errors);
    struct stat status {};
    ASSERT_EQ(::stat(path.constData(), &status), 0);
    // The mask drops the bits for the file's type and keeps the permissions with the setuid,
    // setgid and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(status.st_uid, 65534u);
    }
    EXPECT_EQ(contents(target), QStringLiteral("某公司股东甲；甲；甲；\n").toUtf8());
}

// What would make the store fail is found before any work is done.
TEST_F(CommandLineFixture, AnOutputThatCannotBeWrittenIsRefusedBeforeTheWork) {
    // A link to nothing counts as not existing when the link is followed, yet there is something
    // at that path. It must be refused like any existing file.
    const QString dangling = folder.filePath("链接.docx");
    ASSERT_TRUE(QFile::link(folder.filePath("不存在.docx"), dangling));
    // The second target lies in /proc, where no ordinary file can be created, not even by root.
    for (const QString& target : {dangling, QStringLiteral("/proc/报告.docx")}) {
        EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade) << qPrintable(target);
        EXPECT_FALSE(errors.isEmpty());
        EXPECT_TRUE(backend.wordInstances.empty()) << qPrintable(errors); // refused before any work
    }
    // Replacing the link itself is what --force asks for.
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", dangling, "--force"}), cli::kDocumentMade)
        << qPrintable(errors);
    // The link has given way to a regular file; writing through it would have created the file it
    // points to and left the link.
    EXPECT_FALSE(QFileInfo(dangling).isSymLink());
}

TEST_F(CommandLineFixture, NewLaysTheTemplateOutForTheTypeAndStoresIt) {
    const QString target = folder.filePath("新项目.xlsx");
    EXPECT_EQ(run({"new", "reserve-increase", "-o", target}), cli::kDocumentMade) << qPrintable(errors);
    ASSERT_TRUE(QFile::exists(target));
    // What the office stored (in a private folder beside the target, then moved to it).
    QString storedAs;
    // Takes the last store call. The path is all that follows the first blank, so a path with
    // blanks in it stays whole.
    for (const QString& call : spreadsheet->calls)
        if (call.startsWith("storeActiveWorkbookAs "))
            storedAs = call.section(u' ', 1);
    const QFileInfo stored(storedAs);
    EXPECT_EQ(stored.fileName(), u"新项目.xlsx");
    EXPECT_TRUE(stored.dir().dirName().startsWith(".quvena-")) << qPrintable(storedAs);
    // The private folder lies directly inside the target's folder, so the stored file can be moved
    // into place without crossing to another file system.
    EXPECT_EQ(QFileInfo(stored.absolutePath()).absolutePath(), QFileInfo(target).absolutePath());
    FakeWorkbook copy = spreadsheet->files.value(storedAs);
    ASSERT_FALSE(copy.sheets.empty());
    // Shows that the type was written into the copy, not just that the template was stored again.
    EXPECT_EQ(copy.sheet("底稿归档参数").cell("E1").value, office::CellValue::fromText("资本公积"));
    const std::set<int> hidden = copy.sheet("参数").hiddenColumns;
    EXPECT_EQ(hidden.count(14) + hidden.count(15), 0u); // N:O shown
    // The template hides 14 columns and this type shows N and O, which leaves 12. The count also
    // catches a column shown or hidden by mistake.
    EXPECT_EQ(hidden.size(), 12u);
    EXPECT_TRUE(copy.sheet("参数").isProtected);

    // The list text works as well; the notice of this type goes to standard error.
    EXPECT_EQ(run({"new", "分期补足后增资", "-o", folder.filePath("二.ods")}), cli::kDocumentMade)
        << qPrintable(errors);
    EXPECT_TRUE(errors.contains("[提示] 本验资类型是作者自定义而追加的")) << qPrintable(errors);
    // The target from the first command is still there, so new refuses to overwrite just as report
    // does.
    EXPECT_EQ(run({"new", "增资", "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("已存在"));
}

TEST_F(CommandLineFixture, DocumentListAndAMissingTemplate) {
    const QString target = folder.filePath("清单.docx");
    EXPECT_EQ(run({"document-list", "-o", target}), cli::kDocumentMade) << qPrintable(errors);
    EXPECT_EQ(contents(target), QByteArray("资料清单"));
    // Removed from disk only; the fake still has its content. The error must therefore come from
    // the check on disk, before the office is asked.
    QFile::remove(programFolder() + "/Quvena验资.xlt");
    EXPECT_EQ(run({"new", "设立", "-o", folder.filePath("新.xls")}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("找不到模板文件“Quvena验资.xlt”，已查找：" + programFolder())) << qPrintable(errors);
    EXPECT_FALSE(QFile::exists(folder.filePath("新.xls")));
}

TEST_F(CommandLineFixture, UsageErrors) {
    const QString target = folder.filePath("报告.docx");
    // Each entry is wrong in one respect: an unknown command or name, no output, an extension that
    // does not suit the command, an option without its value, or an unknown option.
    const std::vector<QStringList> cases{
        {"frobnicate"},
        {"report", "设立"}, // the type's name, not the report's
        {"report", "设立报告", workbookPath},
        {"report", "设立报告", workbookPath, "-o", folder.filePath("报告.txt")},
        {"report", "设立报告", workbookPath, "-o"},
        {"report", "设立报告", workbookPath, "-o", target, "--quiet"},
        {"new", "设立 ", "-o", folder.filePath("新.xls")}, // a trailing blank names no type
        {"new", "设立", "-o", folder.filePath("新.docx")},
    };
    for (const QStringList& arguments : cases) {
        EXPECT_EQ(run(arguments), cli::kUsageError) << qPrintable(arguments.join(' '));
        EXPECT_FALSE(errors.isEmpty());
    }
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_TRUE(output.contains("quvena report 名称 工作簿 -o 输出文件"));
    EXPECT_TRUE(output.contains("engagement-letter"));
    // --version answers without an office, on its own or before a command.
    for (const QStringList& arguments : {QStringList{"--version"}, QStringList{"new", "设立", "--version"}}) {
        EXPECT_EQ(run(arguments), 0);
        EXPECT_EQ(output, QStringLiteral("quvena %1\n").arg(QStringLiteral(QUVENA_VERSION)));
    }
    // After all these calls the folder holds only the workbook, so neither the wrong commands nor
    // the help and version calls made a file.
    EXPECT_EQ(filesInFolder(), QStringList{"项目.xls"});
}

} // namespace

namespace {

TEST(CommandLineParser, ReadsTheDeclaredOptionsInEverySpelling) {
    // For a case with an error only the command and the error are compared; its other fields are
    // placeholders.
    struct Case {
        QStringList arguments;
        QStringList positional;
        QString output;
        bool force;
        QString error;
    };
    // The third case has two rules in it: the word after --output is its value even if it begins
    // with a dash, and after -- everything is positional. The last two show that = works neither
    // for an option without a value nor after a short name.
    const std::vector<Case> cases{
        {{"report", "设立报告", "a.xls", "-o", "r.docx"}, {"设立报告", "a.xls"}, "r.docx", false, ""},
        {{"report", "--output=r.docx", "设立报告", "-f", "a.xls"}, {"设立报告", "a.xls"}, "r.docx", true, ""},
        {{"report", "--output", "-r.docx", "--force", "--", "-设立报告"}, {"-设立报告"}, "-r.docx", true, ""},
        {{"report", "a", "-o"}, {"a"}, "", false, "-o 后面缺少输出文件"},
        {{"report", "--quiet"}, {}, "", false, "未知选项：--quiet"},
        {{"report", "--force=yes"}, {}, "", false, "未知选项：--force=yes"},
        {{"report", "-o=r.docx"}, {}, "", false, "未知选项：-o=r.docx"},
    };
    for (const Case& c : cases) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(QStringList{"quvena"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.command, "report") << what;
        EXPECT_EQ(parsed.error, c.error) << what;
        if (!c.error.isEmpty())
            continue;
        EXPECT_EQ(parsed.positional, c.positional) << what;
        EXPECT_EQ(parsed.value("output"), c.output) << what;
        EXPECT_EQ(parsed.isSet("force"), c.force) << what;
    }
}

TEST(CommandLineParser, EachCommandChecksItsArgumentsAgainstItsDeclaration) {
    const cli::CommandDeclaration* report = cli::findCommand("report");
    ASSERT_NE(report, nullptr);
    // An empty text means that the arguments fit. With the workbook left out, the answer is the
    // usage line of that one command.
    EXPECT_EQ(
        cli::checkAgainst(*report, cli::parseCommandLine({"quvena", "report", "设立报告", "a.xls", "-o", "r.docx"})),
        QString());
    EXPECT_EQ(cli::checkAgainst(*report, cli::parseCommandLine({"quvena", "report", "设立报告", "-o", "r.docx"})),
              "用法：quvena report 名称 工作簿 -o 输出文件");
    // --help lists every command by the synopsis its declaration makes.
    const QString usage = cli::usageText();
    for (const cli::CommandDeclaration& command : cli::commandLineCommands())
        EXPECT_TRUE(usage.contains(cli::synopsis(command, true))) << command.name.toStdString();
    EXPECT_TRUE(usage.contains("quvena new 类型 -o 工作簿 [--force]"));
    // Each option's description stands apart from its name, however long the name.
    for (const cli::OptionDeclaration& option : cli::commandLineOptions()) {
        // Rebuilds the name as the help prints it, with the word for its value where it takes one.
        QString names = "--" + option.longName;
        if (!option.valueName.isEmpty())
            names += ' ' + option.valueName;
        // The pattern wants the indent, a short name if there is one, the long name, at least two
        // blanks and then the description up to the end of the line. Both texts are escaped so
        // that characters such as brackets in them are matched literally.
        const QRegularExpression line("\\n +(-., )?" + QRegularExpression::escape(names) + "  +" +
                                      QRegularExpression::escape(option.description) + "\\n");
        EXPECT_TRUE(line.match(usage).hasMatch()) << names.toStdString();
    }
}

} // namespace
