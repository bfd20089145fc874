// The spreadsheet contract on the in-memory office of the logic tests.
#include "ContractOffice.h"

#include "FakeOffice.h"

namespace quvena::testing {
namespace {

class FakeContractOffice : public ContractOffice {
public:
    std::shared_ptr<office::Spreadsheet> openWorkbook(const QStringList& sheets) override {
        auto spreadsheet = std::make_shared<FakeSpreadsheet>();
        FakeWorkbook& workbook = spreadsheet->addWorkbook();
        for (const QString& name : sheets)
            workbook.addSheet(name).unlock(QStringLiteral("B2"));
        return spreadsheet;
    }
};

} // namespace

std::unique_ptr<ContractOffice> makeContractOffice() {
    return std::make_unique<FakeContractOffice>();
}

} // namespace quvena::testing
