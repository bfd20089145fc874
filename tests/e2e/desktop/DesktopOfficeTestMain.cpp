// The tests run on an X server of their own with openbox; where either cannot be started they
// are skipped.
#include "DesktopOffice.h"
#include "OwnDisplayTests.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace quvena::testing {
X11Display* g_desktopDisplay = nullptr;
bool g_desktopWindowManager = false;
} // namespace quvena::testing

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return quvena::testing::runTestsOnOwnDisplay("desktop office tests", quvena::testing::g_desktopDisplay,
                                                 quvena::testing::g_desktopWindowManager);
}
