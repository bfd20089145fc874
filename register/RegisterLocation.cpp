/*
 * Turns the text of the setting into a RegisterLocation, and a location back into a name for
 * messages. An empty text means the default file in the data folder; otherwise the scheme of the
 * address picks the engine, and an address that cannot be used is Refused through badLocation.
 * Nothing is opened here, so a location that parses may still turn out to be unreachable.
 */
#include "register/RegisterLocation.h"

#include "office/Settings.h"
#include "register/RegisterError.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace quvena::registry {
namespace {

RegisterError badLocation(const QString& why) {
    return RegisterError(RegisterError::Kind::Refused,
                         QStringLiteral("报告登记簿的设置 [register] Database 无效：%1").arg(why));
}

QString dataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("quvena"));
}

} // namespace

QString RegisterLocation::displayName() const {
    if (engine == Engine::SQLite)
        return path;
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        text += user + u'@';
    text += host.startsWith(u'/') ? QString() : host;
    if (port > 0)
        text += u':' + QString::number(port);
    text += u'/' + database;
    if (host.startsWith(u'/'))
        text += QStringLiteral("?host=") + host;
    return text;
}

QString defaultRegisterFile() {
    return QDir(dataFolder()).filePath(QStringLiteral("register.sqlite"));
}

QString unregisteredFile() {
    return QDir(dataFolder()).filePath(QStringLiteral("unregistered.sqlite"));
}

RegisterLocation unregisteredLocation() {
    // The engine keeps its default, SQLite, so the path is all that has to be set.
    RegisterLocation location;
    location.path = unregisteredFile();
    return location;
}

RegisterLocation parseRegisterLocation(const QString& text, const QString& passwordFile) {
    RegisterLocation location;
    location.passwordFile = passwordFile;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        location.path = defaultRegisterFile();
        return location;
    }
    // Strict mode makes a malformed address invalid, where the tolerant mode would try to repair
    // it.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        throw badLocation(QStringLiteral("不是有效的地址"));
    // A password in the settings file would be readable by whoever reads the settings: refused,
    // and never repeated in the message.
    if (!url.password().isEmpty())
        throw badLocation(
            QStringLiteral("地址中不得写入密码，请改用 [register] PasswordFile 或 PostgreSQL 的密码文件"));
    const QString scheme = url.scheme().toLower();
    if (scheme == u"sqlite") {
        const QString path = url.path();
        if (path.isEmpty() || !QDir::isAbsolutePath(path))
            throw badLocation(QStringLiteral("SQLite 数据库须给出绝对路径（sqlite:/路径/register.sqlite）"));
        location.path = QDir::cleanPath(path);
        return location;
    }
    if (scheme != u"postgresql" && scheme != u"postgres")
        throw badLocation(QStringLiteral("只支持 sqlite: 和 postgresql:// 地址"));
    location.engine = RegisterLocation::Engine::PostgreSQL;
    location.host = url.host();
    // Without a port this stays -1, and openPostgresql then leaves the port unset.
    location.port = url.port(-1);
    location.user = url.userName();
    // The path of the address starts with a slash: /reg becomes reg.
    location.database = url.path().mid(1);
    const QUrlQuery query(url);
    // A host in the query replaces the one before the path. It is fully decoded, so a socket
    // folder written with %2F works too.
    if (query.hasQueryItem(QStringLiteral("host")))
        location.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    // The query is the second place where a password could stand, so it is refused like the first.
    if (query.hasQueryItem(QStringLiteral("password")))
        throw badLocation(
            QStringLiteral("地址中不得写入密码，请改用 [register] PasswordFile 或 PostgreSQL 的密码文件"));
    if (location.database.isEmpty() || location.database.contains(u'/'))
        throw badLocation(QStringLiteral("缺少数据库名称（postgresql://服务器/数据库）"));
    if (location.host.isEmpty())
        throw badLocation(QStringLiteral("缺少服务器名称（postgresql://服务器/数据库）"));
    return location;
}

RegisterLocation registerLocation(const office::Settings& settings) {
    return parseRegisterLocation(settings.registerDatabase, settings.registerPasswordFile);
}

} // namespace quvena::registry
