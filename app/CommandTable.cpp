/*
 * Holds the toolbar and the popup menu as two constant tables and answers lookups on them. Each
 * table is built on first use and not changed afterwards, so the spans handed out stay valid while
 * the program runs. The menu is built in a fixed order: the first rows, the report rows from the
 * catalogue, the remaining rows, then mnemonics for entries that still lack one. A key, or a name
 * with an index, goes in and a command comes out. Texts stay untranslated in the tables and pass
 * through shownText() for display.
 */
#include "app/CommandTable.h"

#include "formulas/FormulaCatalogue.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"

#include <QCoreApplication>

#include <array>
#include <map>
#include <vector>

// The table's texts are marked for translation; the tool window shows them through shownText().
#define QUVENA_TABLE_TEXT(text) QString::fromUtf8(QT_TRANSLATE_NOOP("quvena::app::CommandTable", text))

namespace quvena::app {
namespace {

using K = MenuEntryKind;
using C = CommandId;

const std::array<ToolbarButton, 15>& buttons() {
    // A row that leaves out the fifth value gets false for showsSpreadsheetAfter.
    static const std::array<ToolbarButton, 15> table{{
        {QStringLiteral("xj"), QUVENA_TABLE_TEXT("新建"), QStringLiteral("New"), C::NewProject, true},
        {QStringLiteral("dk"), QUVENA_TABLE_TEXT("打开"), QStringLiteral("Open"), C::OpenProjectFile, true},
        {QStringLiteral("xzm"), QUVENA_TABLE_TEXT("复制"), QStringLiteral("Copy"), C::None},
        {QStringLiteral("yzlx"), QUVENA_TABLE_TEXT("选择验资类型"), QStringLiteral("kstz1"), C::ShowVerificationType},
        {QStringLiteral("zjys"), QUVENA_TABLE_TEXT("选择验资表"), QStringLiteral("mxb"), C::ShowSheetSelection},
        {QStringLiteral("scys"), QUVENA_TABLE_TEXT("预留按钮 暂无效！"), QStringLiteral("sc"), C::None},
        {QStringLiteral("zjxj1"), QUVENA_TABLE_TEXT("增加小计"), QStringLiteral("tjys"), C::None},
        {QStringLiteral("Cut"), QUVENA_TABLE_TEXT("预留按钮 暂无效！"), QStringLiteral("scxj"), C::None},
        {QStringLiteral("sdlk"), QUVENA_TABLE_TEXT("调整列宽"), QStringLiteral("sdlk"), C::ShowColumnWidth},
        {QStringLiteral("tcxh"), QUVENA_TABLE_TEXT("自动序号"), QStringLiteral("tcxh"), C::None},
        {QString(), QString(), QString(), C::None},
        {QStringLiteral("zhuyaogongneng"), QUVENA_TABLE_TEXT("主菜单(单击打开)"), QStringLiteral("han"),
         C::OpenMainMenu},
        {QStringLiteral("tz"), QUVENA_TABLE_TEXT("快速跳转"), QStringLiteral("kuaisutiaozhuan"), C::None},
        {QStringLiteral("bangzhu"), QUVENA_TABLE_TEXT("帮助"), QStringLiteral("bangzhu"), C::Help},
        {QStringLiteral("kstz"), QUVENA_TABLE_TEXT("快速跳转"), QStringLiteral("xxzz"), C::QuickJump},
    }};
    return table;
}

// The parent stays empty, so a submenu made here belongs to the top level; its items refer to it
// by repeating its name as their parent.
MenuEntry submenu(const QString& name, const QString& caption, QChar mnemonic = {}) {
    MenuEntry entry{K::Submenu, name, -1, caption, QString(), C::None};
    entry.mnemonic = mnemonic;
    return entry;
}
MenuEntry item(const QString& name, int index, const QString& caption, const QString& parent, Command command,
               QChar mnemonic = {}) {
    MenuEntry entry{K::Item, name, index, caption, parent, command};
    entry.mnemonic = mnemonic;
    return entry;
}
MenuEntry separator(const QString& name, int index, const QString& parent = QString()) {
    return {K::Separator, name, index, QString(), parent, C::None};
}

// The command keeps a pointer to the row, and the static menu table keeps the command, so the
// catalogue's rows must stay in place as long as the program uses the menu.
Command reportCommand(const reports::ReportDescription& report) {
    Command command(C::RunReport);
    command.report = &report;
    return command;
}

// The "刷新" items: one per report row, in the catalogue's order; a separator (yu) stands where
// the menu control array changes (between slbg and the engagement letter's yds).
void appendReportItems(std::vector<MenuEntry>& table, const QString& parent) {
    // Empty until the first row is done, which keeps a separator from opening the menu.
    QString previousMenu;
    int position = 0;
    for (const reports::ReportDescription* report : reports::reportCatalogue()) {
        if (!previousMenu.isEmpty() && report->menu.name != previousMenu)
            table.push_back(separator(QStringLiteral("yu"), -1, parent));
        // Numbered from the keyboard in their order: 1 to 9.
        ++position;
        // The third report gets u'0' + 3, the digit 3. From the tenth on the mnemonic is null
        // here, and giveEveryEntryAMnemonic() supplies a letter: A for the tenth, B for the
        // eleventh.
        const QChar mnemonic = position <= 9 ? QChar(u'0' + position) : QChar();
        table.push_back(
            item(report->menu.name, report->menu.index, report->caption, parent, reportCommand(*report), mnemonic));
        previousMenu = report->menu.name;
    }
}

const std::vector<MenuEntry>& entries() {
    // The lambda runs once, on the first call, and its result is const from then on.
    static const std::vector<MenuEntry> table = [] {
        const QString top;
        const QString xiangm = QStringLiteral("xiangm");
        const QString cssx = QStringLiteral("cssx");
        const QString cxbh = QStringLiteral("cxbh");
        // This text serves as the control name too. The macro only marks it for translation, so
        // the name is the same in every language and menuCommand() can compare it exactly.
        const QString project = QUVENA_TABLE_TEXT("新建项目");
        const QString gzb = QStringLiteral("gzb");
        MenuEntry hiddenMenu = item(QStringLiteral("gncd"), 1, QUVENA_TABLE_TEXT("菜单"), top, C::None);
        hiddenMenu.hidden = true;
        // The command needs its writer as well as its id; commandProcedure() returns an empty
        // procedure for WriteFormulas without one.
        Command reserveFormulas(C::WriteFormulas);
        reserveFormulas.formulaWriter = &formulas::formulaWriter(types::VerificationTypeId::ReserveIncrease);
        MenuEntry formulas = item(QStringLiteral("gs"), 1, QStringLiteral("gongshi"), top, reserveFormulas);
        formulas.hidden = true;
        formulas.disabled = true;
        // The order of this list is the order of the menu; the index only identifies an entry.
        // Index 10 therefore stands between 5 and 6, and existing indexes keep their meaning when
        // a row is put in between.
        std::vector<MenuEntry> entries{
            submenu(xiangm, QUVENA_TABLE_TEXT("项目"), u'F'),
            item(project, 0, QUVENA_TABLE_TEXT("新建项目"), xiangm, C::NewProject, u'N'),
            item(project, 1, QUVENA_TABLE_TEXT("打开文件"), xiangm, C::OpenProjectFile, u'O'),
            item(project, 2, QUVENA_TABLE_TEXT("资料清单"), xiangm, C::ShowDocumentList, u'L'),
            separator(project, 3, xiangm),
            item(project, 4, QUVENA_TABLE_TEXT("选择验资表"), xiangm, C::ShowSheetSelection, u'S'),
            item(project, 5, QUVENA_TABLE_TEXT("检查数据"), xiangm, C::CheckData, u'C'),
            item(project, 10, QUVENA_TABLE_TEXT("生成全套资料"), xiangm, C::MakePack, u'P'),
            separator(project, 6, xiangm),
            item(project, 7, QUVENA_TABLE_TEXT("取号"), xiangm, C::TakeReportNumber, u'T'),
            item(project, 8, QUVENA_TABLE_TEXT("登记"), xiangm, C::RecordReport, u'G'),
            item(project, 9, QUVENA_TABLE_TEXT("报告登记簿"), xiangm, C::ShowReportRegister, u'B'),
            separator(QStringLiteral("f1"), 1),
            hiddenMenu,
            submenu(cssx, QUVENA_TABLE_TEXT("刷新"), u'R'),
        };
        // Called between the two blocks because it appends at the end: the report items have to
        // follow their submenu and precede the next top-level entry.
        appendReportItems(entries, cssx);
        entries.insert(entries.end(),
                       {
                           separator(QStringLiteral("fgt3"), -1),
                           submenu(cxbh, QUVENA_TABLE_TEXT("撤销保护"), u'U'),
                           item(gzb, 1, QUVENA_TABLE_TEXT("工作表"), cxbh, C::ProtectSheetWizard, u'S'),
                           item(gzb, 2, QUVENA_TABLE_TEXT("工作簿"), cxbh, C::ProtectWorkbookWizard, u'B'),
                           separator(QStringLiteral("fgt4"), -1),
                           item(QStringLiteral("dy"), 1, QUVENA_TABLE_TEXT("打印"), top, C::ShowPrintList, u'P'),
                           separator(QStringLiteral("fgt6"), 15),
                           item(QStringLiteral("help"), 0, QUVENA_TABLE_TEXT("帮助            "), top, C::Help, u'H'),
                           separator(QStringLiteral("fgt61"), 16),
                           item(QStringLiteral("gy"), 13, QUVENA_TABLE_TEXT("关于......"), top, C::ShowAbout, u'A'),
                           separator(QStringLiteral("fgt7"), 17),
                           item(QStringLiteral("dc"), 14, QUVENA_TABLE_TEXT("退出"), top, C::ExitProgram, u'X'),
                           formulas,
                       });
        // Comes last, when the table is complete, so that the letters chosen by hand in any row
        // are known before free ones are given out.
        giveEveryEntryAMnemonic(entries);
        return entries;
    }();
    return table;
}

} // namespace

// Works in two passes: the first collects the mnemonics already set in each menu, the second fills
// the gaps in table order. With a single pass an early entry could take a letter that a later row
// sets for itself. Menus are kept apart by parent name, so P can serve both 打印 at the top level
// and 生成全套资料 under 项目. The comparison is case-sensitive, so letters set by hand should be capitals
// like those in kFree.
void giveEveryEntryAMnemonic(std::vector<MenuEntry>& table) {
    static const QString kFree = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    std::map<QString, QString> taken; // menu (parent) → its mnemonics
    for (const MenuEntry& entry : table)
        if (!entry.mnemonic.isNull())
            taken[entry.parent] += entry.mnemonic;
    for (MenuEntry& entry : table) {
        if (entry.kind == MenuEntryKind::Separator || entry.hidden || !entry.mnemonic.isNull())
            continue;
        // If all 35 candidates are taken in this menu, the loop ends without a choice and the
        // entry stays without a mnemonic.
        for (const QChar candidate : kFree)
            if (!taken[entry.parent].contains(candidate)) {
                entry.mnemonic = candidate;
                taken[entry.parent] += candidate;
                break;
            }
    }
}

std::span<const ToolbarButton> toolbarButtons() {
    return buttons();
}
std::span<const MenuEntry> menuEntries() {
    return entries();
}

// Buttons with no command are passed over, so the empty key of the unnamed button gives None, as
// does "tz"; "kstz" gives QuickJump.
CommandId toolbarCommand(const QString& key) {
    for (const ToolbarButton& button : buttons())
        if (button.command != CommandId::None && key.compare(button.key, Qt::CaseSensitive) == 0)
            return button.command;
    return CommandId::None;
}

Command menuCommand(const QString& name, int index) {
    for (const MenuEntry& entry : entries()) {
        // Submenus and separators are skipped, because a separator can share its name with items,
        // as index 3 of the 新建项目 array does.
        if (entry.kind != MenuEntryKind::Item || entry.name != name)
            continue;
        if (entry.index == index || name == u"help")
            return entry.command;
    }
    return Command();
}

// Returns the table's own text, not the translated one.
QString commandCaption(const Command& command) {
    if (command.id == CommandId::None)
        return {};
    // The comparison covers the report and formula writer pointers too, so two RunReport commands
    // with different rows find different captions.
    for (const MenuEntry& entry : entries())
        if (entry.kind == MenuEntryKind::Item && entry.command == command)
            return entry.caption.trimmed();
    // Reached by commands that have a button but no menu item, such as QuickJump. The Command
    // built here has null pointers, so it cannot equal one that carries a row.
    for (const ToolbarButton& button : buttons())
        if (Command(button.command) == command)
            return button.tooltip;
    return {};
}

// The context string must equal the one in QUVENA_TABLE_TEXT, or the lookup misses and the source
// text comes back unchanged.
QString shownText(const QString& tableText) {
    return QCoreApplication::translate("quvena::app::CommandTable", tableText.toUtf8().constData());
}

QString menuText(const MenuEntry& entry) {
    const QString caption = shownText(entry.caption);
    if (entry.mnemonic.isNull())
        return caption;
    // After the word, before the blanks or dots that follow it: "关于(&A)......".
    qsizetype end = caption.size();
    // For "关于......" end moves from 8 back to 2, just after the word. The test for 0 stops a
    // caption made only of blanks or dots.
    while (end > 0 && (caption.at(end - 1) == u' ' || caption.at(end - 1) == u'.'))
        --end;
    // arg() applies to the short literal alone, so a percent sign in the caption is left as it is.
    return caption.left(end) + QStringLiteral("(&%1)").arg(entry.mnemonic) + caption.mid(end);
}

// The position is used as passed, so the caller has to count from 1 for the eleventh button to be
// "button11".
QString toolbarObjectName(const ToolbarButton& button, int position) {
    return button.key.isEmpty() ? QStringLiteral("button%1").arg(position) : button.key;
}

// Index 0 is a real array element and gives "help(0)"; only a negative index gives the bare name.
QString menuObjectName(const MenuEntry& entry) {
    return entry.index < 0 ? entry.name : QStringLiteral("%1(%2)").arg(entry.name).arg(entry.index);
}

} // namespace quvena::app
