#pragma once
// How other folders open the member's profile and the change-password sheet.

#include <QCoroTask>
#include <QString>

#include <functional>

class DataProvider;
class QWidget;

// What "update" does instead of the member's own password change (the inventory module's sign
// in); it closes the sheet itself when it is done.
using PasswordSaveAction = std::function<QCoro::Task<void>(QString oldPassword, QString password)>;

// The member's profile, for the caller to push.
QWidget *makeProfilePage(DataProvider &provider);
// The change-password sheet; completes when it closes.
QCoro::Task<void> openPasswordSheet(PasswordSaveAction onSave = {});
