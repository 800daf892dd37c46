#pragma once
// The sheet in which one pair of a branch's daily times is edited (opening, pickup or delivery
// hours): two "HH:mm" fields, the open time on the left and the close time on the right, and a
// save button. It only answers the pair; saving it is the caller's business.

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

// A pair of times of day, since midnight.
struct HourPair {
    std::chrono::microseconds open{0};
    std::chrono::microseconds close{0};
    bool operator==(const HourPair &) const = default;
};

// Opens the sheet on the root navigator with `current` in its fields and `title` (translated by
// the caller) over them. Save answers "HH:mm---HH:mm", the open time first; a field left empty,
// or holding a time that is not written as "HH:mm", one of 24 hours or more, or the current one,
// keeps the current time. A field that cannot be read as hours and minutes keeps the sheet open
// with a message. Nothing when the sheet is dismissed.
QCoro::Task<std::optional<QString>> startAndEndTimePickerModal(HourPair current, QString title);

// The pair of the sheet's answer; fewer than two parts give 00:00 for both.
HourPair hourPairFromText(const QString &answer);
