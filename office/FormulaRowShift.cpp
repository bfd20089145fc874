#include "office/FormulaRowShift.h"

namespace quvena::office {
namespace {

// The office's largest row number.
constexpr long long kLastRow = 1048576;

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

bool isAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Copies a quoted part from `at` (its opening quote) to its closing quote; a doubled quote is
// one quote inside. Returns the index after the closing quote.
qsizetype copyQuoted(const QString& text, qsizetype at, QString& out) {
    const QChar quote = text[at];
    out += quote;
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != quote)
            continue;
        if (i + 1 < text.size() && text[i + 1] == quote) {
            out += text[++i];
            continue;
        }
        return i + 1;
    }
    return text.size();
}

struct CellReference {
    qsizetype end = 0;      // index after the reference
    qsizetype rowStart = 0; // index of the row digits
    bool rowAbsolute = false;
    long long row = 0;
};

// A cell reference at `at` ("B9", "$B$9", "B$9", "$B9"): up to three letters, then the row,
// ending where no name or function call goes on.
std::optional<CellReference> cellReferenceAt(const QString& text, qsizetype at) {
    qsizetype i = at;
    if (i < text.size() && text[i] == u'$')
        ++i;
    const qsizetype lettersStart = i;
    while (i < text.size() && isAsciiLetter(text[i]))
        ++i;
    const qsizetype letters = i - lettersStart;
    if (letters < 1 || letters > 3)
        return std::nullopt;
    CellReference reference;
    if (i < text.size() && text[i] == u'$') {
        reference.rowAbsolute = true;
        ++i;
    }
    reference.rowStart = i;
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    if (i == reference.rowStart || i - reference.rowStart > 7)
        return std::nullopt;
    if (i < text.size() && (isWordCharacter(text[i]) || text[i] == u'(' || text[i] == u'.'))
        return std::nullopt;
    reference.row = text.mid(reference.rowStart, i - reference.rowStart).toLongLong();
    reference.end = i;
    return reference;
}

} // namespace

std::optional<QString> shiftRelativeRows(const QString& formula, int rows) {
    QString out;
    out.reserve(formula.size() + 8);
    qsizetype i = 0;
    while (i < formula.size()) {
        const QChar c = formula[i];
        if (c == u'"' || c == u'\'') {
            i = copyQuoted(formula, i, out);
            continue;
        }
        const bool startsWord = i == 0 || !isWordCharacter(formula[i - 1]);
        if (startsWord && (c == u'$' || isAsciiLetter(c))) {
            if (const auto reference = cellReferenceAt(formula, i)) {
                out += QStringView(formula).mid(i, reference->rowStart - i);
                long long row = reference->row;
                if (!reference->rowAbsolute) {
                    row += rows;
                    if (row < 1 || row > kLastRow)
                        return std::nullopt;
                }
                out += QString::number(row);
                i = reference->end;
                continue;
            }
        }
        if (isWordCharacter(c)) {
            // A name, a number or a function: copied whole, never read as a reference from
            // its middle.
            while (i < formula.size() && isWordCharacter(formula[i]))
                out += formula[i++];
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace quvena::office
