// Qt's own texts as the program sets itself up: Simplified Chinese, like the program's.
#include "app/FindingsDialog.h"

#include "GuiHarness.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace quvena;
using namespace quvena::testing;

namespace {

QStringList texts(const QMenu& menu) {
    QStringList shown;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            shown << action->text().section(u'\t', 0, 0);
    return shown;
}

// The context menu of every text field (the type's text in the type dialogs, the width in 调整列宽).
TEST(QtTexts, TheContextMenuOfATextFieldIsChinese) {
    QLineEdit field;
    field.setText(QStringLiteral("设立"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    const QStringList shown = texts(*menu);
    for (const char16_t* text : {u"撤消(&U)", u"重做(&R)", u"剪切(&T)", u"复制(&C)", u"粘贴(&P)", u"删除", u"全选"})
        EXPECT_TRUE(shown.contains(QString::fromUtf16(text))) << shown.join(u',').toStdString();
    for (const char* english : {"&Undo", "&Copy", "&Paste", "Select All"})
        EXPECT_FALSE(shown.contains(QString::fromLatin1(english)));
}

// The standard buttons of the findings windows take Qt's texts.
TEST(QtTexts, TheFindingsWindowsHaveQtsStandardButtons) {
    GuiHarness harness;
    app::FindingsDialog question(harness.env, app::FindingsDialog::Kind::Question);
    app::FindingsDialog notice(harness.env, app::FindingsDialog::Kind::Notice);
    EXPECT_EQ(question.findChild<QPushButton*>(QStringLiteral("Cancel"))->text(), u"取消");
    EXPECT_EQ(question.findChild<QPushButton*>(QStringLiteral("Continue"))->text(), u"继续生成");
    EXPECT_EQ(notice.findChild<QPushButton*>(QStringLiteral("Close"))->text(), u"关闭");
}

} // namespace
