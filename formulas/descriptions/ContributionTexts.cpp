/*
 * Builds spreadsheet formula text by nesting strings; nothing is evaluated here. References from
 * the cell and helper builders go into lists of methods, money first, and the sentence builders
 * turn each list into IF parts joined with "&". Each part starts with its own separator, and an
 * enclosing MID from position 2 drops the first one.
 */
#include "ContributionTexts.h"

#include <QStringList>

namespace quvena::formulas::contribution {
namespace {

QString offset(int by) {
    // Zero gives no bracket, so column 4 seen from column 6 in the same row becomes "RC[-2]".
    return by == 0 ? QString() : QStringLiteral("[%1]").arg(by);
}

} // namespace

QString cell(const QString& sheet, int column, int from, int rowOffset) {
    return sheet + u'R' + offset(rowOffset) + u'C' + offset(column - from);
}

QString helper(const QString& textSheet, int column, int from, int rowOffset) {
    if (textSheet.isEmpty())
        return cell(QString(), column, from, rowOffset);
    // On a named sheet the column is absolute: column 36 with row offset 6 on ZZ gives
    // "ZZ!R[6]C36".
    return textSheet + u'R' + offset(rowOffset) + u'C' + QString::number(column);
}

std::vector<Method> methods(const QString& sheet, int first, int from, int rowOffset, const QString& fifthName) {
    static const char16_t* const names[] = {u"货币", u"实物", u"知识产权", u"土地使用权"};
    std::vector<Method> result;
    for (int i = 0; i < 4; ++i)
        result.push_back({u'"' + QString::fromUtf16(names[i]) + u'"', cell(sheet, first + i, from, rowOffset)});
    result.push_back({fifthName, cell(sheet, first + 4, from, rowOffset)});
    return result;
}

std::vector<Method> receivedMethods(const QString& money, int from, const QString& textSheet, int rowOffset) {
    static const char16_t* const names[] = {u"实物", u"知识产权", u"土地使用权"};
    std::vector<Method> result{{QStringLiteral(R"("货币")"), money}};
    for (int i = 0; i < 3; ++i)
        result.push_back(
            {u'"' + QString::fromUtf16(names[i]) + u'"', helper(textSheet, kReceivedColumn + i, from, rowOffset)});
    // The fifth amount is in column 35; its name is a cell reference, so it gets no quotes.
    result.push_back({helper(textSheet, kFifthNameColumn, from, rowOffset),
                      helper(textSheet, kReceivedColumn + 3, from, rowOffset)});
    return result;
}

QString methodNames(const std::vector<Method>& methods) {
    QStringList parts;
    // Six decimals of 万元 are 0.01 元, the smallest amount yuan() prints; N() counts text as zero.
    for (const Method& method : methods)
        parts << QStringLiteral(R"f(IF(ROUND(N(%1),6)<>0,"、"&%2,""))f").arg(method.reference, method.name);
    return QStringLiteral("MID(%1,2,100)").arg(parts.join(u'&'));
}

QString yuan(const QString& reference) {
    return QStringLiteral(R"f(TEXT(ROUND(N(%1)*10000,2),"#,##0.00"))f").arg(reference);
}

QString methodAmounts(const std::vector<Method>& methods, const QString& deposit) {
    QStringList parts;
    for (std::size_t i = 0; i < methods.size(); ++i) {
        const Method& method = methods[i];
        // The deposit clause goes to index 0, so money must stay first in the list.
        const QString tail = i == 0 ? QStringLiteral("&") + deposit : QString();
        parts << QStringLiteral(R"f(IF(ROUND(N(%1),6)<>0,"；以"&%2&"出资人民币"&%3&"元"%4,""))f")
                     .arg(method.reference, method.name, yuan(method.reference), tail);
    }
    return parts.join(u'&');
}

QString paymentSentence(const QString& name, const QString& wording, const QString& total,
                        const std::vector<Method>& methods, const QString& deposit) {
    // The multi-argument arg() substitutes in one pass, so a "%" inside an inserted piece is not
    // taken as a placeholder.
    return QStringLiteral(
               R"f(=IF(%1<>0,%1&%2&"人民币"&%3&"元"&IF(ROUND(N(%4),6)=0,"。","，其中："&MID(%5,2,4000)&"。"),0))f")
        .arg(name, wording, yuan(total), total, methodAmounts(methods, deposit));
}

} // namespace quvena::formulas::contribution
