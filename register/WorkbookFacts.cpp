/*
 * Reads the facts for a register record out of a project workbook and writes a serial back into
 * it. The verification type comes first, because it decides which column of the parameter sheet
 * holds the values and which rows hold the cut-off date and the capital. That column is fetched as
 * one window and picked apart by row number. Reading and writing both find the column through
 * valueColumn, so a written serial lands in the cell that the next read takes it from.
 */
#include "register/WorkbookFacts.h"

#include "office/CellValue.h"
#include "office/Spreadsheet.h"
#include "types/VerificationType.h"

#include <QDate>

#include <array>

namespace quvena::registry {
namespace {

using types::VerificationTypeId;

// Rows of 参数 in every type's value column.
constexpr int kClientRow = 3, kPrefixRow = 13, kYearRow = 14, kSerialRow = 16, kFirstCpaRow = 19, kSecondCpaRow = 20,
              kReportDateRow = 21, kCodeRow = 27, kFilingRow = 29, kLastRow = 37;

// Where a type keeps its cut-off date and its capital before and after the change (0: the type
// has no such figure; an establishment has no capital before it).
struct CapitalRows {
    VerificationTypeId type;
    int cutoff;
    int registeredBefore, paidBefore, registeredAfter, paidAfter;
};

// Each type listed needs one entry here, as capitalRows looks it up by id. InstalmentLater names
// row 7 twice: its registered capital before and after comes from the same cell.
constexpr std::array<CapitalRows, 7> kCapitalRows{{
    {VerificationTypeId::Establishment, 5, 0, 0, 7, 8},
    {VerificationTypeId::Increase, 5, 7, 8, 9, 31},
    {VerificationTypeId::InstalmentFirst, 5, 0, 0, 7, 8},
    {VerificationTypeId::InstalmentLater, 5, 7, 8, 7, 31},
    {VerificationTypeId::Reduction, 5, 7, 8, 9, 31},
    {VerificationTypeId::ReserveIncrease, 5, 7, 8, 9, 31},
    {VerificationTypeId::InstalmentIncrease, 15, 7, 8, 9, 33},
}};

const CapitalRows& capitalRows(VerificationTypeId type) {
    for (const CapitalRows& rows : kCapitalRows)
        if (rows.type == type)
            return rows;
    // An unlisted type stops a debug build here; with assertions off it is read with the rows of
    // the first entry.
    Q_ASSERT(false);
    return kCapitalRows.front();
}

// The value column: the one right of the type's label column ("D:D" → 5).
int valueColumn(const types::VerificationType& type) {
    // Counts from 1 and looks at the first letter alone: 'D' - 'A' is 3, plus 2 gives 5, column E.
    // The text must not be empty.
    return type.parameterColumn.at(0).toUpper().unicode() - u'A' + 2;
}

QString textOf(const office::CellValue& value) {
    switch (value.kind) {
    case office::CellValue::Kind::Text:
        return value.text.trimmed();
    case office::CellValue::Kind::Number:
        return office::generalNumberText(value.number);
    // Empty cells and error values both give an empty text, so callers see a broken formula as a
    // missing value.
    case office::CellValue::Kind::Empty:
    case office::CellValue::Kind::Error:
        break;
    }
    return {};
}

// A date cell as ISO text: a number is the spreadsheet's day count (day 0 is 1899-12-30); a
// typed text stays as typed.
QString dateOf(const office::CellValue& value) {
    // The conversion drops the time of day: 45000.75 gives 2023-03-15. Zero and negative numbers
    // are no dates here and come back as plain number text.
    if (value.kind == office::CellValue::Kind::Number && value.number > 0)
        return QDate(1899, 12, 30).addDays(qint64(value.number)).toString(Qt::ISODate);
    return textOf(value);
}

const types::VerificationType* typeOfCell(const office::CellValue& value) {
    const QString text = textOf(value);
    for (const types::VerificationType& type : types::verificationTypes())
        if (type.typeCellText == text)
            return &type;
    return nullptr;
}

} // namespace

std::optional<ReportNumber> WorkbookFacts::number() const {
    if (prefix.isEmpty() || !year || !serial)
        return std::nullopt;
    return ReportNumber{prefix, *year, *serial};
}

// Names the first gap in the order type, prefix, year. A missing serial is no obstacle, although
// number() needs one.
QString WorkbookFacts::missingForTaking() const {
    if (!type)
        return QStringLiteral("工作簿的验资类型（底稿归档参数!E1）无法识别");
    if (prefix.isEmpty())
        return QStringLiteral("参数表中“报告文号：事务所字号”为空");
    if (!year)
        return QStringLiteral("参数表中“报告文号：年度”为空或不是年份");
    return {};
}

WorkbookFacts readWorkbookFacts(office::Spreadsheet& workbook) {
    WorkbookFacts facts;
    facts.type = typeOfCell(workbook.cellValue(types::sheets::archiveParameters, types::kTypeCell));
    if (!facts.type)
        return facts;
    const std::vector<office::CellValue> column =
        workbook.columnValues(types::sheets::parameters, valueColumn(*facts.type), 1, kLastRow);
    const auto at = [&](int row) {
        // The window starts at row 1, so row 13 is column[12]. Row 0 or a row beyond the values
        // returned reads as an empty cell.
        return row > 0 && row <= int(column.size()) ? column[row - 1] : office::CellValue{};
    };
    const auto text = [&](int row) { return row > 0 ? textOf(at(row)) : QString(); };
    facts.prefix = text(kPrefixRow);
    bool isYear = false;
    const int year = text(kYearRow).toInt(&isYear);
    // A short year such as 27 is left unset, and number() then gives nullopt.
    if (isYear && year >= 1900 && year <= 9999)
        facts.year = year;
    facts.serial = parseSerial(text(kSerialRow));
    const CapitalRows& rows = capitalRows(facts.type->id);
    IssuedDocument& document = facts.document;
    // Needs prefix, year and serial, so it has to follow the three assignments above.
    document.number = facts.number();
    document.verificationType = facts.type->listText;
    document.client = {text(kClientRow), text(kCodeRow)};
    // Dates take the raw cell instead of its text, because dateOf must see the number to turn a
    // day count into a date.
    document.cutoffDate = dateOf(at(rows.cutoff));
    document.reportDate = dateOf(at(kReportDateRow));
    // Establishment and InstalmentFirst have row 0 for both figures before the change, which
    // leaves these fields empty.
    document.registeredBefore = text(rows.registeredBefore);
    document.paidBefore = text(rows.paidBefore);
    document.registeredAfter = text(rows.registeredAfter);
    document.paidAfter = text(rows.paidAfter);
    document.cpaFirst = text(kFirstCpaRow);
    document.cpaSecond = text(kSecondCpaRow);
    document.filingNumber = text(kFilingRow);
    return facts;
}

QString serialCell(const types::VerificationType& type) {
    // Turns the column number back into a letter: 5 gives 'A' + 4, that is E.
    return QStringLiteral("%1%2").arg(QChar(u'A' + valueColumn(type) - 1)).arg(kSerialRow);
}

void writeSerial(office::Spreadsheet& workbook, const types::VerificationType& type, const ReportNumber& number) {
    // Written as padded text, 18 becomes "018", which parseSerial reads back as 18.
    workbook.setCellText(types::sheets::parameters, serialCell(type), number.serialText());
}

} // namespace quvena::registry
