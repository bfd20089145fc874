#pragma once

#include "office/Settings.h"

#include <QString>

namespace quvena::office {

class DialogHost;
class SpreadsheetSession;
class UserMessages;
class WordSession;

// Everything a command procedure works with: the two program-wide references, the settings,
// the user, the dialogs and the program folder. Commands take this and nothing else.
struct Environment {
    SpreadsheetSession& excel;
    WordSession& word;
    Settings settings;
    UserMessages& messages;
    DialogHost& dialogs;
    QString programFolder;

    // The program folder, a separator and the file name.
    QString programFile(const QString& fileName) const { return programFolder + u'/' + fileName; }
};

} // namespace quvena::office
