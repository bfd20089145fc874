/*
 * Converts between cell values and the figures that findings quote, and compares amounts and
 * shares with the rounding the checks need. Reading a cell yields nullopt where it holds no usable
 * figure, while the text functions return something printable even for infinite or oversized
 * amounts.
 */
#include "checks/Figures.h"

#include <QRegularExpression>

#include <cmath>

namespace quvena::checks {

QString yuanText(double wan) {
    const double yuan = wan * 10000.0;
    // Beyond what fen in a long long hold (an amount typed far too large), the figure is written
    // from the number itself, so that a finding can still quote it.
    if (!std::isfinite(yuan) || std::fabs(yuan) * 100.0 >= 9.0e18) {
        QString figure = QString::number(std::fabs(yuan), 'f', 2);
        // For an infinite value or NaN there is no decimal point, indexOf gives -1 and the loop
        // does not run.
        for (qsizetype at = figure.indexOf(u'.') - 3; at > 0; at -= 3)
            figure.insert(at, u',');
        return (yuan < 0 ? QStringLiteral("-") : QString()) + figure;
    }
    const long long fen = std::llround(std::fabs(yuan) * 100.0);
    QString whole = QString::number(fen / 100);
    // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4 and
    // then 1, giving 1,234,567. With three digits the start is 0, so no leading comma appears.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u',');
    // The minus is dropped when the amount rounds to 0 fen, so "-0.00" cannot appear.
    return QStringLiteral("%1%2.%3").arg(yuan < 0 && fen != 0 ? QStringLiteral("-") : QString(), whole,
                                         QStringLiteral("%1").arg(fen % 100, 2, 10, QLatin1Char('0')));
}

QString percentText(double fraction) {
    return QString::number(fraction * 100.0, 'f', 2) + u'%';
}

QString dateText(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

bool sameAmount(double a, double b) {
    // Millionths of 万元 of amounts this large no longer fit a long long: they are the same only
    // when they are equal.
    constexpr double kLargest = 9.0e12;
    // Written as a negation so that NaN also comes here and compares unequal instead of reaching
    // llround.
    if (!(std::fabs(a) < kLargest && std::fabs(b) < kLargest))
        return a == b;
    // One fen is 0.000001 万元. Each side is rounded by itself, so 0.0000004 and 0.0000006 differ
    // although they are only a fifth of a fen apart.
    return std::llround(a * 1000000.0) == std::llround(b * 1000000.0);
}

bool sameShare(double a, double b) {
    // The tolerance is half of 0.01 %, and the tiny addend admits a difference of exactly that
    // half despite floating-point error. 0.3333 matches one third; 0.3333 and 0.3334 do not match.
    return std::fabs(a - b) < 0.00005 + 1e-12;
}

std::optional<double> numberOf(const office::CellValue& value) {
    if (value.kind == office::CellValue::Kind::Number)
        return value.number;
    double number = 0;
    if (value.kind == office::CellValue::Kind::Text && office::readsAsNumber(value.text, &number))
        return number;
    return std::nullopt;
}

std::optional<double> amountOf(const office::CellValue& value) {
    // Has to precede numberOf, which gives nullopt for an empty cell.
    if (value.isEmpty() || (value.kind == office::CellValue::Kind::Text && value.text.trimmed().isEmpty()))
        return 0.0;
    return numberOf(value);
}

namespace {

const QRegularExpression& datePattern() {
    // The two separators are matched independently and 日 is optional, but nothing else may follow,
    // so a text with a time of day is no date.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{4})\s*(?:年|-|/|\.)\s*(\d{1,2})\s*(?:月|-|/|\.)\s*(\d{1,2})\s*日?\s*$)"));
    return pattern;
}

} // namespace

bool writtenAsDate(const QString& text) {
    return datePattern().match(text).hasMatch();
}

std::optional<QDate> dateOf(const office::CellValue& value) {
    if (value.kind == office::CellValue::Kind::Number) {
        if (value.number < 1 || value.number > 2958465)
            return std::nullopt;
        // Serial 45734 is 2025-03-18; floor drops a time of day stored as the fraction.
        return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(value.number)));
    }
    if (value.kind != office::CellValue::Kind::Text)
        return std::nullopt;
    const QRegularExpressionMatch match = datePattern().match(value.text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString shownText(const office::CellValue& value) {
    switch (value.kind) {
    case office::CellValue::Kind::Empty:
        return {};
    case office::CellValue::Kind::Number:
        // The cell's own number format plays no part, so a date stored as a serial is shown as a
        // number.
        return office::generalNumberText(value.number);
    case office::CellValue::Kind::Text:
    case office::CellValue::Kind::Error:
        return value.text;
    }
    return {};
}

} // namespace quvena::checks
