#pragma once

#include "register/ReportNumber.h"

#include <QString>

#include <optional>
#include <vector>

namespace quvena::registry {

// The company a number or a document belongs to. Two clients are the same when both carry a
// 统一社会信用代码 and the codes match, else when the names match.
struct Client {
    QString name{};
    QString code{}; // 统一社会信用代码
    bool sameAs(const Client& other) const;
};

// A file a document was stored as, with its SHA-256 (lower-case hex).
struct IssuedFile {
    QString path{};
    QString sha256{};
};

// What the register keeps of one document the program made and stored.
struct IssuedDocument {
    QString id{};                         // made by the register when it records the document
    std::optional<ReportNumber> number{}; // a letter may carry none
    QString kind{};                       // "report", "letter", "pack"
    QString title{};                      // what was made ("设立报告", "业务约定书")
    QString verificationType{};           // the type's list text
    Client client{};
    QString cutoffDate{}; // ISO dates (2027-01-03), empty where the workbook holds none
    QString reportDate{};
    // Amounts in 万元 as the workbook holds them; empty where the type has none (an
    // establishment has no capital before).
    QString registeredBefore{};
    QString paidBefore{};
    QString registeredAfter{};
    QString paidAfter{};
    QString cpaFirst{};
    QString cpaSecond{};
    QString filingNumber{}; // 报备号/防伪编号
    QString workbookSha256{};
    std::vector<IssuedFile> files{};
    QString issuedBy{}; // the login name
    QString issuedAt{}; // ISO date and time, UTC
};

// Which documents `register list` shows: every one, or those of a year, or those whose
// client's name or code contains a text.
struct DocumentFilter {
    std::optional<int> year{};
    QString client{};
};

// The holder of a number taken or registered.
struct NumberHolder {
    Client client{};
    QString takenBy{};
    QString takenAt{};
};

} // namespace quvena::registry
