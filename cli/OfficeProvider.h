#pragma once

#include <QString>

#include <memory>

namespace quvena::office {
class OfficeBackend;
}

namespace quvena::cli {

// Where a command-line call gets its office from. backend() throws OfficeError when there is
// none to be had.
class OfficeProvider {
public:
    virtual ~OfficeProvider() = default;
    virtual office::OfficeBackend& backend() = 0;
    // Whether the office reached goes with the call (one started for it, killed at its end with
    // its profile): what the call leaves open there then needs no closing.
    virtual bool endsWithCall() const { return false; }
};

// The user's office when one runs; otherwise a headless office of its own, with a throwaway
// profile and pipe, terminated (and its profile removed) when the provider goes.
std::unique_ptr<OfficeProvider> makeUserOrHeadlessOffice();

} // namespace quvena::cli
