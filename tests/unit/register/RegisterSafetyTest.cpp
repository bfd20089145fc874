// Where the register may live and what it refuses; the facts it takes from a workbook.
#include "FakeOffice.h"
#include "OwnDataFolder.h"
#include "QStringPrinter.h"
#include "RegisterFixture.h"

#include "office/Settings.h"
#include "register/DocumentColumns.h"
#include "register/Recording.h"
#include "register/Register.h"
#include "register/RegisterError.h"
#include "register/RegisterLocation.h"
#include "register/ReportNumber.h"
#include "register/WorkbookFacts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quvena::testing {
namespace {

using registry::RegisterError;
using registry::RegisterLocation;

// Runs the work and hands back the kind of the RegisterError it throws. If nothing is thrown, the
// test is marked as failed here and Failed is returned, so a comparison with Refused fails too.
// Other exceptions pass through.
RegisterError::Kind refusalOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const RegisterError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "not refused";
    return RegisterError::Kind::Failed;
}

TEST(RegisterLocation, ReadsTheSettingAndRefusesAPasswordInIt) {
    // An empty setting stands for the default file in the user's own data.
    const RegisterLocation byDefault = registry::parseRegisterLocation(QString());
    EXPECT_EQ(byDefault.engine, RegisterLocation::Engine::SQLite);
    EXPECT_EQ(byDefault.path, registry::defaultRegisterFile());
    EXPECT_TRUE(byDefault.path.endsWith(QStringLiteral("/quvena/register.sqlite")));

    EXPECT_EQ(registry::parseRegisterLocation(QStringLiteral("sqlite:/srv/登记簿/r.sqlite")).path,
              QStringLiteral("/srv/登记簿/r.sqlite"));
    // Both spellings give an absolute path: the two extra slashes are the empty host part of a URL
    // and do not belong to the path.
    EXPECT_EQ(registry::parseRegisterLocation(QStringLiteral("sqlite:///srv/r.sqlite")).path,
              QStringLiteral("/srv/r.sqlite"));

    const RegisterLocation server =
        registry::parseRegisterLocation(QStringLiteral("postgresql://zhang@db.firm.cn:5433/register"));
    EXPECT_EQ(server.engine, RegisterLocation::Engine::PostgreSQL);
    EXPECT_EQ(server.host, QStringLiteral("db.firm.cn"));
    EXPECT_EQ(server.port, 5433);
    EXPECT_EQ(server.user, QStringLiteral("zhang"));
    EXPECT_EQ(server.database, QStringLiteral("register"));
    // The host parameter wins over the name before the path; a folder there means a local socket.
    EXPECT_EQ(registry::parseRegisterLocation(QStringLiteral("postgresql://localhost/r?host=/run/pg")).host,
              QStringLiteral("/run/pg"));

    // In order: a password beside the user, a password as a parameter, no database, no host, an
    // unknown scheme, and a relative path, which would depend on the folder the program was
    // started in.
    for (const char* refused :
         {"postgresql://zhang:secret@db/register", "postgresql://db/register?password=secret", "postgresql://db/",
          "postgresql:///register", "mysql://db/register", "sqlite:relative.sqlite"}) {
        try {
            registry::parseRegisterLocation(QString::fromUtf8(refused));
            ADD_FAILURE() << refused;
        } catch (const RegisterError& error) {
            EXPECT_EQ(error.kind(), RegisterError::Kind::Refused) << refused;
            // The message is meant for reading, so it must not repeat the password that made the
            // setting unacceptable.
            EXPECT_FALSE(error.message().contains(QStringLiteral("secret"))) << qPrintable(error.message());
        }
    }
}

TEST(RegisterNumber, WritesAndReadsTheWholeNumber) {
    const registry::ReportNumber number{QStringLiteral("华信验字"), 2027, 18};
    // The serial is padded to three digits, so 18 becomes 018.
    EXPECT_EQ(number.text(), QStringLiteral("华信验字〔2027〕第018号"));
    // Three digits are the least, not the limit: 1018 is written in full.
    EXPECT_EQ(registry::ReportNumber({QStringLiteral("华信验字"), 2027, 1018}).serialText(), QStringLiteral("1018"));
    // Square and full-width brackets, spaces around the parts and a serial without 第 and 号 all
    // read as the same number.
    for (const char* text : {"华信验字〔2027〕第018号", " 华信验字 [2027] 第18号 ", "华信验字［2027］18"})
        EXPECT_EQ(registry::parseReportNumber(QString::fromUtf8(text)), number) << text;
    // Refused in turn: a year without brackets, no word before the year, a year of two digits, and
    // the serial 0, as serials start at 1.
    for (const char* text :
         {"华信验字2027第018号", "〔2027〕第018号", "华信验字〔27〕第018号", "华信验字〔2027〕第0号"})
        EXPECT_FALSE(registry::parseReportNumber(QString::fromUtf8(text))) << text;
    // The cell may hold the padded text or a plain number; both give 18. A fraction, an empty text
    // or extra words give nothing, so no serial is guessed from them.
    EXPECT_EQ(registry::parseSerial(QStringLiteral("018")), 18);
    EXPECT_EQ(registry::parseSerial(QStringLiteral("18")), 18);
    EXPECT_FALSE(registry::parseSerial(QStringLiteral("18.5")));
    EXPECT_FALSE(registry::parseSerial(QString()));
    EXPECT_FALSE(registry::parseSerial(QStringLiteral("第18")));
}

TEST(RegisterFile, RefusesAFileOrFolderAnotherUserCanWrite) {
    QTemporaryDir folder;
    RegisterLocation location;
    location.path = folder.filePath(QStringLiteral("登记簿/register.sqlite"));
    // Neither the folder nor the file exists yet; the register makes both. The temporary object is
    // gone at the end of the statement, so the rights below are changed on a closed database.
    registry::Register(location).takeNumber(QStringLiteral("华信验字"), 2027, {QStringLiteral("甲公司"), QString()},
                                            QStringLiteral("甲"));
    // Made for this user alone.
    EXPECT_EQ(QFile::permissions(location.path) & 0x0FFF &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              0);
    // chmod takes bytes, so the path with its Chinese folder name is first put into the encoding
    // of the file system.
    const QByteArray file = QFile::encodeName(location.path);
    const QByteArray parent = QFile::encodeName(QFileInfo(location.path).absolutePath());

    ::chmod(file.constData(), 0666);
    // The rights are checked when the register is opened: constructing it is enough for the
    // refusal.
    EXPECT_EQ(refusalOf([&] { registry::Register reg(location); }), RegisterError::Kind::Refused);
    ::chmod(file.constData(), 0620);
    // Write permission for the group alone is already too much.
    EXPECT_EQ(refusalOf([&] { registry::Register reg(location); }), RegisterError::Kind::Refused);
    ::chmod(file.constData(), 0600);
    ::chmod(parent.constData(), 0777);
    // The file is back at 0600, so the folder is the one cause left: whoever may write to it can
    // put another file in place of the register.
    EXPECT_EQ(refusalOf([&] { registry::Register reg(location); }), RegisterError::Kind::Refused);
    // A shared folder with the sticky bit (as /tmp): others cannot replace the user's file.
    ::chmod(parent.constData(), 01777);
    // The number taken at the start is still there, so the refused openings left the data as it
    // was.
    EXPECT_EQ(registry::Register(location).holder({QStringLiteral("华信验字"), 2027, 1})->client.name,
              QStringLiteral("甲公司"));
}

TEST(RegisterServer, RefusesAPasswordFileOthersCanReadAndNeverShowsThePassword) {
    QTemporaryDir folder;
    const QString passwordFile = folder.filePath(QStringLiteral("密码"));
    QFile file(passwordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("s3cret-password\n");
    // Closing writes the buffer out, so the password is on disk before the register looks at the
    // file.
    file.close();
    ::chmod(QFile::encodeName(passwordFile).constData(), 0644);
    // Reading the location stands outside the try block: the rights of the password file are
    // judged on opening, not here. The host is a folder without a socket, which the second attempt
    // relies on.
    const RegisterLocation location = registry::parseRegisterLocation(
        QStringLiteral("postgresql://zhang@localhost/register?host=%1").arg(folder.path()), passwordFile);
    try {
        registry::Register reg(location);
        FAIL() << "opened with a password file others can read";
    } catch (const RegisterError& error) {
        EXPECT_EQ(error.kind(), RegisterError::Kind::Refused);
        // The message names the file, so that the user knows whose rights to change.
        EXPECT_TRUE(error.message().contains(passwordFile)) << qPrintable(error.message());
        EXPECT_FALSE(error.message().contains(QStringLiteral("s3cret"))) << qPrintable(error.message());
    }
    // Readable by the user alone, it is used; the server (none listens here) is what fails.
    ::chmod(QFile::encodeName(passwordFile).constData(), 0600);
    try {
        registry::Register reg(location);
        FAIL() << "opened a server that is not there";
    } catch (const RegisterError& error) {
        // Unavailable instead of Refused shows that the check of the file was passed and the
        // connection itself was tried.
        EXPECT_EQ(error.kind(), RegisterError::Kind::Unavailable);
        // Checked again because the failure now comes after the password was accepted for use,
        // from a different path through the code.
        EXPECT_FALSE(error.message().contains(QStringLiteral("s3cret"))) << qPrintable(error.message());
    }
}

// The server down: the document is kept in the list of unregistered documents, with the reason.
TEST(RegisterRecording, KeepsADocumentUnregisteredWhenTheServerIsDown) {
    QTemporaryDir folder;
    // Keeps the waiting list of this test to itself; the counts of 1 and 2 below depend on
    // starting from an empty one.
    const OwnDataFolder dataFolder;
    office::Settings settings;
    settings.registerDatabase = unreachableRegister(folder);
    registry::IssuedDocument document;
    // Serial 7 was not taken from the register, which cannot answer; the document simply carries
    // it.
    document.number = registry::ReportNumber{QStringLiteral("华信验字"), 2027, 7};
    document.kind = QStringLiteral("report");
    document.title = QStringLiteral("设立报告");
    document.client = {QStringLiteral("甲公司"), QString()};
    // Files as they were made: a waiting document whose file changed or went would wait on.
    const auto made = [&](const QString& name, const QByteArray& bytes) {
        // Hashes the file after it is written, so the recorded hash matches what lies on the disk
        // when the waiting document is tried again.
        const QString path = writeFile(folder.filePath(name), bytes);
        return registry::IssuedFile{path, registry::fileSha256(path)};
    };
    document.files = {made(QStringLiteral("报告.docx"), "report 7")};
    document.issuedAt = QStringLiteral("2027-01-03T10:00:00.000Z");
    QElapsedTimer clock;
    clock.start();
    const registry::RecordingOutcome outcome = registry::recordIssuedDocument(settings, document);
    // The limit is in milliseconds: a server that is down must not hold the user up for more than
    // ten seconds.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(outcome.registered);
    EXPECT_TRUE(outcome.keptUnregistered);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("无法连接报告登记簿"))) << qPrintable(outcome.message);
    const std::vector<registry::IssuedDocument> waiting = registry::unregisteredDocuments();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].number, document.number);
    EXPECT_EQ(waiting[0].files[0].sha256, document.files[0].sha256);
    // The same number for another client waits as well: the register decides once it is back.
    const QString firstSha256 = document.files[0].sha256;
    document.client = {QStringLiteral("乙公司"), QString()};
    // A file of its own makes this a second entry; the same file again would be recognised as
    // already waiting.
    document.files = {made(QStringLiteral("乙报告.docx"), "report 7 for 乙")};
    document.issuedAt = QStringLiteral("2027-01-03T11:00:00.000Z");
    EXPECT_TRUE(registry::recordIssuedDocument(settings, document).keptUnregistered);
    EXPECT_EQ(registry::unregisteredDocuments().size(), 2u);

    // The register answers again: with the next document the waiting ones go in, except the
    // one whose number the first one took for its client.
    settings.registerDatabase = QStringLiteral("sqlite:") + folder.filePath(QStringLiteral("登记簿/register.sqlite"));
    // A copy of the latest document, so next belongs to 乙公司 as well and gets number 8, which
    // nobody holds.
    registry::IssuedDocument next = document;
    next.number = registry::ReportNumber{QStringLiteral("华信验字"), 2027, 8};
    next.files = {made(QStringLiteral("报告8.docx"), "report 8")};
    next.issuedAt = QStringLiteral("2027-01-03T12:00:00.000Z");
    const registry::RecordingOutcome back = registry::recordIssuedDocument(settings, next);
    EXPECT_TRUE(back.registered);
    // Of the two waiting documents one goes in: 甲公司, kept first, gets number 7, and the one of 乙公司
    // with the same number is turned away.
    EXPECT_EQ(back.waitingRegistered, 1);
    const auto registered = registry::Register(registry::registerLocation(settings)).documents();
    // The two are number 7 of 甲公司 and number 8 of 乙公司.
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[0].client.name, QStringLiteral("甲公司"));
    // Compared with the hash saved earlier, since document.files has been replaced in the
    // meantime.
    EXPECT_EQ(registered[0].files[0].sha256, firstSha256);
    const std::vector<registry::IssuedDocument> still = registry::unregisteredDocuments();
    // The document turned away stays in the list and is not dropped, so the conflict over number 7
    // remains visible.
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].client.name, QStringLiteral("乙公司"));
}

// A client name comes from a workbook: opened in a spreadsheet, the export must show it as text,
// never run it as a formula.
TEST(RegisterCsv, LeadsAFieldASpreadsheetWouldRunWithAnApostrophe) {
    // Pairs of a client name and its field in the export. The apostrophe is put in first, then the
    // CSV quoting is applied: -2+3,x becomes '-2+3,x and, because of the comma, is wrapped in
    // quotes. An equals sign inside the text changes nothing, as a spreadsheet looks at the start.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\"")},
        {QStringLiteral("+1+2"), QStringLiteral("'+1+2")},
        {QStringLiteral("-2+3,x"), QStringLiteral("\"'-2+3,x\"")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {QStringLiteral("\t=1"), QStringLiteral("'\t=1")},
        {QStringLiteral("华夏=科技"), QStringLiteral("华夏=科技")},
        {QStringLiteral("-125.5"), QStringLiteral("-125.5")}, // an amount stays a number
        {QString(), QString()},
    };
    for (const auto& [client, field] : cases) {
        registry::IssuedDocument document;
        document.client.name = client;
        document.registeredAfter = QStringLiteral("-125.5");
        // The first line is the header, so the document is at index 1. None of the cases contains
        // a line break, which would upset this split.
        const QStringList lines = registry::documentsCsv({document}).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 2);
        // 报告文号, 文档, 种类, 验资类型, then the client.
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral(",,,,") + field + u',')) << qPrintable(lines[1]);
        // The commas on both sides show that the amount is the entire field, without an apostrophe
        // or quotes.
        EXPECT_TRUE(lines[1].contains(QStringLiteral(",-125.5,"))) << qPrintable(lines[1]);
    }
}

TEST(RegisterWorkbook, ReadsTheNumberAndFactsOfTheTypesColumnAndWritesTheSerialAsText) {
    FakeSpreadsheet office;
    FakeWorkbook& workbook = office.addWorkbook();
    // The type decides which column of 参数 is read: 增资 leads to G, as 设立 leads to E.
    workbook.addSheet(QStringLiteral("底稿归档参数")).putText(QStringLiteral("E1"), QStringLiteral("增资"));
    FakeSheet& parameters = workbook.addSheet(QStringLiteral("参数"));
    parameters.putText(QStringLiteral("G3"), QStringLiteral("华夏科技有限公司"));
    parameters.putNumber(QStringLiteral("G5"), 46000); // 2025-12-09
    parameters.putNumber(QStringLiteral("G7"), 500);
    parameters.putNumber(QStringLiteral("G8"), 200);
    parameters.putNumber(QStringLiteral("G9"), 800);
    parameters.putNumber(QStringLiteral("G31"), 650.25);
    parameters.putText(QStringLiteral("G13"), QStringLiteral("华信验字"));
    parameters.putNumber(QStringLiteral("G14"), 2027);
    parameters.putText(QStringLiteral("G16"), QStringLiteral("018"));
    parameters.putText(QStringLiteral("G19"), QStringLiteral("陈立群"));
    parameters.putText(QStringLiteral("G27"), QStringLiteral("91310000MA1FL0001X"));
    parameters.putText(QStringLiteral("G29"), QStringLiteral("沪验备2027-0018"));
    // The establishment's column holds another engagement's values: never read for an increase.
    parameters.putText(QStringLiteral("E3"), QStringLiteral("别的公司"));

    const registry::WorkbookFacts facts = registry::readWorkbookFacts(office);
    // An assertion that stops the test, because the type is dereferenced further down.
    ASSERT_TRUE(facts.type);
    // The number is put together from three cells: the word in G13, the year in G14 and the text
    // 018 in G16, read as 18.
    EXPECT_EQ(facts.number(), (registry::ReportNumber{QStringLiteral("华信验字"), 2027, 18}));
    EXPECT_TRUE(facts.missingForTaking().isEmpty());
    EXPECT_EQ(facts.document.client.name, QStringLiteral("华夏科技有限公司"));
    EXPECT_EQ(facts.document.client.code, QStringLiteral("91310000MA1FL0001X"));
    // The cell holds a count of days from 1899-12-30. 2025-01-01 is day 45658, and 342 days later
    // is 2025-12-09.
    EXPECT_EQ(facts.document.cutoffDate, QStringLiteral("2025-12-09"));
    // Amounts are written without padding: 500 stays 500, and 650.25 keeps its two decimals.
    EXPECT_EQ(facts.document.registeredBefore, QStringLiteral("500"));
    EXPECT_EQ(facts.document.paidBefore, QStringLiteral("200"));
    EXPECT_EQ(facts.document.registeredAfter, QStringLiteral("800"));
    EXPECT_EQ(facts.document.paidAfter, QStringLiteral("650.25"));
    EXPECT_EQ(facts.document.filingNumber, QStringLiteral("沪验备2027-0018"));

    // The input cell stays open on the protected sheet; the serial goes in as text.
    parameters.isProtected = true;
    parameters.unlock(QStringLiteral("G16"));
    // The type found by reading also tells the writer which column to use, so both work on G16.
    registry::writeSerial(office, *facts.type, {QStringLiteral("华信验字"), 2027, 7});
    // Serial 7 replaces the earlier 018 and is padded to 007, which has to be text to keep its
    // zeros.
    EXPECT_EQ(parameters.cell(QStringLiteral("G16")).value, office::CellValue::fromText(QStringLiteral("007")));

    parameters.putText(QStringLiteral("G13"), QString());
    // Without the word in G13 no number can be formed, so something is reported as missing before
    // one is taken.
    EXPECT_FALSE(registry::readWorkbookFacts(office).missingForTaking().isEmpty());
}

} // namespace
} // namespace quvena::testing
