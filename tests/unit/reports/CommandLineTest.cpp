#include "cli/CommandLineRunner.h"
#include "cli/OfficeProvider.h"

#include "office/OfficeError.h"

#include "CommandFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;

namespace {

// A word processor whose store writes the document text to the file, as the real one would.
class StoringWordProcessor : public FakeWordProcessor {
public:
    using FakeWordProcessor::FakeWordProcessor;
    bool failStore = false;
    void storeActiveDocumentAs(const QString& path) override {
        FakeWordProcessor::storeActiveDocumentAs(path);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(document.text.toUtf8());
        if (failStore) {
            file.write("…");
            throw office::OfficeError(QStringLiteral("disk full"));
        }
    }
};

class StoringBackend : public FakeOfficeBackend {
public:
    bool failStore = false;
    std::shared_ptr<office::WordProcessor> startWordProcessor() override {
        auto instance = std::make_shared<StoringWordProcessor>(&documentTemplates);
        instance->failStore = failStore;
        wordInstances.push_back(instance);
        return instance;
    }
};

class FakeProvider : public cli::OfficeProvider {
public:
    explicit FakeProvider(office::OfficeBackend& backend) : m_backend(backend) {}
    office::OfficeBackend& backend() override { return m_backend; }

private:
    office::OfficeBackend& m_backend;
};

struct CommandLineFixture : ::testing::Test {
    QTemporaryDir folder;
    StoringBackend backend;
    std::shared_ptr<FakeSpreadsheet> spreadsheet = std::make_shared<FakeSpreadsheet>();
    QString workbookPath;
    QString output;
    QString errors;

    void SetUp() override {
        backend.running = spreadsheet;
        workbookPath = folder.filePath("项目.xls");
        QFile(workbookPath).open(QIODevice::WriteOnly); // the file exists on disk; its content is the fake's
        FakeWorkbook workbook;
        workbook.addSheet("slzz").putText("A1", office::Settings{}.projectMarkerText);
        workbook.addSheet("参数");
        workbook.addSheet("设立注册资本实收情况表").putText("A9", "甲");
        FakeSheet& j = workbook.addSheet("J");
        j.putText("D9", "甲");
        j.putText("C5", "【公司】");
        j.putText("B5", "某公司");
        spreadsheet->files[workbookPath] = workbook;
        backend.documentTemplates[programFolder() + "/设立.dot"] =
            FakeDocument::fromMarkedText("【公司】股东{gd}；{gd1}；{gd2}；{CZJE}{CZJE1}");
    }
    QString programFolder() const { return QStringLiteral("/程序"); }
    int run(QStringList arguments) {
        arguments.prepend("quvena");
        output.clear();
        errors.clear();
        QTextStream out(&output);
        QTextStream err(&errors);
        FakeProvider provider(backend);
        return cli::runCommandLine(arguments, provider, programFolder(), out, err);
    }
    static QByteArray contents(const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(CommandLineFixture, MakesTheReportFromACopyOfTheWorkbook) {
    const QString target = folder.filePath("报告.docx");
    for (const QString name : {"设立报告", "establishment", "ESTABLISHMENT"}) {
        QFile::remove(target);
        EXPECT_EQ(run({"report", name, workbookPath, "-o", target}), cli::kDocumentMade) << qPrintable(errors);
        EXPECT_EQ(contents(target), QStringLiteral("某公司股东甲；甲；甲；\n").toUtf8());
        EXPECT_EQ(output.trimmed(), target);
    }
    // Opened as a copy; the workbook file was neither stored nor changed.
    EXPECT_TRUE(spreadsheet->calls.contains("openWorkbookCopy " + workbookPath));
    for (const QString& call : spreadsheet->calls)
        EXPECT_FALSE(call.startsWith("storeActiveWorkbookAs")) << qPrintable(call);
    EXPECT_EQ(filesInFolder(), (QStringList{"报告.docx", "项目.xls"}));
}

TEST_F(CommandLineFixture, NeverOverwritesWithoutForce) {
    const QString target = folder.filePath("报告.pdf");
    QFile file(target);
    file.open(QIODevice::WriteOnly);
    file.write("旧的");
    file.close();
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("已存在")) << qPrintable(errors);
    EXPECT_EQ(contents(target), QByteArray("旧的"));
    EXPECT_TRUE(backend.wordInstances.empty()); // refused before any work
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target, "--force"}), cli::kDocumentMade);
    EXPECT_EQ(contents(target), QStringLiteral("某公司股东甲；甲；甲；\n").toUtf8());
}

TEST_F(CommandLineFixture, GuardMessagesGoToStandardErrorAndNothingIsWritten) {
    spreadsheet->files[workbookPath].sheet("设立注册资本实收情况表").visibility = office::SheetVisibility::Hidden;
    const QString target = folder.filePath("报告.odt");
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("[提示] 目前您刷新的“设立注册资本实收情况表”处于隐藏状态")) << qPrintable(errors);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(filesInFolder(), QStringList{"项目.xls"});
}

TEST_F(CommandLineFixture, AForeignOrUnreadableWorkbookGivesAClearErrorAndNoOutput) {
    spreadsheet->files[workbookPath].sheet("slzz").putText("A1", "别的");
    const QString target = folder.filePath("报告.docx");
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("非标准验资项目表格")) << qPrintable(errors);

    spreadsheet->files.remove(workbookPath); // the office cannot open it
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("无法打开工作簿")) << qPrintable(errors);
    EXPECT_EQ(run({"report", "设立报告", folder.filePath("没有.xls"), "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("找不到工作簿")) << qPrintable(errors);
    EXPECT_EQ(filesInFolder(), QStringList{"项目.xls"});
}

TEST_F(CommandLineFixture, AFailedStoreLeavesNothingHalfWritten) {
    backend.failStore = true;
    const QString target = folder.filePath("报告.docx");
    EXPECT_EQ(run({"report", "设立报告", workbookPath, "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains("无法保存")) << qPrintable(errors);
    EXPECT_EQ(filesInFolder(), QStringList{"项目.xls"});
}

TEST_F(CommandLineFixture, UsageErrors) {
    const QString target = folder.filePath("报告.docx");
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
    EXPECT_EQ(filesInFolder(), QStringList{"项目.xls"});
}

} // namespace
