#pragma once

#include <QByteArray>

#include <functional>
#include <vector>

namespace quvena::office::lo {

// Whether the C library knows the locale and its character set is UTF-8.
bool isInstalledUtf8Locale(const QByteArray& name);

// The environment ("NAME=value" entries) of an office this program starts. The office names
// files in the character set of its locale (LC_ALL, else LC_CTYPE, else LANG): in a locale that
// is not UTF-8, or one the system does not have, it cannot open a file whose path holds Chinese
// characters and says the operation "was started with an invalid parameter", while the file
// system and this program name files in UTF-8. For the office only, such a locale gives way to
// its UTF-8 form where the system has it, else to C.UTF-8; everything else stays as it was.
std::vector<QByteArray> officeEnvironment(const std::vector<QByteArray>& environment,
                                          const std::function<bool(const QByteArray&)>& isUtf8Locale);

} // namespace quvena::office::lo
