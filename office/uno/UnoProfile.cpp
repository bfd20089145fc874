#include "office/uno/UnoOffice.h"

#include "office/OfficeError.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace quvena::office {
namespace {

// A profile that has seen this office version before starts in a fraction of a second instead
// of setting itself up first.
const char kSeededProfile[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:type="xs:string"><value>7.4</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:type="xs:boolean"><value>false</value></prop></item>
</oor:items>
)";

void writeProfileFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw OfficeError(QStringLiteral("cannot write the office profile %1").arg(path));
}

// The office's build, as its version file names it ("buildid=40(Build:2)"); empty when unknown.
QByteArray officeBuildId() {
    QFile version(QStringLiteral("/usr/lib/libreoffice/program/versionrc"));
    if (!version.open(QIODevice::ReadOnly))
        return {};
    while (!version.atEnd()) {
        const QByteArray line = version.readLine().trimmed();
        if (line.startsWith("buildid="))
            return line.mid(8);
    }
    return {};
}

} // namespace

QString seedOfficeProfile(const QString& folder) {
    QDir().mkpath(folder + QStringLiteral("/user"));
    writeProfileFile(folder + QStringLiteral("/user/registrymodifications.xcu"), kSeededProfile);
    // Without these the office first brings the profile's extension folders up to date with its
    // own build, and then ends to be started again (exit code 81): a second start for every
    // fresh profile. With the build of this office noted, it starts once.
    const QByteArray build = officeBuildId();
    if (!build.isEmpty()) {
        QDir().mkpath(folder + QStringLiteral("/user/extensions/bundled"));
        QDir().mkpath(folder + QStringLiteral("/user/extensions/shared"));
        writeProfileFile(folder + QStringLiteral("/user/extensions/buildid"), build);
        writeProfileFile(folder + QStringLiteral("/user/extensions/bundled/lastsynchronized"), "1");
        writeProfileFile(folder + QStringLiteral("/user/extensions/shared/lastsynchronized"), "1");
    }
    return QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
}

} // namespace quvena::office
