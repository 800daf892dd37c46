// The cash and number keypads as a payment screen uses them: keys in, answer out.

#include "components/numberKeys/cashChangeDialog.h"
#include "components/numberKeys/numberDialog.h"
#include "components/widgets/myText.h"
#include "keypadTestSupport.h"
#include "kit/kitTestSupport.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testRegistry.h"

using namespace Qt::StringLiterals;
using keypadtest::pressKeys;
using keypadtest::titledButton;
using kittest::watch;

namespace {

// Gathers the text of the MyText labels at any depth below the dialog. The tests look up an exact
// entry in this list, so a label must match whole, with its "₮" or "ш" suffix, and its place in
// the layout doesn't matter.
QStringList keypadTexts(const QWidget *dialog)
{
    QStringList texts;
    for (const MyText *text : dialog->findChildren<MyText *>()) {
        texts.append(text->text());
    }
    return texts;
}

}  // namespace

// Qt Test runs each slot ending in _data first, then its namesake once per row, with init and
// cleanup around each run. A row therefore starts with a new window and navigator, and no dialog
// carries over from the row before.
class TestNumberDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<kittest::Window> m_window;

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<kittest::Window>(QSize(800, 900));
        // A failure here makes Qt Test skip the test body, so no dialog is pushed onto a window
        // that never appeared.
        QVERIFY(m_window->exposed);
    }

    void cleanup() { m_window.reset(); }

    void cashKeys_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("confirmed");  // after Enter
        // Zeros don't start an entry, so it stays empty. With a total of 0, Enter still confirms.
        QTest::newRow("0 and 00 on empty")
            << 0.0 << QStringList{"0", "00", "row:0"} << "" << true;
        QTest::newRow("00 after a digit") << 100.0 << QStringList{"5", "00"} << "500" << true;
        // The limit is 12 digits. After 11, "00" would make 13 and is dropped whole instead of
        // adding a single zero; the 3 then fills the last place.
        QTest::newRow("00 refused at 11 digits, a digit still goes in")
            << 1.0 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "1", "2", "00", "3"}
            << "123456789123" << true;
        QTest::newRow("13th digit refused")
            << 1.0 << QStringList{"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "row:7"}
            << "999999999999" << true;
        // 2, 5, 0 gives 250, erase leaves 25, "00" makes 2500 and "0" makes 25000, which covers
        // the 20000 total.
        QTest::newRow("keyboard digits and erase")
            << 20000.0 << QStringList{"row:2", "pad:5", "row:0", "kbd:erase", "00", "0"} << "25000"
            << true;
        QTest::newRow("Enter short of cash") << 1000.0 << QStringList{"9", "9", "9"} << "999" << false;
    }

    void cashKeys()
    {
        QFETCH(double, total);
        QFETCH(QStringList, keys);
        QFETCH(QString, entry);
        QFETCH(bool, confirmed);
        auto *dialog = new CashChangeDialog(total);
        const auto shown = watch(m_window->navigator->pushDialog(dialog));
        // Enter is later sent to whichever widget has focus, so the dialog must have received it
        // before the keys go in.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dialog), kelmtest::peerTimeout);
        pressKeys(dialog, dialog->keys(), keys);
        QCOMPARE(dialog->entry(), entry);
        // An empty entry is shown as "0₮". Typed digits appear without thousands separators,
        // unlike the total and change checked in cashRows.
        QVERIFY(keypadTexts(dialog).contains((entry.isEmpty() ? u"0"_s : entry) + u"₮"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        if (!confirmed) {
            // A refused Enter gives no signal to wait for, so the check that nothing was answered
            // comes after settling.
            kelmtest::settle();
            QVERIFY(!shown->done);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        QCOMPARE(shown->value, QVariant(u"confirm"_s));
    }

    void cashRows_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("doneAnswers");
        QTest::newRow("nothing typed") << QStringList{} << "0₮" << false;
        // 500 against 12500 shows a change of 0, not a negative amount.
        QTest::newRow("too little") << QStringList{"5", "00"} << "0₮" << false;
        // "2", "00", "00" makes 20000, and 20000 - 12500 leaves 7,500.
        QTest::newRow("more than enough") << QStringList{"2", "00", "00"} << "7,500₮" << true;
    }

    void cashRows()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, change);
        QFETCH(bool, doneAnswers);
        auto *dialog = new CashChangeDialog(12500);
        const auto shown = watch(m_window->navigator->pushDialog(dialog));
        // These rows use on-screen keys only, so there is no wait for keyboard focus first.
        pressKeys(dialog, dialog->keys(), keys);
        const QStringList texts = keypadTexts(dialog);
        QVERIFY2(texts.contains(u"12,500₮"_s), qPrintable(texts.join(u" | ")));
        QVERIFY2(texts.contains(change), qPrintable(texts.join(u" | ")));
        const auto done = titledButton(dialog, u"done"_s);
        QVERIFY(done);
        QVERIFY(kelmtest::tap(done));
        kelmtest::settle();
        QCOMPARE(shown->done, doneAnswers);
        // Where done was refused the dialog must still be open, and close then answers "cancel".
        if (!doneAnswers) {
            const auto close = titledButton(dialog, u"close"_s);
            QVERIFY(kelmtest::tap(close));
            QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
            QCOMPARE(shown->value, QVariant(u"cancel"_s));
        }
    }

    void numberKeys_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("leadingZero");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("answer");  // on Enter
        // Four digits is the maximum set below, so the 1 is refused; backspace leaves 999 and 5
        // makes 9995.
        QTest::newRow("full at 9999") << "9999" << false << QStringList{"1", "backspace", "5"}
                                      << "9995";
        QTest::newRow("leading zero allowed") << "" << true << QStringList{"0", "1"} << "01";
        // Both leading zeros are dropped, but the zero after the 1 is kept.
        QTest::newRow("no leading zero") << "" << false << QStringList{"0", "pad:0", "1", "0"}
                                         << "10";
        // Unlike the cash keypad, this one takes keyboard digits only with the keypad modifier, so
        // Enter answers with an empty string.
        QTest::newRow("digit row ignored") << "" << false << QStringList{"row:3", "row:4"} << "";
        QTest::newRow("numpad accepted") << "" << false << QStringList{"pad:3", "pad:4", "kbd:erase", "pad:9"}
                                         << "39";
        QTest::newRow("keys append to the value") << "1" << false << QStringList{"5"} << "15";
    }

    void numberKeys()
    {
        QFETCH(QString, value);
        QFETCH(bool, leadingZero);
        QFETCH(QStringList, keys);
        QFETCH(QString, answer);
        auto *dialog = new NumberDialog(
            {.title = u"Тоо"_s, .value = value, .maxLength = 4, .suffix = u"ш"_s, .leadingZero = leadingZero});
        const auto shown = watch(m_window->navigator->pushDialog(dialog));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dialog), kelmtest::peerTimeout);
        pressKeys(dialog, dialog->keys(), keys);
        // With nothing entered the label is just the suffix, with no "0" in front as on the cash
        // keypad.
        QVERIFY(keypadTexts(dialog).contains(answer + u"ш"_s));
        QTest::keyClick(dialog, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        // The answer is the entered text, not a number, which is how "01" keeps its zero.
        QCOMPARE(shown->value, QVariant(answer));
    }

    void numberClose()
    {
        // The starting value shows that close answers "cancel" and not the 12 already entered.
        auto *dialog = new NumberDialog({.title = u"Тоо"_s, .value = u"12"_s});
        const auto shown = watch(m_window->navigator->pushDialog(dialog));
        QVERIFY(kelmtest::tap(titledButton(dialog, u"close"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        QCOMPARE(shown->value, QVariant(u"cancel"_s));
    }
};

KELM_TEST(TestNumberDialogs)
#include "tst_numberDialogs.moc"
