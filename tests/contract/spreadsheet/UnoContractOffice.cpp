// The spreadsheet contract on the real headless office.
#include "ContractOffice.h"

#include "OfficeFiles.h"
#include "TestOffice.h"

#include "office/OfficeBackend.h"

namespace quvena::testing {
namespace {

// Gives each contract test a workbook in the real office. Opening one first closes every document,
// so the new copy is the only one open, and the destructor closes what a test leaves behind in the
// shared office.
class UnoContractOffice : public ContractOffice {
public:
    ~UnoContractOffice() override { TestOffice::instance().closeAllDocuments(); }

    std::shared_ptr<office::Spreadsheet> openWorkbook(const QStringList& sheets) override {
        TestOffice::instance().closeAllDocuments();
        auto spreadsheet = TestOffice::instance().backend().attachSpreadsheet();
        spreadsheet->openWorkbookCopy(m_files.writeWorkbook(QStringLiteral("契约.fods"), sheets));
        return spreadsheet;
    }

private:
    // Supplies the path that openWorkbookCopy then reads the written workbook from.
    OfficeFiles m_files;
};

} // namespace

std::unique_ptr<ContractOffice> makeContractOffice() {
    return std::make_unique<UnoContractOffice>();
}

} // namespace quvena::testing
