#pragma once

#include "ports/DialogHost.h"

class QWidget;

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

// Closes a tool dialog through its own buttons: the dialog host unloads it and drops the
// instance, so the next request builds it anew and reads the workbook again. A dialog that
// the host does not hold (built directly) closes itself; either way it is deleted.
void closeAndRelease(QWidget* dialog, office::Environment& env, office::DialogId id);

} // namespace quvena::app
