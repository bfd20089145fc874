#pragma once

#include "office/Finding.h"

#include <QString>

#include <vector>

namespace quvena::office {
struct Environment;
}

namespace quvena::reports {

struct ReportDescription;

// A placeholder row whose value could not be read, so its placeholder was not replaced.
struct UnreadPlaceholder {
    QString sheet{};
    int row = 0;
    int valueColumn = 0;
    QString placeholder{}; // empty when the placeholder cell itself could not be read
    QString reason{};      // the error value, or why the cells could not be read
};

// What the finished document lacks, read from the document's text and the workbook:
// - every placeholder (【…】) left in the text, with the row that should have replaced it;
// - every shareholder of the data sheet's rows whose name the text does not hold (an error
//   value as a name, a text sheet the formula writer could not write, a row the list skipped);
// - every name typed below the shareholder rows, which no list reaches.
// Reads only; a document or workbook that cannot be read lists nothing for that part.
office::Findings findOmissions(office::Environment& env, const ReportDescription& report,
                               const std::vector<UnreadPlaceholder>& unread);

} // namespace quvena::reports
