/*
 * Presents documents from the register as CSV, JSON and plain text. One table pairs a heading and
 * a JSON key with a function that reads that column's text, and the CSV, the JSON and the detail
 * view all loop over it, so a new column shows up in the three of them. The terminal list picks
 * its few fields itself. Files are the special case: the CSV joins them into one cell, while the
 * JSON and the detail view replace the two file columns with one entry per file.
 */
#include "register/DocumentColumns.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace quvena::registry {
namespace {

// A document without a number gives an empty cell here, whereas documentsText writes a
// placeholder.
QString numberText(const IssuedDocument& document) {
    return document.number ? document.number->text() : QString();
}

// Paths and digests are joined in the same order, here and in hashesText, so the second path in
// one cell belongs to the second digest in the other.
QString filesText(const IssuedDocument& document) {
    QStringList paths;
    for (const IssuedFile& file : document.files)
        paths << file.path;
    return paths.join(QStringLiteral("; "));
}

QString hashesText(const IssuedDocument& document) {
    QStringList hashes;
    for (const IssuedFile& file : document.files)
        hashes << file.sha256;
    return hashes.join(QStringLiteral("; "));
}

// A spreadsheet opening the file runs a field that starts with = + - @, a tab or a carriage
// return as a formula: a client name from a workbook could then fetch or run
// something on the reader's machine. Such a field gets a leading apostrophe and is shown as the
// text it is; a plain number (an amount) stays as it is.
QString neutralised(const QString& text) {
    // Digits with an optional sign and decimal part, and nothing else: "-5.00" counts as a number,
    // but "-1,000" and "+86 10" do not and get the apostrophe.
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
    // The test for empty text has to come first, because front() may not be called on an empty
    // string.
    if (text.isEmpty() || !QStringLiteral("=+-@\t\r").contains(text.front()) || number.match(text).hasMatch())
        return text;
    return u'\'' + text;
}

QString csvField(const QString& value) {
    // The apostrophe goes in before the quoting, because the check looks at the first character,
    // which would be a quote mark afterwards. "=A,B" becomes '=A,B and is then wrapped in quotes
    // for its comma.
    const QString text = neutralised(value);
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

std::span<const DocumentColumn> documentColumns() {
    using D = const IssuedDocument&;
    // Built at the first call and kept for the life of the program, which is what keeps the
    // returned span valid. The array size must equal the number of entries: a missing entry would
    // compile as a column whose text pointer is null, and the loops below call that pointer
    // unchecked.
    static const std::array<DocumentColumn, 20> columns{{
        {QStringLiteral("报告文号"), QStringLiteral("number"), &numberText},
        {QStringLiteral("文档"), QStringLiteral("title"), [](D d) { return d.title; }},
        {QStringLiteral("种类"), QStringLiteral("kind"), [](D d) { return kindText(d.kind); }},
        {QStringLiteral("验资类型"), QStringLiteral("verificationType"), [](D d) { return d.verificationType; }},
        {QStringLiteral("被审验单位"), QStringLiteral("client"), [](D d) { return d.client.name; }},
        {QStringLiteral("统一社会信用代码"), QStringLiteral("clientCode"), [](D d) { return d.client.code; }},
        {QStringLiteral("审验截止日"), QStringLiteral("cutoffDate"), [](D d) { return d.cutoffDate; }},
        {QStringLiteral("报告日期"), QStringLiteral("reportDate"), [](D d) { return d.reportDate; }},
        {QStringLiteral("变更前注册资本（万元）"), QStringLiteral("registeredBefore"),
         [](D d) { return d.registeredBefore; }},
        {QStringLiteral("变更前实收资本（万元）"), QStringLiteral("paidBefore"), [](D d) { return d.paidBefore; }},
        {QStringLiteral("变更后注册资本（万元）"), QStringLiteral("registeredAfter"),
         [](D d) { return d.registeredAfter; }},
        {QStringLiteral("变更后实收资本（万元）"), QStringLiteral("paidAfter"), [](D d) { return d.paidAfter; }},
        {QStringLiteral("注册会计师（一）"), QStringLiteral("cpaFirst"), [](D d) { return d.cpaFirst; }},
        {QStringLiteral("注册会计师（二）"), QStringLiteral("cpaSecond"), [](D d) { return d.cpaSecond; }},
        {QStringLiteral("报备号/防伪编号"), QStringLiteral("filingNumber"), [](D d) { return d.filingNumber; }},
        {QStringLiteral("文件"), QStringLiteral("files"), &filesText},
        {QStringLiteral("文件SHA-256"), QStringLiteral("sha256"), &hashesText},
        {QStringLiteral("工作簿SHA-256"), QStringLiteral("workbookSha256"), [](D d) { return d.workbookSha256; }},
        {QStringLiteral("出具人"), QStringLiteral("issuedBy"), [](D d) { return d.issuedBy; }},
        {QStringLiteral("登记时间"), QStringLiteral("issuedAt"), [](D d) { return d.issuedAt; }},
    }};
    return columns;
}

QString kindText(const QString& kind) {
    if (kind == u"report")
        return QStringLiteral("报告");
    if (kind == u"letter")
        return QStringLiteral("业务约定书");
    if (kind == u"pack")
        return QStringLiteral("资料包");
    // An unknown kind is shown as it is stored.
    return kind;
}

QString documentsCsv(const std::vector<IssuedDocument>& documents) {
    QStringList lines;
    QStringList headings;
    for (const DocumentColumn& column : documentColumns())
        headings << csvField(column.heading);
    lines << headings.join(u',');
    for (const IssuedDocument& document : documents) {
        QStringList fields;
        for (const DocumentColumn& column : documentColumns())
            fields << csvField(column.text(document));
        lines << fields.join(u',');
    }
    // The last line is ended as well, so an empty list still gives the heading row with its line
    // end.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QJsonObject documentJson(const IssuedDocument& document) {
    QJsonObject object;
    for (const DocumentColumn& column : documentColumns())
        if (column.key != u"files" && column.key != u"sha256")
            object.insert(column.key, column.text(document));
    // Replaces the value the loop has just inserted: the column's text is the display name ("报告"),
    // while the JSON carries the stored code ("report"). It must therefore stay after the loop.
    object.insert(QStringLiteral("kind"), document.kind);
    QJsonArray files;
    for (const IssuedFile& file : document.files)
        files.append(QJsonObject{{QStringLiteral("path"), file.path}, {QStringLiteral("sha256"), file.sha256}});
    object.insert(QStringLiteral("files"), files);
    return object;
}

QJsonArray documentsJson(const std::vector<IssuedDocument>& documents) {
    QJsonArray array;
    for (const IssuedDocument& document : documents)
        array.append(documentJson(document));
    return array;
}

QString documentsText(const std::vector<IssuedDocument>& documents) {
    QString text;
    for (const IssuedDocument& document : documents)
        text += QStringList{document.number ? document.number->text() : QStringLiteral("（无文号）"),
                            document.title,
                            document.client.name,
                            document.reportDate,
                            document.issuedBy,
                            document.issuedAt}
                    .join(QStringLiteral("  ")) +
                u'\n';
    return text;
}

QString documentDetails(const IssuedDocument& document) {
    QString text;
    for (const DocumentColumn& column : documentColumns()) {
        if (column.key == u"files" || column.key == u"sha256")
            continue;
        // Both values go into one arg() call, which fills the places in a single pass. With
        // chained calls, a "%2" inside a client's name or a file path would be taken for a place
        // to fill.
        text += QStringLiteral("%1：%2\n").arg(column.heading, column.text(document));
    }
    for (const IssuedFile& file : document.files)
        text += QStringLiteral("文件：%1（SHA-256 %2）\n").arg(file.path, file.sha256);
    return text;
}

} // namespace quvena::registry
