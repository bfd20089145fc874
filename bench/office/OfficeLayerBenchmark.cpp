// What one step of the commands costs through the office layer against a real headless
// office: a cell read, a formula write, a replace-all and a bookmark insertion. The iteration
// counts are fixed: the document grows with every insertion, so runs of different lengths would
// not compare.
#include "OfficeFiles.h"
#include "TestOffice.h"

#include "office/OfficeBackend.h"
#include "office/Spreadsheet.h"
#include "office/WordProcessor.h"

#include <benchmark/benchmark.h>

namespace {

using quvena::testing::OfficeFiles;
using quvena::testing::TestOffice;

// The references are relative to the cell holding the formula: it takes the entry three columns to
// the left on the data sheet and appends "、" only if the entry one row further down is not 0.
// Placed in D9 it would read A9 and test A10, so the last name in a list gets no separator.
const QString kNameList = QStringLiteral(
    "=IF(设立注册资本实收情况表!R[1]C[-3]<>0,设立注册资本实收情况表!RC[-3]&\"、\",设立注册资本实收情况表!RC[-3])");

// Closes whatever the previous benchmark left open, so that each one starts from a fresh workbook.
// Callers do this before their timed loop.
std::shared_ptr<quvena::office::Spreadsheet> openWorkbook(const OfficeFiles& files) {
    TestOffice::instance().closeAllDocuments();
    auto app = TestOffice::instance().backend().attachSpreadsheet();
    app->openWorkbookCopy(files.writeWorkbook(QStringLiteral("项目.fods"),
                                              {QStringLiteral("J"), QStringLiteral("设立注册资本实收情况表")}));
    // Gives CellRead a filled cell to fetch.
    app->setCellValue(QStringLiteral("设立注册资本实收情况表"), QStringLiteral("A9"), QStringLiteral("张三"));
    return app;
}

std::shared_ptr<quvena::office::WordProcessor> openDocument(const OfficeFiles& files) {
    TestOffice::instance().closeAllDocuments();
    auto word = TestOffice::instance().backend().startWordProcessor();
    // 甲公司 stands once in each paragraph, so a replace-all has two places to change.
    word->addDocument(files.writeDocument(QStringLiteral("设立.fodt"),
                                          {QStringLiteral("致甲公司：{gd}"), QStringLiteral("甲公司全体股东：")}));
    return word;
}

void CellRead(benchmark::State& state) {
    OfficeFiles files;
    const auto app = openWorkbook(files);
    // DoNotOptimize keeps the compiler from discarding the otherwise unused result.
    for (auto _ : state)
        benchmark::DoNotOptimize(app->cellValue(QStringLiteral("设立注册资本实收情况表"), QStringLiteral("A9")));
}
BENCHMARK(CellRead)->Unit(benchmark::kMillisecond)->Iterations(1000);

void FormulaWrite(benchmark::State& state) {
    OfficeFiles files;
    const auto app = openWorkbook(files);
    // Writes the same cell each time, so the workbook does not grow during the run.
    for (auto _ : state)
        app->setCellValue(QStringLiteral("J"), 9, 4, kNameList);
}
BENCHMARK(FormulaWrite)->Unit(benchmark::kMillisecond)->Iterations(500);

void ReplaceAll(benchmark::State& state) {
    OfficeFiles files;
    const auto word = openDocument(files);
    // Swaps the direction on each pass: the first turns 甲公司 into 乙公司, the second turns it back.
    // With a fixed direction, passes after the first would find nothing to replace.
    bool forth = true;
    for (auto _ : state) {
        word->replaceAll(forth ? QStringLiteral("甲公司") : QStringLiteral("乙公司"),
                         forth ? QStringLiteral("乙公司") : QStringLiteral("甲公司"));
        forth = !forth;
    }
}
BENCHMARK(ReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(500);

void BookmarkInsertion(benchmark::State& state) {
    OfficeFiles files;
    const auto word = openDocument(files);
    for (auto _ : state) {
        // Jumps again before each insertion, so an iteration pays for both the search and the
        // typing; 300 iterations add 900 characters.
        word->goToBookmark(QStringLiteral("gd"));
        word->typeText(QStringLiteral("张三、"));
    }
}
BENCHMARK(BookmarkInsertion)->Unit(benchmark::kMillisecond)->Iterations(300);

// The two halves of a bookmark insertion on their own.
void GoToBookmark(benchmark::State& state) {
    OfficeFiles files;
    const auto word = openDocument(files);
    // Types nothing, so the document keeps its size and only the jump is timed.
    for (auto _ : state)
        word->goToBookmark(QStringLiteral("gd"));
}
BENCHMARK(GoToBookmark)->Unit(benchmark::kMillisecond)->Iterations(300);

void TypeTextAtBookmark(benchmark::State& state) {
    OfficeFiles files;
    const auto word = openDocument(files);
    // The single jump comes before the timed loop, which leaves only the typing to be measured.
    word->goToBookmark(QStringLiteral("gd"));
    for (auto _ : state)
        word->typeText(QStringLiteral("张三、"));
}
BENCHMARK(TypeTextAtBookmark)->Unit(benchmark::kMillisecond)->Iterations(300);
} // namespace

int main(int argc, char** argv) {
    // Initialize removes the library's own flags from the arguments, so it must run before the
    // check for unrecognized ones.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TestOffice::instance().backend(); // start the office outside the measured loops
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // All benchmarks share this one office, so it is ended only after the last of them has run.
    TestOffice::shutDown();
    return 0;
}
