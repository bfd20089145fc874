#pragma once

#include "register/RegisterLocation.h"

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

} // namespace quvena::testing
