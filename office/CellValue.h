#pragma once

#include <QString>

namespace quvena::office {

// One cell's value as the spreadsheet reports it.
struct CellValue {
    enum class Kind { Empty, Number, Text, Error };

    Kind kind = Kind::Empty;
    double number = 0.0; // Number
    QString text;        // Text; for Error the office's error text (for example "#NAME?")

    static CellValue empty() { return {}; }
    static CellValue fromNumber(double value) { return {Kind::Number, value, {}}; }
    static CellValue fromText(const QString& value) { return {Kind::Text, 0.0, value}; }
    static CellValue fromError(const QString& errorText) { return {Kind::Error, 0.0, errorText}; }

    bool isEmpty() const { return kind == Kind::Empty; }
    bool isError() const { return kind == Kind::Error; }
    bool operator==(const CellValue&) const = default;
};

// The default conversion of a value to text: empty gives "", a number its shortest general
// form (up to 15 significant digits, "1E+16" style for very large or small ones), a text
// itself. An error value has no text: the conversion throws OfficeError, so the step that
// needed the text fails like any other automation step.
QString toText(const CellValue& value);

// Formats a number the way the spreadsheet's General format shows it.
QString generalNumberText(double value);

// Reads a text as a number the way the comparisons of the workbook do (surrounding blanks
// allowed, a decimal point, an exponent). Returns false when the text is no number.
bool readsAsNumber(const QString& text, double* number = nullptr);

// The key condition: whether a cell is greater than a threshold. Holds for a number above the
// threshold, a text reading as such a number, any other text and any error value; fails for
// an empty cell and for numbers (or numeric texts) not above the threshold.
bool exceedsThreshold(const CellValue& value, double threshold);

} // namespace quvena::office
