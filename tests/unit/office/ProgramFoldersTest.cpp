/*
 * Checks where templates, shipped data and samples are found by laying out real directory trees in
 * a scratch folder and comparing the paths returned. The template tests go through an environment
 * that is given a shipped folder and two firm folders; the other tests call the folder functions
 * directly. The files made are empty, since only their place and existence count. One test changes
 * an environment variable of the whole process and puts it back before it checks anything.
 */
#include "office/ProgramFolders.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "ports/UserMessages.h"

#include "FakeOffice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quvena::office;
using namespace quvena::testing;

namespace {

// Answers Ok at once and shows nothing, so an environment can be built where no user is present.
// What it is asked is not recorded.
class SilentMessages : public UserMessages {
public:
    MessageAnswer ask(const QString&, const QString&, MessageIcon, MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

// Makes the missing parent folders too, so a test can name a deep path directly. A failed
// assertion here returns from this helper alone; the calling test records the failure and runs on.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A shipped data folder and two firm folders (the user's, the system's), in a scratch folder.
struct Folders {
    // The order of the members matters: the paths below are built from root, the sessions refer to
    // the backend, and env is built from all of them. Being first, root is also destroyed last,
    // which removes the tree.
    QTemporaryDir root;
    QString shipped = root.path() + QStringLiteral("/share/quvena");
    QString user = root.path() + QStringLiteral("/用户/quvena/templates");
    QString system = root.path() + QStringLiteral("/etc/quvena/templates");
    FakeOfficeBackend backend;
    SpreadsheetSession excel{backend};
    WordSession word{backend};
    SilentMessages messages;
    NoDialogHost dialogs;
    // The order inside the braces is the order of precedence: the user's folder comes before the
    // system's.
    Environment env{excel, word, Settings{}, messages, dialogs, shipped, {user, system}};
};

// Each name settles one step of the search. 设立.dot lies in all three folders and comes from the
// user's, 增资.dot comes from the system's, and the workbook template is found in the shipped folder
// because no firm folder has it.
TEST(TemplateLookup, FirmTemplatesReplaceTheShippedOnesOfTheSameName) {
    Folders folders;
    for (const QString& name : {u"设立.dot"_qs, u"增资.dot"_qs, u"减资.dot"_qs, u"Quvena验资.xlt"_qs})
        touch(folders.shipped + u'/' + name);
    touch(folders.user + QStringLiteral("/设立.dot"));
    touch(folders.system + QStringLiteral("/设立.dot"));
    touch(folders.system + QStringLiteral("/增资.dot"));
    // A folder of the template's name is no template.
    QDir().mkpath(folders.user + QStringLiteral("/减资.dot"));

    EXPECT_EQ(folders.env.templateFile(QStringLiteral("设立.dot")), folders.user + QStringLiteral("/设立.dot"));
    EXPECT_EQ(folders.env.templateFile(QStringLiteral("增资.dot")), folders.system + QStringLiteral("/增资.dot"));
    EXPECT_EQ(folders.env.templateFile(QStringLiteral("减资.dot")), folders.shipped + QStringLiteral("/减资.dot"));
    EXPECT_EQ(folders.env.templateFile(QStringLiteral("Quvena验资.xlt")),
              folders.shipped + QStringLiteral("/Quvena验资.xlt"));
}

// The two files made here lie exactly where "../设立.dot" leads from the user's folder and from the
// shipped one. An empty answer therefore shows that the name was refused, not that nothing was
// there.
TEST(TemplateLookup, NamesThatWouldLeaveTheirFolderAreLookedUpNowhere) {
    Folders folders;
    touch(folders.root.path() + QStringLiteral("/用户/quvena/设立.dot"));
    touch(folders.root.path() + QStringLiteral("/share/设立.dot"));
    // The empty name and "." would give the folder itself, ".." its parent. The backslash form is
    // refused as well, though a backslash is an ordinary character in a Linux file name.
    for (const QString& name :
         {u"../设立.dot"_qs, u"sub/设立.dot"_qs, u"..\\设立.dot"_qs, u".."_qs, u"."_qs, u""_qs, u"/etc/passwd"_qs}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(folders.env.templateFile(name).isEmpty());
    }
}

// No folder is created here, so the text has to name the folders that are configured, not just
// those that exist.
TEST(TemplateLookup, TheMessageForAMissingTemplateNamesEveryFolderSearched) {
    Folders folders;
    const QString text = folders.env.missingTemplateText(QStringLiteral("设立.dot"));
    EXPECT_TRUE(text.contains(QStringLiteral("设立.dot")));
    for (const QString& folder : {folders.user, folders.system, folders.shipped})
        EXPECT_TRUE(text.contains(folder)) << text.toStdString();
}

// The named file decides: build/bin holds it and is returned itself, while usr/bin does not and
// gives its sibling share/quvena. That second folder is never created, so its path comes back
// without having to exist.
TEST(ProgramFolders, TheShippedDataLiesBesideTheBuiltProgramOrUnderShareWhenInstalled) {
    QTemporaryDir root;
    const QString build = root.path() + QStringLiteral("/build/bin");
    touch(build + QStringLiteral("/Quvena验资.xlt"));
    EXPECT_EQ(shippedDataFolder(build, QStringLiteral("Quvena验资.xlt")), build);

    const QString installed = root.path() + QStringLiteral("/usr/bin");
    QDir().mkpath(installed);
    EXPECT_EQ(shippedDataFolder(installed, QStringLiteral("Quvena验资.xlt")),
              root.path() + QStringLiteral("/usr/share/quvena"));
}

// An examples folder inside the data folder wins. Without one the answer is the sibling of the
// given folder, build/examples for build/bin, again without having to exist.
TEST(ProgramFolders, TheSamplesLieInTheDataFolderWhenInstalledAndBesideTheProgramInTheBuildTree) {
    QTemporaryDir root;
    const QString installed = root.path() + QStringLiteral("/usr/share/quvena");
    QDir().mkpath(installed + QStringLiteral("/examples"));
    EXPECT_EQ(shippedSampleFolder(installed), installed + QStringLiteral("/examples"));
    const QString build = root.path() + QStringLiteral("/build/bin");
    QDir().mkpath(build);
    EXPECT_EQ(shippedSampleFolder(build), root.path() + QStringLiteral("/build/examples"));
}

// Inside means below the folder once links are resolved, not a path that starts with its name.
TEST(ProgramFolders, AFileIsInsideAFolderOnlyBelowIt) {
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/示例");
    touch(folder + QStringLiteral("/设立.xls"));
    touch(folder + QStringLiteral("/子/增资.xls"));
    touch(root.path() + QStringLiteral("/示例二/设立.xls"));
    touch(root.path() + QStringLiteral("/项目.xls"));
    // One link lies outside and points in, the other lies inside and points out. The first counts
    // as inside and the second does not, because the target decides.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/设立.xls"), root.path() + QStringLiteral("/链接.xls")));
    ASSERT_TRUE(QFile::link(root.path() + QStringLiteral("/项目.xls"), folder + QStringLiteral("/外链.xls")));
    // 示例二 begins with the folder's name but is another folder, and "/示例/../项目.xls" climbs out
    // again. A file that does not exist is not inside, nor is the folder inside itself.
    const struct {
        const char* file;
        bool inside;
    } cases[] = {
        {"/示例/设立.xls", true},    {"/示例/子/增资.xls", true},   {"/示例/../项目.xls", false},
        {"/示例二/设立.xls", false}, {"/项目.xls", false},          {"/链接.xls", true},
        {"/示例/外链.xls", false},   {"/示例/无此文件.xls", false}, {"/示例", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(isInsideFolder(root.path() + QString::fromUtf8(c.file), folder), c.inside);
    }
    // A folder that does not exist contains nothing.
    EXPECT_FALSE(isInsideFolder(folder + QStringLiteral("/设立.xls"), root.path() + QStringLiteral("/无此目录")));
}

TEST(ProgramFolders, TheUsersFolderFollowsTheXdgDataHomeAndComesBeforeTheSystemOne) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/数据/家");
    const QStringList folders = firmTemplateFolders();
    // Put back before the assertions, since a failing ASSERT_EQ would leave the test with the
    // changed value still set. A null array means the variable was unset, which differs from set
    // but empty.
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders[0], QStringLiteral("/数据/家/quvena/templates"));
    EXPECT_EQ(folders[1], QStringLiteral("/etc/quvena/templates"));
}

} // namespace
