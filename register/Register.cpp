/*
 * Keeps the issued documents, their files and the taken report numbers in a database reached
 * through RegisterDatabase. Writes go through inTransaction, which runs a piece of work again from
 * the start when another writer got in its way, so the work must be repeatable. Numbers come
 * either from takeNumber or from recording a document whose number nobody holds yet. Reads by
 * year, client, number or file digest all end in select, which puts each document together with
 * its files. The helpers at the end supply the user name and the file digests that callers store
 * in a document.
 */
#include "register/Register.h"

#include "register/RegisterDatabase.h"
#include "register/RegisterError.h"
#include "register/RegisterSchema.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <map>
#include <pwd.h>
#include <unistd.h>

namespace quvena::registry {
namespace {

using Kind = RegisterError::Kind;

// This order is relied on in three places: documentOf reads by position, insert binds its values
// by position, and the INSERT has one question mark for each of the 21 names. A new column has to
// be added to all of them at the same place.
const QString kDocumentColumns = QStringLiteral(
    "id, prefix, year, serial, kind, title, verification_type, client_name, client_code, cutoff_date, report_date, "
    "registered_before, paid_before, registered_after, paid_after, cpa_first, cpa_second, filing_number, "
    "workbook_sha256, issued_by, issued_at");

// A document without a number has NULL in the number's columns (an invalid QVariant binds NULL).
QVariant nullableText(const std::optional<ReportNumber>& number, const QString& text) {
    return number ? QVariant(text) : QVariant();
}
QVariant nullableInt(const std::optional<ReportNumber>& number, int value) {
    return number ? QVariant(value) : QVariant();
}

// Expects a row selected with kDocumentColumns and moves one column on with each next(), so the
// order of the lines below is the order of the columns. The files are not part of the row; select
// adds them.
IssuedDocument documentOf(const QSqlQuery& query) {
    IssuedDocument document;
    int column = 0;
    const auto next = [&] { return query.value(column++); };
    document.id = next().toString();
    // Three initialisers in one declaration run from left to right, so the columns are read in
    // order. As arguments of one call they could be read in any order.
    const QVariant prefix = next(), year = next(), serial = next();
    if (!prefix.isNull() && !serial.isNull())
        document.number = ReportNumber{prefix.toString(), year.toInt(), serial.toInt()};
    document.kind = next().toString();
    document.title = next().toString();
    document.verificationType = next().toString();
    document.client.name = next().toString();
    document.client.code = next().toString();
    document.cutoffDate = next().toString();
    document.reportDate = next().toString();
    document.registeredBefore = next().toString();
    document.paidBefore = next().toString();
    document.registeredAfter = next().toString();
    document.paidAfter = next().toString();
    document.cpaFirst = next().toString();
    document.cpaSecond = next().toString();
    document.filingNumber = next().toString();
    document.workbookSha256 = next().toString();
    document.issuedBy = next().toString();
    document.issuedAt = next().toString();
    return document;
}

// A LIKE pattern that finds the text anywhere, its own % _ and \ taken literally.
QString containsPattern(const QString& text) {
    // "A_1" becomes "%a\_1%". The text is lowered here because the statement in documents compares
    // it with LOWER() of the columns, and the backslash works only through the ESCAPE clause
    // there.
    QString escaped;
    for (const QChar character : text.toLower()) {
        if (character == u'%' || character == u'_' || character == u'\\')
            escaped += u'\\';
        escaped += character;
    }
    return u'%' + escaped + u'%';
}

} // namespace

// With a code on both sides the names are not looked at, so a renamed company stays the same
// client and two companies of one name stay apart. If either code is blank, the trimmed names
// decide. Codes match regardless of case, names do not.
bool Client::sameAs(const Client& other) const {
    if (!code.trimmed().isEmpty() && !other.code.trimmed().isEmpty())
        return code.trimmed().compare(other.code.trimmed(), Qt::CaseInsensitive) == 0;
    return name.trimmed() == other.name.trimmed();
}

// The schema is brought up to date before the object can be used, so the other methods can count
// on their tables. Constructing a Register may therefore already throw.
Register::Register(const RegisterLocation& location) : m_database(std::make_unique<RegisterDatabase>(location)) {
    migrateSchema(*m_database);
}

// Defined here because destroying the unique_ptr needs the complete RegisterDatabase type.
Register::~Register() = default;

const RegisterLocation& Register::location() const {
    return m_database->location();
}

// Runs the work and its commit as one unit and repeats both after a contention, up to kAttempts
// times; other errors are rolled back and passed on at once. The work may run many times, so it
// must set its results afresh on each round and do nothing outside the database that a rollback
// would have to undo.
void Register::inTransaction(const std::function<void()>& work) {
    // Sixteen desks taking a number at the same moment: each loses at most a few rounds.
    constexpr int kAttempts = 200;
    for (int attempt = 1;; ++attempt) {
        m_database->begin();
        try {
            work();
            m_database->commit();
            return;
        } catch (const RegisterError& error) {
            m_database->rollback();
            if (error.kind() != Kind::Contention)
                throw;
            if (attempt == kAttempts)
                throw RegisterError(Kind::Failed, QStringLiteral("报告登记簿 %1 持续繁忙，请稍后再试：%2")
                                                      .arg(location().displayName(), error.message()));
            // A random pause keeps competing writers from meeting again in step. It grows with the
            // attempts: 2 to 11 ms after the first, 2 to 49 ms from the twentieth on, since the
            // upper bound is exclusive.
            QThread::msleep(QRandomGenerator::global()->bounded(2, 10 + 2 * std::min(attempt, 20)));
        } catch (...) {
            m_database->rollback();
            throw;
        }
    }
}

// Takes the serial after the highest one in use for this prefix and year, so gaps are not filled:
// after 1, 2 and 5 comes 6. beforeCommit sees the number while it can still be given up: if it
// throws, the number is not taken. It may be called again with another number when the commit
// meets a contention, so only the returned number is final.
ReportNumber Register::takeNumber(const QString& prefix, int year, const Client& client, const QString& takenBy,
                                  const std::function<void(const ReportNumber&)>& beforeCommit) {
    ReportNumber number;
    inTransaction([&] {
        number = ReportNumber{prefix, year, highestSerial(prefix, year) + 1};
        // The primary key refuses a serial another process took meanwhile: the transaction is
        // then tried again with the next one.
        m_database->run(QStringLiteral("INSERT INTO report_numbers (prefix, year, serial, client_name, client_code, "
                                       "taken_by, taken_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {prefix, year, number.serial, client.name, client.code, takenBy,
                         QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)});
        if (beforeCommit)
            beforeCommit(number);
    });
    return number;
}

// Its own function so that its statement is freed before the next one may fail (PostgreSQL frees
// no statement inside a failed transaction).
int Register::highestSerial(const QString& prefix, int year) {
    QSqlQuery highest = m_database->run(
        QStringLiteral("SELECT MAX(serial) FROM report_numbers WHERE prefix = ? AND year = ?"), {prefix, year});
    // MAX over no rows still returns one row, holding NULL. It counts as 0, so the first serial of
    // a year is 1.
    return highest.next() && !highest.value(0).isNull() ? highest.value(0).toInt() : 0;
}

bool Register::isRecorded(const QString& id) {
    QSqlQuery found = m_database->run(QStringLiteral("SELECT 1 FROM issued_documents WHERE id = ?"), {id});
    return found.next();
}

std::optional<NumberHolder> Register::holder(const ReportNumber& number) {
    QSqlQuery query = m_database->run(QStringLiteral("SELECT client_name, client_code, taken_by, taken_at FROM "
                                                     "report_numbers WHERE prefix = ? AND year = ? AND serial = ?"),
                                      {number.prefix, number.year, number.serial});
    if (!query.next())
        return std::nullopt;
    return NumberHolder{
        {query.value(0).toString(), query.value(1).toString()}, query.value(2).toString(), query.value(3).toString()};
}

// Each call makes a new id, even for a document that already has one, and writes it into the
// caller's object. Recording the same object twice therefore gives two entries.
QString Register::record(IssuedDocument& document, NumberCheck check) {
    document.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    insert(document, check, false);
    return document.id;
}

// For a document that already has an id, so that repeating the call adds no second entry: it
// returns false when the id is there. The work is done on a copy, which leaves the caller's
// document unchanged.
bool Register::recordUnderItsId(const IssuedDocument& document) {
    IssuedDocument copy = document;
    return insert(copy, NumberCheck::HolderMustMatch, true);
}

bool Register::insert(IssuedDocument& document, NumberCheck check, bool unlessRecorded) {
    // Set once before the transaction, so every retry stores the same time. A time the document
    // already carries is kept, and a document recorded later still shows when it was issued.
    if (document.issuedAt.isEmpty())
        document.issuedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    bool inserted = false;
    inTransaction([&] {
        // A second writer of the same id waits on the key, gets a contention and finds the
        // document here on the next round.
        inserted = false;
        // Returning from the work still commits, with nothing written, and insert then reports
        // false.
        if (unlessRecorded && isRecorded(document.id))
            return;
        // The holder is looked up inside the transaction and again on each retry, because another
        // writer may have taken the number since the last round.
        if (document.number) {
            const ReportNumber& number = *document.number;
            const std::optional<NumberHolder> taken = holder(number);
            if (taken && check == NumberCheck::HolderMustMatch && !taken->client.sameAs(document.client))
                throw RegisterError(Kind::Refused, QStringLiteral("报告文号 %1 已登记给“%2”，不能再用于“%3”；请先取号")
                                                       .arg(number.text(), taken->client.name, document.client.name));
            // A free number is registered to this document's client along the way. A number
            // already held keeps its first holder, even if the check is off and the clients
            // differ.
            if (!taken)
                m_database->run(QStringLiteral("INSERT INTO report_numbers (prefix, year, serial, client_name, "
                                               "client_code, taken_by, taken_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                {number.prefix, number.year, number.serial, document.client.name, document.client.code,
                                 document.issuedBy, document.issuedAt});
        }
        const std::optional<ReportNumber>& number = document.number;
        m_database->run(QStringLiteral("INSERT INTO issued_documents (%1) VALUES "
                                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(kDocumentColumns),
                        {document.id,
                         nullableText(number, number ? number->prefix : QString()),
                         nullableInt(number, number ? number->year : 0),
                         nullableInt(number, number ? number->serial : 0),
                         document.kind,
                         document.title,
                         document.verificationType,
                         document.client.name,
                         document.client.code,
                         document.cutoffDate,
                         document.reportDate,
                         document.registeredBefore,
                         document.paidBefore,
                         document.registeredAfter,
                         document.paidAfter,
                         document.cpaFirst,
                         document.cpaSecond,
                         document.filingNumber,
                         document.workbookSha256,
                         document.issuedBy,
                         document.issuedAt});
        // The files share the document's transaction, so a failure on one of them leaves neither
        // the document nor the others behind.
        for (const IssuedFile& file : document.files)
            m_database->run(QStringLiteral("INSERT INTO issued_files (document_id, path, sha256) VALUES (?, ?, ?)"),
                            {document.id, file.path, file.sha256});
        inserted = true;
    });
    return inserted;
}

// The statements form one transaction, so a failure part-way leaves the document and its files as
// they were.
void Register::remove(const QString& id) {
    inTransaction([&] {
        m_database->run(QStringLiteral("DELETE FROM issued_files WHERE document_id = ?"), {id});
        m_database->run(QStringLiteral("DELETE FROM issued_documents WHERE id = ?"), {id});
        m_database->run(QStringLiteral("DELETE FROM report_numbers WHERE NOT EXISTS (SELECT 1 FROM issued_documents d "
                                       "WHERE d.prefix = report_numbers.prefix AND d.year = report_numbers.year AND "
                                       "d.serial = report_numbers.serial)"));
    });
}

// Reads the matching documents first and then all their files with a second statement, rather than
// one statement per document. The condition is pasted into both statements and the values are
// bound to both, so it must be fixed text with a question mark for each value and must make sense
// against issued_documents alone. An empty condition selects everything.
std::vector<IssuedDocument> Register::select(const QString& where, const QVariantList& values) {
    std::vector<IssuedDocument> found;
    std::map<QString, size_t> byId;
    QSqlQuery documents =
        m_database->run(QStringLiteral("SELECT %1 FROM issued_documents%2 ORDER BY issued_at, id")
                            .arg(kDocumentColumns, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                        values);
    while (documents.next()) {
        found.push_back(documentOf(documents));
        // Remembers the position rather than a pointer, because the vector may move its elements
        // as it grows.
        byId[found.back().id] = found.size() - 1;
    }
    if (found.empty())
        return found;
    QSqlQuery files = m_database->run(
        QStringLiteral("SELECT document_id, path, sha256 FROM issued_files WHERE document_id IN (SELECT id FROM "
                       "issued_documents%1) ORDER BY document_id, path")
            .arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
        values);
    while (files.next()) {
        const auto document = byId.find(files.value(0).toString());
        // The two statements run one after the other, so the second may return files of a document
        // recorded in between; those are skipped.
        if (document != byId.end())
            found[document->second].files.push_back({files.value(1).toString(), files.value(2).toString()});
    }
    return found;
}

std::vector<IssuedDocument> Register::documents(const DocumentFilter& filter) {
    // The statement is made of fixed parts; what the user typed only ever goes in as a value.
    QStringList conditions;
    // Values are matched to the question marks by position, so each condition adds its values in
    // the same step. Year 2027 with client "ab" gives "year = ? AND (...)" and the values 2027,
    // %ab%, %ab%.
    QVariantList values;
    // The year is that of the report number. A document without a number has NULL there and does
    // not appear under any year.
    if (filter.year) {
        conditions << QStringLiteral("year = ?");
        values << *filter.year;
    }
    if (!filter.client.isEmpty()) {
        conditions << QStringLiteral(
            "(LOWER(client_name) LIKE ? ESCAPE '\\' OR LOWER(client_code) LIKE ? ESCAPE '\\')");
        values << containsPattern(filter.client) << containsPattern(filter.client);
    }
    return select(conditions.join(QStringLiteral(" AND ")), values);
}

std::vector<IssuedDocument> Register::documentsWithNumber(const ReportNumber& number) {
    return select(QStringLiteral("prefix = ? AND year = ? AND serial = ?"),
                  {number.prefix, number.year, number.serial});
}

// Digests are compared in lower case, the form fileSha256 produces. A document that matches comes
// back with all its files, not just the one asked for.
std::vector<IssuedDocument> Register::documentsWithFile(const QString& sha256) {
    return select(QStringLiteral("id IN (SELECT document_id FROM issued_files WHERE sha256 = ?)"), {sha256.toLower()});
}

// Looks up the account of the effective user id and copies the name at once, because getpwuid
// returns storage that a later call may overwrite. USER is the fallback, and the result is empty
// if that is not set either.
QString currentUserName() {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

// Reads the file as a stream, so a large one is not held in memory whole. An empty result means
// that it could not be opened or read to its end; an empty file still has a digest.
QString fileSha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace quvena::registry
