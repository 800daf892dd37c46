#pragma once
// The branch member's secret code: four characters on the keypad (or typed on a keyboard),
// checked by the back office. Answers true when the back office accepts the code; dismissed, it
// answers nothing, even if a check still running is accepted afterwards. A refused code shows
// "wrong secret code", a check that could not be made shows why; either way the entry clears.
// There is no attempt limit here: that is the back office's to decide. Pushed with
// Navigator::pushDialog, dismissible by a tap outside.

#include "components/numberKeys/keypadCard.h"

class CircularProgress;
class QLineEdit;
class MyText;
class NumberKeysCommon;
class PinCodeFields;
class QLineEdit;
struct MyResult;

class PinDialog : public KeypadCard {
    Q_OBJECT
public:
    static constexpr int pinLength = 4;

    explicit PinDialog(QWidget *parent = nullptr);

    QString pin() const;
    bool isVerifying() const { return m_verifying; }
    // The error shown under the cells; empty when there is none.
    QString errorText() const;
    PinCodeFields *fields() const { return m_fields; }
    NumberKeysCommon *keys() const { return m_keys; }

private:
    void addKey(const QString &key);
    void erase();
    void completed(const QString &entry);
    void verified(const MyResult &result);
    void setError(const QString &message);
    void setVerifying(bool verifying);

    QLineEdit *m_input;
    PinCodeFields *m_fields = nullptr;
    MyText *m_error = nullptr;
    CircularProgress *m_progress = nullptr;
    NumberKeysCommon *m_keys = nullptr;
    QWidget *m_veil = nullptr;
    bool m_verifying = false;
    bool m_refused = false;  // the error shown is the back office's refusal
};
