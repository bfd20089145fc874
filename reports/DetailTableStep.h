#pragma once

namespace quvena::office {
struct Environment;
}

namespace quvena::reports {

struct DetailTable;

// Attachment 1: the document table that holds the description's bookmark gets one row per
// shareholder of the text sheet's block, below its heading rows, and the block's totals after
// them. A text that cannot be read stays empty; a table that cannot be found or grown leaves
// the template's table as it was.
void fillDetailTable(office::Environment& env, const DetailTable& table);

} // namespace quvena::reports
