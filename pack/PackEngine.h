#pragma once

#include "office/Finding.h"
#include "register/IssuedDocument.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace quvena::office {
struct Environment;
}

namespace quvena::pack {

// One pack to make: every document of an engagement from one copy of its workbook.
struct PackRequest {
    QString workbook{}; // the project workbook's file; a copy of it is opened, the file never changes
    QString folder{};   // where the files go (a PackFolder's private folder)
    // Without it a check that finds a 错误 ends the pack before anything is written.
    bool acceptFindings = false;
    // Told the name of each file once it is written, and the document before it is made.
    std::function<void(const QString& file)> fileWritten{};
    std::function<void(const QString& document)> documentStarted{};
};

struct PackOutcome {
    enum class Status {
        Made,       // every file written
        Incomplete, // every file written, but a document lacks something (omissions)
        Refused,    // the check found a 错误 and findings were not accepted: nothing written
        Failed,     // a step failed (failure says which); what was written is to be thrown away
    };
    Status status = Status::Failed;
    QStringList files{};         // the names written in the folder, in order (manifest.json last)
    office::Findings findings{}; // what the data check found
    office::Findings omissions{};
    QString failure{};
    // What the register keeps of the engagement, read from the copy (the files are added when
    // the pack is recorded).
    registry::IssuedDocument record{};
};

// Makes the documents of the workbook's verification type (its PackDescription) in the folder.
// Opens the workbook copy once, checks it, then makes and stores each document from it, closing
// each as soon as it is stored; the copy is closed at the end whatever happened.
PackOutcome makePack(office::Environment& env, const PackRequest& request);

// Records a pack that stands in its folder in the firm's register, as kind "pack", with every
// file of outcome.files. Returns empty when it is registered; otherwise why not (it is then kept
// in the list of unregistered documents where that could be done, and the message says so).
QString recordPack(office::Environment& env, const PackOutcome& outcome, const QString& folder,
                   const QString& workbook);

// The report number of the active workbook's type ("华信达验字〔2025〕第023号"), as its parts stand
// on 参数; empty when one of them is empty.
QString reportNumber(office::Environment& env, const QString& typeValueColumn);
// A file name from the report number and the document's title, with characters a file name
// cannot hold replaced.
QString packFileName(const QString& number, const QString& title, const QString& extension);

} // namespace quvena::pack
