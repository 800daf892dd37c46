#pragma once
// The inventory service's sign-in form: phone, password and "Нэвтрэх". It checks nothing
// itself; the page's sign-in action does the rest.

#include <QCoroTask>
#include <QWidget>

#include <functional>

class MyTextField;
class NextButton;
class PasswordField;

// Signs in with a phone and a password; true when it succeeded.
using InventorySignIn = std::function<QCoro::Task<bool>(QString phone, QString password)>;

class LoginForm : public QWidget {
    Q_OBJECT
public:
    explicit LoginForm(InventorySignIn signIn, QWidget *parent = nullptr);

    MyTextField *phone() const { return m_phone; }
    PasswordField *password() const { return m_password; }
    NextButton *loginButton() const { return m_login; }

private:
    InventorySignIn m_signIn;
    MyTextField *m_phone;
    PasswordField *m_password;
    NextButton *m_login;
};
