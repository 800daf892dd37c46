// How the branch page reads what its editors answer: number ranges, and the hours sheet's pair,
// which then travels as "HH:mm:ss" in the branch's body.

#include "components/modals/startAndEndTimePickerModal.h"
#include "models/branch.h"
#include "support/testRegistry.h"
#include "widgets/restaurant/branch/branchValues.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Checks the helpers behind the branch page with plain values, without a page or a back office.
// The hours test takes an answer through hourPairFromText into a Branch and reads it back twice,
// as the row's text and as the body made by toMap. The floor test builds a branch by hand, asks
// nextFloor for one more and passes the result to overlappingFloor, so the two helpers have to
// agree. Nothing is shared between the tests.
class TestBranchValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hoursTravelAsTimesOfDay_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::newRow("day") << u"08:00---22:30"_s << u"08:00-22:30"_s << u"08:00:00"_s << u"22:30:00"_s;
        // Without the "---" there is no pair, so the half that was given is dropped as well: both
        // hours become midnight, not 08:00 beside an empty close.
        QTest::newRow("one half") << u"08:00"_s << u"00:00-00:00"_s << u"00:00:00"_s << u"00:00:00"_s;
    }

    void hoursTravelAsTimesOfDay()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QFETCH(QString, open);
        QFETCH(QString, close);
        Branch branch = Branch::newBranch();
        const HourPair read = hourPairFromText(answer);
        branch.openHour = read.open;
        branch.closedHour = read.close;
        QCOMPARE(branchValues::hoursText(branch.openHour, branch.closedHour), shown);
        const QJsonObject body = branch.toMap().toJsonValue().toObject();
        QCOMPARE(body[u"openHour"_s].toString(), open);
        QCOMPARE(body[u"closedHour"_s].toString(), close);
    }

    // A new floor follows the floor with the highest tables, as many as it has; a branch
    // without floors starts at 1 to 99, and the range stays within four digits.
    void nextFloor_data()
    {
        QTest::addColumn<QList<QList<int>>>("floors");  // number, first table, last table
        QTest::addColumn<QList<int>>("next");
        QTest::newRow("none") << QList<QList<int>>{} << QList<int>{1, 1, 99};
        QTest::newRow("after floor 1") << QList<QList<int>>{{1, 1, 20}} << QList<int>{2, 21, 40};
        // The highest tables, 51 to 60, are on floor 1, so the next ten are 61 to 70; the number
        // is 3 because floor 2 is already taken.
        QTest::newRow("after the highest tables") << QList<QList<int>>{{2, 1, 50}, {1, 51, 60}} << QList<int>{3, 61, 70};
        // The floor before has 991 tables; as many again would end at 10981, so the end is cut to
        // 9999.
        QTest::newRow("four digits") << QList<QList<int>>{{1, 9000, 9990}} << QList<int>{2, 9991, 9999};
    }
    void nextFloor()
    {
        QFETCH(QList<QList<int>>, floors);
        QFETCH(QList<int>, next);
        Branch branch = Branch::newBranch();
        branch.id = u"b-1"_s;
        // The row's floors must be the only ones: "none" needs an empty list.
        branch.floors.clear();
        for (const QList<int> &floor : floors) {
            branch.floors.append({.id = u"f"_s, .branchId = branch.id, .floorNo = floor.at(0),
                                  .startTableNo = floor.at(1), .endTableNo = floor.at(2)});
        }
        const BranchFloor made = branchValues::nextFloor(branch);
        QCOMPARE((QList<int>{made.floorNo, made.startTableNo, made.endTableNo}), next);
        QVERIFY(made.id.isEmpty());
        QCOMPARE(made.branchId, branch.id);
        QVERIFY(!branchValues::overlappingFloor(made, branch.floors));
    }

    void overlaps()
    {
        const QList<BranchFloor> others{{.floorNo = 1, .startTableNo = 1, .endTableNo = 20},
                                        {.floorNo = 2, .startTableNo = 21, .endTableNo = 40}};
        const auto floor = [](int start, int end) { return BranchFloor{.floorNo = 3, .startTableNo = start, .endTableNo = end}; };
        QVERIFY(!branchValues::overlappingFloor(floor(41, 60), others));
        // Both ends count: table 40 is the last of floor 2, so a range starting there meets it.
        QCOMPARE(branchValues::overlappingFloor(floor(40, 60), others), std::optional(2));
        QCOMPARE(branchValues::overlappingFloor(floor(5, 5), others), std::optional(1));
        // The range covers both floors, and floor 1 is the one named.
        QCOMPARE(branchValues::overlappingFloor(floor(1, 99), others), std::optional(1));
    }

    void ranges()
    {
        QCOMPARE(branchValues::readRange(u"3:7"_s), std::pair(3, 7));
        // A lone number gives 0 and 0, not 5 and 5.
        QCOMPARE(branchValues::readRange(u"5"_s), std::pair(0, 0));
        QVERIFY(branchValues::isTableRange(1, 1));
        QVERIFY(!branchValues::isTableRange(0, 10));
        QVERIFY(!branchValues::isTableRange(30, 10));
    }
};

KELM_TEST(TestBranchValues)
#include "tst_branchValues.moc"
