#pragma once
// The bank picker of the bank account sheet: one row per bank, the bank of `chosenName` marked.

#include "models/bank.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The tapped bank; nothing when dismissed.
QCoro::Task<std::optional<Bank>> banksModal(QList<Bank> banks, QString chosenName);
