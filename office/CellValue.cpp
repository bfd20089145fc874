/*
 * Turns cell values into text and tests them against a threshold. toText sends numbers through
 * generalNumberText, while exceedsThreshold tries readsAsNumber on a text first, so the text "0"
 * counts like the number 0. The two part ways on error values: toText throws, exceedsThreshold
 * holds.
 */
#include "office/CellValue.h"

#include "office/OfficeError.h"

#include <QLocale>

#include <cmath>
#include <cstdio>

namespace quvena::office {

QString generalNumberText(double value) {
    // Zero is settled here because it would otherwise fall below 1e-4 and come out as "0E+00";
    // -0.0 compares equal to 0.0 and gives "0" as well.
    if (value == 0.0 || !std::isfinite(value))
        return value == 0.0 ? QStringLiteral("0") : QStringLiteral("#NUM!");
    const double magnitude = std::fabs(value);
    char buffer[64];
    if (magnitude >= 1e15 || magnitude < 1e-4) {
        // Exponent form with at least two exponent digits: 1E+16, 1.5E-05.
        std::snprintf(buffer, sizeof buffer, "%.14E", value);
        QString text = QString::fromLatin1(buffer);
        const qsizetype e = text.indexOf(u'E');
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        if (mantissa.contains(u'.')) {
            while (mantissa.endsWith(u'0'))
                mantissa.chop(1);
            if (mantissa.endsWith(u'.'))
                mantissa.chop(1);
        }
        const QChar sign = exponent.at(0);
        QString digits = exponent.mid(1);
        // Evens out runtimes that pad the exponent to three digits: "005" becomes "05", while
        // "100" stays.
        while (digits.size() > 2 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        return mantissa + u'E' + sign + digits;
    }
    // Fixed form with 15 significant digits, trailing zeros removed.
    const int integerDigits = magnitude >= 1.0 ? int(std::floor(std::log10(magnitude))) + 1 : 0;
    // Digits before the point use up part of the fifteen: 1234.5 has four, so eleven decimals are
    // printed and the trimming below leaves "1234.5".
    const int decimals = std::max(0, 15 - integerDigits);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    QString text = QString::fromLatin1(buffer);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString toText(const CellValue& value) {
    switch (value.kind) {
    case CellValue::Kind::Empty:
        return {};
    case CellValue::Kind::Number:
        return generalNumberText(value.number);
    case CellValue::Kind::Text:
        return value.text;
    case CellValue::Kind::Error:
        break;
    }
    throw OfficeError(QStringLiteral("the cell holds the error value %1, which has no text").arg(value.text));
}

bool readsAsNumber(const QString& text, double* number) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    // The C locale keeps "1.5" readable where the user's regional settings have a decimal comma.
    const double parsed = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    if (number)
        *number = parsed;
    return true;
}

bool exceedsThreshold(const CellValue& value, double threshold) {
    switch (value.kind) {
    case CellValue::Kind::Empty:
        return false;
    case CellValue::Kind::Number:
        // Strictly greater: with a threshold of 0.001, a cell of exactly 0.001 fails.
        return value.number > threshold;
    case CellValue::Kind::Text: {
        double number = 0.0;
        // With threshold 0, the text "0" fails and "甲" holds. A text of blanks alone reads as no
        // number and holds too, unlike an Empty cell.
        if (readsAsNumber(value.text, &number))
            return number > threshold;
        return true;
    }
    case CellValue::Kind::Error:
        return true;
    }
    return true;
}

} // namespace quvena::office
