// The pager-number and customer-number dialogs of the cart: what is accepted, when the error
// shows, and what reaches the order's process-wide values.

#include "components/numberKeys/conusNumberDialog.h"
#include "components/numberKeys/customerNumberDialog.h"
#include "components/numberKeys/numberKeysCommon.h"
#include "core/theme.h"
#include "keypadTestSupport.h"
#include "kit/kitTestSupport.h"
#include "models/memberSale.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testRegistry.h"

// Opens the two number dialogs in a real window, works them with key presses and taps, and checks
// the entry, the error and the order values they may write. An accepted entry answers "success"
// and is stored; a refused one stores nothing and leaves the dialog open, and close stores nothing
// either. The stored values belong to the whole process, so init() clears them before each test
// and row. Other tests measure the dialogs: the band beside the pager card, the digit cells and
// the place of the keys. The macro lets a data column hold an optional number.
Q_DECLARE_METATYPE(std::optional<int>)

using namespace Qt::StringLiterals;
using keypadtest::pressKeys;
using keypadtest::titledButton;
using kittest::watch;

class TestNumberEntryDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<kittest::Window> m_window;

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<kittest::Window>(QSize(800, 900));
        QVERIFY(m_window->exposed);
        // These two values outlive the window. Without the reset, the rows that expect nothing
        // stored could see the number an accepted row wrote, or the 12 and 5 of
        // closeKeepsTheOrderValues.
        setCurrentTableNo(QString());
        setCurrentCustomerNo(std::nullopt);
    }

    void cleanup() { m_window.reset(); }

    // Each row gives the state after the keys, then what Done makes of it. The error column holds
    // only until Done: a refused Done shows the error, also where the column says false.
    void pager_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("accepted");  // Done then answers "success"
        QTest::newRow("1..30: 45 is out of range")
            << 1 << 30 << "" << QStringList{"4", "5"} << "45" << true << false;
        QTest::newRow("1..30: erase clears the error")
            << 1 << 30 << "" << QStringList{"4", "5", "backspace"} << "4" << false << true;
        // The '.' and the leading 0 leave the entry empty, 2 and 9 make 29, and the 7 is dropped
        // because a maximum of 30 leaves room for two digits.
        QTest::newRow("1..30: '.' and a leading 0 are ignored")
            << 1 << 30 << "" << QStringList{".", "0", "2", ".", "9", "7"} << "29" << false << true;
        // 12 is below 100, but the maximum has three digits, so it may still grow into 125. The
        // error waits for that; Done does not, and refuses it.
        QTest::newRow("100..150: no error halfway")
            << 100 << 150 << "" << QStringList{"1", "2"} << "12" << false << false;
        QTest::newRow("100..150: 125 accepted")
            << 100 << 150 << "" << QStringList{"1", "2", "5"} << "125" << false << true;
        QTest::newRow("100..150: 151 refused when complete")
            << 100 << 150 << "" << QStringList{"1", "5", "1"} << "151" << true << false;
        // The three given digits stay as they are, though 30 allows two. The key 5 and the typed 6
        // are both ignored, no error shows yet, and Done then turns 101 down.
        QTest::newRow("initial text longer than allowed")
            << 1 << 30 << "101" << QStringList{"5", "row:6"} << "101" << false << false;
        QTest::newRow("keyboard digits, erase and Enter")
            << 1 << 30 << "" << QStringList{"row:1", "pad:2", "kbd:erase", "row:7"} << "17" << false
            << true;
        QTest::newRow("empty entry") << 1 << 30 << "" << QStringList{} << "" << false << false;
    }

    void pager()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QString, initial);
        QFETCH(QStringList, keys);
        QFETCH(QString, entry);
        QFETCH(bool, error);
        QFETCH(bool, accepted);
        auto *dialog = new ConusNumberDialog({.text = initial, .minimum = minimum, .maximum = maximum});
        const auto shown = watch(m_window->navigator->pushDialog(dialog));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dialog), kelmtest::peerTimeout);
        pressKeys(dialog, dialog->keys(), keys);
        QCOMPARE(dialog->entry(), entry);
        QCOMPARE(dialog->isErrorShown(), error);

        QVERIFY(kelmtest::tap(titledButton(dialog, u"done"_s)));
        if (!accepted) {
            // A dialog that stays open gives no signal to wait for. Settling first gives a wrongly
            // accepted entry the time to close the dialog, so that the checks below mean
            // something.
            kelmtest::settle();
            QVERIFY(!shown->done);
            QVERIFY(dialog->isErrorShown());
            QCOMPARE(currentTableNo(), QString());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        QCOMPARE(shown->value, QVariant(u"success"_s));
        QCOMPARE(currentTableNo(), entry);
    }

    void customer_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<std::optional<int>>("stored");  // none: Done keeps the dialog open
        QTest::newRow("a third digit is ignored") << QStringList{"4", "2", "7"} << "42" << std::optional(42);
        // Zeros typed first do not stay: 0, 0, 8 ends as 8, which is also the number stored.
        QTest::newRow("00 can never be entered") << QStringList{"0", "0", "8"} << "8" << std::optional(8);
        QTest::newRow("empty") << QStringList{} << "" << std::optional<int>();
    }

    void customer()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, entry);
        QFETCH(std::optional<int>, stored);
        auto *dialog = new CustomerNumberDialog(QString());
        const auto shown = watch(m_window->navigator->pushDialog(dialog));
        pressKeys(dialog, dialog->keys(), keys);
        QCOMPARE(dialog->entry(), entry);
        pressKeys(dialog, dialog->keys(), {u"kbd:enter"_s});
        if (!stored) {
            kelmtest::settle();
            QVERIFY(!shown->done);
            QVERIFY(dialog->isErrorShown());
            QCOMPARE(currentCustomerNo(), std::nullopt);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        QCOMPARE(shown->value, QVariant(u"success"_s));
        QCOMPARE(currentCustomerNo(), stored);
    }

    // On a tall kiosk the pager picture's band runs across the window, beside and under the card.
    void pagerBandSpansTheWindow()
    {
        auto *dialog = new ConusNumberDialog({.maximum = 30, .kiosk = true});
        const auto shown = watch(m_window->navigator->pushDialog(dialog));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kelmtest::peerTimeout);
        // Only the parent's direct children are searched: the band must be a sibling of the card,
        // as a child would be clipped to the card and could not reach the window's edges.
        auto *band = dialog->parentWidget()->findChild<QWidget *>(u"pagerBand"_s, Qt::FindDirectChildrenOnly);
        QVERIFY(band);
        QTRY_VERIFY_WITH_TIMEOUT(band->isVisible(), kelmtest::peerTimeout);
        QCOMPARE(band->width(), dialog->parentWidget()->width());
        QVERIFY(band->width() > dialog->width());
        const QPoint cardTop = dialog->mapTo(dialog->parentWidget(), QPoint());
        QVERIFY(band->y() > cardTop.y() && band->geometry().bottom() < cardTop.y() + dialog->height());
    }

    // The customer sees where the digits go before typing: a bordered cell per digit.
    void customerFieldShowsBeforeTheFirstDigit()
    {
        auto *dialog = new CustomerNumberDialog(QString());
        const auto shown = watch(m_window->navigator->pushDialog(dialog));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kelmtest::peerTimeout);
        auto *field = dialog->findChild<QWidget *>(u"numberEntryField"_s);
        QVERIFY(field);
        QVERIFY(field->width() >= 2 * 56);
        const QImage empty = field->grab().toImage();
        const QColor outline = Theme::colors().outline;
        int bordered = 0;
        for (int x = 0; x < empty.width(); ++x) {
            // Counts the pixels of the middle row that have exactly the outline colour. That row
            // misses the top and bottom borders and crosses the upright ones. A border two pixels
            // wide counts twice, so four is the least, not the exact number.
            bordered += QColor(empty.pixel(x, empty.height() / 2)) == outline ? 1 : 0;
        }
        // Two cells, each crossed at its left and right border.
        QVERIFY2(bordered >= 4, qPrintable(QString::number(bordered)));
    }

    // The dialog keeps its size and its keys their place from the first digit to an error, so
    // the next tap lands where the finger expects it.
    void keysStayPutWhileTyping_data()
    {
        QTest::addColumn<bool>("pager");
        QTest::newRow("pager") << true;
        QTest::newRow("customer") << false;
    }

    void keysStayPutWhileTyping()
    {
        QFETCH(bool, pager);
        NumberEntryDialog *dialog = pager
            ? static_cast<NumberEntryDialog *>(new ConusNumberDialog({.maximum = 30}))
            : new CustomerNumberDialog(QString());
        const auto shown = watch(m_window->navigator->pushDialog(dialog));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kelmtest::peerTimeout);
        QCoreApplication::processEvents();
        const QSize size = dialog->size();
        const QPoint keyAt = dialog->keys()->button(u"5"_s)->mapTo(dialog, QPoint());
        // The first step gives 4, the second 45. For the pager that is past 30, so the second
        // round measures the dialog with its error shown; the customer dialog takes 45 without
        // one.
        for (const QStringList &keys : {QStringList{u"4"_s}, QStringList{u"5"_s}}) {
            pressKeys(dialog, dialog->keys(), keys);
            // A size change caused by the key may come with a later event; without this the
            // comparison could pass before the layout moves.
            QCoreApplication::processEvents();
            QCOMPARE(dialog->size(), size);
            QCOMPARE(dialog->keys()->button(u"5"_s)->mapTo(dialog, QPoint()), keyAt);
        }
        QCOMPARE(dialog->isErrorShown(), pager);  // 45 is past the pager range
    }

    void closeKeepsTheOrderValues_data()
    {
        QTest::addColumn<bool>("pager");
        QTest::newRow("pager") << true;
        QTest::newRow("customer") << false;
    }

    void closeKeepsTheOrderValues()
    {
        QFETCH(bool, pager);
        setCurrentTableNo(u"12"_s);
        setCurrentCustomerNo(5);
        NumberEntryDialog *dialog = pager
            ? static_cast<NumberEntryDialog *>(new ConusNumberDialog({.text = currentTableNo(), .maximum = 30}))
            : new CustomerNumberDialog(QString::number(*currentCustomerNo()));
        QCOMPARE(dialog->entry(), pager ? u"12"_s : u"5"_s);  // starts from the current value
        const auto shown = watch(m_window->navigator->pushDialog(dialog));
        // The edit makes 13 of the pager's 12 and 3 of the customer's 5. Both lie in range, so it
        // is the close button alone that keeps them from being stored.
        pressKeys(dialog, dialog->keys(), {u"backspace"_s, u"3"_s});
        QVERIFY(kelmtest::tap(titledButton(dialog, u"close"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        // Closing answers with an invalid value, which tells it apart from "success".
        QVERIFY(!shown->value.isValid());
        QCOMPARE(currentTableNo(), u"12"_s);
        QCOMPARE(currentCustomerNo(), std::optional(5));
    }
};

KELM_TEST(TestNumberEntryDialogs)
#include "tst_numberEntryDialogs.moc"
