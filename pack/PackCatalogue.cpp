/*
 * Holds the fixed table of which documents and leading working-paper sheets each verification
 * type's pack contains, and looks entries up by type. The document constants are shared between
 * entries, so changing one changes every pack that lists it.
 */
#include "pack/PackDescription.h"

#include <array>

namespace quvena::pack {
namespace {

using types::VerificationTypeId;

// These constants stand above kPacks because it copies them while it is initialised, which happens
// in order of definition.
const PackDocument kReport{PackPart::Report, QStringLiteral("验资报告"), {PackFormat::Word, PackFormat::ArchivePdf}};
const PackDocument kLetter{PackPart::EngagementLetter, QStringLiteral("业务约定书"), {PackFormat::Word}};
const PackDocument kList{PackPart::DocumentList, QStringLiteral("资料清单"), {PackFormat::Word}};
const PackDocument kConfirmations{
    PackPart::BankConfirmation, QStringLiteral("银行询证函"), {PackFormat::Word, PackFormat::ArchivePdf}};
const PackDocument kPapers{PackPart::WorkingPapers, QStringLiteral("验资工作底稿"), {PackFormat::ArchivePdf}};

const QString kEntity = QStringLiteral("被审验单位基本情况");
// The same sheet name as kPaymentsSheet in BankConfirmation.h; the two must change together.
const QString kPayments = QStringLiteral("入资明细");

// A type whose capital comes in as payments asks the banks that received them; a reduction pays
// out and a conversion of reserves moves no money, so theirs ask none.
const std::array<PackDescription, 7> kPacks{{
    {VerificationTypeId::Establishment, {kReport, kLetter, kList, kConfirmations, kPapers}, {kEntity, kPayments}},
    {VerificationTypeId::Increase, {kReport, kLetter, kList, kConfirmations, kPapers}, {kEntity, kPayments}},
    {VerificationTypeId::InstalmentFirst, {kReport, kLetter, kList, kConfirmations, kPapers}, {kEntity, kPayments}},
    {VerificationTypeId::InstalmentLater, {kReport, kLetter, kList, kConfirmations, kPapers}, {kEntity, kPayments}},
    {VerificationTypeId::Reduction, {kReport, kLetter, kList, kPapers}, {kEntity}},
    {VerificationTypeId::InstalmentIncrease, {kReport, kLetter, kList, kConfirmations, kPapers}, {kEntity, kPayments}},
    {VerificationTypeId::ReserveIncrease, {kReport, kLetter, kList, kPapers}, {kEntity}},
}};

} // namespace

// The reference points into the constant table, so callers may keep it without copying.
const PackDescription& packDescription(types::VerificationTypeId type) {
    for (const PackDescription& pack : kPacks)
        if (pack.type == type)
            return pack;
    // Reaching this is undefined behaviour, so a new verification type needs its entry in kPacks
    // first.
    Q_UNREACHABLE();
}

QString extension(PackFormat format) {
    // Every format but Word yields "pdf"; a further format needs its own case here.
    return format == PackFormat::Word ? QStringLiteral("docx") : QStringLiteral("pdf");
}

} // namespace quvena::pack
