// Which options start chosen, group by group, and the load that asks the back office for them.

#include "core/utils.h"
#include "models/branch.h"
#include "optionsWorld.h"
#include "providers/dataProvider.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace optionsTest;

// Checks the units a group starts with, then the load that fetches the groups. The starting rules
// are tested on the static startingUnits() with groups written as short text, so they need neither
// a provider nor an open selection. The other tests open a selection and look at the request sent,
// the groups received and the choices made. Expected units are compared in order, so "B,A,A" and
// "A,A,B" are different results.
class TestOptionStart : public QObject {
    Q_OBJECT

    OptionsWorld world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.start()); }
    void init() { world.reset(); }
    // The current branch is shared by the whole process. Qt Test runs cleanup() after a failed
    // test too, so a branch id set by one row cannot leak into the next.
    void cleanup() { Branch::setCurrent(Branch()); }

    void startingUnits_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("start");

        QTest::newRow("nothing marked, no minimum") << u"multi | A | B"_s << u""_s;
        QTest::newRow("single, minimum 1, nothing marked") << u"single min=1 | A | B"_s << u"A"_s;
        // The mark decides here, not the position: D is last in the group and still wins over the
        // locked L and the unmarked A.
        QTest::newRow("single: a default before a locked option")
            << u"single | A | L locked | D default"_s << u"D"_s;
        QTest::newRow("single: a locked option before an item minimum")
            << u"single | A | M min=1 | L locked"_s << u"L"_s;
        QTest::newRow("min 2 max 2, first without limit") << u"multi min=2 max=2 | A | B"_s << u"A,A"_s;
        // A stops at its own limit of 1 and B is not drawn in, so the group starts one unit short
        // of its minimum of 2.
        QTest::newRow("min 2 max 2, first limited to 1")
            << u"multi min=2 max=2 | A max=1 | B"_s << u"A"_s;
        // L has no limit of its own, so it fills all 3 places and the defaults D and E get none.
        // Without a group maximum, as in the next row, it takes a single unit and D still gets its
        // own.
        QTest::newRow("max 3: an unlimited locked option takes all")
            << u"multi max=3 | L locked | D default | E default"_s << u"L,L,L"_s;
        QTest::newRow("no max: an unlimited locked option takes one")
            << u"multi | L locked | D default"_s << u"L,D"_s;
        // L takes its 2 units, D adds 1, and the fourth place stays free: a maximum is not a
        // target.
        QTest::newRow("a limited locked option, then defaults")
            << u"multi max=4 | L locked max=2 | D default"_s << u"L,L,D"_s;
        QTest::newRow("default quantities") << u"multi | A default dq=2 | B default"_s << u"A,A,B"_s;
        // The item's limits correct the quantity both ways: A rises to its minimum of 2, and B's 5
        // is cut to its maximum of 3.
        QTest::newRow("default quantity within the item's limits")
            << u"multi | A default min=2 | B default dq=5 max=3"_s << u"A,A,B,B,B"_s;
        QTest::newRow("item minimums") << u"multi | A | B min=2"_s << u"B,B"_s;
        QTest::newRow("the group's max cuts the defaults")
            << u"multi max=2 | A default dq=2 | B default"_s << u"A,A"_s;
        // The default B comes first with 1 unit, then A is added twice to reach 3, which gives the
        // order B,A,A.
        QTest::newRow("the first option tops up to the minimum")
            << u"multi min=3 | A | B default"_s << u"B,A,A"_s;
        QTest::newRow("a group max of 0 starts empty") << u"multi max=0 | A default"_s << u""_s;
    }

    void startingUnits()
    {
        QFETCH(QString, group);
        QFETCH(QString, start);
        world.offer(u"burger"_s, {group});
        QCOMPARE(describe(OptionSelection::startingUnits(world.groupOf(u"burger"_s))), start);
    }

    void loadKeysEveryGroupForTheBranch_data()
    {
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QByteArray>("query");

        QTest::newRow("outside kiosk mode") << QString() << QByteArray("productId=burger");
        QTest::newRow("kiosk branch") << u"b-1"_s << QByteArray("productId=burger&branchId=b-1");
    }

    void loadKeysEveryGroupForTheBranch()
    {
        QFETCH(QString, branchId);
        QFETCH(QByteArray, query);
        Branch branch;
        branch.id = branchId;
        // Set before open(), because the load puts the current branch's id into its query.
        Branch::setCurrent(branch);
        world.offer(u"burger"_s, {u"multi | A"_s, u"single | S default | T"_s});
        DataProvider provider;

        const auto selection = world.open(provider, rootProduct());

        QCOMPARE(world.office.requests().size(), 1);
        QCOMPARE(world.office.requests().first().query, query);
        QVERIFY(!selection->isLoading());
        QVERIFY(!selection->loadFailed());
        QCOMPARE(selection->groups().size(), 2);
        // The first group has nothing chosen and still has its key, so code that goes through the
        // selections meets every group.
        QCOMPARE(selection->selections().keys(), (QStringList{u"burger-t1"_s, u"burger-t2"_s}));
        QCOMPARE(describe(selection->selections()), u"S"_s);
    }

    void existingChoicesReplaceTheDefaults()
    {
        world.offer(u"burger"_s, {u"multi | A default | B"_s});
        DataProvider provider;
        const SubProductNestedResult existing = world.resultOf(u"burger"_s, u"B,B"_s);

        const auto selection = world.open(provider, rootProduct(), {.existingResult = existing});

        // The stored choices are taken over whole: B twice, without the default A being merged in.
        QCOMPARE(selection->selections(), existing.selections);
    }
};

KELM_TEST(TestOptionStart)
#include "tst_optionStart.moc"
