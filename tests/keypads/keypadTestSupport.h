#pragma once
// What the keypad tests share: pressing a list of keys on a keypad dialog, on screen or on a
// keyboard.
//   "5", "00", "backspace"   the on-screen key with that text
//   "row:5", "pad:5"         a keyboard's digit-row or numpad key
//   "kbd:erase", "kbd:enter" a keyboard's Backspace or Enter

#include "components/numberKeys/numberKeysCommon.h"
#include "localize/lang.h"
#include "support/tap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace keypadtest {

inline void pressKeys(QWidget *dialog, const NumberKeysCommon *keys, const QStringList &presses)
{
    for (const QString &press : presses) {
        if (press.startsWith(u"row:") || press.startsWith(u"pad:")) {
            const auto digit = Qt::Key(Qt::Key_0 + press.back().digitValue());
            QTest::keyClick(dialog, digit, press.startsWith(u"pad:") ? Qt::KeypadModifier : Qt::NoModifier);
        } else if (press == u"kbd:erase") {
            QTest::keyClick(dialog, Qt::Key_Backspace);
        } else if (press == u"kbd:enter") {
            QTest::keyClick(dialog, Qt::Key_Return);
        } else {
            QAbstractButton *button = keys->button(press);
            QVERIFY2(button, qPrintable(press));
            QVERIFY(kelmtest::tap(button));
        }
    }
}

// The dialog button titled with the translation of `key` (shown in capitals).
inline QAbstractButton *titledButton(const QWidget *root, const QString &key)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->text() == Lang::get(key).toUpper()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace keypadtest
