#pragma once

#include "office/Spreadsheet.h"

#include <QStringList>

#include <memory>

// What the spreadsheet contract runs on: the in-memory office or the real one. Each binary of
// the contract defines makeContractOffice() for its office.
namespace quvena::testing {

class ContractOffice {
public:
    virtual ~ContractOffice() = default;
    // A new active workbook with these empty sheets, all visible, the first one active, nothing
    // protected; cell B2 of each sheet is unlocked.
    virtual std::shared_ptr<office::Spreadsheet> openWorkbook(const QStringList& sheets) = 0;
};

std::unique_ptr<ContractOffice> makeContractOffice();

} // namespace quvena::testing
