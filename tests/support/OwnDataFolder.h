#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QtGlobal>

namespace quvena::testing {

// While it lives, the process's data folder (XDG_DATA_HOME: the report register and the list of
// documents left unregistered) is an empty folder of its own, removed afterwards. A test that
// records documents then reads only what it recorded itself, however often it is repeated and
// whatever runs beside it.
class OwnDataFolder {
public:
    OwnDataFolder() : m_saved(qgetenv(kName)), m_wasSet(qEnvironmentVariableIsSet(kName)) {
        qputenv(kName, QFile::encodeName(m_folder.path()));
    }
    ~OwnDataFolder() {
        if (m_wasSet)
            qputenv(kName, m_saved);
        else
            qunsetenv(kName);
    }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;

    QString path() const { return m_folder.path(); }

private:
    static constexpr const char* kName = "XDG_DATA_HOME";
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/quvena-data-XXXXXX")};
    QByteArray m_saved;
    bool m_wasSet;
};

} // namespace quvena::testing
