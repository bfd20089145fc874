#pragma once

#include <QString>

#include <rtl/ustring.hxx>

// Strings cross between Qt and UNO only as UTF-16: every path, sheet name and text here may be
// Chinese, so neither the locale nor an 8-bit conversion may touch them.
namespace quvena::office::lo {

inline rtl::OUString toOUString(const QString& text) {
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), sal_Int32(text.size()));
}

inline QString toQString(const rtl::OUString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

// A local file path (relative ones count from the working directory) as a file:// URL.
rtl::OUString fileUrl(const QString& path);
// The local path of a file:// URL; "" for anything else.
QString localPath(const rtl::OUString& url);

} // namespace quvena::office::lo
