/*
 * Builds the program's settings from built-in defaults overlaid by an INI file, whose path comes
 * from the environment or else from the user's configuration folder. load() passes most fields'
 * defaults as the fallback for their own keys, so a missing file or key is no failure.
 */
#include "office/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace quvena::office {

QString Settings::defaultProtectionPassword() {
    return QStringLiteral("tavu");
}

QString Settings::defaultProjectMarkerText() {
    return QStringLiteral("Quvena验资项目工作簿");
}

QString Settings::settingsFilePath() {
    // A variable set to an empty text counts as unset.
    const QString fromEnvironment = qEnvironmentVariable("QUVENA_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Quvena/quvena.ini"));
}

Settings Settings::load() {
    Settings settings;
    QSettings file(settingsFilePath(), QSettings::IniFormat);
    // A key that is present but empty still replaces the default, with an empty text.
    settings.protectionPassword =
        file.value(QStringLiteral("office/ProtectionPassword"), settings.protectionPassword).toString();
    settings.projectMarkerText =
        file.value(QStringLiteral("office/ProjectMarkerText"), settings.projectMarkerText).toString();
    // A bound that is no whole number of seconds from 1 up is taken for the default.
    bool valid = false;
    // A missing key leaves valid false, and "0" parses but is not above 0: both keep 30.
    const int timeout = file.value(QStringLiteral("office/CallTimeout")).toInt(&valid);
    if (valid && timeout > 0)
        settings.officeCallTimeoutSeconds = timeout;
    // Qt reads "false", "0" and an empty text as false, any other text as true, even "no".
    settings.checkBeforeReport = file.value(QStringLiteral("check/BeforeReport"), settings.checkBeforeReport).toBool();
    settings.omissionNotice = file.value(QStringLiteral("report/OmissionNotice"), settings.omissionNotice).toBool();
    settings.registerDatabase = file.value(QStringLiteral("register/Database")).toString();
    settings.registerPasswordFile = file.value(QStringLiteral("register/PasswordFile")).toString();
    return settings;
}

} // namespace quvena::office
