#pragma once
// The bank account of a business: the bank, the account number (looked up at the bank, which
// gives its holder and IBAN) and the holder's name, saved with the owner's login password.
// The sheet edits its own values; the shared business takes the saved bank fields only from a
// successful answer, so a refused save leaves it as it was. The password goes into that one
// request and is kept nowhere.

#include "models/master.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// The bank whose accounts are stored as typed: the bank system gives no IBAN for them.
inline constexpr char16_t typedAccountBankCode[] = u"050000";

// "refresh" after a successful save; nothing when dismissed.
QCoro::Task<std::optional<QString>> bankInfoModal(std::shared_ptr<Master> master);
