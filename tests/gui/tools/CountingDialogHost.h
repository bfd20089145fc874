#pragma once

#include "app/WidgetDialogHost.h"
#include "app/tools/ToolDialogs.h"

namespace quvena::testing {

// The tool window's dialog host, counting how many tool dialogs its factories have built.
class CountingDialogHost : public app::WidgetDialogHost {
public:
    CountingDialogHost() {
        count(office::DialogId::SheetSelection, &app::createSheetSelectionDialog);
        count(office::DialogId::ColumnWidth, &app::createColumnWidthDialog);
        count(office::DialogId::PrintList, &app::createPrintListDialog);
    }
    int built() const { return m_built; }

private:
    void count(office::DialogId dialog, QWidget* (*factory)(office::Environment&)) {
        setFactory(dialog, [this, factory](office::Environment& env) {
            ++m_built;
            return factory(env);
        });
    }
    int m_built = 0;
};

} // namespace quvena::testing
