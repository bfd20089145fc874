#pragma once

#include "types/VerificationType.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quvena::pack {

// What one document of a pack is made from.
enum class PackPart {
    Report,           // the type's verification report
    EngagementLetter, // 验资业务约定书
    DocumentList,     // the type's 需提供资料清单
    BankConfirmation, // one 银行询证函 per account that received payments
    WorkingPapers,    // the type's working sheets of the workbook, as one PDF
};

// The forms a document is stored in.
enum class PackFormat {
    Word,       // .docx
    ArchivePdf, // .pdf, PDF/A-2b
};

// One document of a pack: what it is made from, the name its files take after the report number
// ("华信达验字〔2025〕第023号_验资报告.pdf"), and its forms.
struct PackDocument {
    PackPart part{};
    QString title{};
    std::vector<PackFormat> formats{};
};

// The documents one verification type needs, in the order they are made, and the sheets of the
// workbook its working papers print before the type's own data sheets.
struct PackDescription {
    types::VerificationTypeId type{};
    std::vector<PackDocument> documents{};
    QStringList papers{};
};

// The pack of a type.
const PackDescription& packDescription(types::VerificationTypeId type);

// The extension of a form, without the dot.
QString extension(PackFormat format);

} // namespace quvena::pack
