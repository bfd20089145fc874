// How long the establishment report takes for 50 shareholders with the office already running:
// the formula writer alone, the menu's procedure alone, and `quvena report` from command line
// to the stored .docx. Uses the shipped "设立.dot" and the 50-shareholder sample engagement when
// they are built, otherwise a workbook and a small template of its own with the same bookmarks.
#include "OfficeFiles.h"
#include "TestOffice.h"

#include "Catalogues.h"
#include "cli/CommandLineRunner.h"
#include "cli/OfficeProvider.h"
#include "office/DialogHost.h"
#include "office/Environment.h"
#include "office/OfficeBackend.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/UserMessages.h"
#include "office/WordSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using namespace quvena;
using testing::TestOffice;

class SilentUser : public office::UserMessages {
public:
    office::MessageAnswer ask(const QString&, const QString&, office::MessageIcon, office::MessageButtons) override {
        return office::MessageAnswer::Ok;
    }
};
class RunningOffice : public cli::OfficeProvider {
public:
    office::OfficeBackend& backend() override { return TestOffice::instance().backend(); }
};

// A project workbook with 50 shareholders and a program folder with the template.
struct Engagement {
    testing::OfficeFiles files;
    QString workbook;
    QString programFolder;

    Engagement() {
        const QString sample = QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例50名股东.xls");
        if (QFile::exists(sample) && QFile::exists(testing::programFolder() + QStringLiteral("/设立.dot"))) {
            workbook = sample;
            programFolder = testing::programFolder();
            return;
        }
        auto app = TestOffice::instance().backend().attachSpreadsheet();
        const QString data = QStringLiteral("设立注册资本实收情况表");
        app->openWorkbookCopy(files.writeWorkbook(
            QStringLiteral("源.fods"), {QStringLiteral("slzz"), QStringLiteral("参数"), data, QStringLiteral("J")}));
        app->setCellValue("slzz", "A1", office::Settings{}.projectMarkerText);
        for (int row = 9; row <= 58; ++row) {
            const QString r = QString::number(row);
            app->setCellValue(data, "A" + r, QStringLiteral("股东%1有限公司").arg(row - 8));
            app->setCellValue(data, "B" + r, QStringLiteral("20"));
            app->setCellValue(data, "C" + r, QStringLiteral("0.02"));
            app->setCellValue(data, "J" + r, QStringLiteral("20"));
            app->setCellValue(data, "L" + r, QStringLiteral("20"));
        }
        for (int row = 5; row <= 24; ++row) {
            app->setCellValue("J", QStringLiteral("C%1").arg(row), QStringLiteral("【占位%1】").arg(row));
            app->setCellValue("J", QStringLiteral("B%1").arg(row), QStringLiteral("值%1").arg(row));
        }
        workbook = files.path(QStringLiteral("五十名股东.ods"));
        app->storeActiveWorkbookAs(workbook);
        files.writeDocument(QStringLiteral("设立.dot"),
                            {QStringLiteral("股东{gd}出资。"), QStringLiteral("{CZJE}"), QStringLiteral("{gd1}"),
                             QStringLiteral("{CZJE1}"), QStringLiteral("{gd2}【占位5】【占位24】")});
        programFolder = QFileInfo(files.path(QStringLiteral("设立.dot"))).absolutePath();
        TestOffice::instance().closeAllDocuments();
    }
};

Engagement& engagement() {
    static Engagement instance;
    return instance;
}

void runWithEnvironment(const std::function<void(office::Environment&)>& command) {
    office::SpreadsheetSession excel(TestOffice::instance().backend());
    office::WordSession word(TestOffice::instance().backend());
    SilentUser user;
    office::NoDialogHost dialogs;
    office::Environment env{excel, word, office::Settings{}, user, dialogs, engagement().programFolder};
    command(env);
}

void EstablishmentFormulas50(benchmark::State& state) {
    Engagement& e = engagement();
    TestOffice::instance().backend().attachSpreadsheet()->openWorkbookCopy(e.workbook);
    for (auto _ : state)
        runWithEnvironment([](office::Environment& env) {
            quvena::testing::writeFormulas(env, types::VerificationTypeId::Establishment);
        });
    TestOffice::instance().closeAllDocuments();
}

void EstablishmentReport50InOffice(benchmark::State& state) {
    Engagement& e = engagement();
    for (auto _ : state) {
        state.PauseTiming();
        TestOffice::instance().closeAllDocuments();
        TestOffice::instance().backend().attachSpreadsheet()->openWorkbookCopy(e.workbook);
        state.ResumeTiming();
        runWithEnvironment([](office::Environment& env) { quvena::testing::runReport(env, "establishment"); });
    }
    TestOffice::instance().closeAllDocuments();
}

void EstablishmentReport50CommandLine(benchmark::State& state) {
    Engagement& e = engagement();
    const QString target = e.files.path(QStringLiteral("报告.docx"));
    for (auto _ : state) {
        state.PauseTiming();
        TestOffice::instance().closeAllDocuments();
        QFile::remove(target);
        state.ResumeTiming();
        QString output;
        QString errors;
        QTextStream out(&output);
        QTextStream err(&errors);
        RunningOffice office;
        const int status = cli::runCommandLine({"quvena", "report", "设立报告", e.workbook, "-o", target}, office,
                                               e.programFolder, out, err);
        if (status != cli::kDocumentMade)
            state.SkipWithError(qPrintable(errors));
    }
    TestOffice::instance().closeAllDocuments();
}

BENCHMARK(EstablishmentFormulas50)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(EstablishmentReport50InOffice)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EstablishmentReport50CommandLine)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // End the office while UNO is whole, then leave (see tests/office/formulas/OfficeTestMain.cpp).
    TestOffice& office = TestOffice::instance();
    office.kill();
    QDir(QFileInfo(office.printFolder()).absolutePath()).removeRecursively();
    std::fflush(nullptr);
    std::_Exit(0);
}
