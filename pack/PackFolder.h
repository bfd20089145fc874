#pragma once

#include <QString>

namespace quvena::pack {

// A folder that appears at its final path whole or not at all: the files are written into a
// private folder of this object's own beside the target, which then takes the target's name in
// one rename. A target that exists is taken only when it is an empty folder, or with replace
// (the old folder and everything in it goes once the new one stands in its place). What is not
// committed is removed when the object goes, so a failure leaves the target as it was.
class PackFolder {
public:
    PackFolder(const QString& target, bool replace);
    ~PackFolder();
    PackFolder(const PackFolder&) = delete;
    PackFolder& operator=(const PackFolder&) = delete;

    // Where the files are written; empty when no private folder could be made (see error()).
    const QString& path() const { return m_folder; }
    const QString& error() const { return m_error; }
    // Moves the private folder to the target. Returns false with a reason when it cannot.
    bool commit(QString* reason);

    // Before any work: whether a pack can be made at the target (its parent folder takes a new
    // folder; the target is free, an empty folder, or a folder to be replaced). Returns false
    // with the reason when it cannot.
    static bool checkTarget(const QString& target, bool replace, QString* reason);

private:
    QString m_target;
    QString m_folder;
    QString m_error;
    bool m_replace;
};

} // namespace quvena::pack
