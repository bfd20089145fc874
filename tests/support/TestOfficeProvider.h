#pragma once

#include "TestOffice.h"

#include "cli/OfficeProvider.h"

namespace quvena::testing {

// The command line's commands run in the test office.
class TestOfficeProvider : public cli::OfficeProvider {
public:
    office::OfficeBackend& backend() override { return TestOffice::instance().backend(); }
};

} // namespace quvena::testing
