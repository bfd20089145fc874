#pragma once

#include "office/Finding.h"

#include <QString>

#include <vector>

namespace quvena::office {
struct Environment;
}

namespace quvena::pack {

inline const QString kBankConfirmationTemplate = QStringLiteral("银行询证函.dot");
inline const QString kPaymentsSheet = QStringLiteral("入资明细");

// One payment into a capital verification account, as the payments sheet lists it.
struct Payment {
    int row = 0; // its row on the payments sheet
    QString payer{};
    QString date{};   // in Chinese long form ("2025年3月18日"), or as typed
    QString method{}; // 银行转账, 现金缴存, …
    double amount = 0.0;
    QString purpose{};
};

// An account that received payments, and every payment into it in the sheet's order.
struct ReceivingAccount {
    QString bank{};
    QString number{};
    QString name{};
    std::vector<Payment> payments{};

    double total() const;
};

// What every confirmation of an engagement says besides its account.
struct ConfirmationParties {
    QString client{};       // the company, "（筹）" while it is being established
    QString firm{};         // the accounting firm, to which the bank replies
    QString replyAddress{}; // the firm's address
    QString cutoff{};       // the cut-off date in Chinese long form
    QString reference{};    // the engagement's number, from which each confirmation's is made
};

// The payments of the active workbook's payments sheet, grouped by the account they went into
// (its number; in the order each account first appears, with the bank its first payment names);
// a payment that names no bank and account went into the account of 参数 (rows 10 to 12 of the
// type's value column). A second spelling of an account's bank is noted among the omissions. A row that lacks its
// payer, date or amount is listed as it stands and noted among the omissions; so is a workbook without the sheet (it
// then has no accounts).
std::vector<ReceivingAccount> readReceivingAccounts(office::Environment& env, const QString& valueColumn,
                                                    office::Findings& omissions);

// Fills the confirmation of one account into the word processor's active document, made from
// kBankConfirmationTemplate: the parties, the account, a row per payment and the total.
// `index` counts the engagement's confirmations from 1. Throws OfficeError when a step fails.
void fillBankConfirmation(office::Environment& env, const ConfirmationParties& parties, const ReceivingAccount& account,
                          int index);

} // namespace quvena::pack
