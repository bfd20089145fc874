/*
 * Holds the fixed table of verification types and the lookups over it. The table is built once, on
 * the first call to any lookup, and is read-only afterwards, so the spans, references and pointers
 * handed out all refer to the same rows and nobody has to free them. Lookups scan the rows in
 * order and return the first match. A text that matches nothing gives nullptr, while an id is
 * expected to match.
 */
#include "types/VerificationType.h"

#include <array>
#include <cassert>

namespace quvena::types {
namespace {

// Within d:q, each row's shown and hidden columns complement each other: Increase shows f:g and
// hides d:e and h:q, which together make up d:q. Keep that when editing a row, or a column will be
// left in whatever state the previous type gave it. The parameter column is the first of the shown
// pair, here f:f.
const std::array<VerificationType, 7>& catalogue() {
    // The size is written out, so a new row needs the 7 raised here and in the return type. A size
    // larger than the rows given would compile and leave a blank element whose empty list text
    // matches an empty search.
    static const std::array<VerificationType, 7> types{{
        {
            .id = VerificationTypeId::Establishment,
            .listText = QStringLiteral("设立"),
            .typeCellText = QStringLiteral("设立"),
            .alias = QStringLiteral("establishment"),
            .shownColumns = QStringLiteral("d:e"),
            .hiddenColumns = QStringLiteral("f:q"),
            .parameterColumn = QStringLiteral("D:D"),
            .dataSheets = {QStringLiteral("设立注册资本实收情况表")},
            .textSheet = QStringLiteral("J"),
            .reportTemplate = QStringLiteral("设立.dot"),
            .paidInFull = true,
        },
        {
            .id = VerificationTypeId::Increase,
            .listText = QStringLiteral("增资"),
            .typeCellText = QStringLiteral("增资"),
            .alias = QStringLiteral("increase"),
            .shownColumns = QStringLiteral("f:g"),
            .hiddenColumns = QStringLiteral("d:e,h:q"),
            .parameterColumn = QStringLiteral("f:f"),
            .dataSheets = {QStringLiteral("新增注册资本实收情况表1"), QStringLiteral("新增注册资本实收情况表2")},
            .textSheet = QStringLiteral("ZZ"),
            .reportTemplate = QStringLiteral("增资.dot"),
        },
        {
            .id = VerificationTypeId::InstalmentFirst,
            .listText = QStringLiteral("分期(首次)"),
            .typeCellText = QStringLiteral("分期(首次)"),
            .alias = QStringLiteral("instalment-first"),
            .shownColumns = QStringLiteral("h:i"),
            .hiddenColumns = QStringLiteral("d:g,j:q"),
            .parameterColumn = QStringLiteral("h:h"),
            .dataSheets = {QStringLiteral("分期注册资本实收情况表(首次)")},
            .textSheet = QStringLiteral("G"),
            .reportTemplate = QStringLiteral("分期.dot"),
        },
        {
            .id = VerificationTypeId::InstalmentLater,
            .listText = QStringLiteral("分期(非首次)"),
            .typeCellText = QStringLiteral("分期(非首次)"),
            .alias = QStringLiteral("instalment-later"),
            .shownColumns = QStringLiteral("j:k"),
            .hiddenColumns = QStringLiteral("d:i,l:q"),
            .parameterColumn = QStringLiteral("j:j"),
            .dataSheets = {QStringLiteral("累计注册资本实收情况(分期非首次)")},
            .textSheet = QStringLiteral("fsc"),
            .reportTemplate = QStringLiteral("分期非首次.dot"),
            .firstShareholderRow = 8,
            .lastShareholderRow = 57,
        },
        {
            .id = VerificationTypeId::Reduction,
            .listText = QStringLiteral("减资"),
            .typeCellText = QStringLiteral("减资"),
            .alias = QStringLiteral("reduction"),
            .shownColumns = QStringLiteral("l:m"),
            .hiddenColumns = QStringLiteral("d:k,n:q"),
            .parameterColumn = QStringLiteral("l:l"),
            .dataSheets = {QStringLiteral("减少注册资本实收情况表1"), QStringLiteral("减少注册资本实收情况表2")},
            .textSheet = QStringLiteral("F"),
            .reportTemplate = QStringLiteral("减资.dot"),
        },
        {
            .id = VerificationTypeId::InstalmentIncrease,
            .listText = QStringLiteral("分期补足后增资"),
            .typeCellText = QStringLiteral("分期补足后增资"),
            .alias = QStringLiteral("instalment-increase"),
            .shownColumns = QStringLiteral("p:q"),
            .hiddenColumns = QStringLiteral("d:o"),
            .parameterColumn = QStringLiteral("p:p"),
            .dataSheets = {QStringLiteral("分期补足后增加注册资本"), QStringLiteral("新增注册资本实收情况表1")},
            .textSheet = QStringLiteral("slzz"),
            .reportTemplate = QStringLiteral("增资与分期.dot"),
        },
        {
            .id = VerificationTypeId::ReserveIncrease,
            .listText = QStringLiteral("盈余公积、未分配利润等增资"),
            .typeCellText = QStringLiteral("资本公积"),
            .alias = QStringLiteral("reserve-increase"),
            .shownColumns = QStringLiteral("n:o"),
            .hiddenColumns = QStringLiteral("d:m,p:q"),
            .parameterColumn = QStringLiteral("n:n"),
            .dataSheets = {QStringLiteral("资本、盈余、未分配利润增资（正表）"),
                           QStringLiteral("资本、盈余、未分配利润增资 (主参表)")},
            .textSheet = QStringLiteral("6"),
            .reportTemplate = QStringLiteral("资本公积增资.dot"),
            .firstShareholderRow = 8,
            .lastShareholderRow = 57,
        },
    }};
    // Rows that leave out the shareholder rows get the defaults 9 to 58, and the two that set them
    // use 8 to 57. Both ranges span 50 rows, the same as the default listWindow.
    return types;
}

} // namespace

// The span views the static array without copying it, so it may be kept.
std::span<const VerificationType> verificationTypes() {
    return catalogue();
}

const VerificationType& verificationType(VerificationTypeId id) {
    for (const VerificationType& type : catalogue())
        if (type.id == id)
            return type;
    // Reached only by an id without a row. With NDEBUG defined the assert vanishes and the caller
    // gets the first row, Establishment.
    assert(false && "every type id is in the catalogue");
    return catalogue().front();
}

const VerificationType* findByListText(const QString& text) {
    for (const VerificationType& type : catalogue())
        if (type.listText == text)
            return &type;
    // The typeCellText is not searched: "资本公积" finds nothing, although ReserveIncrease writes it
    // to the type cell.
    return nullptr;
}

const VerificationType* findByName(const QString& name) {
    // List text is tried first and must match exactly; only then are aliases compared, so
    // "Reduction" fails here and matches "reduction" below.
    if (const VerificationType* type = findByListText(name))
        return type;
    for (const VerificationType& type : catalogue())
        if (type.alias.compare(name, Qt::CaseInsensitive) == 0)
            return &type;
    return nullptr;
}

} // namespace quvena::types
