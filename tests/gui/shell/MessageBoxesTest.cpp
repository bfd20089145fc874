/*
 * Checks the program's modal message boxes and its progress notice on real widgets. A modal
 * question blocks its caller, so a test of a box first queues a zero-delay timer; its callback
 * runs in the box's own event loop, records what it sees in a shared object and clicks a button,
 * which lets the blocked call return. The recorded values are checked after that. The notice needs
 * no such detour, because showing it returns at once.
 */
#include "app/MessageBoxes.h"
#include "app/ProgressNoticeWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quvena;
using office::MessageAnswer;
using office::MessageButtons;
using office::MessageIcon;

namespace {

// The defaults differ from the values expected below, so a field that the callback left unfilled
// cannot pass for a match.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::CursorShape cursor = Qt::BitmapCursor;
    bool onTop = false;
};

TEST(MessageBoxes, ShowTheTextTitleIconAndChineseButtonsAndReturnTheAnswer) {
    struct Case {
        MessageIcon icon;
        MessageButtons buttons;
        const char16_t* click;
        MessageAnswer answer;
        QMessageBox::Icon boxIcon;
        QStringList buttonTexts;
    };
    const std::vector<Case> cases{
        {MessageIcon::Question,
         MessageButtons::YesNo,
         u"否(&N)",
         MessageAnswer::No,
         QMessageBox::Question,
         {"是(&Y)", "否(&N)"}},
        {MessageIcon::Question,
         MessageButtons::YesNo,
         u"是(&Y)",
         MessageAnswer::Yes,
         QMessageBox::Question,
         {"是(&Y)", "否(&N)"}},
        {MessageIcon::Information, MessageButtons::Ok, u"确定", MessageAnswer::Ok, QMessageBox::Information, {"确定"}},
        {MessageIcon::Exclamation,
         MessageButtons::OkCancel,
         u"取消",
         MessageAnswer::Cancel,
         QMessageBox::Warning,
         {"确定", "取消"}},
    };
    for (const Case& c : cases) {
        app::MessageBoxes boxes;
        // The callback holds its own reference to the record, so it stays valid whenever the timer
        // fires.
        auto seen = std::make_shared<SeenBox>();
        const QString click = QString::fromUtf16(c.click);
        QTimer::singleShot(0, [seen, click] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen->text = box->text();
            seen->title = box->windowTitle();
            seen->icon = box->icon();
            seen->onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // With no override cursor the field keeps BitmapCursor, so the box has to put an arrow
            // over the wait cursor; merely removing the wait cursor would fail.
            if (QGuiApplication::overrideCursor())
                seen->cursor = QGuiApplication::overrideCursor()->shape();
            const auto buttons = box->buttons();
            for (QAbstractButton* button : buttons)
                seen->buttons << button->text();
            // A second pass, so that the list of texts is complete before the click closes the
            // box.
            for (QAbstractButton* button : buttons)
                if (button->text() == click) {
                    button->click();
                    return;
                }
        });
        // A command's busy cursor is up; the box shows the normal pointer.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const MessageAnswer answer =
            boxes.ask(QStringLiteral("是否退出Quvena验资系统？"), QStringLiteral("退出"), c.icon, c.buttons);
        // The box must take back its own override and nothing more, so that the single restore
        // below undoes the wait cursor set by the test.
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();

        EXPECT_EQ(answer, c.answer) << click.toStdString();
        EXPECT_EQ(seen->text, u"是否退出Quvena验资系统？");
        EXPECT_EQ(seen->title, u"退出");
        EXPECT_EQ(seen->icon, c.boxIcon);
        // The order of the buttons depends on the platform's style, so both lists are sorted and
        // compared without regard to it.
        QStringList sortedSeen = seen->buttons, sortedExpected = c.buttonTexts;
        sortedSeen.sort();
        sortedExpected.sort();
        EXPECT_EQ(sortedSeen, sortedExpected);
        EXPECT_EQ(seen->cursor, Qt::ArrowCursor);
        EXPECT_TRUE(seen->onTop);
    }
}

TEST(MessageBoxes, KeepLineFeedsAndTakeTheTextAsPlainText) {
    app::MessageBoxes boxes;
    auto seen = std::make_shared<QString>();
    QTimer::singleShot(0, [seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        *seen = box->text();
        // Under Qt's automatic format the tag in this text could turn it into rich text, where
        // line feeds collapse.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        box->buttons().front()->click();
    });
    boxes.inform(QStringLiteral("第一段<b>\n\n点击“确定”后继续。"));
    EXPECT_EQ(*seen, u"第一段<b>\n\n点击“确定”后继续。");
}

} // namespace

namespace {

// The progress notice shows right below the tool window, without taking the focus, and goes.
TEST(MessageBoxes, TheProgressNoticeShowsBelowItsAnchorUntilTheCommandEnds) {
    QWidget anchor;
    anchor.setGeometry(300, 100, 200, 30);
    anchor.show();
    app::MessageBoxes boxes;
    boxes.setProgressAnchor(&anchor);
    EXPECT_EQ(boxes.progressNotice(), nullptr);
    boxes.showProgress(QStringLiteral("正在生成设立报告… 第 23/50 名股东"));
    auto* notice = boxes.progressNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->objectName(), u"ProgressNotice");
    EXPECT_EQ(notice->text(), u"正在生成设立报告… 第 23/50 名股东");
    EXPECT_GE(notice->y(), anchor.frameGeometry().bottom());
    EXPECT_NEAR(notice->x(), anchor.frameGeometry().left(), 1);
    EXPECT_TRUE(notice->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_NE(QApplication::activeWindow(), notice);
    // The notice is given up within this call: the pointer is null again with no turn of the event
    // loop between.
    boxes.endProgress();
    EXPECT_EQ(boxes.progressNotice(), nullptr);
}

} // namespace
