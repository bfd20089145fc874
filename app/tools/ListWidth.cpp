/*
 * Adds a list's fixed extras to its content width, with the minimum as lower bound.
 */
#include "app/tools/ListWidth.h"

#include <QListWidget>
#include <QScrollBar>

#include <algorithm>

namespace quvena::app {

int widthForEntries(const QListWidget* list, int minimum) {
    const int content = list->count() > 0 ? list->sizeHintForColumn(0) : 0;
    // frameWidth() covers one side, so it counts twice.
    const int chrome = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() + 8;
    return std::max(minimum, content + chrome);
}

} // namespace quvena::app
