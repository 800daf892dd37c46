// The attendance periods of a branch against the staff store of the fake back office: the
// first range (today to tomorrow), each period's length and salary sum, a range of one day, the
// new-period sheet's time check and what it creates, a period opened and reloaded on "refresh",
// and a refused delete that keeps its row.

#include "staffWorld.h"

#include "components/buttons/nextButton.h"
#include "components/buttons/myBackButton.h"
#include "components/dialogs/dateDialog.h"
#include "components/modals/listSheet.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/clock.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/manager/attendance/managerAttendanceV1.h"
#include "widgets/manager/attendance/managerAttendenceV2.h"
#include "widgets/manager/attendance/periodSheet.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using staffTest::StaffWorld;

namespace {

// The clock and the stored periods are built from this day, but the expected queries, titles and
// request bodies spell their dates out. Changing it means changing those strings too.
const QDate periodsDay(2026, 3, 5);

// Holds the clock at 10:00 of periodsDay while it lives and puts an empty source back at the end.
// The tests declare it before StaffWorld, so the fixed time is in force before any screen asks for
// today and is dropped only after the world is gone.
struct PeriodsNow {
    PeriodsNow() { Clock::setSource([] { return QDateTime(periodsDay, QTime(10, 0)); }); }
    ~PeriodsNow() { Clock::setSource({}); }
};

QString isoTime(const QDateTime &time)
{
    return time.toString(u"yyyy-MM-ddTHH:mm:ss"_s);
}

// Builds one period as the staff store takes it, with one log item for each salary. An empty list
// still gives an "items" array, just with nothing in it, which is how a period without a
// calculated salary is made.
QJsonObject periodWith(const QString &id, const QDateTime &start, const QDateTime &end, const QList<double> &salaries)
{
    QJsonArray items;
    int n = 0;
    for (const double salary : salaries) {
        // The counter goes up before use, so the logs of a-1 are a-1-log-1, a-1-log-2 and so on,
        // distinct within and between periods.
        items.append(QJsonObject{{u"Oid"_s, id + u"-log-"_s + QString::number(++n)},
                                 {u"employeeId"_s, u"e-1"_s},
                                 {u"attendanceId"_s, id},
                                 {u"salary"_s, salary},
                                 {u"workedTime"_s, 1}});
    }
    return {{u"Oid"_s, id},           {u"branchId"_s, u"b-1"_s},       {u"branchName"_s, u"Төв салбар"_s},
            {u"startDate"_s, isoTime(start)}, {u"endDate"_s, isoTime(end)}, {u"items"_s, items}};
}

// Shows the screen and waits until its first load is over. Gives nullptr on timeout or if the
// screen is destroyed meanwhile, so callers must check the result before using it.
ManagerAttendenceV2 *openPeriods(StaffWorld &world, const QString &branchId = u"b-1"_s)
{
    auto *screen = new ManagerAttendenceV2(branchId);
    const QPointer<ManagerAttendenceV2> shown = screen;
    // The spy is attached before the screen is shown; a refresh that finished during replaceAll
    // would otherwise be missed and the wait would run out.
    QSignalSpy loaded(screen->pull(), &PullToRefresh::refreshFinished);
    world.navigator->replaceAll(screen);
    // The guarded pointer is tested first, because the screen could be deleted while events run. A
    // finished refresh alone is not enough: another may already be under way.
    const bool done = QTest::qWaitFor([&] { return shown && loaded.count() > 0 && !shown->pull()->isRefreshing(); },
                                      kelmtest::peerTimeout);
    return done ? shown.data() : nullptr;
}

// Opens the new-period sheet from the footer, fills it and taps "Бүртгэх".
void registerPeriod(ManagerAttendenceV2 *screen, const QString &startDate, const QString &endDate, const QString &start,
                    const QString &end)
{
    // A failed QVERIFY here leaves only this helper. The failure is recorded, but the calling test
    // goes on to its next line.
    QVERIFY(kelmtest::tap(screen->footer()));
    QTRY_VERIFY_WITH_TIMEOUT(shownPeriodSheet().sheet, kelmtest::peerTimeout);
    // Taken only once the sheet is up, since the fields filled below belong to the shown sheet.
    const PeriodSheetParts parts = shownPeriodSheet();
    parts.startDate->setText(startDate);
    parts.endDate->setText(endDate);
    parts.startTime->setText(start);
    parts.endTime->setText(end);
    QVERIFY(kelmtest::tap(parts.sheet->findChild<NextButton *>(u"registerPeriod"_s)));
}

// A missing row, a missing label and an empty label all give an empty string, so a comparison with
// the expected text fails cleanly instead of crashing on a null pointer.
QString rowText(ManagerAttendenceV2 *screen, const QString &id, const QString &name)
{
    SlidableDeleteTile *row = screen->rowWidget(id);
    MyText *text = row ? row->findChild<MyText *>(name) : nullptr;
    return text ? text->text() : QString();
}

}  // namespace

// Each test builds its own world, so request counts start from nothing and include the load made
// by openPeriods.
class TestManagerAttendanceV2 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Today to tomorrow at first; lengths with blanks, salary sums in the money format.
    void periodsOfTheFirstRange()
    {
        PeriodsNow now;
        StaffWorld world;
        // 08:00 to 17:30 is 9 hours 30 minutes, and 600 + 250.5 gives the 850.5 expected below.
        world.staff.addAttendance(periodWith(u"a-1"_s, QDateTime(periodsDay, QTime(8, 0)), QDateTime(periodsDay, QTime(17, 30)),
                                             {600, 250.5}));
        // Ten hours with no logs: the row must say that the salary is not calculated rather than
        // show a sum of zero.
        world.staff.addAttendance(periodWith(u"a-2"_s, QDateTime(periodsDay, QTime(8, 0)), QDateTime(periodsDay, QTime(18, 0)),
                                             {}));
        // As doubles, 0.1 + 0.2 is 0.30000000000000004, so this period proves that the shown sum
        // is rounded to 0.3.
        world.staff.addAttendance(periodWith(u"a-3"_s, QDateTime(periodsDay, QTime(8, 0)), QDateTime(periodsDay, QTime(9, 0)),
                                             {0.1, 0.2}));
        ManagerAttendenceV2 *screen = openPeriods(world);
        QVERIFY(screen);
        // Checks the loaded model's consistency at once and again on its later change signals.
        QAbstractItemModelTester tester(screen->periods());
        QCOMPARE(world.office.requests("GET", u"attendances"_s).first().query, "start=2026-03-05&end=2026-03-06&branchId=b-1");
        QCOMPARE(screen->rangeCard()->titleText()->text(), u"2026-3-5  →  2026-3-6"_s);
        QCOMPARE(screen->periods()->rowCount(), 3);
        // Hours and minutes are each padded with a blank to two places: " 9ц 30м" here, and "10ц
        // 0м" for the even ten hours.
        QCOMPARE(rowText(screen, u"a-1"_s, u"length"_s), u" 9ц 30м"_s);
        QCOMPARE(rowText(screen, u"a-1"_s, u"salary"_s), u"850.5₮"_s);
        QCOMPARE(rowText(screen, u"a-2"_s, u"length"_s), u"10ц  0м"_s);
        QCOMPARE(rowText(screen, u"a-2"_s, u"salary"_s), u"Цалин бодогдоогүй байна"_s);
        QCOMPARE(rowText(screen, u"a-3"_s, u"salary"_s), u"0.3₮"_s);
    }

    // One day chosen in the range dialog is that day to 00:00 of the next.
    void rangeOfOneDay()
    {
        PeriodsNow now;
        StaffWorld world;
        ManagerAttendenceV2 *screen = openPeriods(world);
        QVERIFY(screen);
        screen->setRange(QDate(2026, 3, 2), QDate(2026, 3, 2));
        // The first request is the one from opening the screen; the second comes from the new
        // range.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"attendances"_s).size(), 2, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"attendances"_s).last().query, "start=2026-03-02&end=2026-03-03&branchId=b-1");
        QCOMPARE(screen->rangeCard()->titleText()->text(), u"2026-3-2  →  2026-3-3"_s);
    }

    void sheetTimes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("accepted");
        // 23:59 is the last start accepted and 24:00 the first refused. 29:15 has valid minutes
        // and a believable first digit, so it fails only if the whole hour is checked.
        QTest::newRow("23:59") << u"23:59"_s << true;
        QTest::newRow("24:00") << u"24:00"_s << false;
        QTest::newRow("29:15") << u"29:15"_s << false;
    }
    // The sheet refuses a start of 24 hours or more and stays; an accepted one makes the
    // period with its branch.
    void sheetTimes()
    {
        QFETCH(QString, start);
        QFETCH(bool, accepted);
        PeriodsNow now;
        StaffWorld world;
        ManagerAttendenceV2 *screen = openPeriods(world);
        QVERIFY(screen);
        // The end is on the next day, so the order of the times is never the reason for a refusal:
        // even 29:15, read as 05:15 of the next day, would come before 06:00.
        registerPeriod(screen, u"2026-03-05"_s, u"2026-03-06"_s, start, u"06:00"_s);
        if (!accepted) {
            QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(Lang::get(u"field_incorrect_value"_s)), kelmtest::peerTimeout);
            // Let the office settle before looking for a request; checked straight away, a late
            // one would go unnoticed.
            QVERIFY(world.office.settle());
            QVERIFY(world.office.requests("POST", u"attendance"_s).isEmpty());
            QVERIFY(shownPeriodSheet().sheet);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"attendance"_s).size(), 1, kelmtest::peerTimeout);
        // Compared as exact bytes, so key order and the "date time" form without seconds count as
        // well.
        QCOMPARE(world.office.requests("POST", u"attendance"_s).first().body,
                 QByteArray(R"({"startDate":"2026-03-05 23:59","endDate":"2026-03-06 06:00","branchId":"b-1"})"));
        QTRY_COMPARE_WITH_TIMEOUT(screen->periods()->rowCount(), 1, kelmtest::peerTimeout);
    }

    // A period that ends before it starts is refused and nothing is sent.
    void reversedPeriod()
    {
        PeriodsNow now;
        StaffWorld world;
        ManagerAttendenceV2 *screen = openPeriods(world);
        QVERIFY(screen);
        // Both times are valid by themselves and fall on one day, so only the check of their order
        // can refuse them.
        registerPeriod(screen, u"2026-03-05"_s, u"2026-03-05"_s, u"17:00"_s, u"08:00"_s);
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(Lang::get(u"end_time_must_be_after_start_time"_s)),
                                 kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("POST", u"attendance"_s).isEmpty());
    }

    // A period whose answer never came: the overlay says it may have been saved and the
    // periods are read again at once; registered again, it is found instead of made twice, for
    // one branch and for every branch (where the back office puts it in its own).
    void unansweredPeriodIsMadeOnce_data()
    {
        QTest::addColumn<QString>("branchId");
        QTest::newRow("one branch") << u"b-1"_s;
        QTest::newRow("every branch") << QString();
    }
    void unansweredPeriodIsMadeOnce()
    {
        QFETCH(QString, branchId);
        PeriodsNow now;
        StaffWorld world;
        ManagerAttendenceV2 *screen = openPeriods(world, branchId);
        QVERIFY(screen);
        // A period of every branch reads the periods just before it goes.
        const QString readsFirst = branchId.isEmpty() ? u"attendances"_s : QString();
        QVERIFY(world.saveUnanswered(u"attendance"_s, u"attendances"_s, [screen] {
            registerPeriod(screen, u"2026-03-05"_s, u"2026-03-05"_s, u"08:00"_s, u"17:30"_s);
        }, readsFirst));

        // The same dates and times as the unanswered attempt, so the period already saved can be
        // recognised.
        registerPeriod(screen, u"2026-03-05"_s, u"2026-03-05"_s, u"08:00"_s, u"17:30"_s);
        QTRY_COMPARE_WITH_TIMEOUT(screen->periods()->rowCount(), 1, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        // Wait out any reload, so that the row count below is not read halfway through it.
        QVERIFY(QTest::qWaitFor([&] { return !screen->pull()->isRefreshing(); }, kelmtest::peerTimeout));
        // One request over both attempts, one stored period and one row: a duplicate could show in
        // any of the three.
        QCOMPARE(world.office.requests("POST", u"attendance"_s).size(), 1);
        QCOMPARE(world.staff.attendances().size(), 1);
        QCOMPARE(screen->periods()->rowCount(), 1);
    }

    // A tap opens the period; its "refresh" loads the periods again.
    void openedPeriodRefreshes()
    {
        PeriodsNow now;
        StaffWorld world;
        world.staff.addAttendance(periodWith(u"a-1"_s, QDateTime(periodsDay, QTime(8, 0)), QDateTime(periodsDay, QTime(17, 30)),
                                             {}));
        ManagerAttendenceV2 *screen = openPeriods(world);
        QVERIFY(screen);
        SlidableDeleteTile *row = screen->rowWidget(u"a-1"_s);
        QVERIFY(row);
        QVERIFY(kelmtest::tap(row->tile(), QPoint(40, 20)));
        ManagerAttendanceV1 *detail = nullptr;
        // The assignment is repeated on each try, so detail stays null until the top screen really
        // is the opened period.
        QTRY_VERIFY_WITH_TIMEOUT((detail = qobject_cast<ManagerAttendanceV1 *>(world.navigator->top())), kelmtest::peerTimeout);
        QCOMPARE(detail->attendance().Oid, u"a-1"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!world.office.requests("GET", u"attendance/item"_s).isEmpty(), kelmtest::peerTimeout);
        // The detail's own load must end before going back, so the tap does not fall in the middle
        // of it.
        QVERIFY(QTest::qWaitFor([&] { return !detail->pull()->isRefreshing(); }, kelmtest::peerTimeout));
        QVERIFY(kelmtest::tap(detail->backButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(screen), kelmtest::peerTimeout);
        // One load from opening the list and one more after the return.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"attendances"_s).size(), 2, kelmtest::peerTimeout);
    }

    // A delete the back office refuses shows its message; the row stays.
    void refusedDeleteKeepsTheRow()
    {
        PeriodsNow now;
        StaffWorld world;
        world.staff.addAttendance(periodWith(u"a-1"_s, QDateTime(periodsDay, QTime(8, 0)), QDateTime(periodsDay, QTime(17, 30)),
                                             {}));
        world.office.on("DELETE", u"attendance"_s, FakeResponse::error(u"Цалин бодогдсон бүртгэл"_s));
        ManagerAttendenceV2 *screen = openPeriods(world);
        QVERIFY(screen);
        SlidableDeleteTile *row = screen->rowWidget(u"a-1"_s);
        // Opened by code instead of a swipe; the delete action must be visible before it can be
        // tapped.
        row->setOpen(true);
        QTRY_VERIFY_WITH_TIMEOUT(row->deleteAction()->isVisible(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(row->deleteAction()));
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        // Confirms the question; the refusal can only come after this answer.
        world.answer(true);
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(u"Цалин бодогдсон бүртгэл"_s), kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("DELETE", u"attendance"_s).size(), 1);
        QCOMPARE(world.office.requests("DELETE", u"attendance"_s).first().query, "id=a-1");
        // The model and the widget are checked separately, since a row could vanish from one and
        // stay in the other.
        QCOMPARE(screen->periods()->rowCount(), 1);
        QVERIFY(screen->rowWidget(u"a-1"_s));
    }
};

KELM_TEST(TestManagerAttendanceV2)
#include "tst_managerAttendanceV2.moc"
