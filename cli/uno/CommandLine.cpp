#include "cli/uno/CommandLine.h"

#include "cli/CommandLineArguments.h"
#include "cli/CommandLineRunner.h"
#include "cli/OfficeProvider.h"
#include "office/OfficeError.h"
#include "office/ProgramFolders.h"
#include "types/VerificationType.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <vector>

namespace quvena::cli {
namespace {

// The folder of the running executable.
QString executableFolder(const QStringList& arguments) {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!executable.isEmpty())
        return QFileInfo(executable).absolutePath();
    return QFileInfo(arguments.value(0)).absolutePath();
}

} // namespace

int runCommandLine(int argc, char** argv) {
    const CommandLineArguments arguments(argc, argv);
    QStringList texts = arguments.texts();
    if (texts.size() < 2)
        texts << QStringLiteral("--help");
    return runCommandLine(texts);
}

int runCommandLine(const QStringList& arguments) {
    // Qt's file and process classes want an application object; the tool window's main does
    // not make one before it hands over to the command line.
    std::unique_ptr<QCoreApplication> application;
    static int argc = 1;
    static QByteArray program = arguments.value(0, QStringLiteral("quvena")).toLocal8Bit();
    static char* argv[] = {program.data(), nullptr};
    if (!QCoreApplication::instance())
        application = std::make_unique<QCoreApplication>(argc, argv);

    QTextStream output(stdout);
    QTextStream errors(stderr);
    const QString folder = office::shippedDataFolder(executableFolder(arguments), types::kWorkbookTemplate);
    // The office is reached only when a command needs it; its provider ends a headless office
    // that it started when it goes.
    class LazyOffice : public OfficeProvider {
    public:
        office::OfficeBackend& backend() override {
            if (!m_provider)
                m_provider = makeUserOrHeadlessOffice();
            return m_provider->backend();
        }
        bool endsWithCall() const override { return m_provider && m_provider->endsWithCall(); }

    private:
        std::unique_ptr<OfficeProvider> m_provider;
    } office;
    // The office layer turns every UNO exception into an OfficeError; should one slip past it
    // all the same, the call still ends as a failed office step, not with a crash.
    try {
        return runCommandLine(arguments, office, folder, output, errors, office::firmTemplateFolders());
    } catch (const office::OfficeError& error) {
        errors << QStringLiteral("quvena: 办公软件出错，命令没有完成。\n") << error.message() << '\n';
    } catch (...) {
        errors << QStringLiteral("quvena: 办公软件出错，命令没有完成。\n");
    }
    errors.flush();
    return kNothingMade;
}

} // namespace quvena::cli
