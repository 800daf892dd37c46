#pragma once
// Registering a citizen's e-receipt in the customer's own e-receipt account: an 8-digit keypad
// that looks the account up by phone number or login number, then a confirmation of the
// account found, which attaches the receipt.

#include "components/numberKeys/keypadCard.h"

#include <QCoroTask>
#include <QString>

class Button;
class MyText;
class NumberKeysCommon;

class EbarimtLookupKeypad : public KeypadCard {
    Q_OBJECT
public:
    // Stands for an empty entry.
    static inline const QString emptyText = QStringLiteral("********");

    explicit EbarimtLookupKeypad(QWidget *parent = nullptr);

    // 0 by phone number, 1 by login number.
    int lookupMode() const { return m_lookupMode; }
    void setLookupMode(int mode);
    QString lookupText() const { return m_lookupText; }
    NumberKeysCommon *keys() const { return m_keys; }
    // A key of the keypad; the eighth digit starts the lookup.
    void press(const QString &key);

private:
    void erase();
    void redraw();
    QCoro::Task<void> lookUp();

    int m_lookupMode = 0;
    QString m_lookupText = emptyText;
    QList<Button *> m_modes;
    MyText *m_shown = nullptr;
    NumberKeysCommon *m_keys = nullptr;
};

// The account found: its login name and e-mail, and "agree", which attaches the receipt.
class EbarimtValidation : public KeypadCard {
    Q_OBJECT
public:
    EbarimtValidation(const QString &loginName, const QString &email, const QString &qrData,
                      QWidget *parent = nullptr);

    Button *agreeButton() const { return m_agree; }

private:
    QCoro::Task<void> agree();

    QString m_loginName;
    QString m_qrData;
    Button *m_agree = nullptr;
};

// The whole flow for the receipt with `qrData`, from the keypad to the confirmation.
QCoro::Task<void> attachEbarimtAccount(QString qrData);
