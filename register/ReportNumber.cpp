/*
 * Turns report numbers into text and back: the serial is padded on the way out and read by the
 * cell rules of parseSerial on the way in, so "18" and "018" name the same serial.
 */
#include "register/ReportNumber.h"

#include <QRegularExpression>

namespace quvena::registry {

QString ReportNumber::serialText() const {
    return QStringLiteral("%1").arg(serial, 3, 10, QChar(u'0'));
}

QString ReportNumber::text() const {
    return QStringLiteral("%1〔%2〕第%3号").arg(prefix).arg(year).arg(serialText());
}

std::optional<ReportNumber> parseReportNumber(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(.+?)\\s*[〔\\[［]\\s*(\\d{4})\\s*[〕\\]］]\\s*第?\\s*(\\d+)\\s*号?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // A serial that parseSerial turns down makes the whole text no number: one ending in 第000号
    // yields nullopt.
    const std::optional<int> serial = parseSerial(match.captured(3));
    if (!serial)
        return std::nullopt;
    return ReportNumber{match.captured(1), match.captured(2).toInt(), *serial};
}

std::optional<int> parseSerial(const QString& text) {
    bool whole = false;
    const QString trimmed = text.trimmed();
    int serial = trimmed.toInt(&whole);
    if (!whole) {
        // A number cell read as text ("18" from 18.0 is already whole; "18.0" is not).
        bool number = false;
        const double value = trimmed.toDouble(&number);
        // "18.5" differs from its whole part 18 and is refused; "3000000000", too big for toInt,
        // gets here and fails the limit.
        if (!number || value != double(qint64(value)) || value > 1e9)
            return std::nullopt;
        serial = int(value);
    }
    if (serial <= 0)
        return std::nullopt;
    return serial;
}

} // namespace quvena::registry
