// main() of the test binaries that use the real office. After the tests it ends the test
// office and leaves at once: UNO references still held by the fixture's statics would
// otherwise be released at exit after the UNO runtime has gone, which crashes the process.
#include "TestOffice.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    quvena::testing::TestOffice& office = quvena::testing::TestOffice::instance();
    office.kill();
    // The office's own folder (profile, print-outs) is the parent of its print folder.
    QDir(QFileInfo(office.printFolder()).absolutePath()).removeRecursively();
    std::fflush(nullptr);
    std::_Exit(status);
}
