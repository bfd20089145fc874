#pragma once

#include "tools/SheetIndex.h"

#include <vector>

namespace quvena::office {
struct Environment;
}

// The work of the dialog Form1 "选择表", without its widgets.
namespace quvena::tools {

// Dialog creation: attaches, selects 参数 unless it is active, and reads the index once.
std::vector<SheetIndexEntry> loadSheetSelection(office::Environment& env);

// "全部(&A)": every row takes the inverted state of the first row; an empty list stays empty.
std::vector<bool> invertedByFirstRow(const std::vector<bool>& ticks);

// "确定(&Y)" up to the protection of the workbook: writes the ticks of the list rows (row i is
// index row i + 3) into C, colours B red or black, shows every ticked sheet and hides the others,
// then protects 参数 (selection limited to unlocked cells) and the workbook structure. Every
// step that fails is skipped. Returns false, having changed nothing, when the active workbook is
// no longer a project workbook (the user switched workbooks while the dialog was open).
bool confirmSheetSelection(office::Environment& env, const std::vector<bool>& ticks);

// The last step of "确定(&Y)", after the dialog has closed: the spreadsheet application shows.
void showSpreadsheetApplication(office::Environment& env);

} // namespace quvena::tools
