#include "app/ApplicationSetup.h"
#include "app/GuardedApplication.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The GUI tests run offscreen unless told otherwise, with one application for all of them.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows keep their places in a settings file of the test's own, never the user's.
    QTemporaryDir settings;
    qputenv("QUVENA_SETTINGS", settings.filePath(QStringLiteral("quvena.ini")).toLocal8Bit());
    quvena::app::GuardedApplication application(argc, argv);
    // Set up as the program's: Qt's own texts in Chinese, failures of an event's work kept in it.
    quvena::app::setUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
