#pragma once

#include "types/VerificationType.h"

#include <QString>

#include <span>
#include <vector>

namespace quvena::checks {

class CheckContext;

// One rule of the data check. A rule reads the workbook through its context and adds its
// findings there; it never writes. A new rule is one more row of the table.
struct Rule {
    QString id{};                                   // stable ("payments.paid-in-full"); the findings carry it
    QString title{};                                // the help manual's and the dialog's short name
    QString description{};                          // what it checks, for the help manual
    std::vector<types::VerificationTypeId> types{}; // the types it applies to
    void (*run)(CheckContext&) = nullptr;

    bool appliesTo(types::VerificationTypeId type) const;
};

// Every rule, in the order the findings are listed.
std::span<const Rule> allRules();

} // namespace quvena::checks
