// How the memory of an office with a screen grows over many reports made as the desktop program
// makes them (one spreadsheet and one word-processor session for the whole run, the workbook and
// the report shown in windows of their own), each report's documents closed before the next one;
// and, on a second office started the same way, the same loop done by a plain Python-UNO client
// that holds nothing of ours, to tell what we keep alive from what the office keeps by itself.
// Needs an X server (DISPLAY) and the built samples and templates.
//
// Usage: bench_office_memory [REPORTS] [keep]
// REPORTS is 150 by default (memory after 1, 1/3, 2/3 and all); with keep the workbook stays
// open over the whole run and only the reports are closed.
#include "OfficeMemory.h"

#include "Catalogues.h"
#include "TestDoubles.h"
#include "TestOffice.h"

#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "office/uno/UnoOffice.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using namespace quvena;

const QString kWorkbook = QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls");

// An office of our own on the screen, as the desktop program starts one (not headless).
struct ScreenOffice {
    QTemporaryDir profile;
    QString pipeName;
    std::unique_ptr<office::UnoOfficeBackend> backend;

    explicit ScreenOffice(const char* role) {
        office::UnoOfficeOptions options;
        pipeName = QStringLiteral("quvena_memory_bench_%1_%2").arg(QString::fromLatin1(role)).arg(getpid());
        options.pipeName = pipeName;
        options.profileUrl = testing::seedOfficeProfile(profile.path());
        options.ownStartedOffice = true;
        backend = office::makeUnoOfficeBackend(options);
        backend->startSpreadsheet();
    }
    ~ScreenOffice() {
        try {
            backend->closeAllDocuments();
        } catch (const office::OfficeError&) {
        }
        backend->terminateStartedOffice();
    }
};

using Samples = std::map<int, bench::ProcessMemory>;

// keepWorkbook: the workbook stays open for the whole run and only each report is closed, as a
// user makes report after report on one engagement; otherwise both close after each report.
Samples ourReports(int count, const std::vector<int>& wanted, bool keepWorkbook) {
    ScreenOffice office("ours");
    office::SpreadsheetSession excel(*office.backend);
    office::WordSession word(*office.backend);
    testing::ScriptedMessages user;
    office::NoDialogHost dialogs;
    office::Environment env{excel, word, office::Settings{}, user, dialogs, testing::programFolder()};
    excel.app().setVisible(true);
    Samples samples;
    if (keepWorkbook)
        excel.app().openWorkbookCopy(kWorkbook);
    for (int report = 1; report <= count; ++report) {
        if (!keepWorkbook)
            excel.app().openWorkbookCopy(kWorkbook);
        testing::runReport(env, "establishment");
        if (word.isEmpty() || !word.app().hasDocument()) {
            std::fprintf(stderr, "report %d made no document\n", report);
            std::exit(1);
        }
        if (keepWorkbook)
            word.app().closeDocument();
        else
            office.backend->closeAllDocuments();
        user.shown.clear();
        user.texts.clear();
        user.titles.clear();
        user.progress.clear();
        for (int sample : wanted)
            if (sample == report)
                samples[report] = bench::officeMemory(office.pipeName);
    }
    return samples;
}

Samples plainReports(int count, const QString& wantedText, bool keepWorkbook) {
    ScreenOffice office("plain");
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(QUVENA_MEMORY_SCRIPT), office.pipeName, kWorkbook,
                  testing::programFolder() + QStringLiteral("/设立.dot"), QString::number(count), wantedText,
                  keepWorkbook ? QStringLiteral("keep") : QStringLiteral("close")});
    if (!script.waitForFinished(3600 * 1000) || script.exitCode() != 0) {
        std::fprintf(stderr, "the plain UNO loop failed\n");
        std::exit(1);
    }
    Samples samples;
    for (const QByteArray& line : script.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 3)
            samples[fields[0].toInt()] = {fields[1].toDouble(), fields[2].toDouble()};
    }
    return samples;
}

void print(const char* title, const Samples& samples) {
    std::printf("%s\n  report   RSS MB   PSS MB\n", title);
    for (const auto& [report, memory] : samples)
        std::printf("  %6d %8.1f %8.1f\n", report, memory.rssMegabytes, memory.pssMegabytes);
    if (samples.size() > 1 && samples.begin()->second.rssMegabytes > 0)
        std::printf("  last / first: RSS %.2fx, PSS %.2fx\n",
                    samples.rbegin()->second.rssMegabytes / samples.begin()->second.rssMegabytes,
                    samples.rbegin()->second.pssMegabytes / samples.begin()->second.pssMegabytes);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_office_memory needs an X server (DISPLAY)\n");
        return 2;
    }
    if (!QFile::exists(kWorkbook) || !QFile::exists(testing::programFolder() + QStringLiteral("/设立.dot"))) {
        std::fprintf(stderr, "bench_office_memory needs the built samples and templates\n");
        return 2;
    }
    const int count = argc > 1 ? std::atoi(argv[1]) : 150;
    std::vector<int> wanted{1};
    for (int part = 1; part <= 3; ++part)
        wanted.push_back(std::max(1, count * part / 3));
    QStringList wantedText;
    for (int sample : wanted)
        wantedText << QString::number(sample);
    const bool keepWorkbook = argc > 2 && qstrcmp(argv[2], "keep") == 0;
    const bool onlyOurs = qEnvironmentVariableIsSet("QUVENA_MEMORY_ONLY_OURS");
    print("reports of ours (menu procedure, desktop sessions):", ourReports(count, wanted, keepWorkbook));
    if (!onlyOurs)
        print("the same loop by a plain Python-UNO client:", plainReports(count, wantedText.join(u','), keepWorkbook));
    std::fflush(nullptr);
    // The offices are ended already; leave without running UNO's static destructors.
    std::_Exit(0);
}
