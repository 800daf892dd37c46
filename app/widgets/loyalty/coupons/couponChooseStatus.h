#pragma once
// The gift-card status chooser: a sheet of the five statuses, the current one marked, and,
// when asked for, a clear icon over them. The card list uses it as its filter and as the
// target of a status change.

#include <QCoroTask>
#include <QString>

#include <optional>

namespace coupons {

// Gift-card statuses, as the back office numbers them.
enum GiftcardStatus { active = 0, locked = 1, used = 2, invalid = 3, cancelled = 4 };
// The translation key of a status; "none" for a number outside them.
QString statusKey(int status);

// What the chooser answers: a status, or the clear icon.
struct StatusChoice {
    bool clear = false;
    int status = 0;
};

}  // namespace coupons

// Completes with the tapped status (0 to 4), with `clear` set for the clear icon, or with
// nothing when the sheet is dismissed. A `current` outside 0 to 4 marks no row.
QCoro::Task<std::optional<coupons::StatusChoice>> couponChooseStatus(int current, bool showClearIcon = true);
