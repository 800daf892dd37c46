#pragma once
// One product in one branch: its active switch (sent at once, back as it was when refused), its
// daily sale window (picked here, sent by "save"; "clear" sends no window) and taking the
// product out of the branch.

#include "models/branchProduct.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The last minute of the day, the end a window picked with a start alone gets.
inline constexpr int lastMinuteOfDay = 86340;

// A picked end of the window: the other end, when absent, becomes the day's start or its last
// minute.
void pickWindowEnd(BranchProduct &row, bool start, TimeOfDay time);

// Edits `row` in place (the caller's, which must outlive the call). Completes with "saved"
// after the window was saved or cleared, "removed" after the product left the branch, nothing
// when dismissed.
QCoro::Task<std::optional<QString>> branchProductSettingsModal(BranchProduct &row);
