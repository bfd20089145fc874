/*
 * Translates between A1-style texts and row and column numbers counted from 1. The parsers split
 * their text and leave the letters to parseColumnLetters, so its limit of one to three ASCII
 * letters holds for them all. Text that does not parse is reported through the return value, not
 * by an exception.
 */
#include "office/Address.h"

#include <QStringList>

namespace quvena::office {
namespace {

std::optional<int> parseColumnLetters(const QString& letters) {
    // Three letters give at most 18278 (ZZZ), so the sum below cannot overflow.
    if (letters.isEmpty() || letters.size() > 3)
        return std::nullopt;
    int column = 0;
    for (const QChar ch : letters) {
        const char16_t upper = ch.toUpper().unicode();
        if (upper < u'A' || upper > u'Z')
            return std::nullopt;
        // Base 26 with digits 1 to 26 and no zero: "ab" gives 1, then 1 * 26 + 2 = 28.
        column = column * 26 + (upper - u'A' + 1);
    }
    return column;
}

} // namespace

std::optional<CellAddress> parseCellAddress(const QString& address) {
    QString text = address.trimmed();
    text.remove(u'$');
    qsizetype split = 0;
    // isLetter also accepts letters outside A to Z; they land in the column part, where
    // parseColumnLetters refuses them.
    while (split < text.size() && text.at(split).isLetter())
        ++split;
    const auto column = parseColumnLetters(text.left(split));
    const QString digits = text.mid(split);
    bool ok = false;
    const int row = digits.toInt(&ok);
    // toInt would accept a sign, so without the last two tests "A+5" would pass as A5.
    if (!column || !ok || row < 1 || digits.startsWith(u'+') || digits.startsWith(u'-'))
        return std::nullopt;
    return CellAddress{row, *column};
}

std::optional<std::pair<CellAddress, CellAddress>> parseRangeAddress(const QString& address) {
    const QStringList parts = address.split(u':');
    if (parts.size() == 1) {
        const auto cell = parseCellAddress(parts.at(0));
        if (!cell)
            return std::nullopt;
        return std::pair{*cell, *cell};
    }
    if (parts.size() != 2)
        return std::nullopt;
    const auto first = parseCellAddress(parts.at(0));
    const auto last = parseCellAddress(parts.at(1));
    if (!first || !last)
        return std::nullopt;
    // The corners may come in any order: "D7:B3" and "B7:D3" both give B3 and D7.
    return std::pair{CellAddress{std::min(first->row, last->row), std::min(first->column, last->column)},
                     CellAddress{std::max(first->row, last->row), std::max(first->column, last->column)}};
}

std::vector<std::pair<int, int>> parseColumnRanges(const QString& address) {
    std::vector<std::pair<int, int>> ranges;
    for (const QString& area : address.split(u',')) {
        QString text = area.trimmed();
        text.remove(u'$');
        const QStringList ends = text.split(u':');
        if (ends.size() > 2)
            return {};
        const auto first = parseColumnLetters(ends.at(0));
        const auto last = parseColumnLetters(ends.size() == 2 ? ends.at(1) : ends.at(0));
        // One bad area discards the ranges gathered so far, so the caller does not act on part of
        // a list.
        if (!first || !last)
            return {};
        ranges.emplace_back(std::min(*first, *last), std::max(*first, *last));
    }
    return ranges;
}

QString columnLetters(int column) {
    QString letters;
    while (column > 0) {
        // Subtracting 1 makes up for the missing zero digit: 52 gives rest 25 (Z) and leaves 1
        // (A), hence "AZ".
        const int rest = (column - 1) % 26;
        letters.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return letters;
}

int columnNumber(const QString& letters) {
    return parseColumnLetters(letters).value_or(0);
}

QString cellAddressText(int row, int column) {
    return columnLetters(column) + QString::number(row);
}

} // namespace quvena::office
