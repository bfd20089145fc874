#include "office/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quvena::office {
QString shippedDataFolder(const QString& executableFolder, const QString& workbookTemplate) {
    if (QFileInfo::exists(executableFolder + u'/' + workbookTemplate))
        return executableFolder;
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/quvena"));
}

QStringList firmTemplateFolders() {
    QStringList folders;
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataHome.isEmpty())
        folders << dataHome + QStringLiteral("/quvena/templates");
    folders << QStringLiteral(QUVENA_SYSTEM_TEMPLATE_FOLDER);
    return folders;
}

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(0));
}

} // namespace quvena::office
