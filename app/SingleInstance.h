#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace quvena::app {

// One running program per user and display. The first start listens on a local socket in a
// folder only the user can write (the runtime folder, else a private folder of the user's in
// the temporary folder); a later start on the same display asks it to come to the front and
// ends. Where no private folder can be had, every start runs on its own.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: where the socket lies; empty for the user's runtime folder.
    explicit SingleInstance(QString folder = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this start is the one to run (it now answers later starts); false when a
    // running one was reached and asked to come to the front.
    bool claim();
    QString socketPath() const { return m_socketPath; }

signals:
    // A later start asked this one to come to the front.
    void activationRequested();

private:
    QString m_socketPath; // empty: no private folder
    QLocalServer* m_server = nullptr;
};

// The folder for the socket: $XDG_RUNTIME_DIR when it is a folder of the user's that nobody else
// can write, else /tmp/quvena-<uid>, made so; empty when neither is.
QString privateSocketFolder();

} // namespace quvena::app
