#pragma once

#include <QString>

namespace quvena::office {
struct Environment;
}

namespace quvena::reports {

struct DetailTable;

// Attachment 1: the document table that holds the description's bookmark gets one row per
// shareholder of the block of the report's text sheet, below its heading rows, and the block's totals after
// them. A text that cannot be read stays empty; a table that cannot be found or grown leaves
// the template's table as it was.
void fillDetailTable(office::Environment& env, const QString& textSheet, const DetailTable& table);

} // namespace quvena::reports
