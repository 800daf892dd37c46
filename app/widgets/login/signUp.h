#pragma once
// The sign-up form: the phone number, then (once it is a valid number) the password twice and
// the "signUp" button, active while the passwords keep the rule. A registration whose phone is
// not yet confirmed goes on to the SMS code.

#include "core/enums.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class MyTextField;
class NextButton;
class PasswordPair;
struct PendingSignUp;

class SignUp : public QWidget {
    Q_OBJECT
public:
    // `switchTo` shows another form of the login screen; `pending` receives the registration
    // that waits for its code.
    SignUp(std::function<void(LoginType)> switchTo, PendingSignUp &pending, QWidget *parent = nullptr);

    MyTextField *phoneField() const { return m_phone; }
    PasswordPair *passwords() const { return m_passwords; }
    NextButton *signUpButton() const { return m_signUp; }

private:
    QCoro::Task<void> signUp();
    void phoneChanged(const QString &text);

    std::function<void(LoginType)> m_switchTo;
    PendingSignUp &m_pending;
    MyTextField *m_phone;
    PasswordPair *m_passwords;
    NextButton *m_signUp;
    QString m_lastPhone;
};
