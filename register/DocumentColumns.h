#pragma once

#include "register/IssuedDocument.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <span>
#include <vector>

namespace quvena::registry {

// One column of the register as `register list`, its CSV and the 报告登记簿 window show it:
// the heading, the JSON key and the text of a document.
struct DocumentColumn {
    QString heading{};
    QString key{};
    QString (*text)(const IssuedDocument&) = nullptr;
};

// The columns, in the order they are shown.
std::span<const DocumentColumn> documentColumns();

// What a document's kind is called ("报告", "业务约定书", "资料包").
QString kindText(const QString& kind);

// The documents as CSV (a heading row, then one row per document; fields quoted where they
// need it, a field a spreadsheet would run as a formula led by an apostrophe, lines ended with
// CRLF), as a JSON array of objects, and as text lines for a terminal.
QString documentsCsv(const std::vector<IssuedDocument>& documents);
QJsonArray documentsJson(const std::vector<IssuedDocument>& documents);
QJsonObject documentJson(const IssuedDocument& document);
QString documentsText(const std::vector<IssuedDocument>& documents);
// Every field of one document, one per line (register show, register verify).
QString documentDetails(const IssuedDocument& document);

} // namespace quvena::registry
