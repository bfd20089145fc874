#pragma once

#include <QString>

namespace quvena::office {

// What names a process of ours for as long as it runs, and no process after it: its id and the
// moment it started (an id alone is given again to a later process). Documents and folders that
// a call of ours leaves behind carry the mark of their process, so that a later call can tell
// what is left over from a call that has ended without clearing up (killed, or its office gone).
QString currentProcessMark();
// Whether a process of that id runs now (whichever process it is).
bool processRuns(qint64 pid);
// The mark of another process of this machine; empty when there is no such process.
QString processMark(qint64 pid);
// Whether the process a mark names still runs. A text that is no mark counts as running: what
// it marks is never taken for a leftover.
bool processOfMarkRuns(const QString& mark);

// Removes a folder with all it holds when it is a folder of this user's own (not a symbolic link,
// nor another user's); false when it is none or could not be removed.
bool removeOwnFolder(const QString& path);

// Removes the folders in folder whose names are prefix followed by a process mark and a dash,
// when that process has ended; only folders of this user's own. Returns how many went.
int removeFoldersOfEndedProcesses(const QString& folder, const QString& prefix);

} // namespace quvena::office
