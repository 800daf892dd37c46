#pragma once
// A number typed on a keypad: a title, the value with an optional unit after it, and a length
// limit (line quantity, amount, employee code). Answers the value on Done or Enter (possibly
// empty) and "cancel" on Close. A keyboard's numpad digits type too; the digit row does not.

#include "components/numberKeys/keypadCard.h"

class MyText;
class NumberKeysCommon;

struct NumberDialogOptions {
    QString title{};
    QString value{};  // keys append to it
    int maxLength = 4;
    QString suffix{};  // e.g. "ш" or "₮"; empty for none
    bool leadingZero = false;  // whether the value may start with "0"
};

class NumberDialog : public KeypadCard {
    Q_OBJECT
public:
    explicit NumberDialog(const NumberDialogOptions &options, QWidget *parent = nullptr);

    QString value() const { return m_value; }
    QString shownValue() const;
    NumberKeysCommon *keys() const { return m_keys; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addToCode(const QString &key);

    NumberDialogOptions m_options;
    QString m_value;
    MyText *m_shown = nullptr;
    NumberKeysCommon *m_keys = nullptr;
};
