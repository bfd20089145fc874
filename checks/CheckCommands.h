#pragma once

#include "types/VerificationType.h"

#include <optional>

namespace quvena::office {
struct Environment;
}

namespace quvena::checks {

// 检查数据 (项目 menu): checks the active project workbook and lists the findings in the
// findings window; nothing happens on a workbook that is no project workbook.
void CheckData(office::Environment& env);

// Before a report of the type: runs the same check unless the settings turn it off. Without a
// 错误 (or on a workbook laid out for another type, which the report's guards refuse) the
// report goes on; with one the findings are listed and the user decides.
bool mayMakeReport(office::Environment& env, std::optional<types::VerificationTypeId> reportType);

} // namespace quvena::checks
