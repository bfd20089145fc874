#pragma once

#include <QString>

// The offices the desktop program starts for the user outlive it; one that is killed or crashes
// leaves its temporary folder ("lu" + its process id + four characters + ".tmp") in the temporary
// folder, which an office that ends in order removes itself. Each office started is noted once it
// answers; before the program starts one again, the folders of the noted offices that have ended
// since go, and so do their notes. Nothing of an office that still runs is touched, nor anything
// of an office the program did not start.
namespace quvena::office::lo {

// Notes the office of that process in the file (this user's own, closed to others).
void noteStartedOffice(const QString& file, qint64 pid);
// Removes from folder the temporary folders (this user's own) of the noted offices that have
// ended, and forgets those offices. Returns how many folders went.
int removeLeftoversOfEndedOffices(const QString& file, const QString& folder);

} // namespace quvena::office::lo
