/*
 * Turns an amount into grouped two-decimal text by working on its decimal digits instead of the
 * binary value. The cell overload sorts out what the cell holds and passes numbers to the double
 * overload, which rounds, groups and signs the text and throws OfficeError for infinity or NaN.
 */
#include "reports/FigureFormat.h"

#include "office/CellValue.h"
#include "office/OfficeError.h"

#include <algorithm>
#include <cmath>

namespace quvena::reports {

QString formatFigure(double value) {
    if (!std::isfinite(value))
        throw office::OfficeError(QStringLiteral("the figure %1 is no finite number").arg(value));
    const double magnitude = std::fabs(value);
    // Write the magnitude with the 15 significant digits the spreadsheet keeps (at least three
    // decimals), then round that decimal text to two places, half away from zero.
    const int integerDigits = magnitude >= 1.0 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
    // The floor of three keeps the digit that decides the rounding present even for very large
    // amounts; 1234.5 has four integer digits and gets 11 decimals.
    const int decimals = std::max(3, 15 - integerDigits);
    const QString exact = QString::number(magnitude, 'f', decimals);
    const qsizetype point = exact.indexOf(u'.');
    QString digits = exact.left(point) + exact.mid(point + 1, 2);
    // 999.995 gives the digits 99999 and a third decimal 5; the carry turns the nines to zeros and
    // runs off the front, so a 1 is prepended and the result is 1,000.00.
    if (exact.at(point + 3) >= u'5') {
        qsizetype at = digits.size() - 1;
        while (at >= 0 && digits.at(at) == u'9')
            digits[at--] = u'0';
        if (at < 0)
            digits.prepend(u'1');
        else
            digits[at] = QChar(digits.at(at).unicode() + 1);
    }
    QString integer = digits.left(digits.size() - 2);
    const QString fraction = digits.right(2);
    while (integer.size() > 1 && integer.startsWith(u'0'))
        integer.remove(0, 1);
    for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
        integer.insert(at, u',');
    // Tested on the rounded digits, so -0.004 gives 0.00 without a sign.
    const bool zero = digits.count(u'0') == digits.size();
    return (value < 0 && !zero ? QStringLiteral("-") : QString()) + integer + u'.' + fraction;
}

QString formatFigure(const office::CellValue& value) {
    switch (value.kind) {
    case office::CellValue::Kind::Empty:
        return formatFigure(0.0);
    case office::CellValue::Kind::Number:
        return formatFigure(value.number);
    case office::CellValue::Kind::Text: {
        double number = 0.0;
        if (office::readsAsNumber(value.text, &number))
            return formatFigure(number);
        return value.text;
    }
    case office::CellValue::Kind::Error:
        break;
    }
    return office::toText(value); // throws for the error value
}

} // namespace quvena::reports
