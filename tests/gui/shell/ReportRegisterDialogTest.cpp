// 报告登记簿: the register's documents in a table that searches, sorts and exports what it shows.
#include "FakeOffice.h"
#include "OwnDataFolder.h"
#include "QStringPrinter.h"
#include "TestDoubles.h"

#include "app/ReportRegisterDialog.h"
#include "office/Settings.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "register/Recording.h"
#include "register/Register.h"
#include "register/RegisterLocation.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quvena::testing {
namespace {

// Each test starts from a fresh SQLite register in a temporary folder, holding three reports
// numbered 001 to 003 of 2027. Members are initialised in the order they are declared, so env has
// to stay below the sessions, messages and dialogs it is built from.
class ReportRegisterWindow : public ::testing::Test {
protected:
    void SetUp() override {
        env.settings.registerDatabase = QStringLiteral("sqlite:") + folder.filePath(QStringLiteral("register.sqlite"));
        // Opened from the same settings the dialog gets through env, so both reach one database.
        // It goes out of scope before the test body opens the dialog.
        registry::Register reg(registry::registerLocation(env.settings));
        const std::vector<std::pair<QString, QString>> clients{
            {QStringLiteral("华夏科技有限公司"), QStringLiteral("a1")},
            {QStringLiteral("长江实业有限公司"), QStringLiteral("b2")},
            {QStringLiteral("黄河制造有限公司"), QStringLiteral("c3")}};
        // The order of the list decides the numbers: 华夏 gets 001, 长江 002 and 黄河 003. The searches
        // and the sorting below count on this pairing.
        for (const auto& [client, hash] : clients) {
            registry::IssuedDocument document;
            // The number is taken first and the document is then recorded under it.
            document.number =
                reg.takeNumber(QStringLiteral("华信验字"), 2027, {client, QString()}, QStringLiteral("甲"));
            document.kind = QStringLiteral("report");
            document.title = QStringLiteral("设立报告");
            document.client = {client, QString()};
            document.files = {{QStringLiteral("/报告/%1.docx").arg(hash), hash}};
            reg.record(document);
        }
    }
    QStringList column(const app::ReportRegisterDialog& dialog, int column) {
        QStringList texts;
        // Reads the model the table itself shows, so the texts come as sorted and filtered, not as
        // stored.
        const QAbstractItemModel* model = dialog.table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    QTemporaryDir folder;
    FakeOfficeBackend backend;
    office::SpreadsheetSession excel{backend};
    office::WordSession word{backend};
    ScriptedMessages messages;
    RecordingDialogs dialogs;
    office::Environment env{excel, word, office::Settings{}, messages, dialogs, QStringLiteral("/program")};
};

TEST_F(ReportRegisterWindow, ListsSearchesSortsAndExportsTheRowsShown) {
    app::ReportRegisterDialog dialog(env);
    EXPECT_EQ(column(dialog, 0),
              (QStringList{QStringLiteral("华信验字〔2027〕第001号"), QStringLiteral("华信验字〔2027〕第002号"),
                           QStringLiteral("华信验字〔2027〕第003号")}));
    EXPECT_EQ(column(dialog, 4)[1], QStringLiteral("长江实业有限公司"));
    EXPECT_TRUE(dialog.status()->text().contains(QStringLiteral("共 3 份")));

    dialog.table()->sortByColumn(0, Qt::DescendingOrder);
    // Sorted by number downwards, so the clients appear as 003, 002, 001.
    EXPECT_EQ(column(dialog, 4), (QStringList{QStringLiteral("黄河制造有限公司"), QStringLiteral("长江实业有限公司"),
                                              QStringLiteral("华夏科技有限公司")}));
    dialog.search()->setText(QStringLiteral("有限公司"));
    // 有限公司 is part of all three client names, so the search keeps every row; the number searched
    // next leaves one. The sort order set above stays in force.
    EXPECT_EQ(column(dialog, 4).size(), 3);
    dialog.search()->setText(QStringLiteral("第002号"));
    EXPECT_EQ(column(dialog, 4), QStringList{QStringLiteral("长江实业有限公司")});

    // The search for 第002号 is still in the field, so the export should hold the header and that
    // single row.
    const QString exported = folder.filePath(QStringLiteral("导出.csv"));
    QString reason;
    ASSERT_TRUE(dialog.exportCsv(exported, &reason)) << qPrintable(reason);
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The byte order mark takes three bytes and is cut off before decoding. Skipping empty parts
    // drops the piece after a closing line end, which would otherwise count as a third line.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("华信验字〔2027〕第002号,设立报告,报告,,长江实业有限公司,")))
        << qPrintable(lines[1]);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("/报告/b2.docx,b2"))) << qPrintable(lines[1]);

    // The documents that could not be registered: none here.
    dialog.unregistered()->setChecked(true);
    // The same table now lists the waiting documents instead of the registered ones.
    EXPECT_EQ(dialog.table()->model()->rowCount(), 0);
}

// 补登记: a report made while the register was down goes in; the window says so and shows it.
TEST_F(ReportRegisterWindow, PushesTheWaitingDocumentsAndSaysWhatBecameOfThem) {
    const OwnDataFolder dataFolder;
    office::Settings down = env.settings;
    // Only this copy of the settings points to a register that is down; env keeps the SQLite one.
    // PostgreSQL's client library takes a host that begins with a slash as the folder of a local
    // socket, and the temporary folder has none, so connecting fails without a network.
    down.registerDatabase = QStringLiteral("postgresql://localhost/register?host=%1").arg(folder.path());
    const QString stored = folder.filePath(QStringLiteral("黄山报告.docx"));
    QFile file(stored);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("report");
    file.close();
    registry::IssuedDocument document;
    // Set by hand as the number after the fixture's three, since a register that is down cannot
    // hand one out.
    document.number = registry::ReportNumber{QStringLiteral("华信验字"), 2027, 4};
    document.kind = QStringLiteral("report");
    document.title = QStringLiteral("设立报告");
    document.client = {QStringLiteral("黄山旅游有限公司"), QString()};
    document.files = {{stored, registry::fileSha256(stored)}};
    // The rest depends on this: without a document kept aside there would be nothing to push.
    ASSERT_TRUE(registry::recordIssuedDocument(down, document).keptUnregistered);

    app::ReportRegisterDialog dialog(env);
    dialog.unregistered()->setChecked(true);
    EXPECT_EQ(column(dialog, 4), QStringList{QStringLiteral("黄山旅游有限公司")});
    // The dialog works with env, whose register can be reached, so the document kept under the
    // other settings goes in here.
    const QString said = dialog.pushWaiting();
    EXPECT_TRUE(said.contains(QStringLiteral("已登记 1 份"))) << qPrintable(said);
    EXPECT_TRUE(dialog.status()->text().startsWith(said)) << qPrintable(dialog.status()->text());
    // The box is still checked, so an empty table means that the document no longer waits.
    EXPECT_EQ(dialog.table()->model()->rowCount(), 0);
    dialog.unregistered()->setChecked(false);
    EXPECT_TRUE(column(dialog, 0).contains(QStringLiteral("华信验字〔2027〕第004号")));
    // A second push finds nothing left and says so in words of its own, not as a count of zero.
    EXPECT_EQ(dialog.pushWaiting(), QStringLiteral("没有等待登记的文档"));
}

TEST_F(ReportRegisterWindow, SaysWhyARegisterCannotBeOpened) {
    // Changed before the dialog is built, because the dialog is expected to report the refusal as
    // soon as it opens. The status names the reason but must not repeat the password from the
    // address.
    env.settings.registerDatabase = QStringLiteral("postgresql://zhang:secret@db/register");
    app::ReportRegisterDialog dialog(env);
    EXPECT_EQ(dialog.table()->model()->rowCount(), 0);
    EXPECT_TRUE(dialog.status()->text().contains(QStringLiteral("不得写入密码")))
        << qPrintable(dialog.status()->text());
    EXPECT_FALSE(dialog.status()->text().contains(QStringLiteral("secret")));
}

} // namespace
} // namespace quvena::testing
