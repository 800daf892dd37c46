#pragma once
// The change-password sheet: the old password, the new one and its repetition, hidden together
// (one eye shows or hides all three), the four rules ticked as the new password is typed, and
// "update", active while every rule holds and the repetition matches.

#include "widgets/profile/profileOpeners.h"

#include <QCoroTask>

// Completes when the sheet closes. Without `onSave` a changed password is told and closes it.
QCoro::Task<void> profilePasswordModal(PasswordSaveAction onSave = {});
