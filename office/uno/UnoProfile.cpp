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

} // namespace

QString seedOfficeProfile(const QString& folder) {
    const QString path = folder + QStringLiteral("/user/registrymodifications.xcu");
    QDir().mkpath(folder + QStringLiteral("/user"));
    QFile file(path);
    const QByteArray contents(kSeededProfile);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw OfficeError(QStringLiteral("cannot write the office profile %1").arg(path));
    return QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
}

} // namespace quvena::office
