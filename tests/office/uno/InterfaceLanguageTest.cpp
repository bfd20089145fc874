#include "OfficeFiles.h"

#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/uno/UnoOffice.h"
#include "office/uno/UnoOfficeEnvironment.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <unistd.h>

namespace quvena::testing {
namespace {

// An office of its own, started in the C locale, so that only the option can make it Chinese.
QString saveLabelOfAnOfficeStartedWith(const QString& interfaceLanguage) {
    QTemporaryDir profile;
    office::UnoOfficeOptions options;
    options.pipeName = QStringLiteral("quvena_test_language_%1_%2").arg(getpid()).arg(interfaceLanguage);
    options.profileUrl = office::seedOfficeProfile(profile.path());
    options.headless = true;
    options.ownStartedOffice = true;
    options.interfaceLanguage = interfaceLanguage;
    const auto backend = office::makeUnoOfficeBackend(options);
    backend->startSpreadsheet();
    const QString label = backend->commandLabel(QStringLiteral(".uno:Save"));
    backend->terminateStartedOffice();
    return label;
}

TEST(InterfaceLanguage, TheOfficeWeStartSpeaksTheLanguageOfTheUsersLocale) {
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANGUAGE", "");
    EXPECT_EQ(saveLabelOfAnOfficeStartedWith(QStringLiteral("zh-CN")), QStringLiteral("保存(~S)"));
    EXPECT_EQ(saveLabelOfAnOfficeStartedWith(QString()), QStringLiteral("~Save"));
}

TEST(InterfaceLanguage, TheLanguageComesFromTheLocaleAndNotFromTheCLocale) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {{"zh_CN", "zh-CN"}, {"zh_TW", "zh-TW"}, {"en_US", "en-US"}, {"C", ""}};
    for (const auto& each : cases)
        EXPECT_EQ(office::officeInterfaceLanguage(QLocale(QString::fromLatin1(each.locale))),
                  QString::fromLatin1(each.language))
            << each.locale;
}

// The office names files in the character set of its locale; the program and the file system
// use UTF-8. An office started in the C locale, or in a Chinese locale the system does not have,
// opens a workbook whose name is Chinese all the same.
TEST(InterfaceLanguage, AnOfficeStartedInALocaleWithoutUtf8OpensChinesePaths) {
    const OfficeFiles files;
    const QString workbook = files.writeWorkbook(QStringLiteral("验资项目.fods"), {QStringLiteral("参数")});
    const QByteArray savedAll = qgetenv("LC_ALL");
    const QByteArray savedLang = qgetenv("LANG");
    for (const auto& [all, lang] : {std::pair{"C", "zh_CN"}, std::pair{"", "zh_CN.UTF-8"}, std::pair{"", "C"}}) {
        SCOPED_TRACE(std::string("LC_ALL=") + all + " LANG=" + lang);
        qputenv("LC_ALL", all);
        qputenv("LANG", lang);
        QTemporaryDir profile;
        office::UnoOfficeOptions options;
        options.pipeName = QStringLiteral("quvena_test_locale_%1").arg(getpid());
        options.profileUrl = office::seedOfficeProfile(profile.path());
        options.headless = true;
        options.ownStartedOffice = true;
        options.interfaceLanguage = QStringLiteral("zh-CN");
        const auto backend = office::makeUnoOfficeBackend(options);
        try {
            const auto spreadsheet = backend->startSpreadsheet();
            spreadsheet->openWorkbookCopy(workbook);
            EXPECT_EQ(spreadsheet->activeSheetName(), QStringLiteral("参数"));
        } catch (const office::OfficeError& error) {
            ADD_FAILURE() << error.what();
        }
        backend->terminateStartedOffice();
    }
    qputenv("LC_ALL", savedAll);
    qputenv("LANG", savedLang);
}

// Which variable the office reads its locale from, and what it is given instead where that
// locale has no UTF-8 character set on this system.
TEST(InterfaceLanguage, TheOfficeIsGivenAUtf8LocaleOnlyWhereItsOwnIsNone) {
    const std::set<QByteArray> installed{"C.UTF-8", "zh_CN.UTF-8", "sr_RS.UTF-8@latin"};
    const auto isUtf8 = [&](const QByteArray& name) { return installed.count(name) > 0; };
    const struct {
        std::vector<QByteArray> given;
        std::vector<QByteArray> expected;
    } cases[] = {
        {{"LANG=zh_CN.UTF-8", "HOME=/h"}, {"LANG=zh_CN.UTF-8", "HOME=/h"}},
        {{"LANG=zh_CN.GB2312"}, {"LANG=zh_CN.GB2312", "LC_CTYPE=zh_CN.UTF-8"}},
        {{"LANG=zh_CN"}, {"LANG=zh_CN", "LC_CTYPE=zh_CN.UTF-8"}},
        {{"LANG=zh_TW.UTF-8"}, {"LANG=zh_TW.UTF-8", "LC_CTYPE=C.UTF-8"}},
        {{"LANG=C"}, {"LANG=C", "LC_CTYPE=C.UTF-8"}},
        {{"HOME=/h"}, {"HOME=/h", "LC_CTYPE=C.UTF-8"}},
        {{"LANG=zh_CN", "LC_ALL=C"}, {"LANG=zh_CN", "LC_ALL=C.UTF-8"}},
        {{"LC_ALL=", "LC_CTYPE=POSIX", "LANG=zh_CN.UTF-8"}, {"LC_ALL=", "LANG=zh_CN.UTF-8", "LC_CTYPE=C.UTF-8"}},
        {{"LC_ALL=zh_CN.UTF-8", "LC_CTYPE=C"}, {"LC_ALL=zh_CN.UTF-8", "LC_CTYPE=C"}},
        {{"LANG=sr_RS@latin"}, {"LANG=sr_RS@latin", "LC_CTYPE=sr_RS.UTF-8@latin"}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(office::lo::officeEnvironment(each.given, isUtf8), each.expected) << each.given.front().constData();
    // A system without any UTF-8 locale: nothing better to give.
    const std::vector<QByteArray> bare{"LANG=C"};
    EXPECT_EQ(office::lo::officeEnvironment(bare, [](const QByteArray&) { return false; }), bare);
    // The C library's own answer for the locales every system has.
    EXPECT_TRUE(office::lo::isInstalledUtf8Locale("C.UTF-8"));
    EXPECT_FALSE(office::lo::isInstalledUtf8Locale("C"));
    EXPECT_FALSE(office::lo::isInstalledUtf8Locale("xx_NOWHERE.UTF-8"));
}

} // namespace
} // namespace quvena::testing
