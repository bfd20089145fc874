#pragma once

#include "register/RegisterLocation.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace quvena::testing {

// Where a register test keeps its database: a SQLite file in a temporary folder, or a fresh
// database of its own on the PostgreSQL server that with-postgresql.sh started.
enum class RegisterEngine { SQLite, PostgreSQL };

// Why the PostgreSQL cases cannot run here; empty when they can.
QString postgresqlUnavailableReason();

// A fresh, empty database on the engine (a new file, or CREATE DATABASE with a name of its own).
registry::RegisterLocation freshRegister(RegisterEngine engine, const QTemporaryDir& folder);

// The location as the setting [register] Database writes it.
QString locationUrl(const registry::RegisterLocation& location);

// Runs one statement of the test's own on the database, outside the register (to set up a
// database the program did not make); false when it fails, with the error printed unless the
// failure is what the test expects.
bool runRaw(const registry::RegisterLocation& location, const QString& statement, bool failureExpected = false);

// A [register] Database setting of a server nobody runs (its socket folder is the test's own, with
// no server in it): every recording waits as unregistered.
QString unreachableRegister(const QTemporaryDir& folder);

// Writes a file of the test's own (a stored report, a workbook) and returns its path.
QString writeFile(const QString& path, const QByteArray& bytes);

// Sets an environment variable while it lives (the data folder of unregistered.sqlite); after,
// the variable is as it was, however the test ends.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value) : m_name(name), m_saved(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnvironment() { qputenv(m_name, m_saved); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    QByteArray m_saved;
};

} // namespace quvena::testing
