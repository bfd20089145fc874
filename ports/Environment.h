#pragma once

#include "office/Settings.h"

#include <QString>
#include <QStringList>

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
    // The shipped data: templates, the help manual.
    QString programFolder;
    // The firm's own templates, searched before the shipped ones (see firmTemplateFolders).
    QStringList templateFolders{};

    // The program folder, a separator and the file name.
    QString programFile(const QString& fileName) const { return programFolder + u'/' + fileName; }
    // The template of that name: the first firm folder's that holds it, else the shipped one.
    // A name that would leave its folder is looked up nowhere (empty result).
    QString templateFile(const QString& fileName) const;
    // Where templateFile looks, in order.
    QStringList templateSearchFolders() const;
    // The message for a template found nowhere, naming the folders searched.
    QString missingTemplateText(const QString& fileName) const;
};

} // namespace quvena::office
