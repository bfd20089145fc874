/*
 * Finds a template by trying the firm's folders in order and then the program folder, and words
 * the message for one found nowhere.
 */
#include "ports/Environment.h"

#include "office/ProgramFolders.h"

#include <QFileInfo>

namespace quvena::office {

QString Environment::templateFile(const QString& fileName) const {
    if (!isPlainFileName(fileName))
        return {};
    for (const QString& folder : templateFolders) {
        const QString candidate = folder + u'/' + fileName;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    // Returned without checking that the file exists, so a non-empty path does not prove the
    // template is there.
    return programFile(fileName);
}

QStringList Environment::templateSearchFolders() const {
    return templateFolders + QStringList{programFolder};
}

QString Environment::missingTemplateText(const QString& fileName) const {
    return QStringLiteral("找不到模板文件“%1”，已查找：%2")
        .arg(fileName, templateSearchFolders().join(QStringLiteral("、")));
}

} // namespace quvena::office
