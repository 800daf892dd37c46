#pragma once
// The fields the login screen's forms share: the phone number of eight digits, and the new
// password typed twice under one show/hide flag, with the rule it must keep.

#include "components/pin/pinCodeFields.h"

#include <QWidget>

#include <functional>

class MyText;
class MyTextField;
class PasswordField;

// The phone field: hint "phone_number", the eight-digit mask, a phone icon in front; with
// `clearButton` a button behind the text empties the field and focuses it.
MyTextField *makePhoneField(bool clearButton);

// The cells of the SMS code: four digits, shown as typed; `onCompleted` gets them once all
// four are there.
PinCodeFieldsOptions smsCodeCells(std::function<void(const QString &)> onCompleted);

// A new password and its repetition. Acceptable when the password keeps the rule (eight
// characters or more with a capital, a small letter and a digit) and the repetition equals it;
// until then the rule shows in the error colour. Either eye shows or hides both.
class PasswordPair : public QWidget {
    Q_OBJECT
public:
    // `hintKey` names the first field ("password", "new_password").
    explicit PasswordPair(const QString &hintKey, QWidget *parent = nullptr);

    PasswordField *passwordField() const { return m_password; }
    PasswordField *againField() const { return m_again; }
    MyText *ruleText() const { return m_rule; }
    QString password() const;
    QString again() const;
    bool isAcceptable() const { return m_acceptable; }
    bool isObscured() const { return m_obscured; }
    void clear();

Q_SIGNALS:
    void acceptableChanged(bool acceptable);

private:
    void follow();
    void setObscured(bool obscured);

    PasswordField *m_password;
    PasswordField *m_again;
    MyText *m_rule;
    bool m_acceptable = false;
    bool m_obscured = true;
};
