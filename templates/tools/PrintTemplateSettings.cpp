// Build helper: hands the built-in settings of the program (project marker, protection
// password) to the template build as one JSON object on standard output, so that the workbook
// template carries exactly the marker the program checks and opens with the password the
// program uses. The template build reads it through a pipe; nothing is written elsewhere.
#include "office/Settings.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

int main() {
    QJsonObject settings;
    settings.insert(QStringLiteral("marker"), quvena::office::Settings::defaultProjectMarkerText());
    settings.insert(QStringLiteral("password"), quvena::office::Settings::defaultProtectionPassword());
    const QByteArray json = QJsonDocument(settings).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return 0;
}
