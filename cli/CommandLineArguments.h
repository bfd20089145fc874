#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace quvena::cli {

// The arguments of a call as text. An argument whose bytes are not UTF-8 (a file name out of a
// Windows zip file, say) has no text of its own: where it names an existing file and is not the
// output (-o), a symbolic link with a name of text, in a folder of this call's own, stands for
// it, so that the file is still reached by its own bytes. Any other such argument keeps the
// lossy text, and a file by that name is not found. The folder goes with the object, or with
// the next call should this one be killed (it is named after this process).
class CommandLineArguments {
public:
    CommandLineArguments(int argc, char** argv);
    ~CommandLineArguments();
    CommandLineArguments(const CommandLineArguments&) = delete;
    CommandLineArguments& operator=(const CommandLineArguments&) = delete;

    const QStringList& texts() const { return m_texts; }

    // The prefix of the folders of the calls' own in the temporary folder.
    static QString folderPrefix();

private:
    QStringList m_texts;
    std::unique_ptr<QTemporaryDir> m_links;
};

} // namespace quvena::cli
