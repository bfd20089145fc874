#pragma once

#include <QString>
#include <QStringList>

namespace quvena::office {

// The program's shipped data (workbook and document templates, help manual, samples): the
// executable's own folder when it holds the workbook template (the build tree), else
// ../share/quvena beside it (the installed layout: bin/quvena, share/quvena/).
QString shippedDataFolder(const QString& executableFolder, const QString& workbookTemplate);

// The shipped sample engagements: examples/ in the data folder (installed), else the examples/
// beside it (the build tree: build/bin and build/examples).
QString shippedSampleFolder(const QString& dataFolder);

// Whether the file lies inside the folder or one of its subfolders, links resolved. A file or a
// folder that does not exist lies nowhere.
bool isInsideFolder(const QString& file, const QString& folder);

// The folders whose templates replace the shipped ones of the same name, in the order they are
// searched: the user's ($XDG_DATA_HOME/quvena/templates, ~/.local/share/quvena/templates by
// default), then the firm's system-wide one (/etc/quvena/templates where the program is
// installed under /usr).
QStringList firmTemplateFolders();

// A name that stays inside the folder it is looked up in: not empty, no separator, not "." or "..".
bool isPlainFileName(const QString& name);

} // namespace quvena::office
