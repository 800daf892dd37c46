#pragma once
// After a new password: the offer to sign in with it at once. "yes" signs in and opens the
// shell on its first page; any other answer closes the login screen signed out. A refused
// sign-in leaves the screen (on `form`) open with the reason shown.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

QCoro::Task<void> loginNowDialog(QPointer<QWidget> form, QString password, QString phone);
