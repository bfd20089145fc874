/*
 * Decides by a local socket whether this start runs or hands over to one already running. The
 * constructor only works out the socket path; claim() first tries to connect there as a client,
 * and listens there itself when nobody answers. The listening side turns each "activate" message
 * into activationRequested().
 */
#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace quvena::app {
namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");

// A folder that only this user can write into (so nobody else can put a socket there).
bool isPrivateFolder(const QString& folder) {
    // lstat does not follow links, so a symbolic link fails the folder test. The mask 022 is the
    // write bits of group and others: 0700 passes, 0775 does not.
    struct stat info {};
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 022) == 0;
}

// The display the program shows on, as part of a file name (":31" -> "_31").
QString displayKey() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    // A slash in a display name would otherwise split the path; "wayland-0" stays as it is.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9.-]"));
    return display.replace(unsafe, QStringLiteral("_"));
}

} // namespace

QString privateSocketFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    // The result of mkdir is not needed: the folder may exist from an earlier start, and the check
    // below decides either way.
    const QString own = QDir::tempPath() + QStringLiteral("/quvena-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return isPrivateFolder(own) ? own : QString();
}

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent) {
    if (folder.isEmpty())
        folder = privateSocketFolder();
    if (isPrivateFolder(folder))
        m_socketPath = folder + QStringLiteral("/quvena-instance") + displayKey();
}

SingleInstance::~SingleInstance() {
    if (m_server)
        m_server->close();
}

// An empty path or a failed listen also gives true, so a start is turned away only when another
// one was reached.
bool SingleInstance::claim() {
    if (m_socketPath.isEmpty())
        return true;
    {
        QLocalSocket running;
        running.connectToServer(m_socketPath);
        if (running.waitForConnected(1000)) {
            running.write(kActivate);
            running.waitForBytesWritten(1000);
            running.disconnectFromServer();
            return false;
        }
    }
    // Nobody answers: a socket left by a program that ended without closing it is removed.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    // Takes effect only when set before listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath))
        return true; // run all the same, unguarded
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // Trimmed, the message matches without its line end.
                if (peer->readAll().contains(kActivate.trimmed()))
                    emit activationRequested();
                peer->disconnectFromServer();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    return true;
}

} // namespace quvena::app
