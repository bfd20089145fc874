/*
 * Builds the JSON text that lists a pack's files with their sizes and hashes, without writing it
 * to disk. PackRun::writeManifest calls it last and stores the bytes, so the manifest does not
 * list itself.
 */
#include "pack/PackManifest.h"
#include "register/Register.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quvena::pack {

QByteArray manifestJson(const QString& folder, const QStringList& files, const QString& workbook,
                        const QString& workbookSha256, const QDateTime& made, QString* reason) {
    QJsonArray listed;
    for (const QString& name : files) {
        const QString path = QDir(folder).filePath(name);
        const QString sha256 = registry::fileSha256(path);
        // An empty hash means the file could not be read; one such file drops the whole manifest,
        // and the caller turns the empty result into a failed step.
        if (sha256.isEmpty()) {
            *reason = QStringLiteral("无法读取 %1").arg(name);
            return {};
        }
        listed.append(QJsonObject{
            {QStringLiteral("name"), name},
            {QStringLiteral("bytes"), QFileInfo(path).size()},
            {QStringLiteral("sha256"), sha256},
        });
    }
    // A local QDateTime prints no offset in ISODate, so the time is converted to its own fixed
    // offset first: 09:30 at UTC+8 ends in "09:30:00+08:00". QJsonObject sorts its keys, so the
    // order here is not the order in the output.
    const QJsonObject manifest{
        {QStringLiteral("program"), QStringLiteral("Quvena验资系统")},
        {QStringLiteral("version"), programVersion()},
        {QStringLiteral("made"), made.toOffsetFromUtc(made.offsetFromUtc()).toString(Qt::ISODate)},
        {QStringLiteral("workbook"), QJsonObject{{QStringLiteral("path"), QFileInfo(workbook).absoluteFilePath()},
                                                 {QStringLiteral("sha256"), workbookSha256}}},
        {QStringLiteral("files"), listed},
    };
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented);
}

QString programVersion() {
    return QStringLiteral(QUVENA_VERSION);
}

} // namespace quvena::pack
