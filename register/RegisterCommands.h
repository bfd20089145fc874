#pragma once

#include <QString>

namespace quvena::office {
struct Environment;
}

namespace quvena::registry {

// 取号 (项目 menu): takes the next report number for the active project workbook's prefix and
// year and writes its serial into 参数; the workbook is the user's to save. A workbook that
// already carries a number registered for its client keeps it. Says what happened in a message;
// nothing happens on a workbook that is no project workbook.
void TakeReportNumber(office::Environment& env);

// 登记 (项目 menu): records the report the program made last and the user has saved since (the
// file it was saved to, with the facts and the SHA-256 of the active project workbook as
// saved). kind and title name what was made ("report", "设立报告"). Refused, with a message,
// while the report or the workbook is unsaved or changed since it was saved, when its number is
// registered for another client, or when the same file was recorded before.
void RecordOpenReport(office::Environment& env, const QString& kind, const QString& title);

} // namespace quvena::registry
