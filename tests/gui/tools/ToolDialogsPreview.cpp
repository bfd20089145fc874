#include "TestDialogHost.h"
#include "ToolsFixture.h"

#include "tools/WorkbookTools.h"

#include <QApplication>

// Opens the workbook tools' dialogs over a small in-memory project workbook so that they can
// be looked at: tool_dialogs_preview [Form1|Form3|Form16 ...]; all three without arguments.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quvena::testing::TestDialogHost host;
    quvena::testing::ToolsFixture f(&host);
    host.setEnvironment(&f.env);
    auto& book = f.addProjectWorkbook({{"设立注册资本实收情况表", true},
                                       {"货币资金审验表", true},
                                       {"实物出资审验表", false},
                                       {"无形资产出资审验表", false},
                                       {"银行询证函", true},
                                       {"验资事项说明", false}});
    book.sheet("参数").columnWidths[1] = 12;

    QStringList dialogs = app.arguments().mid(1);
    if (dialogs.isEmpty())
        dialogs = {"Form1", "Form3", "Form16"};
    for (const QString& dialog : dialogs) {
        if (dialog == "Form1")
            quvena::tools::ShowSheetSelection(f.env);
        else if (dialog == "Form3")
            quvena::tools::ShowColumnWidth(f.env);
        else if (dialog == "Form16")
            quvena::tools::ShowPrintList(f.env);
    }
    int x = 20;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->move(x, 20);
        x += window->width() + 30;
    }
    return app.exec();
}
