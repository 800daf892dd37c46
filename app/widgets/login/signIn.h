#pragma once
// The sign-in form: the phone number, then (once it is a valid number) the password and the
// "login" button; remember-me and the way to the password recovery. It starts filled with what
// the last sign-in remembered.

#include "core/enums.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class Button;
class MyTextField;
class NextButton;
class PasswordField;

class SignIn : public QWidget {
    Q_OBJECT
public:
    // `switchTo` shows another form of the login screen.
    explicit SignIn(std::function<void(LoginType)> switchTo, QWidget *parent = nullptr);

    MyTextField *phoneField() const { return m_phone; }
    PasswordField *passwordField() const { return m_password; }
    Button *rememberButton() const { return m_remember; }
    Button *forgotButton() const { return m_forgot; }
    NextButton *loginButton() const { return m_login; }
    bool isPhoneValid() const { return m_phoneValid; }
    bool remembers() const { return m_rememberMe; }

private:
    QCoro::Task<void> fillRemembered();
    QCoro::Task<void> signIn();
    void phoneChanged(const QString &text);
    void showRemember();

    std::function<void(LoginType)> m_switchTo;
    MyTextField *m_phone;
    PasswordField *m_password;
    Button *m_remember;
    Button *m_forgot;
    NextButton *m_login;
    QString m_lastPhone;
    bool m_phoneValid = false;
    bool m_obscured = true;
    bool m_rememberMe = true;
};
