// Build helper: hands the program's catalogues to the Python side as one JSON object on standard
// output: the built-in settings (project marker, protection password), the verification types,
// the formula writers with their texts and the report tables. The template build makes the
// workbook carry exactly the marker the program checks, and the template tests hold the
// templates against the very tables the program fills them from. Nothing is written elsewhere.
#include "formulas/FormulaCatalogue.h"
#include "formulas/FormulaWriterDescription.h"
#include "office/Address.h"
#include "office/Settings.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"
#include "types/VerificationType.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

using namespace quvena;

// The keys are the contract with the Python side, so renaming one here means renaming it there as
// well. The alias matters most: the formula writers are keyed by it and each typed report refers
// to it.
QJsonObject typeJson(const types::VerificationType& type) {
    return {
        {QStringLiteral("list_text"), type.listText},
        {QStringLiteral("type_cell"), type.typeCellText},
        {QStringLiteral("alias"), type.alias},
        {QStringLiteral("shown_columns"), type.shownColumns},
        {QStringLiteral("hidden_columns"), type.hiddenColumns},
        {QStringLiteral("parameter_column"), type.parameterColumn},
        {QStringLiteral("data_sheets"), QJsonArray::fromStringList(type.dataSheets)},
        {QStringLiteral("text_sheet"), type.textSheet},
        {QStringLiteral("template"), type.reportTemplate},
    };
}

// Sheet names come from the helper functions, so the reader gets names it can look up in the
// workbook and need not resolve a type first.
QJsonObject writerJson(const formulas::FormulaWriterDescription& writer) {
    QJsonArray cells;
    // Pairs in an array keep the order of the writer's cells, which an object keyed by column
    // would not.
    for (const formulas::FormulaCell& cell : writer.cells)
        cells.append(QJsonArray{cell.column, cell.formula});
    return {
        {QStringLiteral("sheet"), formulas::textSheet(writer)},
        {QStringLiteral("first"), writer.firstRow},
        {QStringLiteral("last"), writer.lastRow},
        {QStringLiteral("key_sheet"), formulas::keySheet(writer)},
        {QStringLiteral("threshold"), writer.keyThreshold},
        {QStringLiteral("cells"), cells},
    };
}

// Gives sheet name, column letters and threshold, in that order. A key on column 4 with threshold
// 0 ends in "D", 0.
QJsonArray keyJson(const reports::ReportDescription& report, const reports::KeyCondition& key) {
    return {reports::keySheet(report, key), office::columnLetters(key.column), key.threshold};
}

// Starts with the members that each report has and adds the optional ones when the description
// holds them. The engagement letter, for example, gets placeholders 38, 42, "C", "B" and more 44,
// 58, "C", "B", but no writer and no key.
QJsonObject reportJson(const reports::ReportDescription& report) {
    const reports::PlaceholderRange& range = report.placeholders;
    QJsonObject json{
        {QStringLiteral("command"), report.alias},
        {QStringLiteral("caption"), report.caption},
        {QStringLiteral("sheet"), reports::textSheet(report)},
        {QStringLiteral("placeholders"),
         QJsonArray{range.firstRow, range.lastRow, office::columnLetters(range.placeholderColumn),
                    office::columnLetters(range.valueColumn)}},
        {QStringLiteral("rows"), QJsonValue::Null},
        {QStringLiteral("steps"), QJsonArray{}},
    };
    if (report.morePlaceholders) {
        const reports::PlaceholderRange& more = *report.morePlaceholders;
        json.insert(QStringLiteral("more"),
                    QJsonArray{more.firstRow, more.lastRow, office::columnLetters(more.placeholderColumn),
                               office::columnLetters(more.valueColumn)});
    }
    if (report.detailTable)
        json.insert(QStringLiteral("detail"), QJsonArray{report.detailTable->bookmark, report.detailTable->columns});
    // Uses the same alias as the formula_writers object, so the reader can go from a report to the
    // writer of its rows.
    if (report.type)
        json.insert(QStringLiteral("writer"), types::verificationType(*report.type).alias);
    // A report without lists keeps the null rows and the empty steps set above, and has no key
    // member at all.
    if (!report.lists)
        return json;
    const reports::BookmarkTable& table = *report.lists;
    // The last row comes first, so the establishment report gives 58, 9. Inserting replaces the
    // null set at the start.
    json.insert(QStringLiteral("rows"), QJsonArray{table.lastRow, table.firstRow});
    json.insert(QStringLiteral("key"), keyJson(report, table.key));
    QJsonArray steps;
    // Groups are flattened into one list of steps in their order. The object has room for one
    // inner condition, since a second insert under that name would replace the first.
    for (const reports::BookmarkGroup& group : table.groups) {
        // The one condition within the row's own (the increase report's subscribers).
        if (group.condition)
            json.insert(QStringLiteral("inner"), keyJson(report, *group.condition));
        // A fifth element marks a step bound to the inner condition: cz1 of the increase report
        // becomes "cz1", "C", false, true, "inner", while its cz2 has four elements.
        for (const reports::BookmarkStep& step : group.steps) {
            QJsonArray row{step.bookmark, office::columnLetters(step.column), step.backspace, step.paragraph};
            if (group.condition)
                row.append(QStringLiteral("inner"));
            steps.append(row);
        }
    }
    json.insert(QStringLiteral("steps"), steps);
    return json;
}

} // namespace

int main() {
    QJsonArray typeRows;
    for (const types::VerificationType& type : types::verificationTypes())
        typeRows.append(typeJson(type));
    QJsonObject writers;
    // Keyed by alias, so there can be one writer for each type; a second one would replace the
    // first.
    for (const formulas::FormulaWriterDescription* writer : formulas::formulaWriters())
        writers.insert(types::verificationType(writer->type).alias, writerJson(*writer));
    QJsonObject reportRows;
    // Keyed by template file, which lets a test that holds a template find its tables directly.
    // Two reports on one template would leave a single entry.
    for (const reports::ReportDescription* report : reports::reportCatalogue())
        reportRows.insert(reports::templateFile(*report), reportJson(*report));

    QJsonObject catalogues;
    catalogues.insert(QStringLiteral("marker"), office::Settings::defaultProjectMarkerText());
    catalogues.insert(QStringLiteral("password"), office::Settings::defaultProtectionPassword());
    catalogues.insert(QStringLiteral("types"), typeRows);
    catalogues.insert(QStringLiteral("formula_writers"), writers);
    catalogues.insert(QStringLiteral("reports"), reportRows);
    // Compact output holds no raw line breaks, as those inside strings are escaped, so a standard
    // output in text mode has none to translate.
    const QByteArray json = QJsonDocument(catalogues).toJson(QJsonDocument::Compact);
    // The bytes are UTF-8 and are written with their length, so the reader has to decode them as
    // UTF-8 whatever the console's code page is.
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return 0;
}
