#pragma once

#include <QString>

namespace quvena::cli {

// A file that appears at its final path complete or not at all: the office stores into a
// private folder of this object's own inside the output folder (the same file name, so that the
// format is chosen by the extension), and the file then takes the final name in one rename. The
// office's lock file of the store lands in that folder too, and goes with it whatever became of
// the office. Without overwrite an existing file is never replaced, even one that appeared
// meanwhile; with it, the replaced file's mode and owner stay. What is not committed is removed
// when the object goes.
class AtomicOutput {
public:
    AtomicOutput(const QString& finalPath, bool overwrite);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    // Where the office stores; empty when no private folder could be made (see commit()).
    const QString& temporaryPath() const { return m_temporaryPath; }
    // Moves the stored file to the final path. Returns false with a reason when it cannot.
    bool commit(QString* reason);

    // Before any work: whether a file can be made at the final path. Refuses a symbolic link
    // that points nowhere (unless it is to be replaced) and a folder that takes no new file.
    static bool checkTarget(const QString& finalPath, bool overwrite, QString* reason);

private:
    QString m_finalPath;
    QString m_folder;
    QString m_temporaryPath;
    QString m_folderError;
    bool m_overwrite;
};

} // namespace quvena::cli
