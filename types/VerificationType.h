#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace quvena::types {

enum class VerificationTypeId {
    Establishment,
    Increase,
    InstalmentFirst,
    InstalmentLater,
    Reduction,
    InstalmentIncrease,
    ReserveIncrease,
};

// One verification type: how the dialogs and the command line name it, the layout it gives the
// project workbook, and the sheets and template its formula writer and report work with. The
// formula writer and the report builder of a type name the type and take these facts from here.
// A new fact of a type is one more member with a default, filled in the rows that need it.
struct VerificationType {
    VerificationTypeId id{};
    QString listText{};        // what the type dialogs list and compare, exactly
    QString typeCellText{};    // what goes into 底稿归档参数!E1
    QString alias{};           // the ASCII name of the command line (matched in any letter case)
    QString shownColumns{};    // columns of 参数 shown for the type ("d:e")
    QString hiddenColumns{};   // columns of 参数 hidden for the type ("f:q")
    QString parameterColumn{}; // the column a report builder tests for Hidden ("D:D", "f:f")
    QStringList dataSheets{};  // the type's data sheets (a report builder guards its own selection of them)
    QString textSheet{};       // the sheet whose formulas build the report texts
    QString reportTemplate{};  // the document template of the report
    // Facts of the data check and of a report's list of omissions.
    int listWindow = 50;     // shareholders the report's name lists hold
    bool paidInFull = false; // every shareholder pays the whole subscription at once
    // The shareholder rows of the data sheet the formula writer keys on (column A holds the names).
    int firstShareholderRow = 9;
    int lastShareholderRow = 58;
};

// The seven types, in the order of the dialogs' lists.
std::span<const VerificationType> verificationTypes();
const VerificationType& verificationType(VerificationTypeId id);
// The type whose list text equals the text exactly (no trimming, case- and width-sensitive);
// nullptr when none does.
const VerificationType* findByListText(const QString& text);
// The type named by its list text (exactly) or its alias (any letter case); nullptr for none.
const VerificationType* findByName(const QString& name);

// Sheets and cells of the project workbook that several layers name.
namespace sheets {
inline const QString parameters = QStringLiteral("参数");
inline const QString archiveParameters = QStringLiteral("底稿归档参数");
inline const QString marker = QStringLiteral("slzz");
} // namespace sheets
inline const QString kTypeCell = QStringLiteral("e1");
inline const QString kWorkbookTemplate = QStringLiteral("Quvena验资.xlt");
inline const QString kDocumentListTemplate = QStringLiteral("需提供资料清单.dot");

} // namespace quvena::types
