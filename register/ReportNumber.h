#pragma once

#include <QString>

#include <optional>

namespace quvena::registry {

// A report number: the firm's prefix (事务所字号, "华信验字"), the year and the serial, as the
// workbook's 【报告文号】 puts them together: 华信验字〔2027〕第018号.
struct ReportNumber {
    QString prefix{};
    int year = 0;
    int serial = 0;

    // The serial as 参数 holds it: three digits at least ("018").
    QString serialText() const;
    // The whole number: prefix〔year〕第serial号.
    QString text() const;
    bool operator==(const ReportNumber&) const = default;
};

// The number a text names: the whole number as text() makes it (the brackets 〔〕, [] or ［］,
// blanks around the parts allowed); nullopt for any other text.
std::optional<ReportNumber> parseReportNumber(const QString& text);

// The serial a cell's text holds ("018", "18", "18.0" from a number cell); nullopt when it
// holds none (empty, zero, negative, or not a whole number).
std::optional<int> parseSerial(const QString& text);

} // namespace quvena::registry
