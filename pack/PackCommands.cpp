#include "pack/PackCommands.h"

#include "checks/CheckEngine.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "pack/PackEngine.h"
#include "pack/PackFolder.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "ports/UserMessages.h"
#include "types/VerificationType.h"
#include "types/VerificationTypeCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace quvena::pack {
namespace {

// The first name of the chosen folder not taken yet: "NAME", "NAME（2）", …
QString freeFolder(const QString& chosen, const QString& name) {
    QString candidate = QDir(chosen).filePath(name);
    for (int number = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++number)
        candidate = QDir(chosen).filePath(QStringLiteral("%1（%2）").arg(name).arg(number));
    return candidate;
}

} // namespace

void MakePack(office::Environment& env) {
    // The workbook active now is the one packed, whatever the user brings in front meanwhile.
    const office::WorkbookBinding binding(env.excel);
    if (!env.excel.checkProjectWorkbook(env.settings)) {
        // (An office lost at the look is said as such once the command ends.)
        if (env.excel.backend().officeLossSoFar() == office::OfficeLoss::None)
            env.messages.inform(types::foreignWorkbookMessage());
        return;
    }
    const checks::CheckResult check = checks::checkActiveWorkbook(env);
    if (!check.type) {
        env.messages.inform(QStringLiteral("请先选择验资类型，再生成全套资料。"));
        return;
    }
    if (check.hasErrors() && !env.dialogs.confirmReport(check.findings))
        return;
    const QString chosen = env.dialogs.chooseFolder(QStringLiteral("生成全套资料：选择存放的文件夹"));
    if (chosen.isEmpty())
        return;
    const QString number = reportNumber(env, check.type->shownColumns.section(u':', 1).toUpper());
    const QString target =
        freeFolder(chosen, number.isEmpty() ? QStringLiteral("全套资料") : number + QStringLiteral("_全套资料"));
    QString refusal;
    if (!PackFolder::checkTarget(target, false, &refusal)) {
        env.messages.inform(QStringLiteral("未生成全套资料：%1").arg(refusal));
        return;
    }

    // The workbook as the window shows it goes into a private file, from which the pack opens its copy.
    // Flat ODF keeps all of it, and loads without the small window the office shows for a moment
    // while it loads its first packed (zipped) document hidden.
    QTemporaryDir copyFolder;
    const QString copy = QDir(copyFolder.path()).filePath(QStringLiteral("工作簿.fods"));
    try {
        env.excel.app().storeActiveWorkbookAs(copy);
    } catch (const office::OfficeError& error) {
        env.messages.inform(QStringLiteral("未生成全套资料：无法读取当前工作簿（%1）").arg(error.message()));
        return;
    }
    PackFolder folder(target, false);
    PackOutcome outcome;
    {
        office::ProgressNotice progress(env.messages, QStringLiteral("正在生成全套资料…"));
        const PackRequest request{
            .workbook = copy,
            .folder = folder.path(),
            .acceptFindings = true, // asked above
            .documentStarted =
                [&](const QString& document) {
                    progress.update(QStringLiteral("正在生成全套资料：%1…").arg(document));
                },
        };
        if (folder.path().isEmpty())
            outcome.failure = folder.error();
        else
            outcome = makePack(env, request);
    }
    if (outcome.status != PackOutcome::Status::Made && outcome.status != PackOutcome::Status::Incomplete) {
        env.messages.inform(QStringLiteral("未生成全套资料，%1").arg(outcome.failure));
        return;
    }
    QString reason;
    if (!folder.commit(&reason)) {
        env.messages.inform(QStringLiteral("未生成全套资料：无法保存到 %1（%2）").arg(target, reason));
        return;
    }
    const QString unregistered = recordPack(env, outcome, target, copy);
    if (!outcome.omissions.empty())
        env.dialogs.showFindings(QStringLiteral("全套资料不完整"), outcome.omissions);
    QString made = QStringLiteral("全套资料已生成，共 %1 个文件：\n%2\n\n%3")
                       .arg(outcome.files.size())
                       .arg(QDir::toNativeSeparators(target), outcome.files.join(u'\n'));
    if (!unregistered.isEmpty())
        made += QStringLiteral("\n\n未登记：%1").arg(unregistered);
    env.messages.inform(made);
}

} // namespace quvena::pack
