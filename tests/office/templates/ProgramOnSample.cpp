// The program's own procedures on a built workbook, in an office that a test already runs (the
// one QUVENA_OFFICE_PIPE names), for the template tests to read what they leave:
//
//   program_on_sample report NAME WORKBOOK
//       opens an untitled copy of the workbook, makes the report NAME from it exactly as the
//       menu does (its formula writer included), and leaves the copy and the document open in
//       the office; prints {"document": made, "messages": [...], "formula_rows": N}, N being the
//       rows of the writer's range that hold its formulas afterwards.
//   program_on_sample keys WORKBOOK SHEET COLUMN FIRST LAST THRESHOLD
//       prints {"holds": [...]}: whether the program's key condition holds for each cell of the
//       column from row FIRST to LAST of an untitled copy of the workbook (closed again).
//
// Exit status 0 when it did what was asked, 1 when it could not (message on standard error),
// 2 for wrong arguments.
#include "formulas/FormulaWriterDescription.h"
#include "office/CellValue.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "ports/UserMessages.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"
#include "reports/ReportEngine.h"

#include "office/uno/UnoOffice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <memory>

namespace {

using namespace quvena;

// Nobody answers: every message is kept for the test to see, and a question gets OK.
class KeptMessages : public office::UserMessages {
public:
    QJsonArray texts;
    office::MessageAnswer ask(const QString& text, const QString&, office::MessageIcon,
                              office::MessageButtons) override {
        texts.append(text);
        return office::MessageAnswer::Ok;
    }
};

// The office the test runs; never one of the user's, never a new one.
std::unique_ptr<office::UnoOfficeBackend> testOffice() {
    office::UnoOfficeOptions options;
    options.pipeName = qEnvironmentVariable("QUVENA_OFFICE_PIPE");
    if (options.pipeName.isEmpty())
        throw office::OfficeError(QStringLiteral("QUVENA_OFFICE_PIPE names no office"));
    return office::makeUnoOfficeBackend(options);
}

// The rows of the writer's range in which every cell of the writer holds a formula.
int formulaRows(office::Spreadsheet& app, const formulas::FormulaWriterDescription& writer) {
    const QString sheet = formulas::textSheet(writer);
    int rows = 0;
    for (int row = writer.firstRow; row <= writer.lastRow; ++row) {
        bool all = true;
        for (const formulas::FormulaCell& cell : writer.cells) {
            const QString spelling = cell.sheetSpelling.isEmpty() ? sheet : cell.sheetSpelling;
            if (app.cellFormulaR1C1(spelling, cell.column + QString::number(row)).isEmpty()) {
                all = false;
                break;
            }
        }
        rows += all ? 1 : 0;
    }
    return rows;
}

int makeReport(const QString& name, const QString& workbook, QTextStream& out) {
    const reports::ReportDescription* report = reports::findReport(name);
    if (!report)
        throw office::OfficeError(QStringLiteral("no report %1").arg(name));
    const auto backend = testOffice();
    office::SpreadsheetSession excel(*backend);
    office::WordSession word(*backend);
    KeptMessages messages;
    office::NoDialogHost dialogs;
    office::Environment env{excel,    word,    office::Settings{},
                            messages, dialogs, qEnvironmentVariable("QUVENA_PROGRAM_FOLDER")};
    const office::WorkbookBinding binding(excel);
    excel.app().openWorkbookCopy(QFileInfo(workbook).absoluteFilePath());
    reports::runReport(env, *report);
    const formulas::FormulaWriterDescription* writer = reports::formulaWriter(*report);
    const QJsonObject result{
        {QStringLiteral("document"), office::valueOr([&] { return word.app().hasDocument(); }, false)},
        {QStringLiteral("messages"), messages.texts},
        {QStringLiteral("formula_rows"), writer ? formulaRows(excel.app(), *writer) : 0},
    };
    out << QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)) << '\n';
    return 0;
}

int keyCells(const QStringList& arguments, QTextStream& out) {
    bool firstRead = false;
    bool lastRead = false;
    bool thresholdRead = false;
    const int first = arguments[4].toInt(&firstRead);
    const int last = arguments[5].toInt(&lastRead);
    const double threshold = arguments[6].toDouble(&thresholdRead);
    if (!firstRead || !lastRead || !thresholdRead)
        return 2;
    const auto backend = testOffice();
    office::SpreadsheetSession excel(*backend);
    const office::WorkbookBinding binding(excel);
    excel.app().openWorkbookCopy(QFileInfo(arguments[1]).absoluteFilePath());
    QJsonArray holds;
    for (int row = first; row <= last; ++row)
        holds.append(office::exceedsThreshold(excel.app().cellValue(arguments[2], arguments[3] + QString::number(row)),
                                              threshold));
    office::skipOnFailure([&] { excel.app().closeActiveWorkbook(); });
    out << QString::fromUtf8(
               QJsonDocument(QJsonObject{{QStringLiteral("holds"), holds}}).toJson(QJsonDocument::Compact))
        << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QTextStream out(stdout);
    QTextStream errors(stderr);
    try {
        if (arguments.size() == 3 && arguments[0] == QStringLiteral("report"))
            return makeReport(arguments[1], arguments[2], out);
        if (arguments.size() == 7 && arguments[0] == QStringLiteral("keys"))
            return keyCells(arguments, out);
    } catch (const office::OfficeError& error) {
        errors << "program_on_sample: " << error.message() << '\n';
        return 1;
    }
    errors << "usage: program_on_sample report NAME WORKBOOK | keys WORKBOOK SHEET COLUMN FIRST LAST THRESHOLD\n";
    return 2;
}
