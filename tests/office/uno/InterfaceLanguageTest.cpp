#include "office/uno/UnoOffice.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace
} // namespace quvena::testing
