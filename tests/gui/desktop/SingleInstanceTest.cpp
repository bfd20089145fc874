#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quvena;

namespace {

// The first start runs and answers; a second start reaches it, asks it to the front and does
// not run; a socket left behind by a program that ended does not keep the next start from running.
TEST(SingleInstance, ASecondStartBringsTheFirstToTheFront) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    {
        app::SingleInstance first(folder.path());
        QSignalSpy asked(&first, &app::SingleInstance::activationRequested);
        ASSERT_TRUE(first.claim());
        app::SingleInstance second(folder.path());
        EXPECT_FALSE(second.claim());
        EXPECT_TRUE(QTest::qWaitFor([&] { return asked.count() == 1; }, 5000));
    }
    QFile stale(app::SingleInstance(folder.path()).socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly)); // what a crashed program may leave
    stale.close();
    app::SingleInstance next(folder.path());
    EXPECT_TRUE(next.claim());
    app::SingleInstance after(folder.path());
    EXPECT_FALSE(after.claim());
}

// A folder that others can write into is no place for the socket: each start runs on its own.
TEST(SingleInstance, AFolderOthersCanWriteIsNotUsed) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::WriteOther | QFile::ExeOther | QFile::ReadOther));
    app::SingleInstance first(folder.path());
    EXPECT_TRUE(first.socketPath().isEmpty());
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(app::SingleInstance(folder.path()).claim());
}

} // namespace
