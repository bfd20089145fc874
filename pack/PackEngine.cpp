#include "pack/PackEngine.h"

#include "checks/CheckEngine.h"
#include "office/CellValue.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "pack/BankConfirmation.h"
#include "pack/PackDescription.h"
#include "pack/PackManifest.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "register/Recording.h"
#include "register/Register.h"
#include "register/WorkbookFacts.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"
#include "reports/ReportEngine.h"
#include "reports/ReportOutcome.h"
#include "tools/FilledRowsOnly.h"
#include "tools/ProjectFiles.h"
#include "types/VerificationType.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#include <memory>
#include <vector>

namespace quvena::pack {
namespace {

using office::skipOnFailure;

const QString kCheckFile = QStringLiteral("检查数据.txt");
const QString kManifestFile = QStringLiteral("manifest.json");
const QString kEngagementLetter = QStringLiteral("engagement-letter");

// A step of the pack that failed: what could not be made, and why the office failed it (empty
// where what says it all).
struct StepFailed {
    QString what;
    QString why{};
};

// Why the office failed the step, when it ended or stopped answering.
QString officeLossText(office::Environment& env) {
    switch (env.excel.backend().takeOfficeLoss()) {
    case office::OfficeLoss::Ended:
        return QStringLiteral("办公软件在生成过程中结束了（被关闭或意外退出）");
    case office::OfficeLoss::NoAnswer:
        return QStringLiteral("办公软件没有响应");
    case office::OfficeLoss::None:
        break;
    }
    return {};
}

[[noreturn]] void fail(const QString& what, const QString& why) {
    throw StepFailed{what, why};
}

// What the user reads of a failed step. An office that ended or stopped answering is the reason,
// whatever the step saw of it (a check cut short finds no project workbook).
QString failureText(office::Environment& env, const StepFailed& failed) {
    const QString lost = officeLossText(env);
    const QString why = lost.isEmpty() ? failed.why : lost;
    if (why.isEmpty())
        return failed.what;
    return failed.why.isEmpty() ? why : failed.what + QStringLiteral("：") + why;
}

const reports::ReportDescription* typeReport(types::VerificationTypeId type) {
    for (const reports::ReportDescription* report : reports::reportCatalogue())
        if (report->type == type)
            return report;
    return nullptr;
}

QString valueColumn(const types::VerificationType& type) {
    return type.shownColumns.section(u':', 1).toUpper();
}

// One pack as it is being made.
class PackRun {
public:
    PackRun(office::Environment& env, const PackRequest& request, PackOutcome& outcome)
        : m_env(env), m_request(request), m_outcome(outcome) {}

    void make(const types::VerificationType& type) {
        const PackDescription& pack = packDescription(type.id);
        m_number = reportNumber(m_env, valueColumn(type));
        if (m_number.isEmpty())
            m_outcome.omissions.push_back(
                {office::Severity::Error, QStringLiteral("pack.report-number"), types::sheets::parameters,
                 QStringLiteral("%113:%116").arg(valueColumn(type)),
                 QStringLiteral("报告文号（事务所字号、年度、序号）未填全，文件名中没有报告文号")});
        for (const PackDocument& document : pack.documents) {
            if (m_request.documentStarted)
                m_request.documentStarted(document.title);
            switch (document.part) {
            case PackPart::Report:
                makeReport(typeReport(type.id), document);
                break;
            case PackPart::EngagementLetter:
                makeReport(reports::findReport(kEngagementLetter), document);
                break;
            case PackPart::DocumentList:
                makeDocumentList(type, document);
                break;
            case PackPart::BankConfirmation:
                makeBankConfirmations(type, document);
                break;
            case PackPart::WorkingPapers:
                makeWorkingPapers(pack.papers + type.dataSheets, document);
                break;
            }
        }
    }

    void writeCheckFile(const office::Findings& findings) {
        writeFile(kCheckFile,
                  (findings.empty() ? QStringLiteral("未发现问题。\n") : office::findingLines(findings)).toUtf8());
    }

    void writeManifest(const QString& workbookSha256) {
        QString reason;
        const QByteArray manifest = manifestJson(m_request.folder, m_outcome.files, m_request.workbook, workbookSha256,
                                                 QDateTime::currentDateTime(), &reason);
        if (manifest.isEmpty())
            throw StepFailed{QStringLiteral("无法生成 %1：%2").arg(kManifestFile, reason)};
        writeFile(kManifestFile, manifest);
    }

private:
    QString path(const QString& name) const { return QDir(m_request.folder).filePath(name); }

    void written(const QString& name) {
        m_outcome.files << name;
        if (m_request.fileWritten)
            m_request.fileWritten(name);
    }

    void writeFile(const QString& name, const QByteArray& bytes) {
        QSaveFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw StepFailed{QStringLiteral("无法写入 %1：%2").arg(name, file.errorString())};
        written(name);
    }

    // Stores the word processor's document in each of its forms, then closes it.
    void storeDocument(const PackDocument& document, const QString& title) {
        for (const PackFormat format : document.formats) {
            const QString name = packFileName(m_number, title, extension(format));
            try {
                if (format == PackFormat::Word)
                    m_env.word.app().storeActiveDocumentAs(path(name));
                else
                    m_env.word.app().storeActiveDocumentAsArchivePdf(path(name));
            } catch (const office::OfficeError& error) {
                fail(QStringLiteral("无法保存 %1").arg(name), error.message());
            }
            if (!QFileInfo::exists(path(name)))
                fail(QStringLiteral("无法保存 %1").arg(name), QStringLiteral("办公软件没有写出文件"));
            written(name);
        }
        skipOnFailure([&] { m_env.word.app().closeDocument(); });
    }

    bool documentMade() {
        return office::valueOr([&] { return !m_env.word.isEmpty() && m_env.word.app().hasDocument(); }, false);
    }

    void makeReport(const reports::ReportDescription* report, const PackDocument& document) {
        if (!report)
            throw StepFailed{QStringLiteral("没有%1的生成方法").arg(document.title)};
        const reports::ReportOutcome made = reports::runReport(m_env, *report);
        if (!made.documentMade || !documentMade())
            fail(QStringLiteral("未能生成%1").arg(document.title), QStringLiteral("见上面的提示"));
        m_outcome.omissions.insert(m_outcome.omissions.end(), made.omissions.begin(), made.omissions.end());
        storeDocument(document, document.title);
    }

    void makeDocumentList(const types::VerificationType& type, const PackDocument& document) {
        tools::ShowDocumentListForType(m_env, &type);
        if (!documentMade())
            fail(QStringLiteral("未能生成%1").arg(document.title),
                 m_env.missingTemplateText(types::kDocumentListTemplate));
        storeDocument(document, document.title);
    }

    // A confirmation per account that received payments, in the order the payments sheet names
    // them; an engagement of no payments into an account asks no bank.
    void makeBankConfirmations(const types::VerificationType& type, const PackDocument& document) {
        const QString column = valueColumn(type);
        const std::vector<ReceivingAccount> accounts = readReceivingAccounts(m_env, column, m_outcome.omissions);
        if (accounts.empty()) {
            m_outcome.omissions.push_back({office::Severity::Error,
                                           QStringLiteral("pack.no-payments"),
                                           kPaymentsSheet,
                                           {},
                                           QStringLiteral("入资明细表中没有缴款，未生成银行询证函")});
            return;
        }
        const ConfirmationParties parties = confirmationParties(type);
        int index = 0;
        for (const ReceivingAccount& account : accounts) {
            ++index;
            const QString title =
                document.title + u'_' + (account.number.isEmpty() ? QString::number(index) : account.number);
            if (m_request.documentStarted && index > 1)
                m_request.documentStarted(title);
            try {
                m_env.word.startNew();
                m_env.word.app().addDocument(m_env.templateFile(kBankConfirmationTemplate));
            } catch (const office::OfficeError& error) {
                fail(QStringLiteral("未能生成%1").arg(title),
                     QFileInfo::exists(m_env.templateFile(kBankConfirmationTemplate))
                         ? error.message()
                         : m_env.missingTemplateText(kBankConfirmationTemplate));
            }
            try {
                fillBankConfirmation(m_env, parties, account, index);
            } catch (const office::OfficeError& error) {
                fail(QStringLiteral("未能填写%1").arg(title), error.message());
            }
            storeDocument(document, title);
        }
    }

    ConfirmationParties confirmationParties(const types::VerificationType& type) {
        const QString column = valueColumn(type);
        const auto cell = [&](const QString& sheet, const QString& address) {
            return office::valueOr([&] { return m_env.excel.app().cellValue(sheet, address); }, office::CellValue{});
        };
        const auto text = [&](int row) {
            return office::valueOr(
                       [&] { return office::toText(cell(types::sheets::parameters, column + QString::number(row))); },
                       QString())
                .trimmed();
        };
        // A company being established is still "（筹）"; the one date that swaps its row is the
        // cut-off of the completion and increase.
        const bool forming = type.id == types::VerificationTypeId::Establishment ||
                             type.id == types::VerificationTypeId::InstalmentFirst;
        const int cutoffRow = type.id == types::VerificationTypeId::InstalmentIncrease ? 15 : 5;
        const office::CellValue cutoff = cell(types::sheets::parameters, column + QString::number(cutoffRow));
        QString cutoffText = text(cutoffRow);
        if (cutoff.kind == office::CellValue::Kind::Number) {
            const QDate date = QDate(1899, 12, 30).addDays(qint64(cutoff.number));
            cutoffText = QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
        }
        return {
            .client = text(3).isEmpty() ? QString() : text(3) + (forming ? QStringLiteral("（筹）") : QString()),
            .firm = text(17),
            .replyAddress = text(18),
            .cutoff = cutoffText,
            .reference = office::valueOr(
                [&] { return office::toText(cell(types::sheets::archiveParameters, QStringLiteral("E2"))).trimmed(); },
                QString())};
    }

    // The working sheets as the print list prints them (the filled rows of a table only), one
    // PDF; the workbook stays as it is.
    void makeWorkingPapers(const QStringList& sheets, const PackDocument& document) {
        const QString name = packFileName(m_number, document.title, extension(PackFormat::ArchivePdf));
        std::vector<std::unique_ptr<tools::FilledRowsOnly>> filledRowsOnly;
        for (const QString& sheet : sheets)
            filledRowsOnly.push_back(std::make_unique<tools::FilledRowsOnly>(m_env.excel.app(), sheet));
        try {
            m_env.excel.app().storeSheetsAsArchivePdf(path(name), sheets);
        } catch (const office::OfficeError& error) {
            fail(QStringLiteral("无法生成 %1").arg(name), error.message());
        }
        if (!QFileInfo::exists(path(name)))
            fail(QStringLiteral("无法生成 %1").arg(name), QStringLiteral("办公软件没有写出文件"));
        written(name);
    }

    office::Environment& m_env;
    const PackRequest& m_request;
    PackOutcome& m_outcome;
    QString m_number;
};

// Makes the pack from the workbook copy it opens; the step that failed, if one did.
std::optional<StepFailed> runPack(office::Environment& env, const PackRequest& request, const QString& workbookSha256,
                                  PackOutcome& outcome) {
    // The pack goes to files: the copy and the documents made from it never show, also where
    // the user works in the same office (the desktop program's).
    const office::DocumentsHidden hidden(env.excel.backend());
    // It is made in one office: one that ends half way is not replaced for what is left of it.
    const office::OneOfficeOnly oneOffice(env.excel.backend());
    // Every step works on the copy opened here, whatever else the office has in front.
    const office::WorkbookBinding binding(env.excel);
    try {
        env.excel.app().openWorkbookCopy(QFileInfo(request.workbook).absoluteFilePath());
    } catch (const office::OfficeError& error) {
        const QString lost = officeLossText(env);
        outcome.failure =
            QStringLiteral("无法打开工作簿 %1：%2").arg(request.workbook, lost.isEmpty() ? error.message() : lost);
        return std::nullopt;
    }
    // The copy is only read from and closed unsaved: it records no undo.
    skipOnFailure([&] { env.excel.app().stopRecordingUndo(); });
    PackRun run(env, request, outcome);
    std::optional<StepFailed> stepFailed;
    try {
        const checks::CheckResult check = checks::checkActiveWorkbook(env);
        if (!check.projectWorkbook)
            throw StepFailed{QStringLiteral("非标准验资项目表格！请打开或者新建标准验资项目表")};
        if (!check.type)
            throw StepFailed{QStringLiteral("工作簿没有选定验资类型（底稿归档参数!E1）")};
        outcome.findings = check.findings;
        // The register's facts come from the copy as it was opened; a number registered for
        // another client refuses the pack before anything is made.
        registry::WorkbookFacts facts;
        office::skipOnFailure([&] { facts = registry::readWorkbookFacts(env.excel.app()); });
        outcome.record = facts.document;
        if (check.hasErrors() && !request.acceptFindings) {
            outcome.status = PackOutcome::Status::Refused;
        } else if (const QString refusal = registry::numberRefusal(env.settings, facts); !refusal.isEmpty()) {
            throw StepFailed{refusal};
        } else {
            run.make(*check.type);
            run.writeCheckFile(check.findings);
            run.writeManifest(workbookSha256);
            outcome.status = outcome.omissions.empty() ? PackOutcome::Status::Made : PackOutcome::Status::Incomplete;
        }
    } catch (const StepFailed& failed) {
        outcome.status = PackOutcome::Status::Failed;
        stepFailed = failed;
        // A document that was being made goes with the copy.
        skipOnFailure([&] {
            if (!env.word.isEmpty() && env.word.app().hasDocument())
                env.word.app().closeDocument();
        });
    }
    skipOnFailure([&] { env.excel.app().closeActiveWorkbook(); });
    return stepFailed;
}

} // namespace

QString recordPack(office::Environment& env, const PackOutcome& outcome, const QString& folder,
                   const QString& workbook) {
    registry::IssuedDocument document = outcome.record;
    QStringList files;
    for (const QString& name : outcome.files)
        files << QDir(folder).filePath(name);
    registry::describeStoredDocument(document, QStringLiteral("pack"), QStringLiteral("全套资料"), files,
                                     QFileInfo(workbook).absoluteFilePath());
    const registry::RecordingOutcome recorded = registry::recordIssuedDocument(env.settings, document);
    if (recorded.registered)
        return {};
    return recorded.keptUnregistered ? recorded.message + QStringLiteral("；已记入未登记清单") : recorded.message;
}

QString reportNumber(office::Environment& env, const QString& typeValueColumn) {
    const auto part = [&](int row) {
        return office::valueOr(
                   [&] {
                       return office::toText(env.excel.app().cellValue(types::sheets::parameters,
                                                                       typeValueColumn + QString::number(row)));
                   },
                   QString())
            .trimmed();
    };
    const QString firm = part(13);
    const QString year = part(14);
    const QString sequence = part(16);
    if (firm.isEmpty() || year.isEmpty() || sequence.isEmpty())
        return {};
    return QStringLiteral("%1〔%2〕第%3号").arg(firm, year, sequence);
}

QString packFileName(const QString& number, const QString& title, const QString& extension) {
    QString name = number.isEmpty() ? title : number + u'_' + title;
    // A slash would make a folder of it; a control character has no place in a name.
    for (QChar& character : name)
        if (character == u'/' || character == u'\\' || character.category() == QChar::Other_Control)
            character = u'_';
    return name + u'.' + extension;
}

PackOutcome makePack(office::Environment& env, const PackRequest& request) {
    PackOutcome outcome;
    const QString workbookSha256 = registry::fileSha256(request.workbook);
    if (workbookSha256.isEmpty()) {
        outcome.failure = QStringLiteral("找不到工作簿或无法读取：%1").arg(request.workbook);
        return outcome;
    }
    const std::optional<StepFailed> stepFailed = runPack(env, request, workbookSha256, outcome);
    // The office's loss is taken only now: until the pack is over it stands, and what is left of
    // the pack fails at once instead of reaching another office (or starting one, in the desktop
    // program).
    if (stepFailed)
        outcome.failure = failureText(env, *stepFailed);
    return outcome;
}

} // namespace quvena::pack
