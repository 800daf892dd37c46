// A keypad taller than the window: the gift card's seven rows of keys on the smallest window a
// restaurant runs (1024 x 768). The card stays inside the window and scrolls, so its last row
// and its buttons are reached by taps on its scroll bar.

#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/menu/payment/modals/voucherDialog.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using kittest::watch;

namespace {

// Whether all of `widget` shows through the card's scroll area.
bool shown(const QScrollArea *area, const QWidget *widget)
{
    const QRect rect(widget->mapTo(area->viewport(), QPoint()), widget->size());
    return area->viewport()->rect().contains(rect);
}

}  // namespace

class TestTallKeypad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lastRowReachedByScrolling()
    {
        kittest::Window window(QSize(1024, 768));
        QVERIFY(window.exposed);
        auto *dialog = new VoucherDialog(Lang::get(u"enter_the_PROMO_code_for_the_gift_card"_s));
        const auto answered = watch(window.navigator->pushDialog(dialog));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kelmtest::peerTimeout);
        const QRect card(dialog->mapTo(window.window.get(), QPoint()), dialog->size());
        QVERIFY2(window.window->rect().contains(card), qPrintable(u"card at %1,%2 %3x%4"_s.arg(card.x())
                                                                       .arg(card.y()).arg(card.width())
                                                                       .arg(card.height())));
        auto *area = dialog->findChild<QScrollArea *>();
        QVERIFY(area);
        QScrollBar *bar = area->verticalScrollBar();
        QVERIFY(bar->isVisible());

        for (const QString &key : {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}) {
            QVERIFY2(shown(area, dialog->key(key)), qPrintable(key));
            QVERIFY(kelmtest::tap(dialog->key(key)));
        }
        QAbstractButton *last = dialog->key(u"K"_s);
        QVERIFY(!shown(area, dialog->doneButton()));
        for (int tap = 0; tap < 10 && !shown(area, dialog->doneButton()); ++tap) {
            QVERIFY(kelmtest::tap(bar, QPoint(bar->width() / 2, bar->height() - 4)));
        }
        QVERIFY(shown(area, last));
        QVERIFY(shown(area, dialog->doneButton()));
        QVERIFY(kelmtest::tap(last));
        QCOMPARE(dialog->code(), u"12345K"_s);
        QVERIFY(kelmtest::tap(dialog->doneButton()));
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        QCOMPARE(answered->value, QVariant(u"12345K"_s));
    }

    // Where the keypad fits, it shows whole, without a scroll bar.
    void fittingKeypadDoesNotScroll()
    {
        kittest::Window window(QSize(1366, 1000));
        QVERIFY(window.exposed);
        auto *dialog = new VoucherDialog(Lang::get(u"enter_the_PROMO_code_for_the_gift_card"_s));
        watch(window.navigator->pushDialog(dialog));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kelmtest::peerTimeout);
        auto *area = dialog->findChild<QScrollArea *>();
        QVERIFY(area);
        QTRY_VERIFY_WITH_TIMEOUT(!area->verticalScrollBar()->isVisible(), kelmtest::peerTimeout);
        QVERIFY(shown(area, dialog->key(u"K"_s)));
        QVERIFY(shown(area, dialog->doneButton()));
    }
};

KELM_TEST(TestTallKeypad)
#include "tst_tallKeypad.moc"
