#pragma once
// The password recovery, one step at a time: the phone number (the back office sends a code
// there by SMS once the person agrees), the 4-digit code, then the new password twice. A new
// password ends with the offer to sign in with it.

#include <QCoroTask>
#include <QWidget>

class MyText;
class MyTextField;
class NextButton;
class PasswordPair;
class PinCodeFields;
class QLineEdit;
class QStackedLayout;

class ForgetPassword : public QWidget {
    Q_OBJECT
public:
    enum class Step { phone, code, password };

    explicit ForgetPassword(QWidget *parent = nullptr);

    Step step() const { return m_step; }
    MyTextField *phoneField() const { return m_phone; }
    NextButton *continueButton() const { return m_continue; }
    MyText *codeNote() const { return m_codeNote; }
    QLineEdit *codeInput() const { return m_codeInput; }
    PasswordPair *passwords() const { return m_passwords; }
    NextButton *saveButton() const { return m_save; }

private:
    QWidget *makePhoneStep();
    QWidget *makeCodeStep();
    QWidget *makePasswordStep();
    void showStep(Step step);
    QCoro::Task<void> sendCode();
    QCoro::Task<void> approve(QString code);
    QCoro::Task<void> save();

    QStackedLayout *m_steps;
    Step m_step = Step::phone;
    QString m_phoneText;
    QString m_acceptedCode;
    MyTextField *m_phone = nullptr;
    NextButton *m_continue = nullptr;
    MyText *m_codeNote = nullptr;
    QLineEdit *m_codeInput = nullptr;
    PinCodeFields *m_codeCells = nullptr;
    PasswordPair *m_passwords = nullptr;
    NextButton *m_save = nullptr;
};
