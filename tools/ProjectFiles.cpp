#include "tools/ProjectFiles.h"

#include "office/CellValue.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "types/VerificationType.h"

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

// Names the client and the firm on the list from the active project workbook; without one
// (or where a name cannot be read) the list keeps a line to fill in. Attaches to a running
// office only: the list never starts a spreadsheet application.
void nameListParties(office::Environment& env) {
    const bool project = env.excel.attach() && env.excel.checkProjectWorkbook(env.settings);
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

void OpenProjectFile(office::Environment& env) {
    env.excel.attach();
    skipOnFailure([&] { env.excel.app().setVisible(true); });
    skipOnFailure([&] { env.excel.app().showOpenDialog(); });
}

void ShowDocumentList(office::Environment& env) {
    const bool made = office::endsAtFirstFailure([&] {
        env.word.startNew();
        env.word.app().addDocument(env.templateFile(types::kDocumentListTemplate));
        env.word.app().setVisible(true);
    });
    if (made)
        nameListParties(env);
}

} // namespace quvena::tools
