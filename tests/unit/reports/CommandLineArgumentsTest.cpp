// File names whose bytes are no UTF-8 text (names out of Windows zip files) still reach their
// files from the command line.
#include "cli/CommandLineArguments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace {

using quvena::cli::CommandLineArguments;

TEST(CommandLineArguments, AFileNameOfBytesThatAreNoTextStillReachesTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray raw = QFile::encodeName(folder.path()) + "/\xff\xfe"
                                                              "bad.xls";
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "workbook", 8), 8);
    ::close(fd);
    const QByteArray output = QFile::encodeName(folder.path()) + "/\xff"
                                                                 "out.docx";
    const QByteArray missing = QFile::encodeName(folder.path()) + "/\xfe"
                                                                  "none.xls";

    QString link;
    {
        QByteArray arguments[] = {"quvena", "check", raw, "-o", output, missing, "普通.xls"};
        char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data(),
                        arguments[4].data(), arguments[5].data(), arguments[6].data()};
        const CommandLineArguments parsed(7, argv);
        const QStringList& texts = parsed.texts();
        ASSERT_EQ(texts.size(), 7);
        link = texts[2];
        // The file is reached by its own bytes, under a name of text with its extension.
        char target[4096] = {};
        const ssize_t length = ::readlink(QFile::encodeName(link).constData(), target, sizeof target - 1);
        EXPECT_EQ(QByteArray(target, int(std::max<ssize_t>(length, 0))), raw);
        EXPECT_TRUE(link.endsWith(QStringLiteral("__bad.xls"))) << qPrintable(link);
        QFile file(link);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "workbook");
        // The output is never a link (the file would land in the link's folder), nor is a name
        // of no file; names of text stay as they are.
        EXPECT_FALSE(QFileInfo(texts[4]).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(texts[5]));
        EXPECT_EQ(texts[6], QStringLiteral("普通.xls"));
    }
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the links outlived the call";
    EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(raw)) || ::access(raw.constData(), F_OK) == 0);
}

} // namespace
