#include "tools/ProjectFiles.h"

#include "office/CellValue.h"
#include "office/ProgramFolders.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/UnrecordedFilling.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "types/VerificationType.h"

#include <algorithm>
#include <initializer_list>

namespace quvena::tools {

using office::skipOnFailure;

namespace {

// The client and the firm as the engagement letter names them: column B of sheet J, rows 38
// and 41 of a project workbook.
struct ListParty {
    const char16_t* placeholder;
    int row;
};
constexpr ListParty kListParties[] = {{u"【委托单位】", 38}, {u"【会计师事务所】", 41}};
const QString kListBlank = QStringLiteral("＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿");

// The type sections of the list, after the part every verification needs: each lies between
// the bookmark at the end of the paragraph before it and the one at the end of its last
// paragraph; its heading's ordinal lies between `ordinal` and `ordinal` + "_end".
struct ListSection {
    const char16_t* before;
    const char16_t* last;
    const char16_t* ordinal;
    std::initializer_list<types::VerificationTypeId> types;
};
using types::VerificationTypeId;
const ListSection kListSections[] = {
    {u"after_common",
     u"after_establishment",
     u"no_establishment",
     {VerificationTypeId::Establishment, VerificationTypeId::InstalmentFirst}},
    {u"after_establishment",
     u"after_change",
     u"no_change",
     {VerificationTypeId::Increase, VerificationTypeId::InstalmentLater, VerificationTypeId::InstalmentIncrease}},
    {u"after_change", u"after_reduction", u"no_reduction", {VerificationTypeId::Reduction}},
    {u"after_reduction", u"after_conversion", u"no_conversion", {VerificationTypeId::ReserveIncrease}},
};
// What the list of one type asks for instead of "the first part and the type's part".
constexpr char16_t kListIntroBookmark[] = u"intro";
const QString kOneTypeIntro = QStringLiteral("准备以下资料");
const QString kKeptSectionOrdinal = QStringLiteral("二、");

bool listsType(const ListSection& section, VerificationTypeId type) {
    return std::find(section.types.begin(), section.types.end(), type) != section.types.end();
}

QString endOf(const char16_t* bookmark) {
    return QString::fromUtf16(bookmark) + QStringLiteral("_end");
}

// Leaves the first part and the type's own section: the other sections go, the kept one becomes
// part two. A template without the bookmarks keeps what it has, step by step.
void keepTypeSection(office::WordProcessor& word, VerificationTypeId type) {
    skipOnFailure([&] {
        word.replaceBetweenBookmarks(QString::fromUtf16(kListIntroBookmark), endOf(kListIntroBookmark), kOneTypeIntro);
    });
    for (const ListSection& section : kListSections) {
        if (listsType(section, type))
            skipOnFailure([&] {
                word.replaceBetweenBookmarks(QString::fromUtf16(section.ordinal), endOf(section.ordinal),
                                             kKeptSectionOrdinal);
            });
        else
            skipOnFailure([&] {
                word.replaceBetweenBookmarks(QString::fromUtf16(section.before), QString::fromUtf16(section.last),
                                             QString());
            });
    }
}

// The verification type in the type cell of the active workbook; nullptr when it holds none.
const types::VerificationType* activeWorkbookType(office::Environment& env) {
    const QString text = office::valueOr(
        [&] { return office::toText(env.excel.app().cellValue(types::sheets::archiveParameters, types::kTypeCell)); },
        QString());
    for (const types::VerificationType& type : types::verificationTypes())
        if (!text.isEmpty() && type.typeCellText == text)
            return &type;
    return nullptr;
}

// Names the client and the firm on the list from the active project workbook; without one
// (or where a name cannot be read) the list keeps a line to fill in. Attaches to a running
// office only: the list never starts a spreadsheet application. The list is that of `type`,
// else that of the project's type, else the one for every type.
void fillList(office::Environment& env, const types::VerificationType* type) {
    const bool project = env.excel.attach() && env.excel.checkProjectWorkbook(env.settings);
    if (!type && project)
        type = activeWorkbookType(env);
    if (type)
        keepTypeSection(env.word.app(), type->id);
    for (const ListParty& party : kListParties) {
        QString name;
        if (project)
            skipOnFailure([&] { name = office::toText(env.excel.app().cellValue(QStringLiteral("J"), party.row, 2)); });
        skipOnFailure([&] {
            env.word.app().replaceAll(QString::fromUtf16(party.placeholder), name.isEmpty() ? kListBlank : name);
        });
    }
}

} // namespace

void NewProject(office::Environment& env) {
    env.excel.attach();
    skipOnFailure([&] { env.excel.app().openWorkbook(env.templateFile(types::kWorkbookTemplate)); });
    skipOnFailure([&] { env.excel.app().setVisible(true); });
}

// A shipped sample opens as a new untitled copy: saving it then asks for a name of the user's,
// so that neither the user's edits nor the office's close prompt can overwrite the sample.
void OpenProjectFile(office::Environment& env) {
    env.excel.attach();
    skipOnFailure([&] { env.excel.app().setVisible(true); });
    skipOnFailure([&] {
        const QString path = env.excel.app().chooseFileToOpen();
        if (path.isEmpty())
            return;
        if (office::isInsideFolder(path, office::shippedSampleFolder(env.programFolder)))
            env.excel.app().openWorkbookCopy(path);
        else
            env.excel.app().openWorkbook(path);
    });
}

void ShowDocumentList(office::Environment& env) {
    ShowDocumentListForType(env, nullptr);
}

void ShowDocumentListForType(office::Environment& env, const types::VerificationType* type) {
    const bool made = office::endsAtFirstFailure([&] {
        env.word.startNew();
        env.word.app().addDocument(env.templateFile(types::kDocumentListTemplate));
        env.word.app().setVisible(true);
    });
    if (made) {
        // The list opens with nothing to undo: its filling is the list as made.
        const office::UnrecordedFilling unrecorded(env.word);
        fillList(env, type);
    }
}

} // namespace quvena::tools
