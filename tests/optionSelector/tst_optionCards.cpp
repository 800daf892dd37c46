// What the cards and group titles show for the options the back office sends.

#include "selectorWorld.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"

#include "components/widgets/myText.h"
#include "providers/dataProvider.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "widgets/menu/products/subProduct/optionCard.h"
#include "widgets/menu/products/subProduct/optionGroupSection.h"
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace selectorTest;
using namespace std::chrono_literals;

namespace {

// Searches the whole subtree, so the list can hold more than the title and the limits. Callers
// therefore test with contains() and not by position.
QStringList sectionTexts(OptionGroupSection *section)
{
    QStringList texts;
    for (const MyText *text : section->findChildren<MyText *>()) {
        texts.append(text->text());
    }
    return texts;
}

// The colour is taken by value, so the caller's palette entry keeps its own alpha.
QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

}  // namespace

class TestOptionCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Badges give the price in thousands without trailing zeros: 1500 is "+1.5k", 2000 is "+2k"
    // and 500 is "+0.5k". A free option has an empty badge. The chosen rows get their selection
    // from isDefault, since the test taps nothing.
    void cardLooks_data()
    {
        QTest::addColumn<Option>("option");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("badge");

        QTest::newRow("single chosen, priced")
            << Option{.name = u"A"_s, .min = 1, .price = 1500, .isDefault = true} << true
            << u"+1.5k"_s;
        QTest::newRow("single plain, free") << Option{.name = u"A"_s} << false << QString();
        QTest::newRow("multi chosen, 2000")
            << Option{.name = u"A"_s, .isMultiple = true, .price = 2000, .isDefault = true}
            << true << u"+2k"_s;
        QTest::newRow("multi plain, 500")
            << Option{.name = u"A"_s, .isMultiple = true, .price = 500} << false << u"+0.5k"_s;
    }

    void cardLooks()
    {
        QFETCH(Option, option);
        QFETCH(bool, selected);
        QFETCH(QString, badge);
        SelectorWorld world;
        QVERIFY(world.ready());
        // B lands in the same group as A because both keep the default type, so it has to repeat
        // isMultiple for the group to be consistent. It has no price and serves as the card
        // without a badge.
        world.offer(u"burger"_s, {option, Option{.name = u"B"_s, .isMultiple = option.isMultiple}});
        world.open(world.product(u"burger"_s));

        OptionCard *card = world.card(u"A"_s);
        QVERIFY(card);
        // Taken from the loaded menu's style, so the expected colours follow the theme instead of
        // being fixed here.
        const optionLook::Colors colors = optionLook::colors(world.provider->menu().style);
        QCOMPARE(card->isSelected(), selected);
        // The fill is polled because it may need some frames to reach its final colour; the border
        // is read once, after the fill has settled.
        QTRY_COMPARE_WITH_TIMEOUT(card->fillColor(), selected ? withAlpha(colors.selection, 0.3f) : colors.page,
                                  kelmtest::peerTimeout);
        QCOMPARE(card->borderColor(), selected ? colors.selection : colors.unselectedBorder);
        QCOMPARE(card->badgeText(), badge);
        QCOMPARE(world.card(u"B"_s)->badgeText(), QString());
    }

    // A locked option that starts with units shows a stepper whose halves do nothing.
    void lockedStepperIgnoresBothHalves()
    {
        SelectorWorld world;
        QVERIFY(world.ready());
        // L has neither a default nor a minimum, yet it starts at 3: being locked, it takes the
        // group's whole maximum.
        world.offer(u"burger"_s, {{.name = u"L"_s, .isMultiple = true, .max = 3, .isLocked = true},
                                  {.name = u"B"_s, .isMultiple = true, .max = 3}});
        world.open(world.product(u"burger"_s));
        OptionCard *locked = world.card(u"L"_s);
        QCOMPARE(locked->count(), 3);
        QVERIFY(locked->minusHalf() && locked->plusHalf());
        // White at about 35 % opacity (89 of 255), the dimmed sign of a locked stepper;
        // stepperCounts() expects solid white on a usable one.
        QCOMPARE(locked->stepperSignColor(), QColor(255, 255, 255, 89));

        QVERIFY(kelmtest::tap(locked->minusHalf()));
        QVERIFY(kelmtest::tap(locked->plusHalf()));
        // No change is expected, so there is nothing to poll for. A few ticks pass to give a wrong
        // change time to show before the count is read again.
        kelmtest::letTimerTicksPass(10ms, 5);

        QCOMPARE(locked->count(), 3);
        // B has no units and therefore no stepper.
        QVERIFY(!world.card(u"B"_s)->minusHalf());
        // The taps must not have opened or closed a route either.
        QVERIFY(world.navigator->top() == world.selector());
    }

    void stepperCounts()
    {
        SelectorWorld world;
        QVERIFY(world.ready());
        // Neither the group nor the option has a maximum, so the count may go past 1.
        world.offer(u"burger"_s, {{.name = u"A"_s, .isMultiple = true}});
        world.open(world.product(u"burger"_s));
        OptionCard *card = world.card(u"A"_s);

        // At 0 the card has no halves, so the first unit comes from a tap on the card itself.
        // Waiting for the count of 1 matters, as the plus half used next exists only from then on.
        QVERIFY(kelmtest::tap(card));
        QTRY_COMPARE_WITH_TIMEOUT(card->count(), 1, kelmtest::peerTimeout);
        QCOMPARE(card->stepperSignColor(), QColor(Qt::white));
        QVERIFY(kelmtest::tap(card->plusHalf()));
        QTRY_COMPARE_WITH_TIMEOUT(card->count(), 2, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(card->minusHalf()));
        // The second tap down needs no wait: after the first the count is still 1, so the minus
        // half is still there. From 0 on both the units and the half are gone.
        QVERIFY(kelmtest::tap(card->minusHalf()));
        QTRY_COMPARE_WITH_TIMEOUT(card->count(), 0, kelmtest::peerTimeout);
        QVERIFY(!card->minusHalf());
    }

    void twoLineNames_data()
    {
        QTest::addColumn<bool>("isMultiple");
        QTest::addColumn<QString>("longName");
        QTest::addColumn<bool>("twoLines");

        QTest::newRow("single, short names") << false << u"Бяслаг"_s << false;
        QTest::newRow("single, one long name") << false << u"Гурван төрлийн бяслагтай соус"_s << true;
        QTest::newRow("multi, one long name") << true << u"Гурван төрлийн бяслагтай соус"_s << true;
    }

    // One name too long for a card gives the whole group room for two lines.
    void twoLineNames()
    {
        QFETCH(bool, isMultiple);
        QFETCH(QString, longName);
        QFETCH(bool, twoLines);
        SelectorWorld world;
        QVERIFY(world.ready());
        // Both options share the default type and so form one group, which is what lets the long
        // name affect the short one.
        world.offer(u"burger"_s, {{.name = u"A"_s, .isMultiple = isMultiple},
                                  {.name = longName, .isMultiple = isMultiple}});
        world.open(world.product(u"burger"_s));

        OptionGroupSection *section = world.selector()->sections().value(0);
        QCOMPARE(section->hasTwoLineNames(), twoLines);
        // "A" fits on one line but must report the same as its neighbour. With a long name in the
        // group both cards have room for two lines and equal heights, so the row stays even.
        for (OptionCard *card : section->cards()) {
            QCOMPARE(card->hasTwoLineName(), twoLines);
        }
        QCOMPARE(world.card(u"A"_s)->height(), world.card(longName)->height());
    }

    // The minimum is shown even when it is 0, while a maximum of 0 is sent as null and leaves its
    // part out. Limits 1 and 3 give both parts joined by " · ". An empty type name falls back to
    // the general "sub_product" text.
    void groupTitleAndLimits_data()
    {
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("limits");

        const QString minText = Lang::get(u"min_select"_s);
        const QString maxText = Lang::get(u"max_select"_s);
        QTest::newRow("no limits") << u"Соус"_s << 0 << 0 << u"Соус"_s << minText + u": 0"_s;
        QTest::newRow("both limits") << u"Соус"_s << 1 << 3 << u"Соус"_s
                                     << minText + u": 1 · "_s + maxText + u": 3"_s;
        QTest::newRow("no name") << QString() << 0 << 0 << Lang::get(u"sub_product"_s)
                                 << minText + u": 0"_s;
    }

    void groupTitleAndLimits()
    {
        QFETCH(QString, typeName);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(QString, title);
        QFETCH(QString, limits);
        SelectorWorld world;
        QVERIFY(world.ready());
        world.offer(u"burger"_s,
                    {{.name = u"A"_s, .typeName = typeName, .isMultiple = true, .min = min, .max = max}});
        world.open(world.product(u"burger"_s));

        const QStringList texts = sectionTexts(world.selector()->sections().value(0));
        // On failure the message lists the texts that were found, joined by " | ".
        QVERIFY2(texts.contains(title), qPrintable(texts.join(u" | "_s)));
        QVERIFY2(texts.contains(limits), qPrintable(texts.join(u" | "_s)));
    }

    // Portrait 400 → about 114, portrait 1080 → about 154, landscape 1920 → 160.
    void cardWidth_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<int>("width");

        QTest::newRow("portrait 400") << QSizeF(400, 800) << 114;
        QTest::newRow("portrait 1080") << QSizeF(1080, 1920) << 154;
        QTest::newRow("landscape 1920") << QSizeF(1920, 1080) << 160;
    }

    // Needs no world, as the width depends on the window's size alone. The cast cuts off the
    // fraction, so an expected 114 accepts anything from 114 up to, but not including, 115.
    void cardWidth()
    {
        QFETCH(QSizeF, window);
        QFETCH(int, width);
        QCOMPARE(int(optionLook::cardWidth(window)), width);
    }
};

KELM_TEST(TestOptionCards)
#include "tst_optionCards.moc"
