#pragma once

#include "register/RegisterLocation.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>

namespace quvena::registry {

// The one place that opens a register database by its location, through QtSql: the QSQLITE
// driver for a file, QPSQL for a server. Throws RegisterError: Unavailable when it cannot be
// reached (no driver, server down, no such folder), Refused when it must not be used (a file or
// folder another user can write, a password file others can read).
//
// A SQLite file is made for this user alone (mode 0600, its folder 0700 when the program makes
// it). The password of a server comes from the location's password file (first line; refused
// when anybody but the user may read it), else the client library looks in the PostgreSQL
// password file itself. It is never printed.
class RegisterDatabase {
public:
    explicit RegisterDatabase(const RegisterLocation& location);
    ~RegisterDatabase();
    RegisterDatabase(const RegisterDatabase&) = delete;
    RegisterDatabase& operator=(const RegisterDatabase&) = delete;

    const RegisterLocation& location() const { return m_location; }
    QSqlDatabase& database() { return m_database; }

    // A statement of our own text with bound values ('?'), run; throws RegisterError with what
    // the database said: Contention where trying the transaction again may cure it (a unique
    // key another writer took first, a busy or locked database, a serialization failure),
    // Unavailable when the connection has gone, else Failed.
    QSqlQuery run(const QString& statement, std::initializer_list<QVariant> values = {});
    QSqlQuery run(const QString& statement, const QVariantList& values);

    // A transaction: BEGIN (on SQLite taking the write lock at once, so that two writers queue
    // instead of failing at the first write), COMMIT, ROLLBACK (never throws).
    void begin();
    void commit();
    void rollback();

private:
    void openSqlite();
    void openPostgresql();

    RegisterLocation m_location;
    QString m_connectionName;
    QSqlDatabase m_database;
    // The statement that failed last, kept until the transaction is rolled back: PostgreSQL
    // frees a prepared statement only outside a failed transaction.
    std::optional<QSqlQuery> m_failed;
};

} // namespace quvena::registry
