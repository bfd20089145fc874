// How long the establishment report takes for 50 shareholders with the office already running:
// the formula writer alone, the menu's procedure alone, and `quvena report` from command line
// to the stored .docx. Uses the shipped "设立.dot" and the 50-shareholder sample engagement when
// they are built, otherwise a workbook and a small template of its own with the same bookmarks.
// With the samples built it also times the 3-shareholder report and the increase writer over 50
// rows (250 cells), counts the messages a report sends to the office, and follows the office's
// memory over many reports.
#include "MessageCountingPipe.h"
#include "OfficeFiles.h"
#include "TestOffice.h"

#include "Catalogues.h"
#include "TestDoubles.h"
#include "app/CommandBinding.h"
#include "cli/CommandLineRunner.h"
#include "cli/OfficeProvider.h"
#include "office/OfficeBackend.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/UndoStep.h"
#include "office/WordSession.h"
#include "office/uno/UnoOffice.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "ports/UserMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace quvena;
using testing::TestOffice;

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

bool samplesBuilt() {
    return QFile::exists(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls")) &&
           QFile::exists(testing::programFolder() + QStringLiteral("/设立.dot"));
}

void runWithEnvironment(const std::function<void(office::Environment&)>& command) {
    office::SpreadsheetSession excel(TestOffice::instance().backend());
    office::WordSession word(TestOffice::instance().backend());
    testing::ScriptedMessages user;
    office::NoDialogHost dialogs;
    office::Environment env{excel, word, office::Settings{}, user, dialogs, engagement().programFolder};
    command(env);
}

int runCommandLine(const QString& workbook, const QString& target, cli::OfficeProvider& office) {
    QFile::remove(target);
    QString output;
    QString errors;
    QTextStream out(&output);
    QTextStream err(&errors);
    return cli::runCommandLine({"quvena", "report", "设立报告", workbook, "-o", target}, office,
                               engagement().programFolder, out, err);
}

// The resident memory of the test office, in megabytes: soffice.bin with the test pipe in its
// command line.
double officeMemoryMegabytes() {
    const QByteArray pipe = TestOffice::instance().pipeName().toUtf8();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = commandLine.readAll();
        if (!text.contains("soffice.bin") || !text.contains(pipe))
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(entry));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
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
        state.ResumeTiming();
        RunningOffice office;
        if (runCommandLine(e.workbook, target, office) != cli::kDocumentMade)
            state.SkipWithError("the command line made no report");
    }
    TestOffice::instance().closeAllDocuments();
}

void EstablishmentReport3InOffice(benchmark::State& state) {
    if (!samplesBuilt())
        return state.SkipWithError("the samples are not built");
    for (auto _ : state) {
        state.PauseTiming();
        TestOffice::instance().closeAllDocuments();
        TestOffice::instance().backend().attachSpreadsheet()->openWorkbookCopy(
            QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls"));
        state.ResumeTiming();
        runWithEnvironment([](office::Environment& env) { quvena::testing::runReport(env, "establishment"); });
    }
    TestOffice::instance().closeAllDocuments();
}

// The increase sample with 50 subscribers: 5 formula cells a row, 250 cells.
QString increaseWorkbook50() {
    static const QString path = [] {
        static testing::OfficeFiles files;
        auto app = TestOffice::instance().backend().attachSpreadsheet();
        app->openWorkbookCopy(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/增资示例.xls"));
        const QString password = office::Settings{}.protectionPassword;
        for (const QString& sheet :
             {QStringLiteral("新增注册资本实收情况表1"), QStringLiteral("新增注册资本实收情况表2")}) {
            try {
                app->unprotectSheet(sheet, password);
            } catch (const office::OfficeError&) {
            }
            for (int row = 9; row <= 58; ++row) {
                const QString r = QString::number(row);
                app->setCellValue(sheet, "A" + r, QStringLiteral("股东%1有限公司").arg(row - 8));
                app->setCellValue(sheet, "B" + r, QStringLiteral("20"));
                app->setCellValue(sheet, "C" + r, QStringLiteral("10"));
                app->setCellValue(sheet, "H" + r, QStringLiteral("10"));
            }
        }
        const QString stored = files.path(QStringLiteral("增资五十名.xls"));
        app->storeActiveWorkbookAs(stored);
        TestOffice::instance().closeAllDocuments();
        return stored;
    }();
    return path;
}

void IncreaseFormulas50FirstWrite(benchmark::State& state) {
    if (!samplesBuilt())
        return state.SkipWithError("the samples are not built");
    const QString workbook = increaseWorkbook50();
    for (auto _ : state) {
        state.PauseTiming();
        TestOffice::instance().closeAllDocuments();
        TestOffice::instance().backend().attachSpreadsheet()->openWorkbookCopy(workbook);
        state.ResumeTiming();
        runWithEnvironment(
            [](office::Environment& env) { quvena::testing::writeFormulas(env, types::VerificationTypeId::Increase); });
    }
    TestOffice::instance().closeAllDocuments();
}

// The writer run again on a workbook that holds its formulas already (a report made twice).
void IncreaseFormulas50Again(benchmark::State& state) {
    if (!samplesBuilt())
        return state.SkipWithError("the samples are not built");
    TestOffice::instance().closeAllDocuments();
    TestOffice::instance().backend().attachSpreadsheet()->openWorkbookCopy(increaseWorkbook50());
    runWithEnvironment(
        [](office::Environment& env) { quvena::testing::writeFormulas(env, types::VerificationTypeId::Increase); });
    for (auto _ : state)
        runWithEnvironment(
            [](office::Environment& env) { quvena::testing::writeFormulas(env, types::VerificationTypeId::Increase); });
    TestOffice::instance().closeAllDocuments();
}

// Where a report's messages go: with QUVENA_BENCH_CALLS set to a file name, the calls of the
// last report by method, the most frequent first.
void writeCalls(const std::map<std::string, long>& calls) {
    const QString target = qEnvironmentVariable("QUVENA_BENCH_CALLS");
    if (target.isEmpty())
        return;
    std::vector<std::pair<long, std::string>> sorted;
    for (const auto& [method, count] : calls)
        sorted.emplace_back(count, method);
    std::sort(sorted.rbegin(), sorted.rend());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const auto& [count, method] : sorted)
        file.write(QByteArray::number(qlonglong(count)) + ' ' + QByteArray::fromStdString(method) + '\n');
}

// An office of its own for counting the menu procedure's messages in this process: the test
// office's connection already knows the objects of its office, so a second connection to that
// one would carry some calls past the counter. This office is reached only through the counting
// pipe, by a backend of its own.
class CountedOffice {
public:
    CountedOffice() {
        m_pipe = QStringLiteral("quvena_bench_menu_%1").arg(getpid());
        m_office.setProgram(QStringLiteral("/usr/lib/libreoffice/program/soffice.bin"));
        // With QUVENA_BENCH_SCREEN set (and an X server), an office with a screen, as the desktop
        // program starts one.
        const bool screen = qEnvironmentVariableIsSet("QUVENA_BENCH_SCREEN");
        m_office.setArguments({screen ? QStringLiteral("--invisible") : QStringLiteral("--headless"),
                               QStringLiteral("--norestore"), QStringLiteral("--nologo"), QStringLiteral("--nodefault"),
                               QStringLiteral("--nolockcheck"),
                               QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(m_pipe),
                               QStringLiteral("-env:UserInstallation=") +
                                   testing::seedOfficeProfile(m_profile.filePath(QStringLiteral("profile")))});
        m_office.setStandardOutputFile(QProcess::nullDevice());
        m_office.setStandardErrorFile(QProcess::nullDevice());
        m_office.setChildProcessModifier([] {
            umask(077); // no other user may connect to the pipe
            prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        m_office.start();
        if (!m_office.waitForStarted() || !waitUntilListening())
            return;
        m_counter = std::make_unique<bench::MessageCountingPipe>(m_pipe);
        office::UnoOfficeOptions options;
        options.pipeName = m_counter->pipeName();
        options.headless = !screen;
        m_backend = office::makeUnoOfficeBackend(options);
        m_backend->startSpreadsheet();
    }
    ~CountedOffice() {
        m_backend.reset();
        m_counter.reset();
        m_office.kill();
        m_office.waitForFinished();
    }

    bool ready() const { return m_backend != nullptr; }
    office::UnoOfficeBackend& backend() { return *m_backend; }
    bench::MessageCountingPipe& counter() { return *m_counter; }

private:
    bool waitUntilListening() {
        const QByteArray path = QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(getuid()).arg(m_pipe).toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), std::min(size_t(path.size()), sizeof(address.sun_path) - 1));
        for (int attempt = 0; attempt < 300; ++attempt) {
            const int probe = socket(AF_UNIX, SOCK_STREAM, 0);
            const bool answered = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
            ::close(probe);
            if (answered)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir m_profile;
    QString m_pipe;
    QProcess m_office;
    std::unique_ptr<bench::MessageCountingPipe> m_counter;
    std::unique_ptr<office::UnoOfficeBackend> m_backend;
};

// The menu procedure as the tool window runs it (in this process, the workbook recording undo):
// the tool window's report command, the data check before the report included, bound to the
// workbook and as one undo step, on the counted office; time and messages of one report, by
// method with QUVENA_BENCH_CALLS.
void countedMenuReport(benchmark::State& state, const QString& workbook) {
    CountedOffice counted;
    if (!counted.ready())
        return state.SkipWithError("the counted office did not start");
    app::Command command(app::CommandId::RunReport);
    command.report = &quvena::testing::report("establishment");
    const app::CommandProcedure procedure = app::commandProcedure(command);
    office::SpreadsheetSession excel(counted.backend());
    testing::ScriptedMessages user;
    office::NoDialogHost dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        counted.backend().closeAllDocuments();
        excel.app().openWorkbookCopy(workbook);
        // On an office with a screen the workbook is shown, as in the desktop program.
        if (qEnvironmentVariableIsSet("QUVENA_BENCH_SCREEN"))
            excel.app().setVisible(true);
        office::WordSession word(counted.backend());
        office::Environment env{excel, word, office::Settings{}, user, dialogs, engagement().programFolder};
        counted.counter().resetCounts();
        state.ResumeTiming();
        {
            // As the tool window runs a command: bound to the workbook active now, its changes
            // to the workbook one undo step.
            const office::WorkbookBinding binding(excel);
            const office::UndoStep undoStep(excel, app::commandCaption(command));
            office::endsAtFirstFailure([&] { procedure(env); });
        }
        state.PauseTiming();
        state.counters["to_office"] = double(counted.counter().messagesToOffice());
        state.counters["from_office"] = double(counted.counter().messagesFromOffice());
        writeCalls(counted.counter().callsToOffice());
        if (word.isEmpty() || !word.app().hasDocument())
            state.SkipWithError("the menu procedure made no document");
        state.ResumeTiming();
    }
    counted.backend().closeAllDocuments();
}

// The increase writer as the tool window runs it (bound to the workbook, its changes one undo
// step) on the counted office: the first write on a fresh copy of the 50-subscriber workbook
// (argument 0), or the writer again on a workbook that holds its formulas already (argument 1);
// time and messages of one write, by method with QUVENA_BENCH_CALLS.
void IncreaseFormulas50MenuCounted(benchmark::State& state) {
    if (!samplesBuilt())
        return state.SkipWithError("the samples are not built");
    const bool again = state.range(0) == 1;
    const QString workbook = increaseWorkbook50();
    CountedOffice counted;
    if (!counted.ready())
        return state.SkipWithError("the counted office did not start");
    office::SpreadsheetSession excel(counted.backend());
    office::WordSession word(counted.backend());
    testing::ScriptedMessages user;
    office::NoDialogHost dialogs;
    office::Environment env{excel, word, office::Settings{}, user, dialogs, engagement().programFolder};
    const auto write = [&] {
        const office::WorkbookBinding binding(excel);
        const office::UndoStep undoStep(excel, QStringLiteral("写入公式"));
        quvena::testing::writeFormulas(env, types::VerificationTypeId::Increase);
    };
    // On an office with a screen (QUVENA_BENCH_SCREEN) the workbook is shown, as in the desktop
    // program.
    const auto openShown = [&](const QString& path) {
        excel.app().openWorkbookCopy(path);
        if (qEnvironmentVariableIsSet("QUVENA_BENCH_SCREEN"))
            excel.app().setVisible(true);
    };
    if (again) {
        openShown(workbook);
        write();
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!again) {
            counted.backend().closeAllDocuments();
            openShown(workbook);
        }
        counted.counter().resetCounts();
        state.ResumeTiming();
        write();
        state.PauseTiming();
        state.counters["to_office"] = double(counted.counter().messagesToOffice());
        state.counters["from_office"] = double(counted.counter().messagesFromOffice());
        writeCalls(counted.counter().callsToOffice());
        state.ResumeTiming();
    }
    counted.backend().closeAllDocuments();
}

void EstablishmentReport50MenuCounted(benchmark::State& state) {
    countedMenuReport(state, engagement().workbook);
}

void EstablishmentReport3MenuCounted(benchmark::State& state) {
    if (!samplesBuilt())
        return state.SkipWithError("the samples are not built");
    countedMenuReport(state, QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls"));
}

// `quvena report` of 50 shareholders as the user runs it, a process of its own on the warm office,
// and the messages it sends to the office and gets back, counted on a pipe in front of the
// office. (Counted in a process of its own: a second connection of this process to the same
// office would carry the calls on objects the first one knows already.)
void EstablishmentReport50CommandLineProcess(benchmark::State& state) {
    Engagement& e = engagement();
    TestOffice::instance().backend(); // the warm office
    bench::MessageCountingPipe pipe(TestOffice::instance().pipeName());
    const QString target = e.files.path(QStringLiteral("计数.docx"));
    for (auto _ : state) {
        state.PauseTiming();
        TestOffice::instance().closeAllDocuments();
        QFile::remove(target);
        pipe.resetCounts();
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUVENA_OFFICE_PIPE"), pipe.pipeName());
        cli.setProcessEnvironment(environment);
        state.ResumeTiming();
        // QUVENA_BENCH_CLI names another build's quvena-cli (figures before and after a change).
        cli.start(qEnvironmentVariable("QUVENA_BENCH_CLI", QStringLiteral(QUVENA_CLI_EXECUTABLE)),
                  {QStringLiteral("report"), QStringLiteral("设立报告"), e.workbook, QStringLiteral("-o"), target});
        if (!cli.waitForFinished(120000) || cli.exitCode() != 0) {
            const QByteArray errors = cli.readAllStandardError();
            state.SkipWithError(errors.constData());
            break;
        }
        state.PauseTiming();
        state.counters["to_office"] = double(pipe.messagesToOffice());
        state.counters["from_office"] = double(pipe.messagesFromOffice());
        writeCalls(pipe.callsToOffice());
        state.ResumeTiming();
    }
    TestOffice::instance().closeAllDocuments();
}

// The office's memory after the first of many `quvena report` calls on the warm office and
// after the last one, each report's documents closed in between.
void OfficeMemoryOverReports(benchmark::State& state) {
    Engagement& e = engagement();
    const QString workbook = samplesBuilt() ? QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls") : e.workbook;
    const QString target = e.files.path(QStringLiteral("内存.docx"));
    RunningOffice office;
    for (auto _ : state) {
        for (int report = 1; report <= state.range(0); ++report) {
            TestOffice::instance().closeAllDocuments();
            if (runCommandLine(workbook, target, office) != cli::kDocumentMade)
                return state.SkipWithError("the command line made no report");
            TestOffice::instance().closeAllDocuments();
            if (report == 1)
                state.counters["first_MB"] = officeMemoryMegabytes();
        }
        state.counters["last_MB"] = officeMemoryMegabytes();
    }
}

BENCHMARK(EstablishmentFormulas50)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(EstablishmentReport50InOffice)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EstablishmentReport50CommandLine)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EstablishmentReport3InOffice)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(IncreaseFormulas50FirstWrite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(IncreaseFormulas50Again)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(IncreaseFormulas50MenuCounted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(EstablishmentReport50MenuCounted)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(EstablishmentReport3MenuCounted)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(EstablishmentReport50CommandLineProcess)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OfficeMemoryOverReports)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(150);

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
