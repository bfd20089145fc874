/*
 * Locates the program's data, sample and template folders and checks paths and names. The two
 * shipped-folder functions test the disk for one layout and return the other path untested, so the
 * result may not exist.
 */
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

QString shippedSampleFolder(const QString& dataFolder) {
    const QString inside = dataFolder + QStringLiteral("/examples");
    if (QFileInfo(inside).isDir())
        return inside;
    return QDir::cleanPath(dataFolder + QStringLiteral("/../examples"));
}

bool isInsideFolder(const QString& file, const QString& folder) {
    // canonicalFilePath gives an empty text for a missing path; without the test below, an empty
    // folder would leave "/" as the prefix and match absolute paths everywhere.
    const QString canonicalFile = QFileInfo(file).canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFile.isEmpty() || canonicalFolder.isEmpty() || !QFileInfo(canonicalFolder).isDir())
        return false;
    // The added slash keeps out siblings: /a/bc/x is not inside /a/b.
    return canonicalFile.startsWith(canonicalFolder + u'/');
}

QStringList firmTemplateFolders() {
    QStringList folders;
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataHome.isEmpty())
        folders << dataHome + QStringLiteral("/quvena/templates");
    // The macro must be a string literal, since QStringLiteral works on literals only.
    folders << QStringLiteral(QUVENA_SYSTEM_TEMPLATE_FOLDER);
    return folders;
}

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(0));
}

} // namespace quvena::office
