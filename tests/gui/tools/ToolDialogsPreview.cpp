#include "CountingDialogHost.h"
#include "ToolsFixture.h"

#include "app/MessageBoxes.h"

#include "tools/WorkbookTools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

// Opens the workbook tools' dialogs, or one of their message boxes, over a small in-memory
// project workbook so that they can be looked at on a screen:
//   tool_dialogs_preview [Form1|Form3|Form16 ...]      the dialogs (all three without arguments)
//   tool_dialogs_preview SheetWizard|WorkbookWizard|JumpRange|WidthRange
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quvena::testing::CountingDialogHost host;
    quvena::app::MessageBoxes boxes;
    quvena::testing::ToolsFixture f(&host, &boxes);
    host.setEnvironment(&f.env);
    auto& book = f.addProjectWorkbook({{"设立注册资本实收情况表", true},
                                       {"货币资金审验表", true},
                                       {"实物出资审验表", false},
                                       {"无形资产出资审验表", false},
                                       {"银行询证函", true},
                                       {"验资事项说明", false}});
    book.sheet("参数").columnWidths[1] = 12;

    QStringList shown = app.arguments().mid(1);
    if (shown.isEmpty())
        shown = {"Form1", "Form3", "Form16"};
    for (const QString& what : shown) {
        if (what == "Form1")
            quvena::tools::ShowSheetSelection(f.env);
        else if (what == "Form3")
            quvena::tools::ShowColumnWidth(f.env);
        else if (what == "Form16")
            quvena::tools::ShowPrintList(f.env);
    }
    int x = 20;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->move(x, 20);
        x += window->width() + 30;
    }
    // The message boxes are modal: each opens once the event loop runs and ends the program.
    const QString box = shown.value(0);
    QTimer::singleShot(0, [&] {
        if (box == "SheetWizard")
            quvena::tools::ProtectSheetWizard(f.env);
        else if (box == "WorkbookWizard")
            quvena::tools::ProtectWorkbookWizard(f.env);
        else if (box == "JumpRange") {
            book.activeRow = 40;
            quvena::tools::QuickJump(f.env);
        } else if (box == "WidthRange") {
            quvena::tools::ShowColumnWidth(f.env);
            QWidget* form = host.instance(quvena::office::DialogId::ColumnWidth);
            form->findChild<QLineEdit*>("Text1")->setText("300");
            if (auto* ok = form->findChild<QAbstractButton*>("Command1"))
                ok->click();
        } else
            return;
        QApplication::quit();
    });
    return app.exec();
}
