#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quvena::pack {

// manifest.json of a pack: every file of the folder by name with its size and SHA-256, the
// workbook it was made from with its SHA-256, the program's version and the time it was made.
// Hashes the files as they stand in the folder now. Returns empty (with the reason) when one
// cannot be read.
QByteArray manifestJson(const QString& folder, const QStringList& files, const QString& workbook,
                        const QString& workbookSha256, const QDateTime& made, QString* reason);

// The version of the program that makes packs.
QString programVersion();

} // namespace quvena::pack
