#include "app/DesktopOpener.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quvena;

namespace {

// An xdg-open of the test's own, first on the search path: it notes what it was asked to open
// and then behaves as the script says (ends with a status, or keeps running as a browser does).
class FakeXdgOpen {
public:
    explicit FakeXdgOpen(const QByteArray& behaviour) : m_path(qgetenv("PATH")) {
        QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"" + m_folder.filePath(QStringLiteral("asked")).toUtf8() +
                     "\"\n" + behaviour + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_folder.path().toUtf8() + ':' + m_path);
    }
    ~FakeXdgOpen() { qputenv("PATH", m_path); }

    QString asked() const {
        QFile file(m_folder.filePath(QStringLiteral("asked")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

// xdg-open is installed everywhere, but finds no program for the manual on a machine without a
// browser: it says so by its exit status, and the file does not count as opened.
TEST(DesktopOpener, CountsTheFileOpenedOnlyWhenTheDesktopsProgramTookIt) {
    const QString manual = QStringLiteral("/opt/验资 程序/help/index.html");
    const struct {
        const char* behaviour;
        bool opened;
    } cases[] = {
        {"exit 0", true},
        {"exit 3", false}, // no method available for opening it
        {"exit 4", false}, // the action failed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const FakeXdgOpen xdgOpen(c.behaviour);
        EXPECT_EQ(app::openWithDesktop(QUrl::fromLocalFile(manual), 20000), c.opened);
        EXPECT_EQ(xdgOpen.asked(), manual);
    }
}

// A browser that xdg-open runs in the foreground keeps it from ending: the wait is bounded and
// the manual counts as opened.
TEST(DesktopOpener, ABrowserKeptRunningCountsAsOpenedAfterABoundedWait) {
    const FakeXdgOpen xdgOpen("sleep 30");
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(app::openWithDesktop(QUrl::fromLocalFile(QStringLiteral("/tmp/index.html")), 300));
    EXPECT_LT(timer.elapsed(), 10000);
}

} // namespace
