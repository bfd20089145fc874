#pragma once

#include "office/CellValue.h"

#include <QDate>
#include <QString>

#include <optional>

namespace quvena::checks {

// The figures of the workbook as the findings quote them. The workbook keeps amounts in 万元;
// a finding quotes them in 元 with two decimals and thousands separators, as the report does.
QString yuanText(double wan);
// A fraction as a percentage with two decimals ("99.82%").
QString percentText(double fraction);
// A date in Chinese long form ("2025年3月18日").
QString dateText(const QDate& date);

// Two amounts in 万元 are the same when they agree to the fen (0.01 元).
bool sameAmount(double a, double b);
// Two fractions are the same to 0.01 %.
bool sameShare(double a, double b);

// A cell as a number: a number, or a text that reads as one; nullopt for an empty cell, an
// error value or any other text.
std::optional<double> numberOf(const office::CellValue& value);
// A cell as an amount: empty counts as 0; nullopt for an error value or a text that is no number.
std::optional<double> amountOf(const office::CellValue& value);
// A cell as a date: a date serial number, or a text in Chinese long form ("2025年5月9日") or
// ISO form ("2025-05-09"); nullopt for anything else.
std::optional<QDate> dateOf(const office::CellValue& value);
// Whether a text is written as a date ("2025年2月30日", "2025-02-30") whether or not that day
// exists.
bool writtenAsDate(const QString& text);
// A cell's text as a finding quotes it ("" for empty, the error text for an error value).
QString shownText(const office::CellValue& value);

} // namespace quvena::checks
