#pragma once
// The one way the login screen's forms end signed in: the token, then the member, stored, then
// the shell. Sign-in, the confirmed sign-up and the sign-in after a new password differ only in
// what is remembered and where the app goes afterwards.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

struct SignInRequest {
    QString phone;
    QString password;
    bool remember = false;  // the password is kept for the next sign-in screen (and re-login)
};

enum class AfterSignIn {
    pageByBusiness,  // a fresh shell on the businesses page of an owner, else the settings page
    backToOpener,    // the login screen closes; the shell keeps its page
    firstPage,       // a fresh shell on its first page
};

// Under the loading overlay, from `form` (a widget of the login screen, whose route closes).
// A failure leaves the screen open with the overlay telling why, and nobody signed in: a member
// that cannot be fetched or read after a good token takes the token back. True once signed in
// and on the way to the shell.
QCoro::Task<bool> signInAndOpen(QPointer<QWidget> form, SignInRequest request, AfterSignIn after);
