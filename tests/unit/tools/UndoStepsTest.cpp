#include "ToolsFixture.h"

#include "tools/ColumnWidthTool.h"
#include "tools/SheetSelection.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quvena;
using namespace quvena::testing;

namespace {

// Each tool that changes the workbook does it in one undo step named after the tool; on a
// foreign workbook it changes nothing and opens none.
TEST(UndoSteps, EachToolChangesTheWorkbookInOneStepNamedAfterIt) {
    struct Case {
        const char* name;
        QString title;
        std::function<void(office::Environment&)> run;
    };
    const Case cases[] = {
        {"sheet selection", QStringLiteral("选择验资表"),
         [](office::Environment& env) { tools::confirmSheetSelection(env, {true}); }},
        {"typed width", QStringLiteral("调整列宽"),
         [](office::Environment& env) { tools::ColumnWidthTool(env).applyWidth(QStringLiteral("20")); }},
        {"fitted width", QStringLiteral("调整列宽"),
         [](office::Environment& env) { tools::ColumnWidthTool(env).fitWidths(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolsFixture project;
        project.addProjectWorkbook({{"表一", false}});
        c.run(project.env);
        EXPECT_EQ(project.office().undoSteps,
                  QStringList({QStringLiteral("open ") + c.title, QStringLiteral("close")}));

        ToolsFixture foreign;
        foreign.addForeignWorkbook();
        c.run(foreign.env);
        EXPECT_TRUE(foreign.office().undoSteps.isEmpty());
    }
}

} // namespace
