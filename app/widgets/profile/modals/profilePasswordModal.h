#pragma once
// The change-password sheet: the old password, the new one and its repetition, hidden together
// (one eye shows or hides all three), the four rules ticked as the new password is typed, and
// "update", active while every rule holds and the repetition matches.

#include <QCoroTask>
#include <QString>

#include <functional>

// What "update" does instead of the member's own password change (the inventory module's sign
// in); it closes the sheet itself when it is done.
using PasswordSaveAction = std::function<QCoro::Task<void>(QString oldPassword, QString password)>;

// Completes when the sheet closes. Without `onSave` a changed password is told and closes it.
QCoro::Task<void> profilePasswordModal(PasswordSaveAction onSave = {});
