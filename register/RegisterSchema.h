#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quvena::registry {

class RegisterDatabase;

// One step of the schema: migrations/NNNN_name.sql, its statements in order.
struct Migration {
    int version = 0;
    QString name{};
    QStringList statements{};
};

// The migrations the program carries, by version (the files built into the program).
const std::vector<Migration>& migrations();
// The version the program's migrations lead to.
int latestSchemaVersion();

// The statements of an SQL text: split at the semicolons that end a line, "--" comments left out.
QStringList sqlStatements(const QString& text);

// Brings the database to the latest schema: every migration it lacks, in one transaction with
// the version rows of the table register_schema. A database whose schema is newer than the
// program is refused (RegisterError Refused) before anything is written. Processes that find a
// new database at the same moment all end up with one schema: the one whose migration loses
// the race tries again and finds it done.
void migrateSchema(RegisterDatabase& database);

// The database's schema version (0 for a database without the register).
int schemaVersion(RegisterDatabase& database);

} // namespace quvena::registry
