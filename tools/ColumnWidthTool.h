#pragma once

#include <QString>

#include <memory>

namespace quvena::office {
class Spreadsheet;
struct Environment;
} // namespace quvena::office

// The work of the dialog Form3 "调整列宽", without its widgets. The tool holds its own reference
// to the spreadsheet application, apart from the program-wide session but filled the same way:
// attaching replaces it when an office runs, and using it while it is empty starts a new,
// invisible office.
namespace quvena::tools {

inline const QString kColumnWidthRangeMessage = QStringLiteral("列宽范围为0-255个字符.请输入正确的列宽！");

class ColumnWidthTool {
public:
    enum class Outcome {
        NotProjectWorkbook, // the active workbook is foreign (or no office): nothing was done
        Done,               // the dialog closes
    };

    explicit ColumnWidthTool(office::Environment& env) : m_env(env) {}

    // Dialog creation: attaches and gives the width of the active cell's column as text;
    // empty when it cannot be read.
    QString currentWidthText();

    // "确定(&Y)": lifts the protection of the active sheet, sets the width of the selected
    // columns to the typed text and protects the sheet again. At the first failure (a width
    // that is no number from 0 to 255, an unprotect refused, …) the sheet is protected again and
    // the range message is shown.
    Outcome applyWidth(const QString& widthText);
    // "适中(&M)": fits the selected columns to their content between unprotect and protect;
    // each step that fails is skipped, so the sheet ends protected whenever the office allows.
    Outcome fitWidths();
    // "取消(&N)": drops the tool's reference.
    void release() { m_app.reset(); }

    bool holdsReference() const { return bool(m_app); }

private:
    void attach();
    office::Spreadsheet& app();
    bool isProjectWorkbook();
    void protectActiveSheet();

    office::Environment& m_env;
    std::shared_ptr<office::Spreadsheet> m_app;
};

} // namespace quvena::tools
