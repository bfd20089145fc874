#pragma once

#include <QString>

#include <ostream>

// Readable QString values in the failure messages of the tests (Google Test finds it by the
// argument's namespace).
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
