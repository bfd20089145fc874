/*
 * Gives the register tests a database on either engine, and a way to prepare one without going
 * through the register. freshRegister makes a location of its own for each call, and runRaw opens
 * a separate Qt connection through connect, runs one statement and removes the connection again.
 * The server is found through the QUVENA_TEST_PG variables, so a test asks
 * postgresqlUnavailableReason before it uses PostgreSQL.
 */
#include "RegisterFixture.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace quvena::testing {
namespace {

registry::RegisterLocation serverLocation(const QString& database) {
    registry::RegisterLocation location;
    location.engine = registry::RegisterLocation::Engine::PostgreSQL;
    location.host = qEnvironmentVariable("QUVENA_TEST_PG_SOCKET");
    location.port = qEnvironmentVariableIntValue("QUVENA_TEST_PG_PORT");
    location.user = qEnvironmentVariable("QUVENA_TEST_PG_USER");
    location.database = database;
    return location;
}

// Adds the connection under the name without opening it. The caller opens it and later removes it
// by that name.
QSqlDatabase connect(const registry::RegisterLocation& location, const QString& name) {
    QSqlDatabase database;
    if (location.engine == registry::RegisterLocation::Engine::SQLite) {
        database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(location.path);
    } else {
        database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        database.setHostName(location.host);
        database.setPort(location.port);
        database.setUserName(location.user);
        database.setDatabaseName(location.database);
    }
    return database;
}

} // namespace

QString postgresqlUnavailableReason() {
    if (qEnvironmentVariableIsSet("QUVENA_TEST_PG_SOCKET"))
        return {};
    const QString why = qEnvironmentVariable("QUVENA_TEST_PG_SKIPPED");
    return QStringLiteral("no PostgreSQL server (%1)")
        .arg(why.isEmpty() ? QStringLiteral("run the test through with-postgresql.sh") : why);
}

registry::RegisterLocation freshRegister(RegisterEngine engine, const QTemporaryDir& folder) {
    static QAtomicInt counter;
    const int number = counter.fetchAndAddRelaxed(1);
    if (engine == RegisterEngine::SQLite) {
        registry::RegisterLocation location;
        const QString own = folder.filePath(QStringLiteral("登记簿%1").arg(number));
        QDir().mkpath(own);
        // The register refuses a folder that others can write to, and the umask might leave this
        // one so; the rights are therefore set explicitly.
        QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        location.path = own + QStringLiteral("/register.sqlite");
        return location;
    }
    const QString name = QStringLiteral("register_%1_%2").arg(::getpid()).arg(number);
    // A database can be created only from a connection to an existing one, here postgres. The name
    // needs no quoting: process 4711 and number 2 give register_4711_2.
    runRaw(serverLocation(QStringLiteral("postgres")), QStringLiteral("CREATE DATABASE %1").arg(name));
    return serverLocation(name);
}

QString locationUrl(const registry::RegisterLocation& location) {
    if (location.engine == registry::RegisterLocation::Engine::SQLite)
        return QStringLiteral("sqlite:") + location.path;
    // The host parameter carries the socket folder and takes the place of localhost when the
    // setting is read.
    return QStringLiteral("postgresql://%1@localhost:%2/%3?host=%4")
        .arg(location.user)
        .arg(location.port)
        .arg(location.database, location.host);
}

bool runRaw(const registry::RegisterLocation& location, const QString& statement, bool failureExpected) {
    // Qt replaces a connection whose name is used again, so each run gets a new name.
    static QAtomicInt counter;
    const QString name = QStringLiteral("raw-%1").arg(counter.fetchAndAddRelaxed(1));
    bool done = false;
    {
        // The inner block ends the query and the database handle before removeDatabase, which Qt
        // requires: a handle still alive would keep the connection in use.
        QSqlDatabase database = connect(location, name);
        if (!database.open()) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(location.displayName()),
                         qPrintable(database.lastError().text()));
        } else {
            QSqlQuery query(database);
            done = query.exec(statement);
            if (!done && !failureExpected)
                std::fprintf(stderr, "%s: %s\n", qPrintable(statement), qPrintable(query.lastError().text()));
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

// A socket missing from a local folder fails at once, where an unreachable network address could
// hold the test up until a timeout.
QString unreachableRegister(const QTemporaryDir& folder) {
    return QStringLiteral("postgresql://localhost/register?host=%1").arg(folder.path());
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ADD_FAILURE and not FAIL, which returns from the function and so works only in one that
    // returns void.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << qPrintable(path) << ": " << qPrintable(file.errorString());
    return path;
}

} // namespace quvena::testing
