#include "cli/CommandLineArguments.h"

#include "office/ProcessMark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sys/stat.h>
#include <unistd.h>

namespace quvena::cli {
namespace {

bool isUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool namesRegularFile(const QByteArray& path) {
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool isOutputOption(const QString& argument) {
    return argument == u"-o" || argument == u"--output";
}

// A name of text for the link: the lossy text of the file's own name, its extension kept (the
// office takes the format from it), every character that stood for a byte of no text a "_".
QString linkName(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    QString name = QString::fromUtf8(path.mid(slash + 1));
    name.replace(QChar::ReplacementCharacter, u'_');
    return name.isEmpty() ? QStringLiteral("_") : name;
}

} // namespace

QString CommandLineArguments::folderPrefix() {
    return QStringLiteral("quvena-cli-");
}

CommandLineArguments::CommandLineArguments(int argc, char** argv) {
    for (int index = 0; index < argc; ++index) {
        const QByteArray bytes(argv[index]);
        const bool output = index > 0 && isOutputOption(m_texts.value(index - 1));
        if (index == 0 || isUtf8(bytes) || output || !namesRegularFile(bytes)) {
            m_texts << QString::fromUtf8(bytes);
            continue;
        }
        if (!m_links) {
            m_links = std::make_unique<QTemporaryDir>(QDir::tempPath() + u'/' + folderPrefix() +
                                                      office::currentProcessMark() + QStringLiteral("-args-XXXXXX"));
        }
        // Each link in a folder of its own, so that two arguments of one name do not meet.
        const QString folder = m_links->filePath(QString::number(index));
        const QString link = folder + u'/' + linkName(bytes);
        const QByteArray target = bytes.startsWith('/') ? bytes : QFile::encodeName(QDir::currentPath()) + '/' + bytes;
        if (m_links->isValid() && QDir().mkpath(folder) &&
            ::symlink(target.constData(), QFile::encodeName(link).constData()) == 0)
            m_texts << link;
        else
            m_texts << QString::fromUtf8(bytes);
    }
}

CommandLineArguments::~CommandLineArguments() = default;

} // namespace quvena::cli
