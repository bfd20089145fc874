#include "checks/rules/RuleFunctions.h"

#include "checks/CapitalNumerals.h"
#include "checks/CheckContext.h"
#include "checks/Figures.h"

#include <QRegularExpression>

namespace quvena::checks::rules {
namespace {

// The helper sheet of the capital numerals: from row 3 one amount a row, B the amount in 元,
// S its numerals.
const QString kCapitalsSheet = QStringLiteral("大写");
constexpr int kFirstCapitalRow = 3;
constexpr int kLastCapitalRow = 100;
constexpr int kAmountColumn = 2;    // B
constexpr int kNumeralsColumn = 19; // S

} // namespace

void capitalNumeralsMatch(CheckContext& context) {
    WorkbookReader& cells = context.cells();
    for (int row = kFirstCapitalRow; row <= kLastCapitalRow; ++row) {
        const auto amount = cells.value(kCapitalsSheet, row, kAmountColumn);
        const auto numerals = cells.value(kCapitalsSheet, row, kNumeralsColumn);
        if (!amount || !numerals)
            break;
        if (amount->isEmpty() && numerals->isEmpty())
            continue;
        const auto yuan = numberOf(*amount);
        if (!yuan)
            continue;
        // An amount the numerals cannot write is the range rule's finding.
        const auto fen = numeralsFen(*yuan);
        if (!fen)
            continue;
        const QString expected = *capitalNumerals(*fen);
        if (shownText(*numerals) == expected)
            continue;
        context.error(kCapitalsSheet, cellName(row, kNumeralsColumn),
                      QStringLiteral("%1!%2 的大写为“%3”，与金额 %4 元不符（应为“%5”）")
                          .arg(kCapitalsSheet, cellName(row, kNumeralsColumn), shownText(*numerals),
                               yuanText(*yuan / 10000.0), expected));
    }
    // The finished amount phrases of the text sheet: "人民币5,000,000.00元（大写：人民币伍佰万元整）".
    static const QRegularExpression phrase(QStringLiteral(R"(人民币(-?[\d,]+\.\d{2})元（大写：([^）]*)）)"));
    const PlaceholderValues& placeholders = context.ledger().placeholders;
    for (int row = placeholders.firstRow; row <= placeholders.lastRow; ++row) {
        const auto value = cells.value(placeholders.sheet, row, placeholders.valueColumn);
        if (!value)
            break;
        if (value->kind != office::CellValue::Kind::Text)
            continue;
        for (const QRegularExpressionMatch& match : phrase.globalMatch(value->text)) {
            QString figure = match.captured(1);
            figure.remove(u',');
            const auto fen = numeralsFen(figure.toDouble());
            if (!fen)
                continue;
            const QString expected = *capitalNumerals(*fen);
            if (match.captured(2) == expected)
                continue;
            context.error(placeholders.sheet, cellName(row, placeholders.valueColumn),
                          QStringLiteral("%1!%2 中“人民币%3元”的大写为“%4”，应为“%5”")
                              .arg(placeholders.sheet, cellName(row, placeholders.valueColumn), match.captured(1),
                                   match.captured(2), expected));
        }
    }
}

// Every amount of the helper sheet is one the numerals can write: from 1万亿元 on they have no
// unit left, and the report would state the amount without its 大写 (or with a wrong one).
void amountsWithinNumerals(CheckContext& context) {
    WorkbookReader& cells = context.cells();
    for (int row = kFirstCapitalRow; row <= kLastCapitalRow; ++row) {
        const auto amount = cells.value(kCapitalsSheet, row, kAmountColumn);
        if (!amount)
            break;
        const auto yuan = numberOf(*amount);
        if (!yuan || numeralsFen(*yuan))
            continue;
        context.error(kCapitalsSheet, cellName(row, kAmountColumn),
                      QStringLiteral("%1!%2 的金额 %3 元达到或超过1万亿元，超出大写金额能书写的范围（最大为"
                                     " 999,999,999,999.99 元）；请核对参数及明细表中的金额（单位为万元）")
                          .arg(kCapitalsSheet, cellName(row, kAmountColumn), yuanText(*yuan / 10000.0)));
    }
}

} // namespace quvena::checks::rules
