// What a tap does under the group's and the option's limits, and taps that open a nested
// selector: its confirmation is applied, its dismissal changes nothing.

#include "optionsWorld.h"
#include "providers/dataProvider.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace optionsTest;

// Plays taps on an open selection and compares the units left and the warnings shown. Groups,
// starting units and taps are written as short text, and the start is passed in as an existing
// result, so it does not depend on the default rules. For a tap that opens a nested selector, the
// test first queues a script in the world, which plays the nested selector's part while the outer
// tap waits for it. Scripts are used in the order of the openings, one for each.
class TestOptionTaps : public QObject {
    Q_OBJECT

    OptionsWorld world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.start()); }
    void init() { world.reset(); }

    // In the taps, "+A" adds a unit, "-A" takes one away, "=B" picks in a single-choice group, and
    // "x0" removes the unit at index 0. A space separates two taps.
    void taps_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("taps");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("warning");

        // The group is full with A,B, so the last unit, B, gives way and C is appended: A,C.
        QTest::newRow("room is made from the end")
            << u"multi max=2 | A | B | C"_s << u"A,B"_s << u"+C"_s << u"A,C"_s << u""_s;
        // Seen from the end, B is at its minimum of 1 and L is locked, so A is the first unit that
        // may go: L,B, then C.
        QTest::newRow("room skips locked units and item minimums")
            << u"multi max=3 | A | B min=1 | L locked | C"_s << u"A,L,B"_s << u"+C"_s << u"L,B,C"_s
            << u""_s;
        // The last unit is an A, but removing it to add another A would gain nothing, so B goes
        // instead.
        QTest::newRow("room skips the added option")
            << u"multi max=2 | A | B"_s << u"B,A"_s << u"+A"_s << u"A,A"_s << u""_s;
        // Only the units an item minimum needs are protected: the second A is above A's minimum of
        // 1 and gives way.
        QTest::newRow("room takes a unit above its item minimum")
            << u"multi max=2 | A min=1 | B"_s << u"A,A"_s << u"+B"_s << u"A,B"_s << u""_s;
        // Both units are protected, so the group stays as it was and the warning carries the
        // group's maximum and name.
        QTest::newRow("a full group without a removable unit")
            << u"multi max=2 name=Extras | L locked | A min=1 | B"_s << u"L,A"_s << u"+B"_s
            << u"L,A"_s << u"group_max_selected 2 Extras"_s;
        QTest::newRow("a full group of the added option")
            << u"multi max=2 name=Extras | A | B"_s << u"A,A"_s << u"+A"_s << u"A,A"_s
            << u"group_max_selected 2 Extras"_s;
        // Both limits are reached at 2 here; the warning names the option A and not the group,
        // which shows the order of the checks.
        QTest::newRow("the item limit is tried first")
            << u"multi max=2 | A max=2 | B"_s << u"A,A"_s << u"+A"_s << u"A,A"_s
            << u"item_max_selected 2 A"_s;
        QTest::newRow("a group max of 0 takes nothing")
            << u"multi max=0 name=Extras | A"_s << u""_s << u"+A"_s << u""_s
            << u"group_max_selected 0 Extras"_s;
        QTest::newRow("minus at the item minimum")
            << u"multi | A min=2 | B"_s << u"A,A"_s << u"-A"_s << u"A,A"_s
            << u"item_min_selected 2 A"_s;
        // The search runs from the end, so of A,B,A the third unit goes and A,B is left. The next
        // row removes by index and leaves B,A.
        QTest::newRow("minus takes the last unit")
            << u"multi | A | B"_s << u"A,B,A"_s << u"-A"_s << u"A,B"_s << u""_s;
        QTest::newRow("remove takes that very unit")
            << u"multi | A | B"_s << u"A,B,A"_s << u"x0"_s << u"B,A"_s << u""_s;
        QTest::newRow("a locked option takes no tap")
            << u"multi | L locked | A"_s << u"L"_s << u"+L -L x0"_s << u"L"_s << u""_s;
        // With the minimum equal to the maximum, taking A away would leave 1 unit of 2, so the
        // other option fills the gap: B,B.
        QTest::newRow("two options of a fixed size: the other takes the unit")
            << u"multi min=2 max=2 | A | B"_s << u"A,B"_s << u"-A"_s << u"B,B"_s << u""_s;
        // B cannot take the freed unit, so A returns, but at the end: the counts are unchanged and
        // the order becomes B,A. A full B, in the next row, has the same effect.
        QTest::newRow("two options of a fixed size: the other is locked")
            << u"multi min=2 max=2 | A | B locked"_s << u"A,B"_s << u"-A"_s << u"B,A"_s << u""_s;
        QTest::newRow("two options of a fixed size: the other is full")
            << u"multi min=2 max=2 | A | B max=1"_s << u"A,B"_s << u"-A"_s << u"B,A"_s << u""_s;
        // The second tap on B does not clear the choice.
        QTest::newRow("single: a tap replaces the choice")
            << u"single | A | B"_s << u"A"_s << u"=B =B"_s << u"B"_s << u""_s;
        QTest::newRow("single: a locked option takes no tap")
            << u"single | A | L locked"_s << u"A"_s << u"=L"_s << u"A"_s << u""_s;
        // Locked means that the option itself takes no tap; it does not keep its place when
        // another option is picked.
        QTest::newRow("single: a locked choice is replaced")
            << u"single | L locked | B"_s << u"L"_s << u"=B"_s << u"B"_s << u""_s;
    }

    void taps()
    {
        QFETCH(QString, group);
        QFETCH(QString, start);
        QFETCH(QString, taps);
        QFETCH(QString, after);
        QFETCH(QString, warning);
        world.offer(u"burger"_s, {group});
        DataProvider provider;
        const auto selection = world.open(provider, rootProduct(),
                                          {.existingResult = world.resultOf(u"burger"_s, start)});

        QCoro::waitFor(perform(*selection, taps));

        QCOMPARE(describe(selection->selections()), after);
        // All warnings are joined, so a second one, or one in a row that expects none, fails the
        // test as well.
        QCOMPARE(world.warnings.join(u'\n'), warning);
    }

    void nestedChoice_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<QString>("nested");  // the nested selector's taps
        QTest::addColumn<QString>("after");

        // B is removed to make room for N before the nested selector opens. Confirming keeps that
        // and gives A,N(y); in the next row, dismissing must bring B back as well as leave N out.
        QTest::newRow("added and confirmed")
            << u"multi max=2 | A | B | N options"_s << u"A,B"_s << u"+N"_s << u"=y confirm"_s
            << u"A,N(y)"_s;
        QTest::newRow("added and dismissed: the room made comes back")
            << u"multi max=2 | A | B | N options"_s << u"A,B"_s << u"+N"_s << u"close"_s
            << u"A,B"_s;
        // The script confirms without a tap: N's group has a minimum of 1, so x is already chosen.
        QTest::newRow("single choice confirmed")
            << u"single | A | N options"_s << u"A"_s << u"=N"_s << u"confirm"_s << u"N(x)"_s;
        QTest::newRow("single choice dismissed")
            << u"single | A | N options"_s << u"A"_s << u"=N"_s << u"close"_s << u"A"_s;
        // "e1" edits the unit at index 1, which is N(x) in A,N(x).
        QTest::newRow("a unit's choices edited")
            << u"multi | A | N options"_s << u"A,N(x)"_s << u"e1"_s << u"=y confirm"_s
            << u"A,N(y)"_s;
        QTest::newRow("a unit's edit dismissed")
            << u"multi | A | N options"_s << u"A,N(x)"_s << u"e1"_s << u"=y close"_s
            << u"A,N(x)"_s;
    }

    void nestedChoice()
    {
        QFETCH(QString, group);
        QFETCH(QString, start);
        QFETCH(QString, tap);
        QFETCH(QString, nested);
        QFETCH(QString, after);
        world.offer(u"burger"_s, {group});
        world.offer(u"N"_s, {u"single min=1 | x | y"_s});
        DataProvider provider;
        const auto selection = world.open(provider, rootProduct(),
                                          {.existingResult = world.resultOf(u"burger"_s, start)});
        world.scripts = {doing(nested)};

        QCoro::waitFor(perform(*selection, tap));

        QCOMPARE(describe(selection->selections()), after);
        // A dismissed selector leaves the same units as one that never opened; the used-up script
        // proves that it did open.
        QVERIFY(world.scripts.isEmpty());
        QVERIFY(provider.saleItems().isEmpty());
    }

    // The nested selector opens on the unit's own choices, and a nested one of the nested
    // reaches the same opener.
    void nestedSelectorsStartFromTheUnitsChoices()
    {
        world.offer(u"burger"_s, {u"single | A | N options"_s});
        world.offer(u"N"_s, {u"multi | M options | x"_s});
        world.offer(u"M"_s, {u"single | z | w"_s});
        DataProvider provider;
        const auto selection = world.open(
            provider, rootProduct(), {.existingResult = world.resultOf(u"burger"_s, u"N(M(z),x)"_s)});
        // The first script runs in N's selector, where "e0" edits M(z) and so opens M's selector.
        // The second script answers that one while the first is still waiting, so the order of the
        // list matters.
        world.scripts = {doing(u"e0 confirm"_s), doing(u"=w confirm"_s)};

        // N is already the choice, and tapping it again opens its options for editing.
        QCoro::waitFor(perform(*selection, u"=N"_s));

        QCOMPARE(world.nestedOpenings.size(), 2);
        QCOMPARE(describe(world.nestedOpenings.at(0)->selections), u"M(z),x"_s);
        QCOMPARE(describe(world.nestedOpenings.at(1)->selections), u"z"_s);
        QCOMPARE(describe(selection->selections()), u"N(M(w),x)"_s);
    }
};

KELM_TEST(TestOptionTaps)
#include "tst_optionTaps.moc"
