// Staff creates whose answer was lost and never applied, against the staff store of the fake
// back office: a period of every branch is not taken for another branch's at the same times,
// nor new hours for the same hours stored before, and a create that nothing read can find goes while its answers come and never again once one
// was lost.

#include "staffWorld.h"

#include "core/resultRequest.h"
#include "localize/lang.h"
#include "models/attendance.h"
#include "models/defaultTime.h"
#include "models/timebalance.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using staffTest::StaffWorld;

Q_DECLARE_METATYPE(ResultRequest)

namespace {

const QDate createsDay(2026, 3, 5);

QString createsTime(int hour, int minute = 0)
{
    return QDateTime(createsDay, QTime(hour, minute)).toString(u"yyyy-MM-ddTHH:mm:ss"_s);
}

// Sends `create` while the office takes it and never answers: it may have landed, and did not.
// A create that reads `readsFirst` just before it goes outlasts the time-out, not that read.
MyResult lostUnapplied(StaffWorld &world, const QString &route, const ResultRequest &create,
                       const QString &readsFirst = {})
{
    world.office.on("POST", route, FakeResponse::noAnswer());
    const kelmtest::ShortReceiveTimeout quick(world.office, "GET", readsFirst);
    const MyResult lost = QCoro::waitFor(create());
    world.staff.install(world.office);
    return lost;
}

}  // namespace

class TestStaffCreates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The owner's period for every branch goes to the back office's own branch: another
    // branch's period at the same times was there before, so it is not the one looked for and
    // the period is sent again.
    void periodOfEveryBranchIsNotAnotherBranchs()
    {
        StaffWorld world;
        world.staff.addAttendance({{u"Oid"_s, u"a-2"_s},
                                   {u"branchId"_s, u"b-2"_s},
                                   {u"branchName"_s, u"Зайсан салбар"_s},
                                   {u"startDate"_s, createsTime(8)},
                                   {u"endDate"_s, createsTime(17, 30)},
                                   {u"items"_s, QJsonArray()}});
        Attendance period;
        period.startDate = QDateTime(createsDay, QTime(8, 0));
        period.endDate = QDateTime(createsDay, QTime(17, 30));
        const ResultRequest create = [period] { return period.requestPost(); };
        QVERIFY(lostUnapplied(world, u"attendance"_s, create, u"attendances"_s).mayHaveLanded);

        const MyResult again = QCoro::waitFor(create());

        QVERIFY2(again.status, qPrintable(again.messageWS()));
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"attendance"_s).size(), 2);
        QCOMPARE(world.staff.attendances(u"b-1"_s).size(), 1);
        QCOMPARE(world.staff.attendances(u"b-2"_s).size(), 1);
    }

    // A position may be given the same hours twice on one date or weekday on purpose: hours
    // lost and never applied are not taken for the same hours stored before, and go again.
    void sameHoursAgainAreNotTheEarlierOnes_data()
    {
        QTest::addColumn<bool>("date");
        QTest::newRow("date") << true;
        QTest::newRow("weekday") << false;
    }
    void sameHoursAgainAreNotTheEarlierOnes()
    {
        QFETCH(bool, date);
        StaffWorld world;
        world.staff.addDefaultTime({{u"id"_s, u"dt-2"_s}, {u"branchId"_s, u"b-1"_s}, {u"weeks"_s, 2},
                                    {u"weekName"_s, QString()}, {u"totalTime"_s, 0.0}, {u"items"_s, QJsonArray()}});
        const QDateTime day(createsDay, QTime(0, 0));
        QVERIFY(QCoro::waitFor(Timebalance::requestPost(day, day, u"b-1"_s)).status);
        // As the hours screen reads them before it adds to them.
        const Parsed<std::optional<Timebalance>> balance = dataToTimebalance(QCoro::waitFor(Timebalance::request(day, u"b-1"_s)));
        QVERIFY(balance && *balance);
        QVERIFY(QCoro::waitFor(DefaultTime::request(u"b-1"_s)).status);
        const QString route = date ? u"time/balance/item"_s : u"default/time/balance/item"_s;
        const TimebalanceItem dateHours{.id = {}, .positionId = u"p-cook"_s, .positionName = {}, .time = 8, .type = {}};
        const DefaultTimeItem weekdayHours{.id = {}, .positionId = u"p-cook"_s, .positionName = {}, .time = 8};
        const ResultRequest create = date ? ResultRequest([dateHours, id = (*balance)->id] { return dateHours.requestPost(id); })
                                          : ResultRequest([weekdayHours] { return weekdayHours.requestPost(u"dt-2"_s); });
        QVERIFY(QCoro::waitFor(create()).status);
        QVERIFY(lostUnapplied(world, route, create, date ? u"time/balance"_s : u"default/time/balance"_s).mayHaveLanded);

        QVERIFY(QCoro::waitFor(create()).status);

        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", route).size(), 3);
        const QJsonArray items = date ? world.staff.balance(createsDay, u"b-1"_s)->value(u"items"_s).toArray()
                                      : world.staff.defaultTimes(u"b-1"_s).first()[u"items"_s].toArray();
        QCOMPARE(items.size(), 2);
    }

    // Nothing read names where to look: a time log of no period and no time, hours of a date
    // whose balance was never read, hours of a weekday with no stored schedule.
    void unfindableCreateIsNotSentAgain_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<ResultRequest>("create");
        AttendanceItem log;
        log.employeeId = u"e-1"_s;
        log.positionId = u"p-cook"_s;
        QTest::newRow("log without a time") << u"attendance/item"_s << ResultRequest([log] { return log.requestPostItem(); });
        const TimebalanceItem dateHours{.id = {}, .positionId = u"p-cook"_s, .positionName = {}, .time = 8, .type = {}};
        QTest::newRow("hours of an unread date")
            << u"time/balance/item"_s << ResultRequest([dateHours] { return dateHours.requestPost(u"tb-unread"_s); });
        const DefaultTimeItem weekdayHours{.id = {}, .positionId = u"p-cook"_s, .positionName = {}, .time = 8};
        QTest::newRow("hours of an unstored weekday")
            << u"default/time/balance/item"_s << ResultRequest([weekdayHours] { return weekdayHours.requestPost(QString()); });
    }
    void unfindableCreateIsNotSentAgain()
    {
        QFETCH(QString, route);
        QFETCH(ResultRequest, create);
        StaffWorld world;
        QVERIFY(lostUnapplied(world, route, create).mayHaveLanded);

        const MyResult again = QCoro::waitFor(create());

        QVERIFY(!again.status);
        QVERIFY(again.mayHaveLanded);
        QCOMPARE(again.message, std::optional<QString>(Lang::get(u"may_have_been_saved"_s)));
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", route).size(), 1);
    }
};

KELM_TEST(TestStaffCreates)
#include "tst_staffCreates.moc"
