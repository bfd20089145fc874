#pragma once

#include "office/Finding.h"

#include <QString>

namespace quvena::office {

// The modeless, single-instance dialogs that commands open.
enum class DialogId {
    SheetSelection,   // Form1 "选择表"
    ColumnWidth,      // Form3 "调整列宽"
    VerificationType, // Form4 "  验资类型"
    PrintList,        // Form16 "打印"
    About,            // gy "关于 "
    ReportRegister,   // 报告登记簿
};

// Opens and closes the program's dialogs. show() returns at once; showing a dialog that is
// already open brings the open instance forward. close() unloads an open dialog and drops
// its instance; closing a dialog that is not open does nothing.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual void show(DialogId dialog) = 0;
    virtual void close(DialogId dialog) = 0;
    virtual bool isOpen(DialogId dialog) const = 0;

    // The findings of a data check, or what a report lacks, in a window of its own that stays
    // open beside the workbook (a new list replaces the one shown). Returns at once. A front end
    // without windows shows nothing.
    virtual void showFindings(const QString& title, const Findings& findings) {
        (void)title;
        (void)findings;
    }
    // Before a report: lists the findings and asks 继续生成 / 取消; true makes the report anyway.
    // Nobody answers a front end without windows: it gets the cautious answer.
    virtual bool confirmReport(const Findings& findings) {
        (void)findings;
        return false;
    }
    // A folder the user chooses for what a command writes (the folder chooser, with the title);
    // empty when the user cancels. A front end without windows chooses none.
    virtual QString chooseFolder(const QString& title) {
        (void)title;
        return {};
    }
};

// For front ends without windows (the command line, batch runs): no dialog is ever open, so
// showing one does nothing and closing one that is not open does nothing either.
class NoDialogHost : public DialogHost {
public:
    void show(DialogId) override {}
    void close(DialogId) override {}
    bool isOpen(DialogId) const override { return false; }
};

} // namespace quvena::office
