/*
 * Converts between local paths and file URLs through QUrl, percent-encoding on the way out, so
 * spaces and Chinese characters leave as ASCII.
 */
#include "office/uno/UnoStrings.h"

#include <QFileInfo>
#include <QUrl>

namespace quvena::office::lo {

rtl::OUString fileUrl(const QString& path) {
    return toOUString(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

QString localPath(const rtl::OUString& url) {
    const QUrl parsed(toQString(url));
    return parsed.isLocalFile() ? parsed.toLocalFile() : QString();
}

} // namespace quvena::office::lo
