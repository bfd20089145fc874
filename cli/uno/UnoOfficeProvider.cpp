#include "cli/OfficeProvider.h"

#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/ProcessMark.h"
#include "office/Settings.h"

#include "office/uno/UnoOffice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace quvena::cli {
namespace {

// The folders of the offices of our own: profile and temporary files.
const QString kOwnFolderPrefix = QStringLiteral("quvena-cli-");

// Where the folder of a call's own office goes: the session's runtime folder, which is in memory
// and the user's alone, when there is one (the office writes its profile there at its start and
// the call removes it at its end, ~13 ms less than on disk); else the temporary folder. A runtime
// folder that is not the user's alone is not used.
QString ownOfficesFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat status {};
    if (QDir::isAbsolutePath(runtime) && ::stat(QFile::encodeName(runtime).constData(), &status) == 0 &&
        S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0)
        return runtime;
    return QDir::tempPath();
}

class UserOrHeadlessOffice : public OfficeProvider {
public:
    office::OfficeBackend& backend() override {
        if (m_backend)
            return *m_backend;
        // What earlier calls left when they were killed: the folders of their own offices. Looking
        // through the temporary folder takes a while where it holds many files, and nothing of
        // this call waits for it: it is done beside the call, which ends only once it is done.
        if (!m_sweep.joinable())
            m_sweep = std::thread([] {
                office::removeFoldersOfEndedProcesses(QDir::tempPath(), kOwnFolderPrefix);
                if (ownOfficesFolder() != QDir::tempPath())
                    office::removeFoldersOfEndedProcesses(ownOfficesFolder(), kOwnFolderPrefix);
            });
        // The user's office first: the call then works in it, like the menu would, except that
        // the copies it opens and the documents it makes are never shown there: they go to
        // files, not in front of the user.
        // One call, one office: an office that ends or stops answering during the call ends the
        // call; none is started on the user's pipe, none reattached, none waited for again.
        office::UnoOfficeOptions userOptions = office::userOfficeOptions();
        userOptions.documentsStayHidden = true;
        userOptions.restartWhenGone = false;
        userOptions.oneOfficeOnly = true;
        userOptions.marksItsDocuments = true; // and closes what killed calls left open there
        userOptions.pipeNameFile.clear();     // a taken pipe means no office of the user's for this call
        auto user = office::makeUnoOfficeBackend(userOptions);
        try {
            user->attachSpreadsheet();
            m_backend = std::move(user);
            return *m_backend;
        } catch (const office::OfficeError&) {
        }
        // Otherwise a headless office of our own, on a pipe and profile of its own.
        // Its folder is named after this process, so that the next call removes it should this one
        // be killed (the office's own temporary files are in it too).
        m_profile = std::make_unique<QTemporaryDir>(ownOfficesFolder() + u'/' + kOwnFolderPrefix +
                                                    office::currentProcessMark() + QStringLiteral("-XXXXXX"));
        if (!m_profile->isValid())
            throw office::OfficeError(QStringLiteral("无法建立临时配置文件夹"));
        office::UnoOfficeOptions options;
        options.pipeName = QStringLiteral("quvena-cli-%1-%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
        options.profileUrl = office::seedOfficeProfile(m_profile->path());
        options.temporaryFolder = m_profile->filePath(QStringLiteral("tmp"));
        if (!QDir().mkpath(options.temporaryFolder))
            throw office::OfficeError(QStringLiteral("无法建立临时文件夹"));
        options.headless = true;
        options.ownStartedOffice = true;
        options.documentsStayHidden = true;
        options.oneOfficeOnly = true;
        options.callTimeoutMs = office::Settings::load().officeCallTimeoutSeconds * 1000;
        auto own = office::makeUnoOfficeBackend(options);
        m_owned = own.get();
        m_backend = std::move(own);
        m_backend->startSpreadsheet();
        return *m_backend;
    }

    bool endsWithCall() const override { return m_owned != nullptr; }

    ~UserOrHeadlessOffice() override {
        if (m_sweep.joinable())
            m_sweep.join();
        // Only an office of our own is ended (its unsaved copies go with it); the user's stays.
        // Ours is killed: an orderly end would only write its settings and the backup of its
        // profile into a folder that is removed right after, and the call would wait for it.
        if (m_owned)
            m_owned->killStartedOffice();
    }

private:
    // Declared first so that it goes last: the office has ended before its profile is removed.
    std::unique_ptr<QTemporaryDir> m_profile;
    std::unique_ptr<office::OfficeBackend> m_backend;
    office::UnoOfficeBackend* m_owned = nullptr;
    std::thread m_sweep;
};

} // namespace

std::unique_ptr<OfficeProvider> makeUserOrHeadlessOffice() {
    return std::make_unique<UserOrHeadlessOffice>();
}

} // namespace quvena::cli
