#pragma once

#include <QString>

#include <map>
#include <vector>

namespace quvena::testing {

// One sheet of a small test workbook: its name and its text cells by A1 address.
struct FlatSheet {
    QString name;
    std::map<QString, QString> texts;
};

// Writes a flat OpenDocument spreadsheet (.fods) with these sheets, every cell a text cell.
// The office opens it like any workbook; visibility and protection are then set through the
// office layer. Returns false when the file cannot be written.
bool writeFlatSpreadsheet(const QString& path, const std::vector<FlatSheet>& sheets);

} // namespace quvena::testing
