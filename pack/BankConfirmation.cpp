/*
 * Turns the payment rows of the active workbook into one bank confirmation per receiving account.
 * readReceivingAccounts reads the sheet as a block, merges its rows into accounts by account
 * number, and reports gaps as omissions while still returning the incomplete data.
 * fillBankConfirmation then takes one of those accounts and writes it into the active Word
 * document, placeholders first and the payments table after. The two share no state beyond the
 * ReceivingAccount passed between them, so the sheet is read once for any number of letters.
 */
#include "pack/BankConfirmation.h"

#include "office/CellValue.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "reports/FigureFormat.h"
#include "types/VerificationType.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace quvena::pack {
namespace {

// The payment rows of the sheet (those of the data sheets) and its columns A to H.
constexpr int kFirstPaymentRow = 9;
constexpr int kLastPaymentRow = 58;
constexpr int kPaymentColumns = 8;
// The table of payments in the template: the bookmark in its first heading cell, one row for a
// payment below the heading, the total after it.
const QString kPaymentsTable = QStringLiteral("rzmx");
constexpr int kFirstTableRow = 2;

// Trimming makes a cell that holds only spaces count as blank in all the emptiness checks below.
QString text(const office::CellValue& value) {
    return office::valueOr([&] { return office::toText(value).trimmed(); }, QString());
}

// A date cell in Chinese long form; a text (a date typed as text) as it stands.
QString dateText(const office::CellValue& value) {
    if (value.kind != office::CellValue::Kind::Number)
        return text(value);
    // Day 0 of the sheet's serial dates is 30 December 1899, and the floor drops a time of day:
    // 45734.75 gives 2025年3月18日.
    const QDate date = QDate(1899, 12, 30).addDays(qint64(std::floor(value.number)));
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

// Column and row join into the cell address of the finding, so "D" and 12 point at D12.
office::Finding omission(int row, const QString& column, const QString& message) {
    return {office::Severity::Error, QStringLiteral("pack.payment"), kPaymentsSheet, column + QString::number(row),
            message};
}

} // namespace

double ReceivingAccount::total() const {
    double sum = 0.0;
    for (const Payment& payment : payments)
        sum += payment.amount;
    return sum;
}

std::vector<ReceivingAccount> readReceivingAccounts(office::Environment& env, const QString& valueColumn,
                                                    office::Findings& omissions) {
    std::vector<std::vector<office::CellValue>> columns;
    try {
        columns = env.excel.app().columnsValues(kPaymentsSheet, 1, kPaymentColumns, kFirstPaymentRow, kLastPaymentRow);
    } catch (const office::OfficeError&) {
        omissions.push_back({office::Severity::Error,
                             QStringLiteral("pack.payments-sheet"),
                             kPaymentsSheet,
                             {},
                             QStringLiteral("工作簿没有可读的“入资明细”表，未生成银行询证函")});
        return {};
    }
    const auto parameter = [&](int row) {
        return text(office::valueOr(
            [&] { return env.excel.app().cellValue(types::sheets::parameters, valueColumn + QString::number(row)); },
            office::CellValue{}));
    };
    // Read before the rows, since any payment may fall back on these three values.
    const QString verificationBank = parameter(10);
    const QString verificationAccount = parameter(11);
    const QString verificationName = parameter(12);

    std::vector<ReceivingAccount> accounts;
    for (int index = 0; index < kLastPaymentRow - kFirstPaymentRow + 1; ++index) {
        // The outer index is the column, counted from 0 for A, and the inner one the row, counted
        // from 0 for row 9.
        const auto cell = [&](int column) { return columns[column][index]; };
        const int row = kFirstPaymentRow + index;
        const QString payer = text(cell(0));
        const office::CellValue amount = cell(3);
        // A row counts as blank when payer and amount are both missing, whatever its other cells
        // hold. It is skipped rather than ending the loop, so payments below a gap are still read.
        if (payer.isEmpty() && amount.isEmpty())
            continue;
        Payment payment{
            .row = row, .payer = payer, .date = dateText(cell(1)), .method = text(cell(2)), .purpose = text(cell(4))};
        if (payer.isEmpty())
            omissions.push_back(omission(row, QStringLiteral("A"), QStringLiteral("第%1行的缴款没有缴款人").arg(row)));
        if (payment.date.isEmpty())
            omissions.push_back(omission(row, QStringLiteral("B"), QStringLiteral("%1的缴款没有缴款日期").arg(payer)));
        double figure = 0.0;
        if (amount.kind == office::CellValue::Kind::Number)
            figure = amount.number;
        else if (!office::readsAsNumber(text(amount), &figure))
            omissions.push_back(omission(row, QStringLiteral("D"), QStringLiteral("%1的缴款金额不是数字").arg(payer)));
        payment.amount = figure;
        QString bank = text(cell(5));
        QString number = text(cell(6));
        QString name = text(cell(7));
        // Only a row with neither bank nor number falls back. One that names just a bank keeps it
        // with a blank number, and is reported after the loop.
        if (bank.isEmpty() && number.isEmpty()) {
            bank = verificationBank;
            number = verificationAccount;
        }
        // An account of its own without a name typed is the company's, as the verification account is.
        if (name.isEmpty())
            name = verificationName;
        // The number is the account; its bank is written once (a second spelling of it would
        // make a second letter, to a bank that does not exist, under the same file name).
        auto found = std::find_if(accounts.begin(), accounts.end(), [&](const ReceivingAccount& account) {
            // Accounts without a number are told apart by bank, so two such rows naming different
            // banks stay two accounts instead of merging on the blank number.
            return number.isEmpty() ? account.number.isEmpty() && account.bank == bank : account.number == number;
        });
        if (found == accounts.end()) {
            accounts.push_back({.bank = bank, .number = number, .name = name});
            // push_back may move the vector's storage and invalidate found, so it is taken anew.
            found = accounts.end() - 1;
        }
        // A new account already carries this row's bank, so neither branch applies to it. A known
        // one whose bank was blank takes the first bank a later row gives, and a later blank is no
        // contradiction.
        if (found->bank.isEmpty())
            found->bank = bank;
        else if (!bank.isEmpty() && bank != found->bank)
            omissions.push_back(
                omission(row, QStringLiteral("F"),
                         QStringLiteral("账号%1的收款银行写作“%2”，与前面的“%3”不一致，询证函按“%3”填写")
                             .arg(number, bank, found->bank)));
        if (found->name.isEmpty())
            found->name = name;
        found->payments.push_back(payment);
    }
    // Checked after the loop because a later row may still supply a missing bank. Each account
    // gets one finding, at its first payment; front() is valid since an account is created only
    // for a payment that is then added to it.
    for (const ReceivingAccount& account : accounts)
        if (account.number.isEmpty() || account.bank.isEmpty())
            omissions.push_back(omission(account.payments.front().row, QStringLiteral("F"),
                                         QStringLiteral("缴款的收款银行或账号空白，参数表中也没有验资账户")));
    return accounts;
}

void fillBankConfirmation(office::Environment& env, const ConfirmationParties& parties, const ReceivingAccount& account,
                          int index) {
    office::WordProcessor& word = env.word.app();
    // Two digits at least: index 3 gives "03", and with a reference the number becomes the
    // reference, a hyphen and "03".
    const QString serial = QString::number(index).rightJustified(2, u'0');
    const QString number = parties.reference.isEmpty() ? serial : parties.reference + u'-' + serial;
    const std::vector<std::pair<QString, QString>> placeholders{
        {QStringLiteral("【询证函编号】"), number},
        {QStringLiteral("【开户银行】"), account.bank},
        {QStringLiteral("【会计师事务所】"), parties.firm},
        {QStringLiteral("【审验截止日】"), parties.cutoff},
        {QStringLiteral("【回函地址】"), parties.replyAddress},
        {QStringLiteral("【账户名称】"), account.name},
        {QStringLiteral("【收款账号】"), account.number},
        {QStringLiteral("【合计金额】"), reports::formatFigure(account.total())},
        {QStringLiteral("【被审验单位】"), parties.client},
    };
    for (const auto& [placeholder, value] : placeholders)
        word.replaceAll(placeholder, value);
    std::vector<QStringList> rows;
    for (const Payment& payment : account.payments)
        rows.push_back(
            {payment.payer, payment.date, payment.method, reports::formatFigure(payment.amount), payment.purpose});
    // The template's single payment row serves the first payment, and the others need rows
    // inserted below it. Three payments insert two rows, fill rows 2 to 4 and push the total down
    // to row 5.
    if (rows.size() > 1)
        word.insertTableRows(kPaymentsTable, kFirstTableRow, int(rows.size()) - 1);
    // Comes after the insertion, because the block must fit the rows the table has by then. Every
    // row carries the same five texts, as setTableTexts refuses rows of unequal length.
    word.setTableTexts(kPaymentsTable, kFirstTableRow, 1, rows);
}

} // namespace quvena::pack
