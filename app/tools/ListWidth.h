#pragma once

class QListWidget;

namespace quvena::app {

// The width a list needs to show its longest entry whole (sheet names run up to twenty
// characters), with its frame, check box and vertical scroll bar; never less than minimum.
int widthForEntries(const QListWidget* list, int minimum);

} // namespace quvena::app
