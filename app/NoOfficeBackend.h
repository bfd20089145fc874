#pragma once

#include "office/OfficeBackend.h"

namespace quvena::app {

// The backend of a build without the LibreOffice connection: every request fails, so each
// command skips its office steps as it does when no office can be reached.
class NoOfficeBackend : public office::OfficeBackend {
public:
    std::shared_ptr<office::Spreadsheet> attachSpreadsheet() override;
    std::shared_ptr<office::Spreadsheet> startSpreadsheet() override;
    std::shared_ptr<office::WordProcessor> startWordProcessor() override;
};

} // namespace quvena::app
