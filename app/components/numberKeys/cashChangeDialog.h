#pragma once
// Cash payment: shows the amount to pay, takes the cash received on its keys (or the digits of
// a keyboard) and shows the change. Answers "confirm" once the cash covers the total, or
// "cancel"; the received amount stays here. Pushed with Navigator::pushDialog.

#include "components/numberKeys/keypadCard.h"


class MyText;
class NumberKeysCommon;

class CashChangeDialog : public KeypadCard {
    Q_OBJECT
public:
    static constexpr int maxDigits = 12;

    explicit CashChangeDialog(double total, QWidget *parent = nullptr);

    QString entry() const { return m_entry; }
    bool isEnough() const;
    NumberKeysCommon *keys() const { return m_keys; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addKey(const QString &key);
    void confirm();
    void refresh();
    double received() const;

    double m_total;
    QString m_entry;
    MyText *m_received = nullptr;
    MyText *m_change = nullptr;
    DialogButton *m_done = nullptr;
    NumberKeysCommon *m_keys = nullptr;
};
