// What the user reads when the office fails an operation: a plain sentence first, the office's
// own words on the line after it.
#include "office/OfficeMessages.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace quvena::office;

struct StoreCase {
    const char* office; // the office's text
    const char* first;  // the first line the user reads
};

TEST(OfficeMessages, AStoreFailureSaysWhyByTheOfficesErrorClass) {
    const StoreCase cases[] = {
        {"com.sun.star.io.IOException: SfxBaseModel::impl_store <file:///tmp/a.docx> failed: "
         "0x909(Error Area:Io Class:Space Code:9) at ./sfx2/source/doc/sfxbasemodel.cxx:3207",
         "磁盘空间不足"},
        {"com.sun.star.io.IOException: SfxBaseModel::impl_store <file:///tmp/a.docx> failed: "
         "0x507(Error Area:Io Class:Access Code:7)",
         "没有权限写入或读取该位置，或磁盘已满"},
        {"failed: 0x20d(Error Area:Io Class:Locking Code:13)", "文件正被其他程序使用（已被锁定）"},
        {"failed: 0x202(Error Area:Io Class:NotExists Code:2)", "文件或文件夹不存在（可能已被移走或删除）"},
        {"failed: 0x10c(Error Area:Io Class:Write Code:12)", "写入文件失败"},
        {"failed: 0xc10(Error Area:Sfx Class:Export Code:16)", "无法按该格式保存"},
        // A class that tells the user nothing, or no code at all: what failed.
        {"failed: 0x11c(Error Area:Io Class:General Code:28)", "办公软件无法保存文件"},
        {"com.sun.star.uno.RuntimeException: something else", "办公软件无法保存文件"},
    };
    for (const StoreCase& each : cases) {
        const QString text = officeFailureText(QStringLiteral("保存文件"), QString::fromUtf8(each.office));
        const QStringList lines = text.split(u'\n');
        ASSERT_EQ(lines.size(), 2) << qPrintable(text);
        EXPECT_EQ(lines[0], QString::fromUtf8(each.first)) << each.office;
        EXPECT_EQ(lines[1], QString::fromUtf8(each.office));
    }
}

TEST(OfficeMessages, AFileThatDoesNotOpenSaysWhy) {
    EXPECT_EQ(openFailureText(OpenRefusal::Password), QStringLiteral("文件设有打开密码"));
    EXPECT_EQ(openFailureText(OpenRefusal::Missing), QStringLiteral("文件已被移走或删除"));
    EXPECT_TRUE(openFailureText(OpenRefusal::Unreadable).startsWith(QStringLiteral("办公软件无法读取该文件")));
    // The office's words, when there are any, on a second line only.
    EXPECT_EQ(openFailureText(OpenRefusal::Unknown, QStringLiteral("com.sun.star.x.Request")).split(u'\n'),
              (QStringList{QStringLiteral("办公软件无法打开该文件"), QStringLiteral("com.sun.star.x.Request")}));
    EXPECT_FALSE(openFailureText(OpenRefusal::Password, QStringLiteral("  ")).contains(u'\n'));
}

} // namespace
