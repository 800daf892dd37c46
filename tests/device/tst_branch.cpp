// A branch read from the back office and sent back: defaults of absent keys, the location and
// times, the body of create and update, floors, and the default weekday hours.

#include "core/myResult.h"
#include "models/branch.h"
#include "models/defaultTime.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The common starting record: a test adds, replaces or removes keys on top of it, so a changed
// result can be traced to those keys.
QJsonObject minimalBranch()
{
    return {{u"id"_s, u"br-1"_s}, {u"name"_s, u"Center"_s}, {u"masterId"_s, u"ms-1"_s}};
}

// Tables run from 1 to 20 here while a default floor ends at 99, so a value read from the record
// cannot be mistaken for a default.
QJsonObject floorJson(int floorNo)
{
    return {{u"id"_s, u"f-%1"_s.arg(floorNo)}, {u"branchId"_s, u"br-1"_s}, {u"floorNo"_s, floorNo},
            {u"startTableNo"_s, 1},             {u"endTableNo"_s, 20}};
}

// On failure the reason goes to the log and the caller's comparisons run on a default Branch,
// which avoids dereferencing a result that holds an error.
Branch read(const QJsonObject &json)
{
    const Parsed<Branch> branch = Branch::fromJson(json);
    if (!branch) {
        qWarning() << branch.error().message();
        return Branch();
    }
    return *branch;
}

// Sets nothing but the floor numbers and keeps their order, which is what newFloorNo() is tested
// on.
Branch withFloors(std::initializer_list<int> numbers)
{
    Branch branch;
    for (const int number : numbers) {
        BranchFloor floor;
        floor.floorNo = number;
        branch.floors.append(floor);
    }
    return branch;
}

}  // namespace

class TestBranch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readerDefaults()
    {
        const Branch branch = read(minimalBranch());
        QCOMPARE(branch.code, std::nullopt);
        QCOMPARE(branch.masterName, std::nullopt);
        QCOMPARE(branch.masterLogoUrl, std::nullopt);
        QCOMPARE(branch.openHour, 0us);
        QCOMPARE(branch.deliveryClosedHour, 0us);
        QCOMPARE(branch.basePrice, 0.0);
        QCOMPARE(branch.vipTable, QString());
        // A record without a location gets this fixed point. A branch made without a record, by
        // newBranch() or from a result without data, has 0.0 instead.
        QCOMPARE(branch.latitude, 47.9191);
        QCOMPARE(branch.longitude, 106.9175);
        QCOMPARE(branch.isPickup, true);
        QCOMPARE(branch.isDelivery, false);
        QCOMPARE(branch.isCalcBalance, false);
        QCOMPARE(branch.conusStartNo, std::nullopt);
        QCOMPARE(branch.conusEndNo, std::nullopt);
        QCOMPARE(branch.saleNoType, SaleNoType::custom);
        QCOMPARE(branch.floors, QList<BranchFloor>());
        QCOMPARE(branch.roomCharge, std::nullopt);
        QCOMPARE(branch.restaurantTitle, QString());
    }

    void emptyRecord()
    {
        // A result without data is no error. It gives a blank branch whose values differ from the
        // reader's defaults: the conus numbers are 1 and 99 instead of unset, and the location is
        // 0.0.
        const Branch branch = *dataToBranch(MyResult::success());
        QCOMPARE(branch.masterId, QString());
        // masterName must hold an empty string here; an optional without a value would not equal
        // QString().
        QCOMPARE(branch.masterName, QString());
        QCOMPARE(branch.latitude, 0.0);
        QCOMPARE(branch.isPickup, true);
        QCOMPARE(branch.conusStartNo, 1);
        QCOMPARE(branch.conusEndNo, 99);
        QCOMPARE(*dataToBranches(MyResult::success()), QList<Branch>());
        const BranchFloor floor = *dataToBranchFloor(MyResult::success());
        QCOMPARE(floor.floorNo, 1);
        QCOMPARE(floor.startTableNo, 1);
        QCOMPARE(floor.endTableNo, 99);
    }

    void coordinates_data()
    {
        QTest::addColumn<QJsonValue>("latitude");  // undefined: absent
        QTest::addColumn<double>("read");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 47.9191;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 47.9191;
        // Null and empty text count as absent and take the default, whereas text that is no
        // number, such as "north" in malformed_data(), fails the branch.
        QTest::newRow("empty") << QJsonValue(u""_s) << 47.9191;
        QTest::newRow("text") << QJsonValue(u"48.0123"_s) << 48.0123;
        QTest::newRow("negative") << QJsonValue(u"-33.5"_s) << -33.5;
    }

    void coordinates()
    {
        QFETCH(QJsonValue, latitude);
        QJsonObject json = minimalBranch();
        if (!latitude.isUndefined()) {
            json.insert(u"latitude"_s, latitude);
        }
        // QTEST fetches the expected value from the named column itself, so that column needs no
        // QFETCH.
        QTEST(read(json).latitude, "read");
    }

    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("written");
        QTest::newRow("three parts") << u"07:05:00"_s << qint64(7 * 3600 + 5 * 60) << u"07:05:00"_s;
        // Parts are assigned from the right: 30 is seconds, 8 is minutes and the hours are 0. That
        // makes 8 * 60 + 30 = 510 seconds, written back with the hours filled in.
        QTest::newRow("two parts read from the right") << u"8:30"_s << qint64(8 * 60 + 30) << u"00:08:30"_s;
        // Hours do not wrap at 24: 25 hours stay 90000 seconds and are written as 25, not 01.
        QTest::newRow("past a day") << u"25:00:00"_s << qint64(25 * 3600) << u"25:00:00"_s;
        QTest::newRow("fraction of a second") << u"10:00:00.0000000"_s << qint64(10 * 3600) << u"10:00:00"_s;
    }

    void times()
    {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        QJsonObject json = minimalBranch();
        json.insert(u"pickupClosedHour"_s, text);
        const Branch branch = read(json);
        QCOMPARE(std::chrono::duration_cast<std::chrono::seconds>(branch.pickupClosedHour).count(), seconds);
        // Goes through toMap() so that the written form is checked along with the value read.
        QTEST(branch.toMap().value(u"pickupClosedHour"_s).toJsonValue().toString(), "written");
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined: removed
        QTest::newRow("id missing") << u"id"_s << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("masterId null") << u"masterId"_s << QJsonValue(QJsonValue::Null);
        QTest::newRow("latitude not a number") << u"latitude"_s << QJsonValue(u"north"_s);
        // The location is read from text only, so the number 47.9 fails where the text "47.9"
        // would be read.
        QTest::newRow("latitude a number") << u"latitude"_s << QJsonValue(47.9);
        QTest::newRow("time not a number") << u"openHour"_s << QJsonValue(u"08:xx:00"_s);
        // An unknown value is an error; only an absent key falls back to SaleNoType::custom.
        QTest::newRow("saleNoType outside") << u"saleNoType"_s << QJsonValue(2);
        QTest::newRow("isPickup a text") << u"isPickup"_s << QJsonValue(u"true"_s);
        // A fraction is refused, not cut down to 1.
        QTest::newRow("conus a fraction") << u"conusStartNo"_s << QJsonValue(1.5);
        QTest::newRow("isActive a text") << u"isActive"_s << QJsonValue(u"yes"_s);
        QTest::newRow("countryId a number") << u"countryId"_s << QJsonValue(976);
        // The complete first floor does not help: a fault in one floor fails the branch that holds
        // it.
        QTest::newRow("a floor without endTableNo")
            << u"floors"_s << QJsonValue(QJsonArray{floorJson(1), QJsonObject{{u"id"_s, u"f"_s}}});
        // Leaving roomCharge out is allowed and reads as unset, but once present it must have its
        // name.
        QTest::newRow("room charge without name") << u"roomCharge"_s << QJsonValue(QJsonObject{{u"Oid"_s, u"r"_s}});
    }

    // One bad branch fails the whole list.
    void malformed()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = minimalBranch();
        // insert() returns an iterator and remove() returns nothing, so both arms are cast to void
        // to give the conditional one type.
        value.isUndefined() ? void(json.remove(key)) : void(json.insert(key, value));
        MyResult result = MyResult::success();
        // The valid branch comes first, so a reader that skipped the bad one would return a list
        // of one and fail the check below.
        result.data = QJsonArray{minimalBranch(), json};
        QVERIFY(!dataToBranches(result));
    }

    void keptButUnused()
    {
        QJsonObject json = minimalBranch();
        json.insert(u"isActive"_s, true);
        json.insert(u"countryId"_s, u"mn"_s);
        // The key is spelled Oid, with a capital O. productId and imageUrl are left out to show
        // that they read as empty strings.
        json.insert(u"roomCharge"_s, QJsonObject{{u"Oid"_s, u"rc-1"_s}, {u"name"_s, u"VIP room"_s}, {u"price"_s, 0}});
        const Branch branch = read(json);
        QVERIFY(branch.roomCharge);
        QCOMPARE(branch.roomCharge->oid, u"rc-1"_s);
        QCOMPARE(branch.roomCharge->productId, QString());
        QCOMPARE(branch.roomCharge->imageUrl, QString());
    }

    void body()
    {
        // code, masterName, vipTable, vipPercent and isFoodPlan are filled in although the
        // expected body lacks them: they are read but must not be sent.
        QJsonObject json = minimalBranch();
        json.insert(u"code"_s, u"C1"_s);
        json.insert(u"masterName"_s, u"Cafe"_s);
        json.insert(u"openHour"_s, u"09:00:00"_s);
        json.insert(u"closedHour"_s, u"22:30:00"_s);
        json.insert(u"basePrice"_s, 5000.0);
        json.insert(u"vipTable"_s, u"1, 2"_s);
        json.insert(u"vipPercent"_s, 10.0);
        json.insert(u"latitude"_s, u"47.5"_s);
        // Empty text is replaced on reading, so the body carries the default 106.9175.
        json.insert(u"longitude"_s, u""_s);
        json.insert(u"isFoodPlan"_s, true);
        json.insert(u"isPackageAutoSelected"_s, true);
        json.insert(u"conusEndNo"_s, 50);
        json.insert(u"saleNoType"_s, 1);
        // Floor 2 stands before floor 1 on purpose: the order must come back as given, not sorted
        // by number.
        json.insert(u"floors"_s, QJsonArray{floorJson(2), floorJson(1)});
        json.insert(u"pickupTitle"_s, u"Take away"_s);

        // Unset values are not simply dropped: conusStartNo leaves as null, times as 00:00:00 and
        // restaurantTitle as empty text.
        const QJsonObject expected{
            {u"id"_s, u"br-1"_s},
            {u"name"_s, u"Center"_s},
            {u"masterId"_s, u"ms-1"_s},
            {u"openHour"_s, u"09:00:00"_s},
            {u"closedHour"_s, u"22:30:00"_s},
            {u"pickupOpenHour"_s, u"00:00:00"_s},
            {u"pickupClosedHour"_s, u"00:00:00"_s},
            {u"deliveryOpenHour"_s, u"00:00:00"_s},
            {u"deliveryClosedHour"_s, u"00:00:00"_s},
            {u"isPickup"_s, true},
            {u"basePrice"_s, 5000.0},
            {u"unitPrice"_s, 0.0},
            {u"latitude"_s, 47.5},
            {u"longitude"_s, 106.9175},
            {u"isPackageAutoSelected"_s, true},
            {u"isDelivery"_s, false},
            {u"conusStartNo"_s, QJsonValue::Null},
            {u"conusEndNo"_s, 50},
            {u"saleNoType"_s, 1},
            {u"floors"_s, QJsonArray{floorJson(2), floorJson(1)}},
            {u"restaurantTitle"_s, u""_s},
            {u"pickupTitle"_s, u"Take away"_s},
        };
        // QJsonObject keeps its keys sorted, so this comparison covers keys and values but not the
        // order in which toMap() writes them.
        const QJsonObject sent = read(json).toMap().toJsonValue().toObject();
        QCOMPARE(sent, expected);
        // Equality already fixes the keys; the count guards the expected list itself, where a key
        // written twice would silently merge.
        QCOMPARE(sent.size(), 22);
        // The location leaves as numbers, whatever form it came in.
        QVERIFY(sent.value(u"latitude"_s).isDouble());
    }

    void newBranch()
    {
        const Branch branch = Branch::newBranch();
        QCOMPARE(branch.masterId, QString());
        QCOMPARE(branch.latitude, 0.0);
        QCOMPARE(branch.longitude, 0.0);
        QCOMPARE(branch.floors.size(), 1);
        // The fields are id, branchId, floorNo, startTableNo and endTableNo. The outer parentheses
        // keep the macro from splitting its arguments at the commas in the braces.
        QCOMPARE(branch.floors.first(), (BranchFloor{QString(), QString(), 1, 1, 99}));
        QCOMPARE(branch.toMap().value(u"floors"_s).size(), 1);
        // A Branch built directly has no floors, unlike one from newBranch(), and still sends the
        // key with an empty array.
        QCOMPARE(Branch().toMap().value(u"floors"_s), OrderedJson::array());
    }

    void floor()
    {
        Branch branch;
        branch.id = u"br-9"_s;
        // Without floors, floor() makes one up with the branch's own id, floor 1 and tables 1 to
        // 99. The check below shows that it is not added to the list.
        QCOMPARE(branch.floor(), (BranchFloor{QString(), u"br-9"_s, 1, 1, 99}));
        QVERIFY(branch.floors.isEmpty());
        branch.floors = {*BranchFloor::fromJson(floorJson(3)), *BranchFloor::fromJson(floorJson(1))};
        // The first floor in the list counts, not the lowest: 3 stands before 1.
        QCOMPARE(branch.floor().floorNo, 3);
    }

    void newFloorNo_data()
    {
        QTest::addColumn<Branch>("branch");
        QTest::addColumn<int>("next");
        QTest::newRow("none") << withFloors({}) << 1;
        // The next number is the highest plus one: 3 + 1 = 4. Taking the last entry plus one would
        // give 3, a number already in use.
        QTest::newRow("1, 3, 2") << withFloors({1, 3, 2}) << 4;
        // Numbers missing below the highest are not filled, and the count of floors plays no part:
        // one floor numbered 5 leads to 6.
        QTest::newRow("only 5") << withFloors({5}) << 6;
    }

    void newFloorNo()
    {
        QFETCH(Branch, branch);
        QTEST(branch.newFloorNo(), "next");
    }

    void defaultTimeWeekdays_data()
    {
        QTest::addColumn<int>("server");
        QTest::addColumn<int>("weekday");
        // The server counts the week from Sunday as 1, while DefaultTime counts from Monday as 1
        // to Sunday as 7, like QDate::dayOfWeek(). So 1 becomes 7 and the other days move down by
        // one.
        QTest::newRow("1 is Sunday") << 1 << 7;
        QTest::newRow("2 is Monday") << 2 << 1;
        QTest::newRow("7 is Saturday") << 7 << 6;
    }

    void defaultTimeWeekdays()
    {
        QFETCH(int, server);
        MyResult result = MyResult::success();
        result.data = QJsonArray{QJsonObject{{u"id"_s, u"t-1"_s},
                                             {u"branchId"_s, u"br-1"_s},
                                             {u"weeks"_s, server},
                                             {u"weekName"_s, u"Ням"_s},
                                             {u"totalTime"_s, 16.5},
                                             {u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"i-1"_s},
                                                                                 {u"positionId"_s, u"p-1"_s},
                                                                                 {u"timeId"_s, u"t-1"_s},
                                                                                 {u"positionName"_s, u"Cook"_s},
                                                                                 {u"time"_s, 8}}}}}};
        const Parsed<QList<DefaultTime>> days = dataToDefaultTimes(result);
        QVERIFY(days);
        QTEST(days->first().weeks, "weekday");
        QCOMPARE(days->first().totalTime, 16.5);
        // The record holds the whole number 8, which must be read into the floating-point field as
        // well as 16.5 is.
        QCOMPARE(days->first().items.first().time, 8.0);
        QCOMPARE(days->first().items.first().positionName, u"Cook"_s);
    }

    void defaultTimeMalformed_data()
    {
        QTest::addColumn<QJsonObject>("day");
        // The rows are copies of this day with one change each.
        const QJsonObject day{{u"id"_s, u"t"_s},       {u"branchId"_s, u"b"_s}, {u"weeks"_s, 2},
                              {u"weekName"_s, u"w"_s}, {u"totalTime"_s, 8}};
        QJsonObject noName = day;
        noName.remove(u"weekName"_s);
        QTest::newRow("weekName missing") << noName;
        QJsonObject fraction = day;
        fraction.insert(u"weeks"_s, 2.5);
        QTest::newRow("weeks a fraction") << fraction;
        // Only timeId is left out of the item, so the failure has to climb from the item to the
        // day.
        QJsonObject itemWithoutTimeId = day;
        itemWithoutTimeId.insert(u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"i"_s},
                                                                    {u"positionId"_s, u"p"_s},
                                                                    {u"positionName"_s, u"n"_s},
                                                                    {u"time"_s, 1}}});
        QTest::newRow("item without timeId") << itemWithoutTimeId;
        // Proves that the unchanged day is valid; otherwise the rows could fail for a reason they
        // share. It also shows that a day without items reads as an empty list.
        QVERIFY(DefaultTime::fromJson(day));
        QCOMPARE(DefaultTime::fromJson(day)->items, QList<DefaultTimeItem>());
    }

    void defaultTimeMalformed()
    {
        QFETCH(QJsonObject, day);
        QVERIFY(!DefaultTime::fromJson(day));
    }
};

KELM_TEST(TestBranch)
#include "tst_branch.moc"
