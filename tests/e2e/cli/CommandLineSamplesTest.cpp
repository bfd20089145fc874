// The command line with the shipped templates and the sample engagements: one report per
// type, the document list, and a new project workbook per type that its report accepts.
#include "TestOffice.h"
#include "TestOfficeProvider.h"

#include "cli/CommandLineRunner.h"
#include "cli/OfficeProvider.h"
#include "office/CellValue.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/WordProcessor.h"
#include "types/VerificationType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace quvena::testing {
namespace {

// Runs the commands on the shipped templates and sample workbooks and checks exit status,
// messages, JSON and the text of the stored documents. Most tests go through run, which closes
// every document afterwards, so they judge a call by its files and captured text and not by what
// is open. Variants of a sample come from brokenCopy, and everything is written to a temporary
// folder of the test's own. Two tests start the built executable instead, one of them three times
// at once on the shared office. Without the built templates and samples the tests are skipped.
QString example(const QString& name) {
    return QStringLiteral(QUVENA_EXAMPLES_FOLDER "/") + name;
}

class CommandLineSamples : public ::testing::Test {
protected:
    void SetUp() override {
        // One template and one sample are looked for as a sign that the whole set is built.
        // GTEST_SKIP leaves SetUp at once, and the test body does not run.
        if (!QFile::exists(programFolder() + QStringLiteral("/设立.dot")) || !QFile::exists(example("设立示例.xls")))
            GTEST_SKIP() << "the templates and samples are not built";
        TestOffice::instance().closeAllDocuments();
    }
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    // The status is kept while the office is emptied, so the next call or read-back starts with no
    // document open.
    int run(const QStringList& arguments) {
        const int status = runInTestOffice(arguments, programFolder(), output, errors);
        TestOffice::instance().closeAllDocuments();
        return status;
    }
    QString storedText(const QString& path) {
        auto word = TestOffice::instance().backend().startWordProcessor();
        word->addDocument(path);
        // The text is fetched before closing, because the document is gone afterwards.
        const QString text = word->documentText();
        TestOffice::instance().closeAllDocuments();
        return text;
    }

    // One cell to type over. A value that begins with an equals sign is entered as a formula, as
    // =NA() is below.
    struct Edit {
        QString sheet;
        QString address;
        QString value;
    };
    // A copy of a sample with cells typed over, saved as a workbook of its own in the folder.
    QString brokenCopy(const QString& sample, const QString& name, const std::vector<Edit>& edits,
                       const QString& protectJWith = {}) {
        const QString path = folder.filePath(name);
        auto app = TestOffice::instance().backend().attachSpreadsheet();
        app->openWorkbookCopy(example(sample));
        for (const Edit& edit : edits) {
            // Each write is preceded by unprotecting its sheet with the default password; the
            // edited sheets are not protected again before the copy is stored.
            app->unprotectSheet(edit.sheet, office::Settings::defaultProtectionPassword());
            try {
                app->setCellValue(edit.sheet, edit.address, edit.value);
            } catch (const office::OfficeError&) {
                // A formula giving an error value is refused as a write but stays in the cell.
            }
        }
        // Comes after the edits so that they are not locked out. A password other than the default
        // keeps the report from working on J, which is how the first incomplete case loses its
        // shareholders.
        if (!protectJWith.isEmpty())
            app->protectSheet(QStringLiteral("J"), protectJWith);
        app->storeActiveWorkbookAs(path);
        TestOffice::instance().closeAllDocuments();
        return path;
    }

    // Each test has a fixture object of its own, so the folder and all outputs go when the test
    // ends. The Chinese characters in its name are part of every path used here.
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/quvena-输出-XXXXXX")};
    QString output;
    QString errors;
};

TEST_F(CommandLineSamples, OneReportPerTypeAndTheEngagementLetter) {
    // Report name, sample workbook and a phrase the finished document must contain, such as the
    // three shareholders joined in order for the establishment sample.
    const std::vector<std::tuple<QString, QString, QString>> reports{
        {"设立报告", "设立示例.xls", "王振宇、刘思敏、上海沛德投资管理有限公司"},
        {"增资报告", "增资示例.xls", "认缴人民币"},
        {"分期报告", "分期首次示例.xls", "应出资人民币"},
        {"分期非首次", "分期非首次示例.xls", "第2期实际缴纳出资额人民币"},
        {"减资报告", "减资示例.xls", "减少黄嘉明出资人民币"},
        {"分期与增资", "分期补足后增资示例.xls", "现补齐认缴资本"},
        {"资本公积增资", "公积转增示例.xls", "其中本次增加出资额"},
        {"业务约定书", "设立示例.xls", "上海澄川智能科技有限公司"},
    };
    for (const auto& [name, workbook, expected] : reports) {
        const QString target = folder.filePath(name + QStringLiteral(".docx"));
        // Stops at the first report that fails, since there would be no document to read back.
        ASSERT_EQ(run({"report", name, example(workbook), "-o", target}), cli::kDocumentMade)
            << name.toStdString() << ": " << errors.toStdString();
        // A sample's report is whole; its check finds reminders at most (the increase's over-payment).
        EXPECT_FALSE(errors.contains(QStringLiteral("报告不完整"))) << errors.toStdString();
        // A finding's line starts with its severity and two spaces, so the word 错误 elsewhere in a
        // message does not match.
        EXPECT_FALSE(errors.contains(QStringLiteral("错误  "))) << errors.toStdString();
        EXPECT_TRUE(storedText(target).contains(expected)) << name.toStdString();
    }
    // Eight reports, eight files: nothing temporary or hidden is left beside them.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), int(reports.size()));
}

TEST_F(CommandLineSamples, TheWrongReportForASampleIsRefusedWithItsMessage) {
    const QString target = folder.filePath(QStringLiteral("报告.pdf"));
    // A workbook laid out for an establishment meets the increase report, whose guard has to stop
    // before anything is stored.
    EXPECT_EQ(run({"report", "increase", example("设立示例.xls"), "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains(QStringLiteral("目前您刷新的"))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

// Without a workbook the list asks for what every type needs; --type (a name or an alias) keeps
// the common part and that type's section; an unknown type is a usage error that makes nothing.
TEST_F(CommandLineSamples, DocumentListOfEveryTypeOrOfTheOneNamed) {
    // One phrase from the reduction section, one from the establishment section and one from the
    // part common to all types; which of them appear shows which sections were kept.
    const QString reduction = QStringLiteral("刊登减资公告的报纸原件");
    const QString establishment = QStringLiteral("企业名称自主申报");
    const QString common = QStringLiteral("管理层声明书");

    const QString every = folder.filePath(QStringLiteral("资料清单.odt"));
    ASSERT_EQ(run({"document-list", "-o", every}), cli::kDocumentMade) << errors.toStdString();
    const QString everyText = storedText(every);
    for (const QString& phrase : {reduction, establishment, common, QStringLiteral("五、资本公积")})
        EXPECT_TRUE(everyText.contains(phrase)) << phrase.toStdString();

    // The alias and the Chinese name must select the same section. The type is part of the file
    // name, so the second call does not run into the first one's output.
    for (const char* type : {"reduction", "减资"}) {
        const QString one = folder.filePath(QStringLiteral("减资资料清单-%1.docx").arg(QString::fromUtf8(type)));
        ASSERT_EQ(run({"document-list", "--type", type, "-o", one}), cli::kDocumentMade) << errors.toStdString();
        const QString oneText = storedText(one);
        EXPECT_TRUE(oneText.contains(reduction)) << type;
        EXPECT_TRUE(oneText.contains(common)) << type;
        // The line breaks on both sides show that the heading is a paragraph of its own, numbered
        // two when only one type is listed.
        EXPECT_TRUE(oneText.contains(QStringLiteral("\n二、减资\n"))) << type;
        EXPECT_FALSE(oneText.contains(establishment)) << type;
    }

    const QString refused = folder.filePath(QStringLiteral("无此类型.odt"));
    // 合并 is not a known type. The status differs from kNothingMade, which stands for a well-formed
    // call that could not be carried out.
    EXPECT_EQ(run({"document-list", "--type", "合并", "-o", refused}), cli::kUsageError);
    EXPECT_TRUE(errors.contains(QStringLiteral("没有名为“合并”的验资类型"))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(refused));
}

TEST_F(CommandLineSamples, NewWorkbooksAreLaidOutForTheirTypeAndPassItsReportGuards) {
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {"establishment", "设立报告", "xls"},
        {"增资", "增资报告", "xlsx"},
        {"instalment-first", "分期报告", "ods"},
        {"分期(非首次)", "分期非首次", "xls"},
        {"reduction", "减资报告", "xls"},
        {"instalment-increase", "分期与增资", "ods"},
        {"盈余公积、未分配利润等增资", "资本公积增资", "xlsx"},
    };
    for (const auto& [type, report, extension] : cases) {
        const QString workbook = folder.filePath(QStringLiteral("新项目-%1.%2").arg(report, extension));
        ASSERT_EQ(run({"new", type, "-o", workbook}), cli::kDocumentMade) << type.toStdString() << errors.toStdString();
        ASSERT_TRUE(QFileInfo(workbook).size() > 0);

        auto app = TestOffice::instance().backend().attachSpreadsheet();
        app->openWorkbookCopy(workbook);
        int shown = 0;
        for (const types::VerificationType& each : types::verificationTypes())
            shown += !app->columnsHidden(types::sheets::parameters, each.parameterColumn);
        EXPECT_EQ(shown, 1) << type.toStdString();
        EXPECT_FALSE(office::toText(app->cellValue(types::sheets::archiveParameters, types::kTypeCell)).isEmpty());
        TestOffice::instance().closeAllDocuments();

        // The report of that type passes its guards on the new workbook; its empty parameters are
        // errors of the check, so it is made only with them accepted.
        const QString target = folder.filePath(QStringLiteral("新报告-%1.odt").arg(report));
        EXPECT_EQ(run({"report", report, workbook, "-o", target}), cli::kCheckFoundErrors) << report.toStdString();
        EXPECT_EQ(run({"report", report, workbook, "-o", target, "--accept-findings"}), cli::kDocumentMade)
            << report.toStdString() << ": " << errors.toStdString();
    }
    EXPECT_EQ(run({"new", "减资", "-o", folder.filePath(QStringLiteral("新项目-减资报告.xls"))}), cli::kNothingMade);
}

TEST_F(CommandLineSamples, CheckExitsWithItsOwnStatusOnErrorsAndPrintsJson) {
    // A check makes no document, yet a clean one ends with the same status as a successful report.
    EXPECT_EQ(run({"check", example("设立示例.xls")}), cli::kDocumentMade) << errors.toStdString();
    EXPECT_EQ(output.trimmed(), QStringLiteral("未发现问题。"));

    // A reminder alone is no error.
    ASSERT_EQ(run({"check", example("增资示例.xls"), "--json"}), cli::kDocumentMade) << errors.toStdString();
    // The whole of standard output is parsed, so any text besides the JSON would leave an empty
    // object.
    const QJsonObject reminded = QJsonDocument::fromJson(output.toUtf8()).object();
    EXPECT_EQ(reminded.value("type").toString(), QStringLiteral("增资"));
    EXPECT_EQ(reminded.value("errors").toInt(), 0);
    // A missing number reads as 0, so this count of 1 also shows that the zero errors above came
    // from real data.
    EXPECT_EQ(reminded.value("reminders").toInt(), 1);
    const QJsonObject finding = reminded.value("findings").toArray().first().toObject();
    EXPECT_EQ(finding.value("severity").toString(), QStringLiteral("提醒"));
    EXPECT_EQ(finding.value("rule").toString(), QStringLiteral("payments.above-subscription"));
    EXPECT_EQ(finding.value("sheet").toString(), QStringLiteral("新增注册资本实收情况表1"));
    EXPECT_EQ(finding.value("cells").toString(), QStringLiteral("B11"));
    EXPECT_TRUE(finding.value("message").toString().contains(QStringLiteral("600,000.00")));

    // A short payment saved into a workbook of its own.
    const QString broken = brokenCopy("设立示例.xls", "少缴.xls", {{"设立注册资本实收情况表", "D9", "249.123456"}});
    EXPECT_EQ(run({"check", broken}), cli::kCheckFoundErrors);
    // The amount was typed in units of ten thousand yuan: 249.123456 times 10,000 gives
    // 2,491,234.56. The edit was in D9, while the finding points at I9.
    EXPECT_TRUE(output.contains(QStringLiteral("错误  设立注册资本实收情况表!I9  股东 王振宇：实缴 2,491,234.56 元")))
        << output.toStdString();
    // With --json only the form of the output changes; the errors still decide the status.
    EXPECT_EQ(run({"check", broken, "--json"}), cli::kCheckFoundErrors);
    EXPECT_EQ(QJsonDocument::fromJson(output.toUtf8()).object().value("errors").toInt(), 1) << output.toStdString();

    // Without a workbook the call itself is wrong; with the path of a missing file it is well
    // formed but fails, hence the two statuses.
    EXPECT_EQ(run({"check"}), cli::kUsageError);
    EXPECT_EQ(run({"check", folder.filePath(QStringLiteral("没有.xls"))}), cli::kNothingMade);
}

// A report is not made from a workbook whose check finds a 错误 (here a short payment of the
// one-off establishment): the findings on standard error, exit status 4 as `check` gives, no
// file. --accept-findings makes it, with the findings on standard error all the same.
TEST_F(CommandLineSamples, AWorkbookWithAnErrorGivesNoReportUnlessTheFindingsAreAccepted) {
    const QString broken = brokenCopy("设立示例.xls", "少缴.xls", {{"设立注册资本实收情况表", "D9", "249.123456"}});
    const QString finding = QStringLiteral("错误  设立注册资本实收情况表!I9  股东 王振宇：实缴 2,491,234.56 元");
    const QString target = folder.filePath(QStringLiteral("设立报告.docx"));

    EXPECT_EQ(run({"report", "设立报告", broken, "-o", target}), cli::kCheckFoundErrors);
    EXPECT_TRUE(errors.contains(finding)) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("--accept-findings"))) << errors.toStdString();
    EXPECT_TRUE(output.isEmpty()) << output.toStdString();
    EXPECT_EQ(run({"report", "设立报告", broken, "-o", target, "--json"}), cli::kCheckFoundErrors);
    const QJsonObject refused = QJsonDocument::fromJson(output.toUtf8()).object();
    EXPECT_TRUE(refused.value("output").isNull()) << output.toStdString();
    EXPECT_EQ(refused.value("findings").toArray().first().toObject().value("rule").toString(),
              QStringLiteral("payments.paid-in-full"));
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("设立报告*")}, QDir::Files | QDir::Hidden), QStringList{});
    // The copy opened for the check is gone again, whatever the check said.
    EXPECT_EQ(TestOffice::instance().documentCount(), 0);

    EXPECT_EQ(run({"report", "设立报告", broken, "-o", target, "--accept-findings"}), cli::kDocumentMade)
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(finding)) << errors.toStdString();
    EXPECT_EQ(output.trimmed(), QFileInfo(target).absoluteFilePath());
    EXPECT_TRUE(storedText(target).contains(QStringLiteral("王振宇")));
}

// The capital numerals write amounts below 1万亿元: an amount at or beyond it is a 错误 of the
// check (and so no report), never a crash; the 大写 says it cannot write the amount instead of
// dropping its highest digits ("人民币元整"). Registered capital in 万元 on 参数!E7.
TEST_F(CommandLineSamples, AmountsBeyondWhatTheCapitalNumeralsWriteAreErrors) {
    const std::vector<std::pair<QString, bool>> capitals{
        {QStringLiteral("99999999.999999"), false}, // 999,999,999,999.99 元
        {QStringLiteral("100000000"), true},        // 1万亿元
        {QStringLiteral("10000000000000"), true},   // 1e13 万元: beyond a long long in fen
    };
    for (const auto& [capital, beyond] : capitals) {
        SCOPED_TRACE(capital.toStdString());
        const QString workbook =
            brokenCopy("设立示例.xls", QStringLiteral("注册资本%1.xls").arg(capital), {{"参数", "E7", capital}});
        ASSERT_EQ(run({"check", workbook, "--json"}), cli::kCheckFoundErrors) << errors.toStdString();
        QStringList rules;
        for (const QJsonValue each : QJsonDocument::fromJson(output.toUtf8()).object().value("findings").toArray())
            rules << each.toObject().value("rule").toString();
        EXPECT_EQ(rules.contains(QStringLiteral("capitals.range")), beyond) << rules.join(u' ').toStdString();
        // The registered capital differs from the subscriptions either way.
        EXPECT_TRUE(rules.contains(QStringLiteral("subscriptions.total")));
        EXPECT_FALSE(rules.contains(QStringLiteral("capitals.numerals"))) << output.toStdString();

        const QString target = folder.filePath(QStringLiteral("报告%1.odt").arg(capital));
        EXPECT_EQ(run({"report", "设立报告", workbook, "-o", target}), cli::kCheckFoundErrors);
        EXPECT_FALSE(QFile::exists(target));
        const int accepted = run({"report", "设立报告", workbook, "-o", target, "--accept-findings"});
        EXPECT_TRUE(accepted == cli::kDocumentMade || accepted == cli::kIncomplete) << errors.toStdString();
        const QString text = storedText(target);
        EXPECT_FALSE(text.contains(QStringLiteral("人民币元整")));
        EXPECT_EQ(text.contains(QStringLiteral("金额超出大写范围")), beyond);
        if (!beyond) {
            EXPECT_TRUE(text.contains(QStringLiteral(
                "人民币999,999,999,999.99元（大写：人民币玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分）")))
                << text.toStdString();
        }
    }
}

// A report that lacks something is made, but not reported as a success: each omission on
// standard error, its own exit status, the same as data with --json.
TEST_F(CommandLineSamples, AnIncompleteReportIsListedAndExitsWithItsOwnStatus) {
    const QString sheet = QStringLiteral("设立注册资本实收情况表");
    struct Case {
        const char* name;
        QString workbook;
        QString rule;
        QStringList cells;
        QString message;
    };
    const std::vector<Case> cases{
        {"TextSheetProtectedWithAnotherPassword",
         brokenCopy("设立示例.xls", "J另设密码.xls", {}, QStringLiteral("另一个密码")),
         "report.shareholder-left-out",
         {"A9", "A10", "A11"},
         "股东“王振宇”（设立注册资本实收情况表!A9）未写入报告"},
        {"ErrorValueAsAName",
         brokenCopy("设立示例.xls", "错误值股东.xls", {{sheet, "A10", "=NA()"}}),
         "report.shareholder-left-out",
         {"A10"},
         "A10 的股东名称为错误值 #N/A"},
        {"MoreShareholdersThanTheList",
         brokenCopy("设立示例50名股东.xls", "52名股东.xls",
                    {{sheet, "A59", "第五十一名股东"}, {sheet, "A61", "第五十二名股东"}}),
         "report.beyond-list-window",
         {"A59:A61"},
         "第59至61行的 2 名股东"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const QString target = folder.filePath(QString::fromUtf8(each.name) + QStringLiteral(".odt"));
        // A name that is an error value is a 错误 of the check as well: accepted here, to see the report.
        EXPECT_EQ(run({"report", "设立报告", each.workbook, "-o", target, "--accept-findings"}), cli::kIncomplete)
            << errors.toStdString();
        EXPECT_TRUE(QFile::exists(target));
        EXPECT_TRUE(errors.contains(QStringLiteral("报告不完整"))) << errors.toStdString();
        EXPECT_TRUE(errors.contains(each.message)) << errors.toStdString();

        ASSERT_EQ(run({"report", "设立报告", each.workbook, "-o", target, "--force", "--json", "--accept-findings"}),
                  cli::kIncomplete);
        const QJsonObject made = QJsonDocument::fromJson(output.toUtf8()).object();
        EXPECT_EQ(made.value("output").toString(), QFileInfo(target).absoluteFilePath());
        EXPECT_FALSE(made.value("complete").toBool(true));
        QStringList cells;
        for (const QJsonValue omission : made.value("omissions").toArray()) {
            EXPECT_EQ(omission.toObject().value("rule").toString(), each.rule);
            EXPECT_EQ(omission.toObject().value("sheet").toString(), sheet);
            cells << omission.toObject().value("cells").toString();
        }
        EXPECT_EQ(cells, each.cells);
    }
    // A whole report says so in its data as well.
    const QString whole = folder.filePath(QStringLiteral("完整.odt"));
    ASSERT_EQ(run({"report", "设立报告", example("设立示例.xls"), "-o", whole, "--json"}), cli::kDocumentMade);
    EXPECT_TRUE(QJsonDocument::fromJson(output.toUtf8()).object().value("complete").toBool());
}

// The executable itself, as a user runs it, on an office of its own.
TEST_F(CommandLineSamples, TheExecutableMakesAReport) {
    const QString target = folder.filePath(QStringLiteral("设立.pdf"));
    QProcess cli;
    cli.start(QStringLiteral(QUVENA_CLI_EXECUTABLE), {QStringLiteral("report"), QStringLiteral("设立报告"),
                                                      example("设立示例.xls"), QStringLiteral("-o"), target});
    ASSERT_TRUE(cli.waitForFinished(180000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // Standard output holds nothing but the absolute path of the report, so a script can use it as
    // it is.
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()).trimmed(), QFileInfo(target).absoluteFilePath());
    QFile pdf(target);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// Three calls at once on one office, each on a workbook of its own: every report names its own
// company and none of the others', whatever workbook the office has in front meanwhile.
TEST_F(CommandLineSamples, ParallelCallsOnOneOfficeEachReportTheirOwnWorkbook) {
    // Report, sample and the company that only this call's document may name.
    const std::vector<std::tuple<QString, QString, QString>> calls{
        {"设立报告", "设立示例.xls", "上海澄川智能科技有限公司"},
        {"设立报告", "设立示例50名股东.xls", "宁波众合精工科技有限公司"},
        {"增资报告", "增资示例.xls", "杭州晴岚生物医药有限公司"},
    };
    TestOffice::instance().backend(); // the one office all calls attach to
    // setProcessEnvironment replaces the whole environment, so the pipe name is added to a copy of
    // the present one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUVENA_OFFICE_PIPE"), TestOffice::instance().pipeName());
    // The second round meets an office that has already served three calls. Round and call number
    // are both in the file name, so no output exists beforehand.
    for (int round = 1; round <= 2; ++round) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (size_t call = 0; call < calls.size(); ++call) {
            const auto& [name, workbook, company] = calls[call];
            // start returns without waiting for the call to end, so the three overlap. QProcess
            // cannot be copied or moved, hence the pointers.
            auto cli = std::make_unique<QProcess>();
            cli->setProcessEnvironment(environment);
            cli->start(QStringLiteral(QUVENA_CLI_EXECUTABLE),
                       {QStringLiteral("report"), name, example(workbook), QStringLiteral("-o"),
                        folder.filePath(QStringLiteral("并行%1-%2.odt").arg(round).arg(call))});
            running.push_back(std::move(cli));
        }
        // Every process has to end before the first document is read back, because storedText
        // closes all documents in the shared office and would take them from a call still at work.
        for (size_t call = 0; call < calls.size(); ++call) {
            ASSERT_TRUE(running[call]->waitForFinished(180000));
            EXPECT_EQ(running[call]->exitCode(), 0) << running[call]->readAllStandardError().toStdString();
        }
        for (size_t call = 0; call < calls.size(); ++call) {
            const QString text = storedText(folder.filePath(QStringLiteral("并行%1-%2.odt").arg(round).arg(call)));
            // Nine comparisons a round: each text must contain its own company and neither of the
            // other two.
            for (size_t other = 0; other < calls.size(); ++other)
                EXPECT_EQ(text.contains(std::get<2>(calls[other])), other == call)
                    << "round " << round << ", " << std::get<1>(calls[call]).toStdString() << " and "
                    << std::get<2>(calls[other]).toStdString();
        }
    }
}

} // namespace
} // namespace quvena::testing
