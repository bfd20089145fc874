// `quvena pack` of a 50-shareholder engagement (report .docx and PDF/A, letter, list, one bank
// confirmation .docx and PDF/A, working papers PDF/A, findings, manifest) against one
// `quvena report` of the same workbook, each a process of its own on the same warm office, in
// turns within one run; the counter `ratio` is the pack's median over the report's.
#include "TestOffice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quvena {
namespace {

using testing::TestOffice;

const QString kWorkbook = QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例50名股东.xls");

// Runs quvena-cli on the warm office; the seconds it took, or a negative value when it failed.
double timedCall(const QStringList& arguments, QString* errors) {
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUVENA_OFFICE_PIPE"), TestOffice::instance().pipeName());
    cli.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    cli.start(QStringLiteral(QUVENA_CLI_EXECUTABLE), arguments);
    if (!cli.waitForFinished(300000) || cli.exitCode() != 0) {
        *errors = QString::fromLocal8Bit(cli.readAllStandardError());
        return -1.0;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Pack50AgainstReport50(benchmark::State& state) {
    if (!QFile::exists(kWorkbook)) {
        state.SkipWithError("the samples are not built");
        return;
    }
    TestOffice::instance().backend(); // the warm office
    QTemporaryDir folder;
    const QString report = QDir(folder.path()).filePath(QStringLiteral("报告.docx"));
    const QString pack = QDir(folder.path()).filePath(QStringLiteral("全套资料"));
    std::vector<double> reports;
    std::vector<double> packs;
    QString errors;
    // One of each first, so that both find the office's caches as warm as the other does.
    timedCall({QStringLiteral("report"), QStringLiteral("设立报告"), kWorkbook, QStringLiteral("-o"), report}, &errors);
    QFile::remove(report);
    for (auto _ : state) {
        const double reportSeconds = timedCall(
            {QStringLiteral("report"), QStringLiteral("设立报告"), kWorkbook, QStringLiteral("-o"), report}, &errors);
        const double packSeconds = timedCall(
            {QStringLiteral("pack"), kWorkbook, QStringLiteral("-o"), pack, QStringLiteral("--force")}, &errors);
        if (reportSeconds < 0 || packSeconds < 0) {
            state.SkipWithError(errors.toLocal8Bit().constData());
            break;
        }
        QFile::remove(report);
        reports.push_back(reportSeconds);
        packs.push_back(packSeconds);
        state.SetIterationTime(packSeconds);
    }
    if (reports.empty())
        return;
    state.counters["report_ms"] = median(reports) * 1000;
    state.counters["pack_ms"] = median(packs) * 1000;
    state.counters["ratio"] = median(packs) / median(reports);
    TestOffice::instance().closeAllDocuments();
}

BENCHMARK(Pack50AgainstReport50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace quvena

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // End the office while UNO is whole, then leave (see tests/office/formulas/OfficeTestMain.cpp).
    quvena::testing::TestOffice& office = quvena::testing::TestOffice::instance();
    office.kill();
    QDir(QFileInfo(office.printFolder()).absolutePath()).removeRecursively();
    std::fflush(nullptr);
    std::_Exit(0);
}
