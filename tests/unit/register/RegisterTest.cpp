// The register's SQL, run with the same cases against SQLite and a real PostgreSQL server.
#include "QStringPrinter.h"
#include "RegisterFixture.h"

#include "register/Register.h"
#include "register/RegisterError.h"
#include "register/RegisterSchema.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace quvena::testing {
namespace {

using registry::Client;
using registry::IssuedDocument;
using registry::Register;
using registry::RegisterError;
using registry::ReportNumber;

// The two clients differ in both name and code, so a mix-up of holders shows in either field. The
// search case also needs 长江 to occur only in the second name and MA1FL only in the first code.
const Client kHuaxia{QStringLiteral("华夏科技有限公司"), QStringLiteral("91310000MA1FL0001X")};
const Client kChangjiang{QStringLiteral("长江实业有限公司"), QStringLiteral("91420000MA4K00002Y")};

// Builds an unrecorded document. The number decides what it is: with one it is a report, without
// one a letter, so a letter case just passes std::nullopt. The hash is any short text, and the
// file path is made from it; no such file is created.
IssuedDocument document(const std::optional<ReportNumber>& number, const Client& client, const QString& sha256,
                        const QString& issuedAt) {
    IssuedDocument made;
    made.number = number;
    made.kind = number ? QStringLiteral("report") : QStringLiteral("letter");
    made.title = number ? QStringLiteral("设立报告") : QStringLiteral("业务约定书");
    made.verificationType = QStringLiteral("设立");
    made.client = client;
    // The first ten characters of the ISO time are its date: 2027-01-03T10:00:00Z gives
    // 2027-01-03.
    made.reportDate = issuedAt.left(10);
    made.registeredAfter = QStringLiteral("500");
    // Amounts are held as text. The fraction is there so that the search case can see it come back
    // as exactly 125.5.
    made.paidAfter = QStringLiteral("125.5");
    made.cpaFirst = QStringLiteral("陈立群");
    made.files = {{QStringLiteral("/报告/%1.docx").arg(sha256.left(4)), sha256}};
    made.issuedBy = QStringLiteral("会计");
    made.issuedAt = issuedAt;
    return made;
}

// GoogleTest builds a new fixture object for each case and engine, so no case sees numbers taken
// by another. That is what lets the cases expect serials to begin at 1.
class RegisterTest : public ::testing::TestWithParam<RegisterEngine> {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the case body from running, so a skipped case
        // never uses the location left unset here.
        if (GetParam() == RegisterEngine::PostgreSQL && !postgresqlUnavailableReason().isEmpty())
            GTEST_SKIP() << qPrintable(postgresqlUnavailableReason());
        location = freshRegister(GetParam(), folder);
    }

    // Handed to freshRegister in SetUp, and removed from disk when the fixture object is destroyed
    // at the end of the case.
    QTemporaryDir folder;
    registry::RegisterLocation location;
};

TEST_P(RegisterTest, MakesTheSchemaOnceAndOpensItAgainAsItIs) {
    {
        // The inner block closes the first Register before the second is made, so what the second
        // one sees can only have come from the stored register.
        Register reg(location);
        reg.takeNumber(QStringLiteral("华信验字"), 2027, kHuaxia, QStringLiteral("甲"));
    }
    Register again(location);
    EXPECT_EQ(again.holder({QStringLiteral("华信验字"), 2027, 1})->client.name, kHuaxia.name);
    // Serial 2 shows that the row of the first opening still counts; a schema made anew would give
    // 1 again.
    EXPECT_EQ(again.takeNumber(QStringLiteral("华信验字"), 2027, kHuaxia, QStringLiteral("甲")).serial, 2);
}

TEST_P(RegisterTest, RefusesASchemaNewerThanTheProgramAndWritesNothing) {
    // A register a later program made: only its version table is there, at a version unknown here.
    ASSERT_TRUE(runRaw(location, QStringLiteral("CREATE TABLE register_schema (version INTEGER NOT NULL PRIMARY "
                                                "KEY, applied_at TEXT NOT NULL)")));
    // One above the latest known version is the smallest version this program cannot know, and it
    // stays so when later schema steps are added.
    ASSERT_TRUE(runRaw(
        location,
        QStringLiteral("INSERT INTO register_schema VALUES (%1, 'later')").arg(registry::latestSchemaVersion() + 1)));
    // Caught by hand and not with EXPECT_THROW, because the kind and the message of the error are
    // checked too.
    try {
        Register reg(location);
        FAIL() << "a newer schema was opened";
    } catch (const RegisterError& error) {
        EXPECT_EQ(error.kind(), RegisterError::Kind::Refused);
        EXPECT_TRUE(error.message().contains(QStringLiteral("请先升级本程序"))) << qPrintable(error.message());
    }
    // Nothing of this program's schema was made: the table of numbers is not there.
    EXPECT_FALSE(runRaw(location, QStringLiteral("SELECT COUNT(*) FROM report_numbers"), true));
}

// Serials are counted for each pair of prefix and year, not for each client: 2027 gives 1 and then
// 2 to different clients, while 2028 and the other prefix each begin again at 1.
TEST_P(RegisterTest, TakesTheNextSerialOfEachPrefixAndYear) {
    Register reg(location);
    const QString prefix = QStringLiteral("华信验字");
    EXPECT_EQ(reg.takeNumber(prefix, 2027, kHuaxia, QStringLiteral("甲")), (ReportNumber{prefix, 2027, 1}));
    EXPECT_EQ(reg.takeNumber(prefix, 2027, kChangjiang, QStringLiteral("乙")).serial, 2);
    EXPECT_EQ(reg.takeNumber(prefix, 2028, kHuaxia, QStringLiteral("甲")).serial, 1);
    EXPECT_EQ(reg.takeNumber(QStringLiteral("华信审字"), 2027, kHuaxia, QStringLiteral("甲")).serial, 1);
    // Asks for the second number, whose client and taker both differ from the first, so a lookup
    // that ignored the serial would show here.
    const auto holder = reg.holder({prefix, 2027, 2});
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->client.name, kChangjiang.name);
    EXPECT_EQ(holder->client.code, kChangjiang.code);
    EXPECT_EQ(holder->takenBy, QStringLiteral("乙"));
    EXPECT_FALSE(reg.holder({prefix, 2027, 3}));
}

// The caller writes the number into the workbook inside the transaction: when that fails, the
// number stays free for the next one.
TEST_P(RegisterTest, TakesNoNumberWhenTheWorkbookCannotTakeIt) {
    // The callback's own exception must come out of takeNumber with its type unchanged, not
    // wrapped in a RegisterError. Afterwards there must be neither a holder of 1 nor a step in the
    // count, so the next take gives 1 and not 2.
    Register reg(location);
    const QString prefix = QStringLiteral("华信验字");
    EXPECT_THROW(reg.takeNumber(prefix, 2027, kHuaxia, QStringLiteral("甲"),
                                [](const ReportNumber&) { throw std::runtime_error("store failed"); }),
                 std::runtime_error);
    EXPECT_FALSE(reg.holder({prefix, 2027, 1}));
    EXPECT_EQ(reg.takeNumber(prefix, 2027, kHuaxia, QStringLiteral("甲")).serial, 1);
}

TEST_P(RegisterTest, RecordsADocumentUnderANumberOnlyForTheNumbersClient) {
    Register reg(location);
    const ReportNumber taken = reg.takeNumber(QStringLiteral("华信验字"), 2027, kHuaxia, QStringLiteral("甲"));
    // The same client by its code, its name typed another way.
    IssuedDocument ours = document(taken, {QStringLiteral("华夏科技股份有限公司"), kHuaxia.code},
                                   QStringLiteral("aa01"), QStringLiteral("2027-01-03T10:00:00Z"));
    // The code decides who the client is, so the other spelling of the name is accepted.
    EXPECT_FALSE(reg.record(ours).isEmpty());
    IssuedDocument theirs =
        document(taken, kChangjiang, QStringLiteral("bb02"), QStringLiteral("2027-01-03T11:00:00Z"));
    try {
        reg.record(theirs);
        FAIL() << "a number of another client was recorded";
    } catch (const RegisterError& error) {
        EXPECT_EQ(error.kind(), RegisterError::Kind::Refused);
        EXPECT_TRUE(error.message().contains(taken.text())) << qPrintable(error.message());
        // The message names the holder as registered when the number was taken, not by the
        // spelling of the document recorded since.
        EXPECT_TRUE(error.message().contains(kHuaxia.name)) << qPrintable(error.message());
    }
    // The refusal must leave no part behind: neither the document nor its file's hash can be
    // found.
    EXPECT_EQ(reg.documents().size(), 1u);
    EXPECT_TRUE(reg.documentsWithFile(QStringLiteral("bb02")).empty());
    // A number typed by hand that nobody holds is registered for the document's client.
    const ReportNumber typed{QStringLiteral("华信验字"), 2027, 65};
    IssuedDocument byHand =
        document(typed, kChangjiang, QStringLiteral("cc03"), QStringLiteral("2027-01-04T09:00:00Z"));
    reg.record(byHand);
    EXPECT_EQ(reg.holder(typed)->client.name, kChangjiang.name);
    // A number typed by hand moves the count on. After 1 and 65 the next is 66; the free numbers
    // from 2 to 64 are not handed out.
    EXPECT_EQ(reg.takeNumber(QStringLiteral("华信验字"), 2027, kHuaxia, QStringLiteral("甲")).serial, 66);
}

TEST_P(RegisterTest, FindsDocumentsByYearClientNumberAndFile) {
    Register reg(location);
    const ReportNumber first = reg.takeNumber(QStringLiteral("华信验字"), 2026, kHuaxia, QStringLiteral("甲"));
    const ReportNumber second = reg.takeNumber(QStringLiteral("华信验字"), 2027, kChangjiang, QStringLiteral("乙"));
    IssuedDocument a = document(first, kHuaxia, QStringLiteral("a1a1"), QStringLiteral("2026-12-30T08:00:00Z"));
    IssuedDocument b = document(second, kChangjiang, QStringLiteral("b2b2"), QStringLiteral("2027-01-02T08:00:00Z"));
    // A letter with no number and no client code, so both empty fields pass through record and the
    // searches. Its name holds the two SQL wildcards on purpose.
    IssuedDocument letter = document(std::nullopt, {QStringLiteral("100%_股份公司"), QString()}, QStringLiteral("c3c3"),
                                     QStringLiteral("2027-01-03T08:00:00Z"));
    // Pointers, so that record gets the variables themselves and not copies: b.id is compared with
    // the stored id further down.
    for (IssuedDocument* made : {&a, &b, &letter})
        reg.record(*made);

    // Despite its name it gives the client names, in the order found, so one comparison checks
    // both which documents were found and their order.
    const auto titles = [](const std::vector<IssuedDocument>& found) {
        QStringList clients;
        for (const IssuedDocument& one : found)
            clients << one.client.name;
        return clients;
    };
    EXPECT_EQ(titles(reg.documents()), (QStringList{kHuaxia.name, kChangjiang.name, QStringLiteral("100%_股份公司")}));
    // The year is that of the number. The letter was issued in 2027 too, but has no number and so
    // is not found.
    EXPECT_EQ(titles(reg.documents({.year = 2027})), QStringList{kChangjiang.name});
    EXPECT_EQ(titles(reg.documents({.client = QStringLiteral("长江")})), QStringList{kChangjiang.name});
    // The client text is looked for in the code as well as the name, and letter case does not
    // matter: ma1fl finds 91310000MA1FL0001X.
    EXPECT_EQ(titles(reg.documents({.client = QStringLiteral("ma1fl")})), QStringList{kHuaxia.name});
    // What is typed is a text to look for, not a pattern: % and _ stand for themselves.
    EXPECT_EQ(titles(reg.documents({.client = QStringLiteral("%_")})), QStringList{QStringLiteral("100%_股份公司")});
    // As a pattern this would match 长江实业有限公司; as plain text it occurs in no name.
    EXPECT_TRUE(reg.documents({.client = QStringLiteral("长%司")}).empty());
    EXPECT_TRUE(reg.documents({.client = QStringLiteral("' OR 1=1 --")}).empty());

    const std::vector<IssuedDocument> bySecond = reg.documentsWithNumber(second);
    ASSERT_EQ(bySecond.size(), 1u);
    EXPECT_EQ(bySecond[0].id, b.id);
    EXPECT_EQ(bySecond[0].paidAfter, QStringLiteral("125.5"));
    EXPECT_EQ(bySecond[0].cpaFirst, QStringLiteral("陈立群"));
    EXPECT_EQ(bySecond[0].issuedAt, QStringLiteral("2027-01-02T08:00:00Z"));
    ASSERT_EQ(bySecond[0].files.size(), 1u);
    EXPECT_EQ(bySecond[0].files[0].sha256, QStringLiteral("b2b2"));

    // Recorded as c3c3 and asked for as C3C3: the hash is matched whatever its letter case.
    const std::vector<IssuedDocument> byFile = reg.documentsWithFile(QStringLiteral("C3C3"));
    ASSERT_EQ(byFile.size(), 1u);
    EXPECT_FALSE(byFile[0].number);
    EXPECT_EQ(byFile[0].kind, QStringLiteral("letter"));
    EXPECT_TRUE(reg.documentsWithFile(QStringLiteral("d4d4")).empty());
}

// Sixteen desks take numbers at the same moment, from a register none of them has opened before
// (so they also race to make its schema): every number once, none left out.
TEST_P(RegisterTest, SixteenProcessesTakeDifferentNumbersWithoutAGap) {
    constexpr int kProcesses = 16;
    constexpr int kTakesEach = 3;
    std::vector<std::unique_ptr<QProcess>> desks;
    // All desks are started before the first is waited for; waiting inside this loop would run
    // them one after another and no race would happen.
    for (int desk = 0; desk < kProcesses; ++desk) {
        auto process = std::make_unique<QProcess>();
        // A desk's error messages go straight to the test's own output, which leaves standard
        // output with nothing but serials to parse.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The desk is this same test program; its main() takes numbers instead of running tests
        // when it sees --take.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--take"), locationUrl(location), QString::number(kTakesEach)});
        desks.push_back(std::move(process));
    }
    std::vector<int> serials;
    for (auto& desk : desks) {
        ASSERT_TRUE(desk->waitForFinished(120000));
        ASSERT_EQ(desk->exitCode(), 0);
        // Each serial ends with a newline, so the split leaves an empty last piece, which toInt
        // would turn into a false 0.
        for (const QByteArray& line : desk->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                serials.push_back(line.toInt());
    }
    // The desks' serials interleave, so they are sorted before comparing. Sixteen desks with three
    // takes must give exactly 1 to 48: a number given twice or left out makes the lists differ.
    std::sort(serials.begin(), serials.end());
    std::vector<int> expected(kProcesses * kTakesEach);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(serials, expected);
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisterTest, ::testing::Values(RegisterEngine::SQLite, RegisterEngine::PostgreSQL),
                         [](const ::testing::TestParamInfo<RegisterEngine>& info) {
                             // The returned text becomes the end of the case's name, which
                             // GoogleTest allows to hold only letters, digits and underscores.
                             return info.param == RegisterEngine::SQLite ? "SQLite" : "PostgreSQL";
                         });

} // namespace
} // namespace quvena::testing
