/*
 * Finds an office process by its command line under /proc and reads its memory figures from the
 * kernel's summary. A process that is not found, or a summary that cannot be opened, yields zeros
 * instead of an error.
 */
#include "OfficeMemory.h"

#include <QDir>
#include <QFile>

namespace quvena::bench {
namespace {

QString officeProcess(const QString& pipeName) {
    const QByteArray pipe = pipeName.toUtf8();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        // Skips directories of /proc that are not processes, and processes that ended since the
        // listing.
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = commandLine.readAll();
        if (text.contains("soffice.bin") && text.contains(pipe))
            return entry;
    }
    return {};
}

double kilobytesToMegabytes(const QByteArray& line) {
    // For "Rss:   204800 kB" the part after the colon trims to "204800 kB", its first field is
    // 204800, and the result is 200.0.
    return line.mid(line.indexOf(':') + 1).trimmed().split(' ').front().toDouble() / 1024.0;
}

} // namespace

ProcessMemory officeMemory(const QString& pipeName) {
    ProcessMemory memory;
    const QString process = officeProcess(pipeName);
    if (process.isEmpty())
        return memory;
    // smaps_rollup sums every mapping once, so PSS shares the office's libraries fairly with
    // the other offices on the machine.
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(process));
    if (!rollup.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Rss:"))
            memory.rssMegabytes = kilobytesToMegabytes(line);
        else if (line.startsWith("Pss:"))
            memory.pssMegabytes = kilobytesToMegabytes(line);
    }
    return memory;
}

} // namespace quvena::bench
