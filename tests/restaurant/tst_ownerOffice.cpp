// The owner store as the program's own requests meet it: a PUT "branch" changes only the keys
// of its field, floors keep their numbers apart and their tables in order, only the owner binds
// a device to a branch, and an unlink clears the member's device.

#include "models/branchFloor.h"
#include "models/branchMember.h"
#include "ownerWorld.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::StringLiterals;
using restauranttest::OwnerWorld;
using restauranttest::storedBranch;

// Each test drives the models' own request methods against a world with the single branch b-1,
// then reads the store back. QCoro::waitFor runs the event loop until the request is answered, so
// the lines after it see the finished change.
class TestOwnerOffice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void branchFieldChangesOnlyItsKeys_data()
    {
        QTest::addColumn<QString>("field");
        // "name" and "isPickup" are what the store must hold afterwards, not what is sent; "taken"
        // is the status of the answer.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isPickup");
        QTest::addColumn<bool>("taken");
        QTest::newRow("name") << u"name"_s << u"Зайсан"_s << true << true;
        // The new name travels in this body too, but the field is "isPickup", so the store keeps
        // "Төв" and changes the flag alone.
        QTest::newRow("isPickup") << u"isPickup"_s << u"Төв"_s << false << true;
        QTest::newRow("empty name") << u"name"_s << u"Төв"_s << true << false;
        QTest::newRow("unknown field") << u"colour"_s << u"Төв"_s << true << false;
    }

    void branchFieldChangesOnlyItsKeys()
    {
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(bool, isPickup);
        QFETCH(bool, taken);
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        // A stale copy: every field changed, and no isCalcBalance in the body at all.
        Branch sent = world.storedRecord(u"b-1"_s);
        // The one row with its own body: a name may not be emptied. The other rows send the new
        // name, whichever field they ask for.
        sent.name = QTest::currentDataTag() == "empty name"_L1 ? QString() : u"Зайсан"_s;
        sent.isPickup = false;
        sent.unitPrice = 900;
        const MyResult result = QCoro::waitFor(sent.requestUpdate(field));
        QCOMPARE(result.status, taken);
        const Branch stored = world.storedRecord(u"b-1"_s);
        QCOMPARE(stored.name, name);
        QCOMPARE(stored.isPickup, isPickup);
        // The price of 900 was sent every time, but no row names its field, so it must not land.
        QCOMPARE(stored.unitPrice, 0.0);
        // Read from the raw store: a key missing from the body must not be taken for false.
        QCOMPARE(world.owners.branch(u"b-1"_s)[u"isCalcBalance"_s].toBool(), true);
    }

    void locationIsKeptAsText()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        Branch sent = world.storedRecord(u"b-1"_s);
        sent.latitude = 47.5;
        sent.longitude = 106.25;
        // One field, "location", covers both coordinates.
        QVERIFY(QCoro::waitFor(sent.requestUpdate(u"location"_s)).status);
        // The store holds text with six decimals, so 47.5 becomes "47.500000". Reading the record
        // turns it back into a number, as the longitude shows.
        QCOMPARE(world.owners.branch(u"b-1"_s)[u"latitude"_s].toString(), u"47.500000"_s);
        QCOMPARE(world.storedRecord(u"b-1"_s).longitude, 106.25);
    }

    // A floor is taken when its number is at least 1 and free in the branch, and its tables
    // satisfy 1 <= start <= end. Equal ends make a floor of one table. Each refused row breaks one
    // of these rules.
    void floorsKeepNumbersApartAndTablesInOrder_data()
    {
        QTest::addColumn<int>("floorNo");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("taken");
        QTest::newRow("new number") << 2 << 21 << 40 << true;
        QTest::newRow("one table") << 3 << 5 << 5 << true;
        QTest::newRow("number taken") << 1 << 21 << 40 << false;
        QTest::newRow("end before start") << 2 << 30 << 10 << false;
        QTest::newRow("table 0") << 2 << 0 << 10 << false;
        QTest::newRow("floor 0") << 0 << 1 << 10 << false;
    }

    void floorsKeepNumbersApartAndTablesInOrder()
    {
        QFETCH(int, floorNo);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, taken);
        // The {1} gives the branch its floor 1, which the row "number taken" runs into.
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s, {1})});
        QVERIFY(world.ready());
        const BranchFloor created{.id = {}, .branchId = u"b-1"_s, .floorNo = floorNo, .startTableNo = start, .endTableNo = end};
        const MyResult answer = QCoro::waitFor(created.requestCreate());
        QCOMPARE(answer.status, taken);
        // A refused floor must leave the list as it was.
        QCOMPARE(world.storedRecord(u"b-1"_s).floors.size(), taken ? 2 : 1);
        // The same numbers as a change of the existing floor 1.
        BranchFloor changed = world.storedRecord(u"b-1"_s).floors.first();
        // Adding 10 keeps the number clear of the floor that may just have been created: 2 becomes
        // 12, 3 becomes 13. Number 1 stays, as a floor does not clash with itself. The order of
        // the tables alone then decides: "floor 0" was refused as new, but here it is number 10
        // with tables 1 to 10 and is taken.
        changed.floorNo = floorNo == 1 ? 1 : floorNo + 10;
        changed.startTableNo = start;
        changed.endTableNo = end;
        const bool inOrder = start >= 1 && end >= start;
        QCOMPARE(QCoro::waitFor(changed.requestUpdate()).status, inOrder);
    }

    void floorWithoutIdIsNeverUpdated()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s, {1})});
        QVERIFY(world.ready());
        const BranchFloor fresh{.id = {}, .branchId = u"b-1"_s, .floorNo = 1, .startTableNo = 1, .endTableNo = 99};
        // The floor number matches the existing floor 1, but a floor is found by its id and not by
        // its number, so the change is refused.
        QVERIFY(!QCoro::waitFor(fresh.requestUpdate()).status);
        const BranchFloor kept = world.storedRecord(u"b-1"_s).floors.first();
        QVERIFY(QCoro::waitFor(kept.requestDelete()).status);
        QVERIFY(world.storedRecord(u"b-1"_s).floors.isEmpty());
        // The local copy still has its id, but the floor behind it is gone, so a second delete is
        // refused.
        QVERIFY(!QCoro::waitFor(kept.requestDelete()).status);
    }

    void onlyTheOwnerBindsADevice_data()
    {
        QTest::addColumn<int>("caller");  // 0 unknown, 1 owner, 2 someone else
        QTest::addColumn<bool>("created");
        QTest::newRow("owner") << 1 << true;
        QTest::newRow("manager") << 2 << false;
        QTest::newRow("signed out") << 0 << false;
    }

    void onlyTheOwnerBindsADevice()
    {
        QFETCH(int, caller);
        QFETCH(bool, created);
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        // The hook says who is calling for each request: no value for an unknown caller, true for
        // the owner, false for somebody else. The caller and the kind of member being made are
        // separate things; the member is a manager in every row.
        world.owners.setCaller([caller](const kelmtest::RecordedRequest &) -> std::optional<bool> {
            return caller == 0 ? std::nullopt : std::optional(caller == 1);
        });
        BranchMember member = BranchMember::onlyType(BranchMemberType::manager);
        member.branchId = u"b-1"_s;
        member.deviceId = u"d-1"_s;
        const MyResult result = QCoro::waitFor(member.requestCreate());
        QCOMPARE(result.status, created);
        // The status alone is not enough: the store is asked for the member by the answer's id and
        // must hold it exactly when the request was taken.
        const QString id = result.data[u"id"_s].toString();
        QCOMPARE(world.owners.member(id).isEmpty(), !created);
    }

    void unlinkClearsTheDevice()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        BranchMember member = BranchMember::onlyType(BranchMemberType::chef);
        member.id = u"bm-7"_s;
        member.branchId = u"b-1"_s;
        member.deviceId = QString();
        // An empty device id is a valid value here and means the unlink, unlike the branch's name,
        // which may not be empty.
        QVERIFY(QCoro::waitFor(member.requestUpdate(u"deviceId"_s)).status);
        QCOMPARE(world.owners.member(u"bm-7"_s)[u"deviceId"_s].toString(), QString());
        // The same member with another field: its type cannot be changed by an update.
        QVERIFY(!QCoro::waitFor(member.requestUpdate(u"memberType"_s)).status);
    }
};

KELM_TEST(TestOwnerOffice)
#include "tst_ownerOffice.moc"
