#pragma once
// The owner's registration as the administrator of the business on the inventory service: the
// member's name and phone, the password to sign in there with, and "Бүртгүүлэх". A person
// registered already goes on to the sign-in with the typed password.

#include "inventory/models/iMember.h"
#include "widgets/inventory/widgets/loginForm.h"

#include <QWidget>

class NextButton;
class PasswordField;

class CreateForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumPassword = 8;

    // `member`: the signed-in member of the main application.
    CreateForm(const Member &member, InventorySignIn signIn, QWidget *parent = nullptr);

    PasswordField *password() const { return m_password; }
    NextButton *registerButton() const { return m_register; }

private:
    QCoro::Task<void> registerAdmin();

    IEmployee m_employee;
    InventorySignIn m_signIn;
    PasswordField *m_password;
    NextButton *m_register;
};
