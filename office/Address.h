#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quvena::office {

struct CellAddress {
    int row = 1;    // from 1
    int column = 1; // from 1 (A = 1)
    bool operator==(const CellAddress&) const = default;
};

// "a1", "D9", "$B$3" → row and column; nullopt for anything else.
std::optional<CellAddress> parseCellAddress(const QString& address);
// "B3:D7" or a single cell → top-left and bottom-right; nullopt for anything else.
std::optional<std::pair<CellAddress, CellAddress>> parseRangeAddress(const QString& address);
// "d:e,h:q" → {{4,5},{8,17}}; "D:D" → {{4,4}}; "B" → {{2,2}}. Empty when the text is no column address.
std::vector<std::pair<int, int>> parseColumnRanges(const QString& address);
// 1 → "A", 27 → "AA".
QString columnLetters(int column);
// "A" → 1, "ab" → 28; 0 for a text that is no column.
int columnNumber(const QString& letters);
// 4, 9 → "D9".
QString cellAddressText(int row, int column);

} // namespace quvena::office
