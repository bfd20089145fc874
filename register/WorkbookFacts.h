#pragma once

#include "register/IssuedDocument.h"
#include "register/ReportNumber.h"

#include <QString>

#include <optional>

namespace quvena::office {
class Spreadsheet;
}
namespace quvena::types {
struct VerificationType;
}

namespace quvena::registry {

// What the register takes from a project workbook: the report number of 参数 (事务所字号 in
// row 13, 年度 in row 14, 序号 in row 16 of the type's value column) and the facts a record of
// the workbook's documents keeps. Reads the value column with one call.
struct WorkbookFacts {
    const types::VerificationType* type = nullptr; // from 底稿归档参数!E1; nullptr for none
    QString prefix{};
    std::optional<int> year{};
    std::optional<int> serial{};
    // client, dates, capital, CPAs and 报备号 filled in; the rest is the recorder's.
    IssuedDocument document{};

    // The whole number, when prefix, year and serial are all there.
    std::optional<ReportNumber> number() const;
    // Why no number can be taken (no type, no prefix or year); empty when one can.
    QString missingForTaking() const;
};

// The facts of the active workbook. Throws OfficeError when the office fails.
WorkbookFacts readWorkbookFacts(office::Spreadsheet& workbook);

// Writes the number's serial into 参数 (row 16 of the type's value column, an input cell that
// the sheet's protection leaves open) as a text ("018"). Throws OfficeError when the office
// fails.
void writeSerial(office::Spreadsheet& workbook, const types::VerificationType& type, const ReportNumber& number);

// The cell of 参数 that holds the serial for the type ("E16").
QString serialCell(const types::VerificationType& type);

} // namespace quvena::registry
