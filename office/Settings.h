#pragma once

#include <QString>

namespace quvena::office {

// The settings of the program. Defaults are built in; a user or an administrator changes
// them without rebuilding in the INI file QUVENA_SETTINGS names, or else in
// ~/.config/Quvena/quvena.ini ([office] ProtectionPassword=..., ProjectMarkerText=...,
// CallTimeout=...).
// The password is never printed or logged.
struct Settings {
    // The password of every sheet and workbook protection the program sets or lifts; it must
    // equal the one of the templates.
    QString protectionPassword = defaultProtectionPassword();
    // The text the workbook template carries in cell A1 of the sheet slzz.
    QString projectMarkerText = defaultProjectMarkerText();
    // Seconds the office may take to answer one call before the command ends with "does not
    // answer" (a stopped or hung office would otherwise hold the program for ever).
    int officeCallTimeoutSeconds = kDefaultOfficeCallTimeoutSeconds;
    static constexpr int kDefaultOfficeCallTimeoutSeconds = 30;
    // [check] BeforeReport: the data check runs before every report of the tool window and asks
    // whether to go on when it finds a 错误.
    bool checkBeforeReport = true;
    // [report] OmissionNotice: the tool window lists what a report it made lacks.
    bool omissionNotice = true;
    // [register] Database: where the firm's report register lives; empty for the user's own
    // SQLite file. A PostgreSQL address names no password (see registry::RegisterLocation).
    QString registerDatabase{};
    // [register] PasswordFile: a file whose first line is the register's password; empty for
    // the PostgreSQL password file. The password itself is never a setting.
    QString registerPasswordFile{};

    static QString defaultProtectionPassword();
    static QString defaultProjectMarkerText();
    // The settings in force: defaults overridden by the settings file, when there is one.
    static Settings load();
    static QString settingsFilePath();
};

} // namespace quvena::office
