#pragma once

#include <QString>

namespace quvena::office {
struct Settings;
}

namespace quvena::registry {

// Where the register lives, as the setting [register] Database names it:
//   (empty)                           the user's own SQLite file, register.sqlite in the data folder
//   sqlite:/path/register.sqlite      another SQLite file (sqlite:///path as well)
//   postgresql://[user@]host[:port]/database[?host=/socket/folder]
// A password never stands in the setting: it comes from the file [register] PasswordFile
// names, or else from the PostgreSQL password file (~/.pgpass, or PGPASSFILE), which the
// PostgreSQL client library reads itself.
struct RegisterLocation {
    enum class Engine { SQLite, PostgreSQL };

    Engine engine = Engine::SQLite;
    QString path{}; // SQLite: the database file
    QString host{}; // PostgreSQL: a host name, or a socket folder (starting with "/")
    int port = -1;  // -1: the client library's default
    QString database{};
    QString user{};         // empty: the client library's default (the login name)
    QString passwordFile{}; // empty: the PostgreSQL password file, if any

    // How messages and `register` output name the register: the file, or postgresql://host/db.
    QString displayName() const;
};

// The location the text names; throws RegisterError (Refused) for a text that names none or
// that carries a password.
RegisterLocation parseRegisterLocation(const QString& text, const QString& passwordFile = {});

// The location of the settings in force.
RegisterLocation registerLocation(const office::Settings& settings);

// The user's own SQLite register: $XDG_DATA_HOME/quvena/register.sqlite (~/.local/share/...).
QString defaultRegisterFile();

// Where the records that could not reach the register wait (a SQLite file beside the default
// register, unregistered.sqlite): `register list --unregistered` lists them.
QString unregisteredFile();
// The same as a location to open.
RegisterLocation unregisteredLocation();

} // namespace quvena::registry
