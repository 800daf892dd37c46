#pragma once
// The gift card's code on an on-screen keypad: six characters from the digits and the letters A
// to H and K. Answers the code on "done" (only once it has six characters), "cancel" on "close",
// nothing when dismissed by a tap outside. Only its own keys type: a card's code is keyed in
// as printed, never from a keyboard.

#include "components/numberKeys/keypadCard.h"

#include <QStringList>

class MyText;

class VoucherDialog : public KeypadCard {
    Q_OBJECT
public:
    static constexpr int codeLength = 6;
    static const QStringList &keys();  // "1" … "0", "A" … "H", "K", "backspace"

    explicit VoucherDialog(const QString &title, QWidget *parent = nullptr);

    QString code() const { return m_code; }
    QString shownCode() const;
    QAbstractButton *key(const QString &key) const;
    DialogButton *doneButton() const { return m_done; }

private:
    void addToCode(const QString &key);
    void done();

    QString m_code;
    MyText *m_shown = nullptr;
    QList<QAbstractButton *> m_keys;
    DialogButton *m_done = nullptr;
};
