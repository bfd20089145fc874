// The office the desktop program works with ends while one of the program's windows waits for a
// click: the button that finds it gone says so at once, in the words of the toolbar's commands,
// and the next click reaches an office again.
#include "DesktopOffice.h"
#include "QStringPrinter.h"

#include "office/ProcessMark.h"
#include "office/Spreadsheet.h"
#include "pack/PackCommands.h"
#include "ports/DialogHost.h"
#include "tools/WorkbookTools.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace quvena::testing {
namespace {

const QString kOfficeEnded = QStringLiteral("办公软件已结束，命令没有完成。再次执行命令时将重新连接或启动办公软件。");
const QString kOfficeDoesNotAnswer =
    QStringLiteral("办公软件没有响应，命令已停止。请查看办公软件是否在等待输入，它恢复响应后再执行一次命令即可。");

class OfficeLostUnderADialog : public DesktopOffice {
protected:
    static constexpr int kCallTimeoutMs = 3000;
    OfficeLostUnderADialog() : DesktopOffice(kCallTimeoutMs) {}
    void SetUp() override {
        DesktopOffice::SetUp();
        if (notStarted())
            return;
        if (!QFile::exists(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls")))
            GTEST_SKIP() << "the templates and samples are not built";
        app->openWorkbookCopy(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls"));
        app->setVisible(true);
        // The program holds the office's objects only through its connection, as at start-up.
        app.reset();
    }
    void TearDown() override {
        dialogs.closeAll();
        DesktopOffice::TearDown();
    }
    static void click(QWidget* dialog, const char* button) {
        auto* found = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(found) << button;
        found->click();
    }
    office::Environment& startProgram() {
        office::Environment& desktop = program(dialogs);
        dialogs.setEnvironment(&desktop);
        return desktop;
    }

    app::WidgetDialogHost dialogs;
};

// The office stops answering (a dialog of its own nobody sees, say) and 确定 of 选择表 finds it so:
// the button says so once, within the bound of an answer; once the office answers again, the
// next click does its work.
TEST_F(OfficeLostUnderADialog, AStoppedOfficeIsNamedByTheButtonAndTheNextClickWorks) {
    office::Environment& desktop = startProgram();
    tools::ShowSheetSelection(desktop);
    QWidget* form1 = dialogs.instance(office::DialogId::SheetSelection);
    ASSERT_TRUE(form1) << user.texts.join(u'\n').toStdString();

    const pid_t office = pid_t(backend->startedOfficeProcessId());
    ::kill(office, SIGSTOP);
    QElapsedTimer clock;
    clock.start();
    click(form1, "Command1");
    const qint64 stopped = clock.elapsed();
    ::kill(office, SIGCONT);
    EXPECT_EQ(user.texts, QStringList{kOfficeDoesNotAnswer});
    EXPECT_LT(stopped, 4 * kCallTimeoutMs) << "the click waited " << stopped << " ms";

    user.texts.clear();
    QWidget* still = dialogs.instance(office::DialogId::SheetSelection);
    ASSERT_TRUE(still) << "the dialog went although nothing was done";
    click(still, "Command1");
    EXPECT_EQ(user.texts, QStringList());
    EXPECT_FALSE(dialogs.isOpen(office::DialogId::SheetSelection)) << "the next click did nothing";
}

// The office ends while its print preview shows, the 打印 dialog waiting behind it: the preview
// ends, the dialog is back and says so, once; the next click starts an office again.
TEST_F(OfficeLostUnderADialog, AnOfficeKilledDuringThePreviewEndsItAndTheDialogSaysSo) {
    office::Environment& desktop = startProgram();
    tools::ShowPrintList(desktop);
    QWidget* form16 = dialogs.instance(office::DialogId::PrintList);
    ASSERT_TRUE(form16) << user.texts.join(u'\n').toStdString();
    click(form16, "Command1"); // the first sheet goes to the list to print

    const long office = backend->startedOfficeProcessId();
    QTimer::singleShot(1500, [&] { ::kill(pid_t(office), SIGKILL); });
    QElapsedTimer clock;
    clock.start();
    click(form16, "Command2");
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_EQ(user.texts, QStringList{kOfficeEnded});
    EXPECT_TRUE(form16->isVisible());

    user.texts.clear();
    click(form16, "Command2");
    EXPECT_NE(backend->startedOfficeProcessId(), office);
    EXPECT_GT(backend->startedOfficeProcessId(), 0) << "no office was started for the next click";
    EXPECT_FALSE(user.texts.contains(kOfficeEnded)) << user.texts.join(u'\n').toStdString();
}

// 生成全套资料 while the office ends half way: the program says the pack was not made and why,
// leaves no folder, and starts no office for what was left of it.
class PackWithTheOfficeLost : public OfficeLostUnderADialog {
protected:
    FolderChoosingDialogs folders;
};

TEST_F(PackWithTheOfficeLost, SaysSoLeavesNothingAndStartsNoOffice) {
    office::Environment& desktop = program(folders);
    const QTemporaryDir chosen;
    folders.folder = chosen.path();
    const long office = backend->startedOfficeProcessId();
    user.onProgress = [&](const QString& text) {
        if (!text.contains(QStringLiteral("业务约定书")) || !office::processRuns(office))
            return;
        // Gone before the next step: the step finds the office's connection ended, not a call cut off.
        ::kill(pid_t(office), SIGKILL);
        waitFor([&] { return !office::processRuns(office); });
        QThread::msleep(200);
    };
    QElapsedTimer clock;
    clock.start();
    pack::MakePack(desktop);
    EXPECT_LT(clock.elapsed(), 30000);
    ASSERT_EQ(user.texts.size(), 1) << user.texts.join(u'\n').toStdString();
    EXPECT_TRUE(user.texts[0].startsWith(QStringLiteral("未生成全套资料"))) << user.texts[0].toStdString();
    EXPECT_TRUE(user.texts[0].contains(QStringLiteral("办公软件在生成过程中结束了"))) << user.texts[0].toStdString();
    EXPECT_EQ(QDir(chosen.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(backend->startedOfficeProcessId(), 0) << "an office was started for the pack's remains";
}

} // namespace
} // namespace quvena::testing
