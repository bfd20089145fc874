#pragma once

#include <QString>

namespace quvena::office {

// What the office says when an operation fails, in a sentence a user understands. The office's
// own words (an exception's type and message, an error code) stay on a line of their own after
// it, for whoever looks into the failure.

// Why the office could not do what was asked, told by the error code in its message
// ("… 0x909(Error Area:Io Class:Space Code:9) …"); what is failing ("保存文件") is said when
// the code tells nothing a user could act on. The text of the office follows on a second line.
QString officeFailureText(const QString& what, const QString& officeText);

// The reason a file could not be opened, by what the office asked about or reported while it
// loaded it (the caller names the file).
enum class OpenRefusal { Unknown, Password, Missing, Unreadable };
QString openFailureText(OpenRefusal refusal, const QString& officeText = {});

// Joins a sentence for the user and the office's own text, which goes on a second line.
QString withOfficeText(const QString& sentence, const QString& officeText);

} // namespace quvena::office
