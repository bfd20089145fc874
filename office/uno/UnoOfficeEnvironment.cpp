#include "office/uno/UnoOfficeEnvironment.h"

#include <cstring>

#include <langinfo.h>
#include <locale.h>

namespace quvena::office::lo {
namespace {

// The entry of the variable, or end().
std::vector<QByteArray>::const_iterator findVariable(const std::vector<QByteArray>& environment,
                                                     const QByteArray& name) {
    const QByteArray prefix = name + '=';
    for (auto entry = environment.begin(); entry != environment.end(); ++entry)
        if (entry->startsWith(prefix))
            return entry;
    return environment.end();
}

QByteArray valueOf(const std::vector<QByteArray>& environment, const QByteArray& name) {
    const auto entry = findVariable(environment, name);
    return entry == environment.end() ? QByteArray() : entry->mid(name.size() + 1);
}

// "zh_CN.GB2312@mod" → "zh_CN.UTF-8@mod"; nothing for the C locale, which has no UTF-8 form of
// its own language.
QByteArray utf8FormOf(const QByteArray& locale) {
    const qsizetype at = locale.indexOf('@');
    const QByteArray modifier = at < 0 ? QByteArray() : locale.mid(at);
    QByteArray base = at < 0 ? locale : locale.left(at);
    const qsizetype dot = base.indexOf('.');
    if (dot >= 0)
        base.truncate(dot);
    if (base.isEmpty() || base == "C" || base == "POSIX")
        return {};
    return base + ".UTF-8" + modifier;
}

} // namespace

bool isInstalledUtf8Locale(const QByteArray& name) {
    const locale_t locale = newlocale(LC_CTYPE_MASK, name.constData(), locale_t(nullptr));
    if (locale == locale_t(nullptr))
        return false;
    const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
    freelocale(locale);
    return utf8;
}

std::vector<QByteArray> officeEnvironment(const std::vector<QByteArray>& environment,
                                          const std::function<bool(const QByteArray&)>& isUtf8Locale) {
    // The order in which the office looks for its locale.
    QByteArray variable;
    QByteArray locale;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        locale = valueOf(environment, name);
        variable = name;
        if (!locale.isEmpty())
            break;
    }
    if (locale.isEmpty())
        locale = "C";
    if (isUtf8Locale(locale))
        return environment;
    QByteArray replacement;
    for (const QByteArray& candidate : {utf8FormOf(locale), QByteArray("C.UTF-8")})
        if (!candidate.isEmpty() && isUtf8Locale(candidate)) {
            replacement = candidate;
            break;
        }
    if (replacement.isEmpty())
        return environment; // the system has no UTF-8 locale at all: nothing better to offer
    // LANG stands for every category: only the character set's own variable is set then.
    if (variable == "LANG")
        variable = "LC_CTYPE";
    std::vector<QByteArray> result;
    result.reserve(environment.size() + 1);
    for (const QByteArray& entry : environment)
        if (!entry.startsWith(variable + '='))
            result.push_back(entry);
    result.push_back(variable + '=' + replacement);
    return result;
}

} // namespace quvena::office::lo
