#include "CountingDialogHost.h"
#include "TestOffice.h"
#include "ToolsFixture.h"

#include "app/MessageBoxes.h"

#include "tools/WorkbookTools.h"

#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/Environment.h"

#include <QApplication>
#include <QTimer>

// Shows the workbook tools' three dialogs over a new workbook from the template in the test
// office, to look at them on a screen; ends by itself after the given seconds (default 8), which
// also ends the test office: tool_dialogs_on_template [seconds]
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace quvena;
    testing::TestOffice& testOffice = testing::TestOffice::instance();
    office::SpreadsheetSession excel(testOffice.backend());
    office::WordSession word(testOffice.backend());
    app::MessageBoxes boxes;
    testing::CountingDialogHost host;
    office::Environment env{excel, word, office::Settings{}, boxes, host, testing::programFolder()};
    host.setEnvironment(&env);

    excel.attach();
    excel.app().openWorkbook(env.programFile(QStringLiteral("Quvena验资.xlt")));
    excel.app().selectRange(QStringLiteral("D5"));
    tools::ShowSheetSelection(env);
    tools::ShowPrintList(env);
    tools::ShowColumnWidth(env);
    int x = 10;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->move(x, 10);
        x += window->width() + 20;
    }
    const int seconds = app.arguments().value(1, QStringLiteral("8")).toInt();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    const int status = app.exec();
    qDeleteAll(QApplication::topLevelWidgets());
    return status;
}
