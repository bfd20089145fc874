#pragma once

#include <QString>

namespace quvena::cli {

// A file that appears at its final path complete or not at all: the office stores into a
// fresh temporary file in the same folder (same extension, so the format is chosen by it),
// which then takes the final name in one rename. Without overwrite an existing file is never
// replaced, even one that appeared meanwhile. A temporary file that is not committed is
// removed when the object goes.
class AtomicOutput {
public:
    AtomicOutput(const QString& finalPath, bool overwrite);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    const QString& temporaryPath() const { return m_temporaryPath; }
    // Moves the temporary file to the final path. Returns false with a reason when it cannot.
    bool commit(QString* reason);

private:
    QString m_finalPath;
    QString m_temporaryPath;
    bool m_overwrite;
    bool m_committed = false;
};

} // namespace quvena::cli
