// The sign that more options lie below the fold.

#include "selectorWorld.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"

#include "widgets/menu/products/subProduct/optionScrollHint.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace selectorTest;
using namespace std::chrono_literals;

namespace {

// Deals the options out in turn to the types t0 to t3, so neighbours in the list belong to
// different groups. A count of 48 gives four groups of 12, and a count of 2 gives two groups of
// one.
QList<Option> manyOptions(int count)
{
    QList<Option> options;
    for (int i = 0; i < count; ++i) {
        options.append({.name = u"Сонголт "_s + QString::number(i + 1),
                        .type = u"t"_s + QString::number(i % 4),
                        .isMultiple = true,
                        .showImage = true});
    }
    return options;
}

}  // namespace

class TestScrollHint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void absentWhenTheListFits()
    {
        SelectorWorld world;
        QVERIFY(world.ready());
        world.offer(u"burger"_s, manyOptions(2));
        world.open(world.product(u"burger"_s));
        // Gives a hint that would appear late the time to do so, since its absence cannot be
        // polled for.
        kelmtest::letTimerTicksPass(10ms, 5);

        QCOMPARE(world.selector()->optionList()->verticalScrollBar()->maximum(), 0);
        QVERIFY(!world.selector()->scrollHint()->isShown());
        QVERIFY(!world.selector()->scrollHint()->isVisible());
    }

    // Shown while the list can scroll, gone after 20 down and not back when scrolled up again.
    void goesAfterTwentyForGood()
    {
        SelectorWorld world;
        QVERIFY(world.ready());
        world.offer(u"burger"_s, manyOptions(48));
        world.open(world.product(u"burger"_s));
        OptionScrollHint *hint = world.selector()->scrollHint();
        QScrollBar *bar = world.selector()->optionList()->verticalScrollBar();

        QTRY_VERIFY_WITH_TIMEOUT(hint->isShown(), kelmtest::peerTimeout);
        QVERIFY(hint->isVisible());
        // setValue() clamps to the maximum, so with a shorter range the step from 20 to 21 below
        // would prove nothing.
        QVERIFY(bar->maximum() > 20);
        // A growing offset shows that the hint is moving and not merely visible.
        QTRY_VERIFY_WITH_TIMEOUT(hint->offset() > 0, kelmtest::peerTimeout);

        // The limit is exclusive: 20 keeps the hint and 21 dismisses it.
        bar->setValue(20);
        QVERIFY(hint->isShown());
        bar->setValue(21);
        QVERIFY(!hint->isShown());
        // Back at the top the list can scroll again, the very state that showed the hint at first.
        // The ticks leave it time to return, which it must not do.
        bar->setValue(0);
        kelmtest::letTimerTicksPass(10ms, 3);
        QVERIFY(!hint->isShown());
        QVERIFY(!hint->isVisible());
    }
};

KELM_TEST(TestScrollHint)
#include "tst_scrollHint.moc"
