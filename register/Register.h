#pragma once

#include "register/IssuedDocument.h"
#include "register/RegisterLocation.h"
#include "register/ReportNumber.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quvena::registry {

class RegisterDatabase;

// The firm's report register: the numbers taken and the documents issued under them. Every
// query of the program is here, each with its values bound; nothing above this class writes
// SQL. Every failure is a RegisterError.
class Register {
public:
    // Opens the register at the location and brings its schema up to date (see migrateSchema).
    explicit Register(const RegisterLocation& location);
    ~Register();
    Register(const Register&) = delete;
    Register& operator=(const Register&) = delete;

    const RegisterLocation& location() const;

    // 取号: the next serial of the prefix and year (one more than the highest taken, 1 for the
    // first), taken for the client in one transaction, so that processes taking numbers at once
    // each get another one and none is left out. beforeCommit runs inside the transaction with
    // the number (the caller writes it into the workbook there); when it throws, nothing is
    // taken and the exception goes on.
    ReportNumber takeNumber(const QString& prefix, int year, const Client& client, const QString& takenBy,
                            const std::function<void(const ReportNumber&)>& beforeCommit = {});

    // Who holds a number; nullopt when it was never taken or registered.
    std::optional<NumberHolder> holder(const ReportNumber& number);

    enum class NumberCheck {
        HolderMustMatch, // a number another client holds is refused
        None,            // the list of unregistered documents: kept whatever the number
    };
    // Records a document the program stored. A document with a number registers the number for
    // its client when nobody holds it yet; a number another client holds is refused
    // (RegisterError Refused) and nothing is recorded. Gives the document a new id, and its
    // issuedAt when empty; returns the id.
    QString record(IssuedDocument& document, NumberCheck check = NumberCheck::HolderMustMatch);
    // Records one of the waiting documents under the id it has in their list, as record does;
    // a document the register holds under that id already is not recorded again (two pushes at
    // once, or one that stopped between recording a document and taking it off the list).
    // Returns false when it was there.
    bool recordUnderItsId(const IssuedDocument& document);

    // Removes a document and its files, and its number when no other document has it (the list
    // of unregistered documents, once one of them is in the register).
    void remove(const QString& id);

    // The documents the filter lets through, oldest first, each with its files.
    std::vector<IssuedDocument> documents(const DocumentFilter& filter = {});
    // The documents issued under a number.
    std::vector<IssuedDocument> documentsWithNumber(const ReportNumber& number);
    // The documents one of whose files has this SHA-256.
    std::vector<IssuedDocument> documentsWithFile(const QString& sha256);

private:
    // Runs a transaction, again while another writer comes first (a bounded number of times).
    void inTransaction(const std::function<void()>& work);
    int highestSerial(const QString& prefix, int year);
    bool isRecorded(const QString& id);
    bool insert(IssuedDocument& document, NumberCheck check, bool unlessRecorded);
    std::vector<IssuedDocument> select(const QString& where, const QVariantList& values);

    std::unique_ptr<RegisterDatabase> m_database;
};

// The login name of the user running the program (who took a number, who issued a document).
QString currentUserName();

// The SHA-256 of a file in lower-case hex; empty when it cannot be read.
QString fileSha256(const QString& path);

} // namespace quvena::registry
