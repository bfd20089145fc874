#pragma once

#include <QByteArray>
#include <QString>

namespace quvena::office::lo {

// Documents load into one office one at a time, across all of this user's processes of the
// program. The office is not safe for several loads at once from separate connections: its format
// detection and the first set-up of its colour settings have ended it or left it deadlocked when
// command line calls opened their workbooks side by side, and the desktop program and the
// command line may share one office. The lock is a file per office pipe in this user's private
// folder (beside the remembered pipe name), held from before a load until after it and removed with it; the
// system lets it go when a process ends. Without a private folder, or when another process holds the
// lock past the bound, the load goes ahead without it.
class UnoLoadLock {
public:
    UnoLoadLock(const QString& pipeName, int boundMs);
    ~UnoLoadLock();
    UnoLoadLock(const UnoLoadLock&) = delete;
    UnoLoadLock& operator=(const UnoLoadLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    QByteArray m_path;
    int m_fd = -1;
};

// The lock file of the office on this pipe; empty without a private folder.
QString loadLockPath(const QString& pipeName);

} // namespace quvena::office::lo
