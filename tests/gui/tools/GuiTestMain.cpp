#include "app/ApplicationSetup.h"

#include <QApplication>

#include <gtest/gtest.h>

// The dialogs need an application object; without a display they run offscreen (also when the
// build lists the tests).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set up as the program's: Qt's own texts in Chinese.
    quvena::app::setUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
