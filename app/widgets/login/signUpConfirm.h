#pragma once
// The sign-up's second step: the 4-digit code the back office sent by SMS to the registered
// phone. A code it accepts signs the new member in, and the login screen closes.

#include <QCoroTask>
#include <QWidget>

class MyText;
class PinCodeFields;
class QLineEdit;
struct PendingSignUp;

class SignUpConfirm : public QWidget {
    Q_OBJECT
public:
    explicit SignUpConfirm(const PendingSignUp &pending, QWidget *parent = nullptr);

    MyText *note() const { return m_note; }
    QLineEdit *codeInput() const { return m_input; }
    PinCodeFields *codeFields() const { return m_cells; }

private:
    QCoro::Task<void> approve(QString code);

    const PendingSignUp &m_pending;
    MyText *m_note;
    QLineEdit *m_input;
    PinCodeFields *m_cells;
};
