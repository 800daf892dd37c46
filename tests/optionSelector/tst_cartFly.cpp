// The picture's flight from a tile to the cart strip.

#include "selectorWorld.h"
#include "core/appSettings.h"
#include "support/accessibleLookup.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"

#include "core/enums.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "widgets/menu/cartFlyAnimation.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace selectorTest;
using namespace std::chrono_literals;
using CartFlyAnimation::Frame;

namespace {

// Direct children only, so a flight counts just when it is parented to the window itself, above
// the routes.
QList<CartFlight *> flightsOf(QWidget *window)
{
    return window->findChildren<CartFlight *>(Qt::FindDirectChildrenOnly);
}

}  // namespace

class TestCartFly : public QObject {
    Q_OBJECT

    QRect m_tile = QRect(100, 500, 120, 90);

private Q_SLOTS:
    void init() { setCartAnimationEnabled(true); }

    // The mode, the animation switch and the target are set through free functions and outlive a
    // test's world. They are put back here so that one test's card or mode does not reach the
    // next.
    void cleanup()
    {
        Utils::setAppMode(AppMode::user);
        setCartAnimationEnabled(false);
        CartFlyAnimation::setTarget(nullptr);
    }

    void path_data()
    {
        QTest::addColumn<qreal>("t");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<qreal>("opacity");

        // From (100, 500) 120 × 90 to the point (600, 100): landing top 81, d = 419.
        const qreal rise = 419 * 0.35 + 70;
        QTest::newRow("start") << 0.0 << QRectF(100, 500, 120, 90) << 1.0;
        // Halfway, the size is the mean of tile and landing: (120 + 38) / 2 = 79 by (90 + 38) / 2
        // = 64. The left edge is (100 + 581) / 2 = 340.5. The top is the straight line's 290.5
        // lifted by rise, 146.65 + 70 = 216.65, which gives 73.85.
        QTest::newRow("middle") << 0.5 << QRectF(340.5, (500 + 81) / 2.0 - rise, 79, 64) << 1.0;
        // A null rect makes path() compare the opacity alone. The fade fills the last quarter of
        // the flight: at t = 0.875 half of that quarter is left, hence 0.5.
        QTest::newRow("fade begins") << 0.75 << QRectF() << 1.0;
        QTest::newRow("half faded") << 0.875 << QRectF() << 0.5;
        QTest::newRow("landed") << 1.0 << QRectF(581, 81, 38, 38) << 0.0;
    }

    void path()
    {
        QFETCH(qreal, t);
        QFETCH(QRectF, rect);
        QFETCH(qreal, opacity);
        const Frame frame = CartFlyAnimation::flyFrame(t, QRectF(100, 500, 120, 90), QPointF(600, 100));
        if (!rect.isNull()) {
            QCOMPARE(frame.rect, rect);
        }
        QCOMPARE(frame.opacity, opacity);
    }

    void playsOnlyOnAKioskThatWantsIt_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<bool>("preference");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("flights");

        QTest::newRow("kiosk") << AppMode::kiosk << true << true << 1;
        QTest::newRow("preference off") << AppMode::kiosk << false << true << 0;
        QTest::newRow("waiter") << AppMode::waiter << true << true << 0;
        QTest::newRow("no picture") << AppMode::kiosk << true << false << 0;
    }

    void playsOnlyOnAKioskThatWantsIt()
    {
        QFETCH(AppMode, mode);
        QFETCH(bool, preference);
        QFETCH(bool, picture);
        QFETCH(int, flights);
        SelectorWorld world;
        // The world gets ready as a kiosk in each row and takes the row's mode afterwards, so the
        // rows differ only in what holds when trigger() runs.
        Utils::setAppMode(AppMode::kiosk);
        QVERIFY(world.ready());
        Utils::setAppMode(mode);
        setCartAnimationEnabled(preference);

        CartFlyAnimation::trigger(picture ? world.imageUrl(u"burger"_s) : QString(), m_tile);

        // Counted without waiting: trigger() has to create the flight before it returns.
        QCOMPARE(flightsOf(world.window.get()).size(), flights);
    }

    // The strip's card appears after the tap: the flight aims at it from the next frame on.
    void retargetsToTheRegisteredCard()
    {
        SelectorWorld world;
        Utils::setAppMode(AppMode::kiosk);
        QVERIFY(world.ready());
        // Target points are in global coordinates, so the window's origin is added to the expected
        // positions.
        const QPoint origin = world.window->mapToGlobal(QPoint(0, 0));
        auto *card = new QWidget(world.window.get());
        card->setGeometry(900, 700, 60, 80);
        card->show();

        CartFlyAnimation::trigger(world.imageUrl(u"burger"_s), m_tile);
        CartFlight *flight = flightsOf(world.window.get()).value(0);
        QVERIFY(flight);
        // With no card registered the flight aims at a fallback point: the middle of the 1280 wide
        // window and 80 above the bottom of its 800.
        QCOMPARE(flight->targetPoint(), QPointF(origin) + QPointF(640, 720));
        CartFlyAnimation::setTarget(card);

        // The centre of the card: 900 + 60 / 2 = 930 and 700 + 80 / 2 = 740. It is polled because
        // the flight picks up the new target on a later frame.
        QTRY_COMPARE_WITH_TIMEOUT(flight->targetPoint(), QPointF(origin) + QPointF(930, 740), kelmtest::peerTimeout);
        // Above every route of the navigator.
        QVERIFY(world.window->children().last() == flight);
    }

    void twoFlightsEndOnTheirOwn()
    {
        SelectorWorld world;
        Utils::setAppMode(AppMode::kiosk);
        QVERIFY(world.ready());
        CartFlyAnimation::trigger(world.imageUrl(u"burger"_s), m_tile);
        // Started while the first is still in the air, 200 to the right; the second must neither
        // replace nor cancel it.
        CartFlyAnimation::trigger(world.imageUrl(u"burger"_s), m_tile.translated(200, 0));
        QCOMPARE(flightsOf(world.window.get()).size(), 2);

        // Nothing here removes the flights, so the count reaches 0 only if they delete themselves
        // on landing.
        QTRY_COMPARE_WITH_TIMEOUT(flightsOf(world.window.get()).size(), 0, kelmtest::peerTimeout);
    }

    // Confirming a root selector opened from a tile sends the picture flying.
    void confirmingFliesFromTheTile()
    {
        SelectorWorld world;
        Utils::setAppMode(AppMode::kiosk);
        QVERIFY(world.ready());
        // No card is tapped in this test. With min = 1 the group's sole option is chosen on
        // loading, although it is not a default, and that is where "A<burger x1" in the cart comes
        // from.
        world.offer(u"burger"_s, {{.name = u"A"_s, .min = 1}});
        world.open(world.product(u"burger"_s), {.sourceRect = m_tile});

        // Looked up by the translated label, so the test holds in whichever language is loaded.
        QAccessibleInterface *confirm = kelmtest::findAccessible(
            world.navigator->top(), QAccessible::Button, Lang::get(u"add_to_cart"_s));
        QVERIFY(confirm);
        kelmtest::pressAccessible(confirm);

        QTRY_COMPARE_WITH_TIMEOUT(flightsOf(world.window.get()).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.cartLines(), u"burger x1, A<burger x1"_s);
    }
};

KELM_TEST(TestCartFly)
#include "tst_cartFly.moc"
