// 检查数据 and the check before a report, through the program's dialog host: the findings
// window, the question 继续生成 / 取消, the setting that turns the check off, and the notice of
// what a report lacks.
#include "app/FindingsDialog.h"
#include "app/ToolWindow.h"

#include "GuiHarness.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace quvena;
using namespace quvena::testing;

namespace {

QAction* menuAction(app::ToolWindow& window, const QString& name) {
    return window.popupMenu()->findChild<QAction*>(name);
}

// A project workbook laid out for 设立 with nothing typed in: the check finds 错误 (the report
// number, the firm, … are empty), the report's guards pass.
FakeSpreadsheet& emptyEstablishment(GuiHarness& harness) {
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    FakeWorkbook& workbook = office.activeWorkbook();
    workbook.sheet(types::sheets::archiveParameters).putText(QStringLiteral("E1"), QStringLiteral("设立"));
    workbook.addSheet(QStringLiteral("设立注册资本实收情况表"));
    harness.backend.documentTemplates.insert(harness.env.templateFile(QStringLiteral("设立.dot")),
                                             FakeDocument::fromMarkedText(QStringLiteral("验资报告【报告文号】{gd}")));
    return office;
}

// Answers the modal question with the button of that name once it shows.
void answerQuestionWith(const QString& button, bool* asked) {
    QTimer::singleShot(0, [button, asked] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QStringLiteral("FindingsQuestion")) {
            answerQuestionWith(button, asked);
            return;
        }
        *asked = true;
        EXPECT_GT(modal->findChild<QTreeWidget*>(QStringLiteral("List1"))->topLevelItemCount(), 0);
        modal->findChild<QPushButton*>(button)->click();
    });
}

bool documentMade(GuiHarness& harness) {
    return harness.backend.lastWord() && harness.backend.lastWord()->documentAdded;
}

TEST(CheckData, ListsTheFindingsAndADoubleClickSelectsTheCell) {
    GuiHarness harness;
    FakeSpreadsheet& office = emptyEstablishment(harness);
    app::ToolWindow window(harness.env, &harness.dialogs);
    menuAction(window, QStringLiteral("新建项目(5)"))->trigger();

    auto* findings = qobject_cast<app::FindingsDialog*>(harness.dialogs.findingsWindow());
    ASSERT_TRUE(findings);
    EXPECT_TRUE(findings->isVisible());
    EXPECT_EQ(findings->windowTitle(), QStringLiteral("检查数据"));
    QTreeWidget* list = findings->list();
    QTreeWidgetItem* reportNumber = nullptr;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->text(1) == QStringLiteral("参数!E13"))
            reportNumber = list->topLevelItem(row);
    ASSERT_TRUE(reportNumber);
    EXPECT_EQ(reportNumber->text(0), QStringLiteral("错误"));
    emit list->itemDoubleClicked(reportNumber, 2);
    EXPECT_EQ(office.activeSheetName(), types::sheets::parameters);
    EXPECT_EQ(office.activeCellRow(), 13);
    EXPECT_EQ(office.activeCellColumn(), 5);
    EXPECT_TRUE(harness.messages.shown.empty());
    // The check typed nothing into the workbook.
    EXPECT_TRUE(office.cellValue(types::sheets::parameters, 13, 5).isEmpty());
}

TEST(CheckBeforeReport, CancelMakesNoReportAndContinueMakesIt) {
    GuiHarness harness;
    emptyEstablishment(harness);
    app::ToolWindow window(harness.env, &harness.dialogs);

    bool asked = false;
    answerQuestionWith(QStringLiteral("Cancel"), &asked);
    menuAction(window, QStringLiteral("slbg(0)"))->trigger();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(documentMade(harness));

    asked = false;
    answerQuestionWith(QStringLiteral("Continue"), &asked);
    menuAction(window, QStringLiteral("slbg(0)"))->trigger();
    EXPECT_TRUE(asked);
    ASSERT_TRUE(documentMade(harness));
    // The report's text sheet is missing here: the placeholder stays, and the notice says so.
    auto* notice = qobject_cast<app::FindingsDialog*>(harness.dialogs.findingsWindow());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("报告不完整"));
    EXPECT_TRUE(notice->list()->topLevelItem(0)->text(2).contains(QStringLiteral("【报告文号】")));
    EXPECT_TRUE(harness.messages.shown.empty());
}

// 检查数据 first, its window left open and moved, then a report: the question is the one window of
// findings on the screen, where the findings window was; the findings window is gone after it.
TEST(CheckBeforeReport, TheQuestionTakesThePlaceOfAnOpenFindingsWindow) {
    GuiHarness harness;
    emptyEstablishment(harness);
    app::ToolWindow window(harness.env, &harness.dialogs);
    menuAction(window, QStringLiteral("新建项目(5)"))->trigger();
    QWidget* findings = harness.dialogs.findingsWindow();
    ASSERT_TRUE(findings && findings->isVisible());
    findings->setGeometry(QRect(90, 80, 700, 300));
    const QRect place = findings->geometry();

    QStringList titlesShown;
    QRect questionPlace;
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(0, answer);
            return;
        }
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->isVisible() && !shown->windowTitle().isEmpty())
                titlesShown << shown->windowTitle();
        questionPlace = modal->geometry();
        modal->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
    };
    QTimer::singleShot(0, answer);
    menuAction(window, QStringLiteral("slbg(0)"))->trigger();
    harness.flushDeletions();

    EXPECT_EQ(titlesShown.count(QStringLiteral("检查数据")), 1) << titlesShown.join(u',').toStdString();
    EXPECT_EQ(questionPlace, place);
    EXPECT_EQ(harness.dialogs.findingsWindow(), nullptr);
    EXPECT_FALSE(documentMade(harness));
}

TEST(CheckBeforeReport, TheSettingsTurnTheCheckAndTheNoticeOff) {
    GuiHarness harness;
    emptyEstablishment(harness);
    harness.env.settings.checkBeforeReport = false;
    harness.env.settings.omissionNotice = false;
    app::ToolWindow window(harness.env, &harness.dialogs);
    menuAction(window, QStringLiteral("slbg(0)"))->trigger();
    EXPECT_TRUE(documentMade(harness));
    EXPECT_EQ(harness.dialogs.findingsWindow(), nullptr);
}

} // namespace

namespace {

// A double-click in the findings window when the office has ended: the window says so at once.
// In the question a report asks, the same double-click leaves the loss to the report, which ends
// at it and says so once.
TEST(CheckData, ADoubleClickThatLosesTheOfficeSaysSoOnceWhereverItIs) {
    GuiHarness harness;
    FakeSpreadsheet& office = emptyEstablishment(harness);
    app::ToolWindow window(harness.env, &harness.dialogs);
    menuAction(window, QStringLiteral("新建项目(5)"))->trigger();
    auto* findings = qobject_cast<app::FindingsDialog*>(harness.dialogs.findingsWindow());
    ASSERT_TRUE(findings);
    const auto loseTheOffice = [&](const QString&, const QString&) {
        harness.backend.loss = office::OfficeLoss::Ended;
        return true;
    };
    office.failWhen = loseTheOffice;
    emit findings->list()->itemDoubleClicked(findings->list()->topLevelItem(0), 2);
    ASSERT_EQ(harness.messages.shown.size(), 1u);
    EXPECT_TRUE(harness.messages.shown[0].text.startsWith(u"办公软件已结束"))
        << qPrintable(harness.messages.shown[0].text);

    office.failWhen = nullptr;
    harness.messages.shown.clear();
    bool asked = false;
    const std::function<void()> inTheQuestion = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QStringLiteral("FindingsQuestion")) {
            QTimer::singleShot(0, inTheQuestion);
            return;
        }
        asked = true;
        auto* list = modal->findChild<QTreeWidget*>(QStringLiteral("List1"));
        office.failWhen = loseTheOffice;
        emit list->itemDoubleClicked(list->topLevelItem(0), 2);
        EXPECT_TRUE(harness.messages.shown.empty());
        office.failWhen = nullptr;
        modal->findChild<QPushButton*>(QStringLiteral("Continue"))->click();
    };
    QTimer::singleShot(0, inTheQuestion);
    menuAction(window, QStringLiteral("slbg(0)"))->trigger();
    EXPECT_TRUE(asked);
    ASSERT_EQ(harness.messages.shown.size(), 1u);
    EXPECT_TRUE(harness.messages.shown[0].text.startsWith(u"办公软件已结束"))
        << qPrintable(harness.messages.shown[0].text);
}

} // namespace
