/*
 * Opens one QtSql connection to a SQLite file or a PostgreSQL server and runs statements on it,
 * turning failures into a RegisterError whose kind tells the caller whether to try again, wait or
 * give up. The constructor opens the engine the location names; file and folder permissions are
 * checked before the driver opens a SQLite file. Callers put their statements between begin and
 * commit, and call rollback when one throws. A failed statement is kept in m_failed until that
 * rollback, or until the object is destroyed.
 */
#include "register/RegisterDatabase.h"

#include "register/RegisterError.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quvena::registry {
namespace {

using Kind = RegisterError::Kind;

// QtSql keeps connections by name for the whole process, and adding a name again replaces the
// earlier connection. The counter gives quvena-register-0, quvena-register-1 and so on; being
// atomic, it gives two threads different names.
QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("quvena-register-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Reads errno, so it has to be called straight after the system call that failed, before another
// call overwrites it.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// SQLSTATE of PostgreSQL, result codes of SQLite (primary and extended).
bool isContentionCode(const QString& code) {
    // Codes are compared whole, so the extended SQLite codes stand here beside their primary ones:
    // 517 is 2 * 256 + 5, a form of 5, and 2067 is 8 * 256 + 19, a form of 19. A SQLSTATE has five
    // characters, so it cannot be mistaken for one of these shorter codes.
    static const QStringList codes{
        QStringLiteral("23505"), QStringLiteral("40001"), QStringLiteral("40P01"), QStringLiteral("42P07"),
        QStringLiteral("42710"), QStringLiteral("5"),     QStringLiteral("6"),     QStringLiteral("19"),
        QStringLiteral("517"),   QStringLiteral("261"),   QStringLiteral("1555"),  QStringLiteral("2067"),
    };
    return codes.contains(code);
}

// A folder others may write into without the sticky bit lets them put another file in place
// of the register; a file they may write lets them change what it says.
void refuseUnsafeFolder(const QString& folder) {
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        throw RegisterError(Kind::Unavailable,
                            QStringLiteral("报告登记簿的文件夹无法访问：%1（%2）").arg(folder, systemError()));
    // Mode 0775 is refused, while 0755 and the sticky 1777 pass: with the sticky bit, others may
    // add files but not rename or delete this user's.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) && !(status.st_mode & S_ISVTX))
        throw RegisterError(Kind::Refused,
                            QStringLiteral("报告登记簿所在的文件夹其他用户也可写入，拒绝使用：%1").arg(folder));
}

void refuseUnsafeFile(const QString& path, const struct stat& status) {
    if (!S_ISREG(status.st_mode))
        throw RegisterError(Kind::Refused, QStringLiteral("报告登记簿不是普通文件：%1").arg(path));
    // The owner is checked as well as the mode, because an owner can give himself write permission
    // back at any time.
    if (status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)))
        throw RegisterError(
            Kind::Refused,
            QStringLiteral("报告登记簿的数据库文件其他用户也可写入，拒绝使用：%1（须为本用户所有，权限 600）")
                .arg(path));
}

// The first line of the password file; refused when anybody but the user may read it.
QString readPasswordFile(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        throw RegisterError(Kind::Unavailable,
                            QStringLiteral("无法读取报告登记簿的密码文件：%1（%2）").arg(path, systemError()));
    // Any permission bit for group or others refuses the file: 0600 and 0400 pass, 0640 does not.
    if (status.st_mode & (S_IRWXG | S_IRWXO))
        throw RegisterError(
            Kind::Refused,
            QStringLiteral("报告登记簿的密码文件其他用户也可读取，拒绝使用：%1（权限须为 600）").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RegisterError(Kind::Unavailable,
                            QStringLiteral("无法读取报告登记簿的密码文件：%1（%2）").arg(path, file.errorString()));
    // Only line ends are cut, so blanks at the end of the line belong to the password. An empty
    // file gives an empty text, which openPostgresql treats as no password.
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace

RegisterDatabase::RegisterDatabase(const RegisterLocation& location)
    : m_location(location), m_connectionName(nextConnectionName()) {
    if (location.engine == RegisterLocation::Engine::SQLite)
        openSqlite();
    else
        openPostgresql();
}

RegisterDatabase::~RegisterDatabase() {
    // The order matters: removeDatabase wants no query and no QSqlDatabase handle left on the
    // connection. So the kept statement goes first, then the connection is closed, and the member
    // is replaced by an empty handle before the name is removed.
    m_failed.reset();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void RegisterDatabase::openSqlite() {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw RegisterError(Kind::Unavailable,
                            QStringLiteral("缺少 Qt 的 SQLite 数据库驱动（Debian 软件包 libqt6sql6-sqlite）"));
    const QString path = m_location.path;
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also makes missing parent folders, but chmod sets the mode of the last one only. A
    // folder that was there already keeps its mode and has to pass the check below.
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            throw RegisterError(Kind::Unavailable, QStringLiteral("无法建立报告登记簿的文件夹：%1").arg(folder));
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    refuseUnsafeFolder(folder);
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status {};
    if (::stat(encoded.constData(), &status) != 0) {
        // A new register is the user's alone from its first byte.
        const int created = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // EEXIST means another process made the file between the stat and this open. That file is
        // used, and is checked below like any other.
        if (created < 0 && errno != EEXIST)
            throw RegisterError(Kind::Unavailable,
                                QStringLiteral("无法建立报告登记簿：%1（%2）").arg(path, systemError()));
        if (created >= 0)
            ::close(created);
        // Asked again because the first stat failed and left nothing in status for
        // refuseUnsafeFile to judge.
        if (::stat(encoded.constData(), &status) != 0)
            throw RegisterError(Kind::Unavailable,
                                QStringLiteral("无法打开报告登记簿：%1（%2）").arg(path, systemError()));
    }
    refuseUnsafeFile(path, status);
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(path);
    // Other processes of the user (the tool window, command lines) wait for each other's writes.
    m_database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!m_database.open())
        throw RegisterError(Kind::Unavailable,
                            QStringLiteral("无法打开报告登记簿 %1：%2").arg(path, m_database.lastError().text()));
    run(QStringLiteral("PRAGMA foreign_keys = ON"));
}

void RegisterDatabase::openPostgresql() {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw RegisterError(Kind::Unavailable,
                            QStringLiteral("缺少 Qt 的 PostgreSQL 数据库驱动（Debian 软件包 libqt6sql6-psql）"));
    // Read before addDatabase, so that a refused password file leaves no connection registered
    // under the name.
    const QString password = m_location.passwordFile.isEmpty() ? QString() : readPasswordFile(m_location.passwordFile);
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    m_database.setHostName(m_location.host);
    if (m_location.port > 0)
        m_database.setPort(m_location.port);
    m_database.setDatabaseName(m_location.database);
    if (!m_location.user.isEmpty())
        m_database.setUserName(m_location.user);
    if (!password.isEmpty())
        m_database.setPassword(password);
    // A server that is down or out of reach answers within seconds, not the client's minutes.
    m_database.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=quvena"));
    if (!m_database.open())
        throw RegisterError(
            Kind::Unavailable,
            QStringLiteral("无法连接报告登记簿 %1：%2").arg(m_location.displayName(), m_database.lastError().text()));
}

QSqlQuery RegisterDatabase::run(const QString& statement, std::initializer_list<QVariant> values) {
    return run(statement, QVariantList(values));
}

QSqlQuery RegisterDatabase::run(const QString& statement, const QVariantList& values) {
    QSqlQuery query(m_database);
    // Rows can only be walked once with next(), which spares QtSql from caching them. It has to be
    // set before the statement runs.
    query.setForwardOnly(true);
    // A statement without values runs as it is (PostgreSQL prepares no BEGIN or COMMIT).
    bool done = values.isEmpty() ? query.exec(statement) : query.prepare(statement);
    if (done && !values.isEmpty()) {
        // A text is bound as a text even when empty (QtSql would bind a null QString as NULL);
        // NULL is an invalid QVariant.
        for (const QVariant& value : values)
            query.addBindValue(value.metaType().id() == QMetaType::QString && value.toString().isNull()
                                   ? QVariant(QStringLiteral(""))
                                   : value);
        done = query.exec();
    }
    if (done)
        return query;
    // Read before the query is moved into m_failed, and used for the messages below.
    const QSqlError error = query.lastError();
    m_failed.emplace(std::move(query));
    // Tested first, so that a conflict is reported as worth another try whatever type of error
    // QtSql gives it.
    if (isContentionCode(error.nativeErrorCode()))
        throw RegisterError(Kind::Contention, error.text());
    // SQLSTATE class 08 stands for connection failures, and a server shutting down answers 57P01.
    // Either makes the failure Unavailable even while QtSql still holds the connection to be open.
    const bool gone = error.type() == QSqlError::ConnectionError || !m_database.isOpen() ||
                      (m_location.engine == RegisterLocation::Engine::PostgreSQL &&
                       (error.nativeErrorCode().startsWith(u"08") || error.nativeErrorCode().startsWith(u"57P")));
    throw RegisterError(gone ? Kind::Unavailable : Kind::Failed,
                        QStringLiteral("报告登记簿 %1 出错：%2").arg(m_location.displayName(), error.text()));
}

void RegisterDatabase::begin() {
    run(m_location.engine == RegisterLocation::Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                              : QStringLiteral("BEGIN"));
}

void RegisterDatabase::commit() {
    run(QStringLiteral("COMMIT"));
}

// Uses a query of its own instead of run, which would throw and put a new statement into m_failed.
// The result is ignored, so it may be called when no transaction is open. The kept statement is
// released only after ROLLBACK has ended the failed transaction.
void RegisterDatabase::rollback() {
    QSqlQuery query(m_database);
    query.exec(QStringLiteral("ROLLBACK"));
    m_failed.reset();
}

} // namespace quvena::registry
