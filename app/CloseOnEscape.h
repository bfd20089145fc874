#pragma once

class QWidget;

namespace quvena::app {

// Escape closes the dialog as its close box does (a list that is open takes the key first and
// closes itself).
void closeOnEscape(QWidget* dialog);

} // namespace quvena::app
