/*
 * Runs the rules of one verification type over a workbook and gathers their findings in one
 * result. The type cell is read first, because it selects both the ledger and the rules that
 * apply; the rules then run in turn on one shared context. The active-workbook entry adds the
 * marker test and turns an office error into a result.
 */
#include "checks/CheckEngine.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"
#include "checks/Rule.h"
#include "checks/WorkbookReader.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "ports/Environment.h"
#include "types/VerificationType.h"

namespace quvena::checks {
namespace {

// The pointer is to an element of verificationTypes(), so it is good only as long as that list is.
const types::VerificationType* typeOfCell(const office::CellValue& value) {
    const QString text = shownText(value).trimmed();
    for (const types::VerificationType& type : types::verificationTypes())
        if (type.typeCellText == text)
            return &type;
    return nullptr;
}

} // namespace

CheckResult checkWorkbook(office::Spreadsheet& workbook) {
    CheckResult result;
    result.projectWorkbook = true;
    WorkbookReader cells(workbook);
    const auto typeCell = cells.value(types::sheets::archiveParameters, 1, 5);
    result.type = typeCell ? typeOfCell(*typeCell) : nullptr;
    // Without a type there is no ledger to check against, so this is the only finding.
    if (!result.type) {
        result.findings.push_back(
            {office::Severity::Error, QStringLiteral("completeness.type"), types::sheets::archiveParameters,
             QStringLiteral("E1"),
             QStringLiteral("%1!E1 的验资类型“%2”无法识别，请用“选择验资类型”重新选择")
                 .arg(types::sheets::archiveParameters, typeCell ? shownText(*typeCell) : QString())});
        return result;
    }
    CheckContext context(cells, *result.type, ledger(result.type->id));
    for (const Rule& rule : allRules()) {
        if (!rule.appliesTo(result.type->id))
            continue;
        context.setRule(rule.id);
        rule.run(context);
    }
    // This assignment replaces the whole list, so the unreadable sheets have to be appended after
    // it.
    result.findings = context.findings();
    for (const QString& sheet : cells.unreadableSheets())
        result.findings.push_back({office::Severity::Error, QStringLiteral("completeness.sheets"), sheet, QString(),
                                   QStringLiteral("工作表“%1”不存在或无法读取，与之相关的检查未能进行").arg(sheet)});
    return result;
}

CheckResult checkActiveWorkbook(office::Environment& env) {
    env.excel.attach();
    if (!env.excel.checkProjectWorkbook(env.settings))
        return {};
    try {
        return checkWorkbook(env.excel.app());
    } catch (const office::OfficeError& error) {
        // A fresh result drops whatever had been found. After a loss it has no type and no
        // findings, so CheckData lists nothing and mayMakeReport lets the report go on.
        CheckResult result;
        result.projectWorkbook = error.loss() != office::OfficeLoss::None;
        result.interrupted = result.projectWorkbook;
        return result;
    }
}

} // namespace quvena::checks
