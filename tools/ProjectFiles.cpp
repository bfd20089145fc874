#include "tools/ProjectFiles.h"

#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "types/VerificationType.h"

namespace quvena::tools {

using office::skipOnFailure;

void NewProject(office::Environment& env) {
    env.excel.attach();
    skipOnFailure([&] { env.excel.app().openWorkbook(env.programFile(types::kWorkbookTemplate)); });
    skipOnFailure([&] { env.excel.app().setVisible(true); });
}

void OpenProjectFile(office::Environment& env) {
    env.excel.attach();
    skipOnFailure([&] { env.excel.app().setVisible(true); });
    skipOnFailure([&] { env.excel.app().showOpenDialog(); });
}

void ShowDocumentList(office::Environment& env) {
    office::endsAtFirstFailure([&] {
        env.word.startNew();
        env.word.app().addDocument(env.programFile(types::kDocumentListTemplate));
        env.word.app().setVisible(true);
    });
}

} // namespace quvena::tools
