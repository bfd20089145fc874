#pragma once

#include <QString>

namespace quvena::bench {

// Resident (RSS) and proportional (PSS) memory of one process, in megabytes; both 0 when the
// process is gone.
struct ProcessMemory {
    double rssMegabytes = 0;
    double pssMegabytes = 0;
};

// The memory of the soffice.bin process that listens on this pipe (its command line names it).
ProcessMemory officeMemory(const QString& pipeName);

} // namespace quvena::bench
