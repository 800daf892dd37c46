#pragma once
// The searchable chooser of the business's bank accounts: a sheet with a search entry over the
// list; the search matches any part of an account's name, code and bank name, in any case.

#include "models/bank.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// Loads the accounts of the current branch's business and completes with the one tapped, or
// nothing when the sheet is dismissed.
QCoro::Task<std::optional<BankAccount>> chooseBankAccount(QString title);

// The accounts whose name, code and bank name, joined, contain `search` (any case); all for
// an empty search.
QList<BankAccount> filterBankAccounts(const QList<BankAccount> &accounts, const QString &search);
