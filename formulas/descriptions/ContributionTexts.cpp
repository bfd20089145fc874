#include "ContributionTexts.h"

#include <QStringList>

namespace quvena::formulas::contribution {
namespace {

QString offset(int by) {
    return by == 0 ? QString() : QStringLiteral("[%1]").arg(by);
}

} // namespace

QString cell(const QString& sheet, int column, int from, int rowOffset) {
    return sheet + u'R' + offset(rowOffset) + u'C' + offset(column - from);
}

std::vector<Method> methods(const QString& sheet, int first, int from, int rowOffset) {
    // The fifth column (其他) holds 股权, 债权 and any other property the law admits.
    static const char16_t* const names[] = {u"货币", u"实物", u"知识产权", u"土地使用权", u"其他非货币财产"};
    std::vector<Method> result;
    for (int i = 0; i < 5; ++i)
        result.push_back({QString::fromUtf16(names[i]), cell(sheet, first + i, from, rowOffset)});
    return result;
}

QString methodNames(const std::vector<Method>& methods) {
    QStringList parts;
    for (const Method& method : methods)
        parts << QStringLiteral(R"f(IF(ROUND(N(%1),6)<>0,"、%2",""))f").arg(method.reference, method.name);
    return QStringLiteral("MID(%1,2,100)").arg(parts.join(u'&'));
}

QString yuan(const QString& reference) {
    return QStringLiteral(R"f(TEXT(ROUND(N(%1)*10000,2),"#,##0.00"))f").arg(reference);
}

QString methodAmounts(const std::vector<Method>& methods, const QString& deposit) {
    QStringList parts;
    for (std::size_t i = 0; i < methods.size(); ++i) {
        const Method& method = methods[i];
        const QString tail = i == 0 ? QStringLiteral("&") + deposit : QString();
        parts << QStringLiteral(R"f(IF(ROUND(N(%1),6)<>0,"；以%2出资人民币"&%3&"元"%4,""))f")
                     .arg(method.reference, method.name, yuan(method.reference), tail);
    }
    return parts.join(u'&');
}

QString paymentSentence(const QString& name, const QString& wording, const QString& total,
                        const std::vector<Method>& methods, const QString& deposit) {
    return QStringLiteral(
               R"f(=IF(%1<>0,%1&"%2人民币"&%3&"元"&IF(ROUND(N(%4),6)=0,"。","，其中："&MID(%5,2,4000)&"。"),0))f")
        .arg(name, wording, yuan(total), total, methodAmounts(methods, deposit));
}

} // namespace quvena::formulas::contribution
