/*
 * Brings a register database up to the newest schema the program carries. The SQL scripts in its
 * resources are loaded once, sorted by version and cut into single statements. migrateOnce
 * compares the version stored in register_schema with the newest script and applies what is
 * lacking in one transaction; migrateSchema repeats that while another writer comes first. A
 * database without the version table counts as version 0.
 */
#include "register/RegisterSchema.h"

#include "register/RegisterDatabase.h"
#include "register/RegisterError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>

namespace quvena::registry {
namespace {

using Kind = RegisterError::Kind;

const QString kVersionTable = QStringLiteral("register_schema");

std::vector<Migration> loadMigrations() {
    std::vector<Migration> loaded;
    // The digits are the version and the rest is the name: 0002_files.sql gives 2 and "files".
    static const QRegularExpression fileName(QStringLiteral("^(\\d+)_(.+)\\.sql$"));
    const QDir folder(QStringLiteral(":/register/migrations"));
    for (const QString& entry : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = fileName.match(entry);
        Q_ASSERT(match.hasMatch());
        QFile file(folder.filePath(entry));
        // Opened outside the assertion, because Q_ASSERT does not evaluate its argument in a
        // release build and the file would then stay closed.
        const bool opened = file.open(QIODevice::ReadOnly);
        Q_ASSERT(opened);
        (void)opened;
        loaded.push_back(
            {match.captured(1).toInt(), match.captured(2), sqlStatements(QString::fromUtf8(file.readAll()))});
    }
    // The folder lists by name, where 10_x.sql comes before 2_x.sql. latestSchemaVersion takes the
    // last entry and migrateOnce runs them in sequence, so both need the order of the numbers.
    std::sort(loaded.begin(), loaded.end(),
              [](const Migration& a, const Migration& b) { return a.version < b.version; });
    return loaded;
}

bool hasVersionTable(RegisterDatabase& database) {
    const QStringList tables = database.database().tables(QSql::Tables);
    return tables.contains(kVersionTable, Qt::CaseInsensitive);
}

int readVersion(RegisterDatabase& database) {
    // The table is looked up first because selecting from a missing one would be an error, and on
    // PostgreSQL that would spoil the transaction migrateOnce has open.
    if (!hasVersionTable(database))
        return 0;
    QSqlQuery query = database.run(QStringLiteral("SELECT MAX(version) FROM register_schema"));
    return query.next() ? query.value(0).toInt() : 0;
}

// One attempt in one transaction; the schema is the latest when it returns.
void migrateOnce(RegisterDatabase& database) {
    const int latest = latestSchemaVersion();
    // Begun before the version is read: on SQLite the write lock is then already held, so no other
    // process can migrate between the reading and the writing. It stands outside the try because a
    // failed begin leaves nothing to roll back.
    database.begin();
    try {
        const int current = readVersion(database);
        if (current > latest)
            throw RegisterError(
                Kind::Refused,
                QStringLiteral(
                    "报告登记簿 %1 的数据库版本（%2）比本程序支持的版本（%3）新，请先升级本程序；未写入任何内容")
                    .arg(database.location().displayName())
                    .arg(current)
                    .arg(latest));
        // Nothing was written, so a rollback is enough to end the transaction.
        if (current == latest) {
            database.rollback();
            return;
        }
        if (current == 0)
            database.run(QStringLiteral(
                "CREATE TABLE register_schema (version INTEGER NOT NULL PRIMARY KEY, applied_at TEXT NOT NULL)"));
        for (const Migration& migration : migrations()) {
            // With version 2 stored and scripts 1 to 4, scripts 3 and 4 run. Each adds its own
            // row, and the highest row is the version read next time.
            if (migration.version <= current)
                continue;
            for (const QString& statement : migration.statements)
                database.run(statement);
            database.run(QStringLiteral("INSERT INTO register_schema (version, applied_at) VALUES (?, ?)"),
                         {migration.version, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
        }
        // Tables and version rows become visible together. Both engines undo table creation on
        // rollback, so a script that fails halfway leaves the former schema.
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
}

} // namespace

const std::vector<Migration>& migrations() {
    static const std::vector<Migration> loaded = loadMigrations();
    return loaded;
}

int latestSchemaVersion() {
    return migrations().empty() ? 0 : migrations().back().version;
}

// Cuts a script at semicolons that end a line; one in the middle of a line does not split.
// Everything from "--" to the end of the line is dropped, even within quotes, so scripts must not
// use it in a text. The lines "CREATE TABLE t (", "a TEXT -- name" and ");" give the one statement
// "CREATE TABLE t ( a TEXT )".
QStringList sqlStatements(const QString& text) {
    QStringList statements;
    QString current;
    for (const QString& rawLine : text.split(u'\n')) {
        QString line = rawLine;
        const qsizetype comment = line.indexOf(QStringLiteral("--"));
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const bool ends = line.endsWith(u';');
        if (ends)
            line.chop(1);
        current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + line;
        if (ends) {
            statements << current.trimmed();
            current.clear();
        }
    }
    // A last statement without its semicolon is kept as well.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

int schemaVersion(RegisterDatabase& database) {
    return readVersion(database);
}

void migrateSchema(RegisterDatabase& database) {
    // Two processes that create the tables at once: the second fails on a name the first took
    // and, once the first has committed, finds the schema there.
    constexpr int kAttempts = 20;
    for (int attempt = 1;; ++attempt) {
        try {
            migrateOnce(database);
            return;
        } catch (const RegisterError& error) {
            // Only contention is worth another attempt; any other failure goes to the caller at
            // once, and so does contention on the twentieth attempt.
            if (error.kind() != Kind::Contention || attempt == kAttempts)
                throw;
            // The wait grows by 20 ms each time, from 20 to 380 ms, so the pauses add up to 3.8
            // seconds at most.
            QThread::msleep(20 * attempt);
        }
    }
}

} // namespace quvena::registry
