// `quvena pack` with the shipped templates and the sample engagements: a pack of every sample,
// its manifest against the files, the PDFs as PDF/A, the confirmations against the workbook's
// payments, and a pack that fails half way or is refused leaving the target as it was.
#include "OwnDataFolder.h"
#include "TestOffice.h"
#include "TestOfficeProvider.h"

#include "cli/CommandLineRunner.h"
#include "office/CellValue.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/WordProcessor.h"
#include "pack/PackManifest.h"
#include "reports/FigureFormat.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace quvena::testing {
namespace {

QString example(const QString& name) {
    return QStringLiteral(QUVENA_EXAMPLES_FOLDER "/") + name;
}

std::vector<std::string> sampleFiles() {
    std::vector<std::string> files;
    for (const QString& name : QDir(QStringLiteral(QUVENA_EXAMPLES_FOLDER)).entryList({QStringLiteral("*.xls")}))
        files.push_back(name.toStdString());
    return files;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The PDF/A identification in the XMP metadata the file carries (the export writes it
// uncompressed), and every font descriptor with its embedded font program.
void expectArchivePdf(const QString& path) {
    const QByteArray pdf = fileBytes(path);
    ASSERT_TRUE(pdf.startsWith("%PDF-")) << path.toStdString();
    EXPECT_TRUE(pdf.contains("<pdfaid:part>2</pdfaid:part>")) << path.toStdString();
    EXPECT_TRUE(pdf.contains("<pdfaid:conformance>B</pdfaid:conformance>")) << path.toStdString();
    const int descriptors = pdf.count("/Type/FontDescriptor");
    EXPECT_GT(descriptors, 0) << path.toStdString();
    EXPECT_EQ(pdf.count("/FontFile"), descriptors) << path.toStdString();
}

// The entries of a folder, hidden ones included.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class Pack : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(programFolder() + QStringLiteral("/设立.dot")) || !QFile::exists(example("设立示例.xls")))
            GTEST_SKIP() << "the templates and samples are not built";
        TestOffice::instance().closeAllDocuments();
    }
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    int run(const QStringList& arguments, const QString& programFolderUsed = programFolder()) {
        const int status = runInTestOffice(arguments, programFolderUsed, output, errors);
        TestOffice::instance().closeAllDocuments();
        return status;
    }
    QString storedText(const QString& path) {
        auto word = TestOffice::instance().backend().startWordProcessor();
        word->addDocument(path);
        const QString text = word->documentText();
        TestOffice::instance().closeAllDocuments();
        return text;
    }
    QJsonObject manifest(const QString& folder) {
        return QJsonDocument::fromJson(fileBytes(QDir(folder).filePath(QStringLiteral("manifest.json")))).object();
    }

    // Every pack is recorded in the register: each case holds a register of its own.
    OwnDataFolder dataFolder;
    QTemporaryDir parent{QDir::tempPath() + QStringLiteral("/quvena-全套-XXXXXX")};
    QString output;
    QString errors;
};

class PackOfEverySample : public Pack, public ::testing::WithParamInterface<std::string> {};

// Every file of the folder is in the manifest with its hash and size, and nothing else is; the
// workbook's hash is the file's; the documents are named after the report number.
TEST_P(PackOfEverySample, WritesEveryDocumentWithItsHashInTheManifest) {
    const QString sample = QString::fromStdString(GetParam());
    const QString target = parent.filePath(QStringLiteral("全套资料"));
    ASSERT_EQ(run({"pack", example(sample), "-o", target}), cli::kDocumentMade) << errors.toStdString();
    EXPECT_EQ(output.trimmed(), QFileInfo(target).absoluteFilePath());
    // Nothing of the private folder stays beside the pack.
    EXPECT_EQ(entries(parent.path()), QStringList{QStringLiteral("全套资料")});

    const QJsonObject made = manifest(target);
    EXPECT_EQ(
        made[QStringLiteral("workbook")].toObject()[QStringLiteral("sha256")].toString(),
        QString::fromLatin1(QCryptographicHash::hash(fileBytes(example(sample)), QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(made[QStringLiteral("version")].toString(), pack::programVersion());
    EXPECT_TRUE(QDateTime::fromString(made[QStringLiteral("made")].toString(), Qt::ISODate).isValid());
    QStringList listed;
    for (const QJsonValue& value : made[QStringLiteral("files")].toArray()) {
        const QJsonObject file = value.toObject();
        const QString name = file[QStringLiteral("name")].toString();
        listed << name;
        const QByteArray bytes = fileBytes(QDir(target).filePath(name));
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        EXPECT_EQ(file[QStringLiteral("sha256")].toString(),
                  QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()))
            << name.toStdString();
        EXPECT_EQ(file[QStringLiteral("bytes")].toInteger(), bytes.size()) << name.toStdString();
        if (name.endsWith(QStringLiteral(".pdf")))
            expectArchivePdf(QDir(target).filePath(name));
    }
    listed << QStringLiteral("manifest.json");
    listed.sort();
    EXPECT_EQ(entries(target), listed);

    const QRegularExpression numbered(QStringLiteral("^华信达验字〔2025〕第\\d{3}号_"));
    for (const QString& name : listed)
        if (name != u"manifest.json" && name != u"检查数据.txt") {
            EXPECT_TRUE(numbered.match(name).hasMatch()) << name.toStdString();
        }
    for (const QString& title :
         {QStringLiteral("验资报告.docx"), QStringLiteral("验资报告.pdf"), QStringLiteral("业务约定书.docx"),
          QStringLiteral("资料清单.docx"), QStringLiteral("验资工作底稿.pdf")})
        EXPECT_EQ(listed.filter(title).size(), 1) << title.toStdString();
    // A confirmation, .docx and PDF, per account that received payments; none where nothing came in.
    const bool paymentsIn = !sample.startsWith(QStringLiteral("减资")) && !sample.startsWith(QStringLiteral("公积"));
    EXPECT_EQ(listed.filter(QStringLiteral("_银行询证函_")).isEmpty(), !paymentsIn) << listed.join(u' ').toStdString();
    EXPECT_EQ(listed.filter(QRegularExpression(QStringLiteral("_银行询证函_.*\\.docx$"))).size(),
              listed.filter(QRegularExpression(QStringLiteral("_银行询证函_.*\\.pdf$"))).size());
    // A sample's check finds reminders at most, and its documents are whole.
    EXPECT_FALSE(fileBytes(QDir(target).filePath(QStringLiteral("检查数据.txt"))).contains("错误"));
    EXPECT_FALSE(errors.contains(QStringLiteral("不完整"))) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Samples, PackOfEverySample, ::testing::ValuesIn(sampleFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return "sample" + std::to_string(info.index);
                         });

// The payments of the workbook's 入资明细 by account, each row as the confirmation lists it:
// payer, date, method, amount, purpose.
struct AccountPayments {
    QString account;
    std::vector<QStringList> rows;
    double total = 0.0;
};

// verificationAccount: the cell of 参数 that holds the verification account of the type.
std::vector<AccountPayments> workbookPayments(const QString& workbook, const QString& verificationAccountCell) {
    auto app = TestOffice::instance().backend().attachSpreadsheet();
    app->openWorkbookCopy(workbook);
    const auto columns = app->columnsValues(QStringLiteral("入资明细"), 1, 7, 9, 58);
    const QString verificationAccount = office::toText(app->cellValue(QStringLiteral("参数"), verificationAccountCell));
    TestOffice::instance().closeAllDocuments();
    std::vector<AccountPayments> accounts;
    for (std::size_t row = 0; row < columns[0].size(); ++row) {
        if (columns[0][row].isEmpty())
            continue;
        const QString account = columns[6][row].isEmpty() ? verificationAccount : office::toText(columns[6][row]);
        auto found = std::find_if(accounts.begin(), accounts.end(),
                                  [&](const AccountPayments& known) { return known.account == account; });
        if (found == accounts.end()) {
            accounts.push_back({account, {}, 0.0});
            found = accounts.end() - 1;
        }
        const QDate date = QDate(1899, 12, 30).addDays(qint64(columns[1][row].number));
        found->rows.push_back({office::toText(columns[0][row]),
                               QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day()),
                               office::toText(columns[2][row]), reports::formatFigure(columns[3][row].number),
                               office::toText(columns[4][row])});
        found->total += columns[3][row].number;
    }
    return accounts;
}

// The completion money of this sample went to another bank than the increase: two
// confirmations, each listing exactly the payments into its account and their total, addressed
// to its bank, with the firm's reply address and the bank's reply block.
TEST_F(Pack, EachReceivingAccountGetsAConfirmationOfItsOwnPaymentsAndTheirTotal) {
    const QString sample = example("分期补足后增资示例.xls");
    const std::vector<AccountPayments> expected = workbookPayments(sample, QStringLiteral("Q11"));
    ASSERT_EQ(expected.size(), 2u);
    const QString target = parent.filePath(QStringLiteral("两个账户"));
    ASSERT_EQ(run({"pack", sample, "-o", target}), cli::kDocumentMade) << errors.toStdString();
    const QString number = QStringLiteral("华信达验字〔2025〕第058号_");
    EXPECT_EQ(entries(target).filter(QStringLiteral("_银行询证函_")).size(), 4)
        << entries(target).join(u' ').toStdString();
    const QStringList banks{QStringLiteral("招商银行股份有限公司武汉分行营业部"),
                            QStringLiteral("中信银行股份有限公司武汉光谷支行")};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const AccountPayments& account = expected[index];
        const QString file = QDir(target).filePath(number + QStringLiteral("银行询证函_%1.docx").arg(account.account));
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        auto word = TestOffice::instance().backend().startWordProcessor();
        word->addDocument(file);
        const std::vector<QStringList> table = word->tableTexts(QStringLiteral("rzmx"));
        const QString text = word->documentText();
        TestOffice::instance().closeAllDocuments();
        ASSERT_EQ(table.size(), account.rows.size() + 2) << text.toStdString();
        for (std::size_t row = 0; row < account.rows.size(); ++row)
            EXPECT_EQ(table[row + 1], account.rows[row]) << row;
        EXPECT_EQ(table.back().value(0), QStringLiteral("合计"));
        EXPECT_EQ(table.back().value(3), reports::formatFigure(account.total));
        EXPECT_TRUE(text.startsWith(QStringLiteral("银行询证函"))) << text.toStdString();
        EXPECT_TRUE(text.contains(banks[index] + QStringLiteral("：\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("收款账号：") + account.account)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("回函地址：上海市浦东新区世纪大道1288号16层"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("截至2025年9月9日止"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("武汉江澜新材料有限公司（盖章）"))) << text.toStdString();
        EXPECT_FALSE(text.contains(u'【')) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("收款账户名称：武汉江澜新材料有限公司\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("编号：HXD-YZ-2025-058-0%1\n").arg(index + 1))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("信息证明无误"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("信息不符"))) << text.toStdString();
    }
}

// The workbook's own 银行询证函 and the pack's confirmations come from the same payments: for
// each account, the letter asking about it (its number typed beside the letter) lists the rows,
// the total and the number the pack's confirmation of that account lists, addressed to the same
// bank. Here a payer pays in two transfers, another into a second account, twelve payments go
// into the verification account, and the last names its bank in a spelling of its own: still
// that account, one confirmation, the second spelling named.
TEST_F(Pack, TheWorkbooksLetterListsWhatTheConfirmationOfItsAccountLists) {
    const QString workbook = parent.filePath(QStringLiteral("分次缴款.xls"));
    const QString payments = QStringLiteral("入资明细");
    const QString letter = QStringLiteral("银行询证函");
    struct Row {
        const char* payer;
        const char* date;
        const char* amount;
        const char* bank = "";
        const char* account = "";
    };
    std::vector<Row> rows{{"周建国", "2025-09-01", "700000"},
                          {"吴雪梅", "2025-09-02", "300000", "招商银行股份有限公司武汉分行营业部", "127905123410601"},
                          {"周建国", "2025-09-05", "500000"}};
    for (const char* payer : {"赵一", "钱二", "孙三", "李四", "周五", "吴六", "郑七", "王八", "冯九"})
        rows.push_back({payer, "2025-09-06", "1000.5"});
    rows.push_back({"陈十", "2025-09-06", "800", "中信银行武汉光谷支行", "8111501012300456789"});
    {
        auto app = TestOffice::instance().backend().attachSpreadsheet();
        app->openWorkbookCopy(example("分期补足后增资示例.xls"));
        app->unprotectSheet(payments, office::Settings::defaultProtectionPassword());
        for (int row = 9; row <= 21; ++row) {
            const Row* each = row - 9 < int(rows.size()) ? &rows[row - 9] : nullptr;
            const auto put = [&](char column, const QString& value) {
                app->setCellValue(payments, QStringLiteral("%1%2").arg(QLatin1Char(column)).arg(row), value);
            };
            put('A', each ? QString::fromUtf8(each->payer) : QString());
            put('B', each ? QString::fromLatin1(each->date) : QString());
            put('C', each ? QStringLiteral("银行转账") : QString());
            put('D', each ? QString::fromLatin1(each->amount) : QString());
            put('E', each ? QStringLiteral("增资款") : QString());
            put('F', each ? QString::fromUtf8(each->bank) : QString());
            // An account number is text, as the column's format keeps it when typed in.
            app->setCellText(payments, QStringLiteral("G%1").arg(row),
                             each ? QString::fromUtf8(each->account) : QString());
        }
        app->storeActiveWorkbookAs(workbook);
        TestOffice::instance().closeAllDocuments();
    }
    const QString target = parent.filePath(QStringLiteral("分次缴款"));
    ASSERT_EQ(run({"pack", workbook, "-o", target}), cli::kIncomplete) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("入资明细!F21"))) << errors.toStdString();
    EXPECT_TRUE(
        errors.contains(QStringLiteral("“中信银行武汉光谷支行”，与前面的“中信银行股份有限公司武汉光谷支行”不一致")))
        << errors.toStdString();
    EXPECT_EQ(entries(target).filter(QStringLiteral("_银行询证函_")).size(), 4)
        << entries(target).join(u' ').toStdString();
    const QString number = QStringLiteral("华信达验字〔2025〕第058号_");
    const std::vector<std::pair<QString, QString>> accounts{
        {QStringLiteral("8111501012300456789"), QStringLiteral("中信银行股份有限公司武汉光谷支行")},
        {QStringLiteral("127905123410601"), QStringLiteral("招商银行股份有限公司武汉分行营业部")}};
    for (const auto& [account, bank] : accounts) {
        SCOPED_TRACE(account.toStdString());
        auto word = TestOffice::instance().backend().startWordProcessor();
        word->addDocument(QDir(target).filePath(number + QStringLiteral("银行询证函_%1.docx").arg(account)));
        std::vector<QStringList> confirmed = word->tableTexts(QStringLiteral("rzmx"));
        const QString text = word->documentText();
        TestOffice::instance().closeAllDocuments();
        ASSERT_GE(confirmed.size(), 3u);
        const QStringList total = confirmed.back();
        confirmed = std::vector<QStringList>(confirmed.begin() + 1, confirmed.end() - 1);
        EXPECT_EQ(confirmed.size(), account == accounts[0].first ? 12u : 1u);
        EXPECT_TRUE(text.contains(bank + QStringLiteral("：\n"))) << text.toStdString();

        auto app = TestOffice::instance().backend().attachSpreadsheet();
        app->openWorkbookCopy(workbook);
        // The verification account is the letter's own; another is typed beside it.
        if (account != accounts[0].first)
            app->setCellText(letter, QStringLiteral("H3"), account);
        const auto columns = app->columnsValues(letter, 1, 6, 11, 60);
        std::vector<QStringList> listed;
        for (std::size_t row = 0; row < columns[0].size(); ++row) {
            if (office::toText(columns[5][row]).isEmpty())
                continue;
            EXPECT_EQ(office::toText(columns[5][row]), account);
            listed.push_back({office::toText(columns[0][row]), office::toText(columns[1][row]),
                              office::toText(columns[2][row]), reports::formatFigure(columns[3][row].number),
                              office::toText(columns[4][row])});
        }
        const double sum = app->cellValue(letter, QStringLiteral("D61")).number;
        const QString addressed = office::toText(app->cellValue(letter, QStringLiteral("A3")));
        const QString numbered = office::toText(app->cellValue(letter, QStringLiteral("A2")));
        TestOffice::instance().closeAllDocuments();
        EXPECT_EQ(listed, confirmed);
        EXPECT_EQ(reports::formatFigure(sum), total.value(3));
        EXPECT_EQ(addressed, bank + QStringLiteral("："));
        EXPECT_EQ(numbered, QStringLiteral("编号：HXD-YZ-2025-058-0%1").arg(account == accounts[0].first ? 1 : 2));
        EXPECT_TRUE(text.contains(numbered + u'\n')) << text.toStdString();
    }
}

// The text of each page of a PDF, as pdftotext lays it out (it ends each page with a form feed).
QStringList pdfPages(const QString& path) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!text.waitForFinished(60000) || text.exitStatus() != QProcess::NormalExit || text.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Each page after the first of a confirmation whose payments run on begins with the heading row
// of the payments table; the first page holds the letter and the table's heading as well.
void expectHeadingOnEveryPage(const QString& pdf) {
    const QStringList pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 2) << pdf.toStdString();
    const QRegularExpression heading(
        QStringLiteral("^\\s*缴款人\\s+缴款日期\\s+缴款方式\\s+金额（元）\\s+款项用途\\s*$"),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(pages[0].trimmed().startsWith(QStringLiteral("银行询证函"))) << pages[0].toStdString();
    EXPECT_TRUE(heading.match(pages[0]).hasMatch()) << pages[0].toStdString();
    for (qsizetype page = 1; page < pages.size(); ++page) {
        const QString first = pages[page].trimmed().section(u'\n', 0, 0);
        EXPECT_TRUE(heading.match(first).hasMatch()) << "page " << page + 1 << ": " << pages[page].toStdString();
    }
}

// Fifty payers into one account: fifty rows, the total of them all, on pages that each begin
// with the table's heading row (in the PDF the pack makes, and in its .docx as another word
// processor lays it out again).
TEST_F(Pack, FiftyPaymentsIntoOneAccountAreFiftyRows) {
    const QString sample = example("设立示例50名股东.xls");
    const std::vector<AccountPayments> expected = workbookPayments(sample, QStringLiteral("E11"));
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_EQ(expected[0].rows.size(), 50u);
    const QString target = parent.filePath(QStringLiteral("五十"));
    ASSERT_EQ(run({"pack", sample, "-o", target}), cli::kDocumentMade) << errors.toStdString();
    const QString name =
        QDir(target).filePath(QStringLiteral("华信达验字〔2025〕第022号_银行询证函_%1").arg(expected[0].account));
    auto word = TestOffice::instance().backend().startWordProcessor();
    word->addDocument(name + QStringLiteral(".docx"));
    const std::vector<QStringList> table = word->tableTexts(QStringLiteral("rzmx"));
    const QString reopened = parent.filePath(QStringLiteral("重新排版.pdf"));
    word->storeActiveDocumentAs(reopened);
    TestOffice::instance().closeAllDocuments();
    ASSERT_EQ(table.size(), 52u);
    EXPECT_EQ(table[50], expected[0].rows[49]);
    EXPECT_EQ(table.back().value(3), QStringLiteral("10,000,000.00"));
    expectHeadingOnEveryPage(name + QStringLiteral(".pdf"));
    expectHeadingOnEveryPage(reopened);
}

TEST_F(Pack, TheReportAndTheLetterNameTheClientAndThePapersHoldTheTypesSheetsOnly) {
    const QString target = parent.filePath(QStringLiteral("设立"));
    ASSERT_EQ(run({"pack", example("设立示例.xls"), "-o", target, "--verbose"}), cli::kDocumentMade)
        << errors.toStdString();
    const QString number = QStringLiteral("华信达验字〔2025〕第021号_");
    EXPECT_TRUE(storedText(QDir(target).filePath(number + QStringLiteral("验资报告.docx")))
                    .contains(QStringLiteral("王振宇、刘思敏、上海沛德投资管理有限公司")));
    EXPECT_TRUE(storedText(QDir(target).filePath(number + QStringLiteral("业务约定书.docx")))
                    .contains(QStringLiteral("上海澄川智能科技有限公司")));
    const QString list = storedText(QDir(target).filePath(number + QStringLiteral("资料清单.docx")));
    EXPECT_TRUE(list.contains(QStringLiteral("企业名称自主申报"))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("刊登减资公告"))) << list.toStdString();
    // --verbose: one line per file written.
    EXPECT_EQ(errors.count(QStringLiteral("quvena: 已生成 ")), entries(target).size()) << errors.toStdString();
    EXPECT_EQ(fileBytes(QDir(target).filePath(QStringLiteral("检查数据.txt"))), QByteArray("未发现问题。\n"));

    // The working papers: the entity's sheet and the type's data sheet, not another type's, not 参数.
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QDir(target).filePath(number + QStringLiteral("验资工作底稿.pdf")),
                QStringLiteral("-")});
    if (!text.waitForFinished(60000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const QString papers = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(papers.contains(QStringLiteral("被审验单位基本情况表"))) << papers.toStdString();
    EXPECT_TRUE(papers.contains(QStringLiteral("注册资本实收情况明细表"))) << papers.toStdString();
    EXPECT_TRUE(papers.contains(QStringLiteral("刘思敏"))) << papers.toStdString();
    EXPECT_FALSE(papers.contains(QStringLiteral("验资项目参数表"))) << papers.toStdString();
    EXPECT_FALSE(papers.contains(QStringLiteral("新增注册资本实收情况明细表"))) << papers.toStdString();
    // The filled rows only: the three shareholders and their total on the detail table's one
    // page, the three payments on that of 入资明细; no page of empty rows.
    const QStringList pages = pdfPages(QDir(target).filePath(number + QStringLiteral("验资工作底稿.pdf")));
    ASSERT_EQ(pages.size(), 3) << papers.toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("上海沛德投资管理有限公司")) &&
                pages[1].contains(QStringLiteral("合计")))
        << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains(QStringLiteral("货币出资入资明细表")) &&
                pages[2].contains(QStringLiteral("5,000,000.00")))
        << pages[2].toStdString();
}

// The working papers are one file, its pages numbered through: each reads "第 i 页 共 n 页" of the
// file, on the pages of a sheet that runs on and on those of the sheets after it.
TEST_F(Pack, TheWorkingPapersNumberTheirPagesThroughTheFile) {
    const QString target = parent.filePath(QStringLiteral("页码"));
    ASSERT_EQ(run({"pack", example("设立示例50名股东.xls"), "-o", target}), cli::kDocumentMade) << errors.toStdString();
    const QStringList pages =
        pdfPages(QDir(target).filePath(QStringLiteral("华信达验字〔2025〕第022号_验资工作底稿.pdf")));
    if (pages.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // The entity's page, the fifty shareholders on pages of their own, then the payments.
    ASSERT_GE(pages.size(), 4);
    const QRegularExpression footer(QStringLiteral("第\\s*(\\d+)\\s*页\\s*共\\s*(\\d+)\\s*页"));
    for (qsizetype page = 0; page < pages.size(); ++page) {
        QRegularExpressionMatch last;
        for (auto found = footer.globalMatch(pages[page]); found.hasNext();)
            last = found.next();
        ASSERT_TRUE(last.hasMatch()) << "page " << page + 1 << ": " << pages[page].toStdString();
        EXPECT_EQ(last.captured(1).toInt(), page + 1) << pages[page].toStdString();
        EXPECT_EQ(last.captured(2).toInt(), pages.size()) << pages[page].toStdString();
    }
}

// An existing folder that holds something is no target without --force, and stays as it was;
// with it, the new pack takes its place whole. An empty folder is taken as it is.
TEST_F(Pack, AFolderThatHoldsFilesIsReplacedOnlyWithForce) {
    const QString target = parent.filePath(QStringLiteral("已有"));
    ASSERT_TRUE(QDir().mkpath(target));
    {
        QFile own(QDir(target).filePath(QStringLiteral("自己的文件.txt")));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("mine");
    }
    EXPECT_EQ(run({"pack", example("减资示例.xls"), "-o", target}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains(QStringLiteral("--force"))) << errors.toStdString();
    EXPECT_EQ(entries(target), QStringList{QStringLiteral("自己的文件.txt")});

    ASSERT_EQ(run({"pack", example("减资示例.xls"), "-o", target, "--force"}), cli::kDocumentMade)
        << errors.toStdString();
    EXPECT_FALSE(entries(target).contains(QStringLiteral("自己的文件.txt")));
    EXPECT_TRUE(entries(target).contains(QStringLiteral("manifest.json")));
    EXPECT_EQ(entries(parent.path()), QStringList{QStringLiteral("已有")});

    const QString empty = parent.filePath(QStringLiteral("空"));
    ASSERT_TRUE(QDir().mkpath(empty));
    EXPECT_EQ(run({"pack", example("减资示例.xls"), "-o", empty}), cli::kDocumentMade) << errors.toStdString();
    EXPECT_TRUE(entries(empty).contains(QStringLiteral("manifest.json")));

    // A file at the target is never replaced, not even with --force.
    const QString file = parent.filePath(QStringLiteral("文件"));
    {
        QFile plain(file);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(run({"pack", example("减资示例.xls"), "-o", file, "--force"}), cli::kNothingMade);
    EXPECT_TRUE(QFileInfo(file).isFile());
}

// A template missing after the first documents are written: the pack fails, says what, and
// leaves neither the target nor its private folder.
TEST_F(Pack, AFailureHalfWayLeavesNoFolder) {
    QTemporaryDir program;
    for (const QFileInfo& file : QDir(programFolder()).entryInfoList(QDir::Files))
        if (file.fileName() != u"需提供资料清单.dot") {
            ASSERT_TRUE(QFile::link(file.absoluteFilePath(), QDir(program.path()).filePath(file.fileName())));
        }
    const QString target = parent.filePath(QStringLiteral("半途"));
    EXPECT_EQ(run({"pack", example("设立示例.xls"), "-o", target, "--verbose"}, program.path()), cli::kNothingMade);
    EXPECT_TRUE(errors.contains(QStringLiteral("已生成 华信达验字〔2025〕第021号_业务约定书.docx")))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("未生成全套资料"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("需提供资料清单.dot"))) << errors.toStdString();
    EXPECT_TRUE(entries(parent.path()).isEmpty()) << entries(parent.path()).join(u' ').toStdString();
    EXPECT_TRUE(output.isEmpty()) << output.toStdString();
}

// An office killed while the pack is being made: exit 1, the office's end named, no folder.
TEST_F(Pack, AnOfficeKilledHalfWayLeavesNoFolder) {
    const QString target = parent.filePath(QStringLiteral("被终止"));
    QTemporaryDir logs;
    const QByteArray errorFile = QFile::encodeName(QDir(logs.path()).filePath(QStringLiteral("stderr")));
    const QByteArray program = QUVENA_CLI_EXECUTABLE;
    const QByteArray workbook = QFile::encodeName(example("设立示例50名股东.xls"));
    const QByteArray output = QFile::encodeName(target);
    // No office listens on that pipe: the call starts a headless one of its own, on a pipe it
    // names after its process. The call runs as a plain child (not a QProcess) so that it can
    // be held and let go again.
    const QByteArray pipe = "QUVENA_OFFICE_PIPE=quvena_pack_none_" + QByteArray::number(::getpid());
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int fd = ::open(errorFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::putenv(const_cast<char*>(pipe.constData()));
        ::execl(program.constData(), program.constData(), "pack", workbook.constData(), "-o", output.constData(),
                "--verbose", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto said = [&] { return QString::fromUtf8(fileBytes(QFile::decodeName(errorFile))); };
    QDeadlineTimer deadline(120000);
    while (!said().contains(QStringLiteral("已生成")) && !deadline.hasExpired())
        QThread::msleep(5);
    // Once the first file is written the call is held while its office is killed, so that the
    // office goes before the pack's next step whatever the load of the machine.
    ::kill(pid, SIGSTOP);
    QProcess::execute(QStringLiteral("pkill"),
                      {QStringLiteral("-KILL"), QStringLiteral("-f"), QStringLiteral("name=quvena-cli-%1-").arg(pid)});
    ::kill(pid, SIGCONT);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << said().toStdString();
    EXPECT_EQ(WEXITSTATUS(status), cli::kNothingMade) << said().toStdString();
    EXPECT_TRUE(said().contains(QStringLiteral("已生成 华信达验字〔2025〕第022号_验资报告.docx")))
        << said().toStdString();
    EXPECT_TRUE(said().contains(QStringLiteral("未生成全套资料"))) << said().toStdString();
    EXPECT_TRUE(said().contains(QStringLiteral("办公软件"))) << said().toStdString();
    EXPECT_TRUE(entries(parent.path()).isEmpty()) << entries(parent.path()).join(u' ').toStdString();
}

// A pack is one document of the register with every file it holds; its number, once issued to a
// client, refuses the pack of another client's workbook before anything is made.
TEST_F(Pack, IsRecordedInTheRegisterAndItsNumberIsTheClients) {
    const QString target = parent.filePath(QStringLiteral("登记"));
    ASSERT_EQ(run({"pack", example("分期首次示例.xls"), "-o", target}), cli::kDocumentMade) << errors.toStdString();
    const QString number = entries(target).filter(QStringLiteral("_验资报告.docx")).value(0).section(u'_', 0, 0);
    ASSERT_EQ(run({"register", "show", number, "--json"}), cli::kDocumentMade) << errors.toStdString();
    QStringList recorded;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(output.toUtf8()).object()[QStringLiteral("documents")].toArray()) {
        const QJsonObject document = value.toObject();
        if (document[QStringLiteral("kind")].toString() != u"pack")
            continue;
        for (const QJsonValue& file : document[QStringLiteral("files")].toArray())
            recorded << QFileInfo(file.toObject()[QStringLiteral("path")].toString()).fileName();
    }
    recorded.sort();
    EXPECT_EQ(recorded, entries(target)) << output.toStdString();

    const QString other = parent.filePath(QStringLiteral("别家.xls"));
    {
        auto app = TestOffice::instance().backend().attachSpreadsheet();
        app->openWorkbookCopy(example("分期首次示例.xls"));
        app->unprotectSheet(QStringLiteral("参数"), office::Settings::defaultProtectionPassword());
        app->setCellValue(QStringLiteral("参数"), QStringLiteral("I3"), QStringLiteral("另一家有限公司"));
        app->storeActiveWorkbookAs(other);
        TestOffice::instance().closeAllDocuments();
    }
    const QString refused = parent.filePath(QStringLiteral("别家资料"));
    EXPECT_EQ(run({"pack", other, "-o", refused}), cli::kNothingMade);
    EXPECT_TRUE(errors.contains(QStringLiteral("未生成全套资料"))) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(refused));
}

// A workbook of a type that receives money, without its payments: the pack is written without
// confirmations and says so (exit 3); a payment without its payer is listed as it stands and named.
TEST_F(Pack, MissingPaymentsMakeAnIncompletePack) {
    const QString none = parent.filePath(QStringLiteral("无缴款.xls"));
    const QString partial = parent.filePath(QStringLiteral("缺缴款人.xls"));
    {
        auto app = TestOffice::instance().backend().attachSpreadsheet();
        for (const QString& path : {none, partial}) {
            app->openWorkbookCopy(example("设立示例.xls"));
            app->unprotectSheet(QStringLiteral("入资明细"), office::Settings::defaultProtectionPassword());
            for (const char* cell : {"A9", "A10", "A11", "D9", "D10", "D11"})
                if (path == none || QByteArray(cell) == "A10")
                    app->setCellValue(QStringLiteral("入资明细"), QString::fromLatin1(cell), QString());
            app->storeActiveWorkbookAs(path);
            TestOffice::instance().closeAllDocuments();
        }
    }
    const QString withoutPayments = parent.filePath(QStringLiteral("无询证函"));
    EXPECT_EQ(run({"pack", none, "-o", withoutPayments}), cli::kIncomplete) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("资料不完整"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("入资明细表中没有缴款"))) << errors.toStdString();
    EXPECT_TRUE(entries(withoutPayments).filter(QStringLiteral("银行询证函")).isEmpty());
    EXPECT_TRUE(entries(withoutPayments).contains(QStringLiteral("manifest.json")));

    const QString unnamed = parent.filePath(QStringLiteral("缺名"));
    EXPECT_EQ(run({"pack", partial, "-o", unnamed}), cli::kIncomplete) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("入资明细!A10"))) << errors.toStdString();
    EXPECT_EQ(entries(unnamed).filter(QStringLiteral("银行询证函")).size(), 2);
}

// A workbook whose check finds a 错误 makes nothing and exits 4, unless the findings are accepted:
// then the pack is written and 检查数据.txt lists them.
TEST_F(Pack, AnErrorOfTheCheckStopsThePackUnlessAccepted) {
    const QString broken = parent.filePath(QStringLiteral("有错误.xls"));
    {
        auto app = TestOffice::instance().backend().attachSpreadsheet();
        app->openWorkbookCopy(example("设立示例.xls"));
        // The registered capital no longer equals the subscriptions.
        app->unprotectSheet(QStringLiteral("参数"), office::Settings::defaultProtectionPassword());
        app->setCellValue(QStringLiteral("参数"), QStringLiteral("E7"), QStringLiteral("800"));
        app->storeActiveWorkbookAs(broken);
        TestOffice::instance().closeAllDocuments();
    }
    const QString target = parent.filePath(QStringLiteral("出错"));
    EXPECT_EQ(run({"pack", broken, "-o", target}), cli::kCheckFoundErrors);
    EXPECT_TRUE(errors.contains(QStringLiteral("错误  "))) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));

    ASSERT_EQ(run({"pack", broken, "-o", target, "--accept-findings"}), cli::kDocumentMade) << errors.toStdString();
    EXPECT_TRUE(QString::fromUtf8(fileBytes(QDir(target).filePath(QStringLiteral("检查数据.txt"))))
                    .startsWith(QStringLiteral("错误  ")));
}

} // namespace
} // namespace quvena::testing
