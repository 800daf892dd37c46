// The time registration by day and a period's detail against the staff store of the fake back
// office: the logs of a day grouped across its periods, the employee sheet of staff only, typed
// times saved (a night shift ending the next day) or refused, a new log after a closed form,
// the salary calculation sent once for the first period, a failed load shown as a failure, a
// refused delete that keeps its row; in a period, times placed on its days and logs made in it.

#include "staffWorld.h"

#include "components/buttons/myBackButton.h"
#include "components/buttons/nextButton.h"
#include "components/lists/cardDelegate.h"
#include "components/screenState.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/clock.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/manager/attendance/attendanceLogsSession.h"
#include "widgets/manager/attendance/attendanceRow.h"
#include "widgets/manager/attendance/attendanceRowsModel.h"
#include "widgets/manager/attendance/managerAttendanceV1.h"
#include "widgets/manager/attendance/managerAttendence.h"
#include "widgets/manager/attendance/managerAttendenceV2.h"
#include "widgets/manager/managerWidget.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using staffTest::StaffWorld;

namespace {

const QDate day(2026, 1, 1);

// Fixes the app's clock at 10:00 of `day` while it lives and puts the default back afterwards.
// Each test declares it before its world, so it is destroyed last and the screens never see the
// real date while they are taken down.
struct DayNow {
    DayNow() { Clock::setSource([] { return QDateTime(day, QTime(10, 0)); }); }
    ~DayNow() { Clock::setSource({}); }
};

QString iso(QDate date, int hour, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute)).toString(u"yyyy-MM-ddTHH:mm:ss"_s);
}

// The log starts at 08:00 of `day` and has no end. Worked time and salary are given as they are
// and not reckoned from the dates, so a test can choose totals that are easy to check.
QJsonObject logJson(const QString &id, const QString &periodId, const QString &employeeId, const QString &firstName,
                    double workedTime, double salary)
{
    return {{u"Oid"_s, id},
            {u"employeeId"_s, employeeId},
            {u"positionId"_s, u"p-cook"_s},
            {u"positionName"_s, u"Тогооч"_s},
            {u"attendanceId"_s, periodId},
            {u"branchId"_s, u"b-1"_s},
            {u"lastName"_s, u"Бат"_s},
            {u"firstName"_s, firstName},
            {u"workedTime"_s, workedTime},
            {u"salary"_s, salary},
            {u"rate"_s, 1.2},
            {u"startDate"_s, iso(day, 8)},
            {u"endDate"_s, QJsonValue::Null},
            {u"noBalance"_s, false},
            {u"isApproved"_s, false}};
}

// Without the last arguments the period is the single `day` from 00:00 to 23:00; a period over
// midnight needs its own start, end and hours.
QJsonObject periodJson(const QString &id, const QJsonArray &logs, QDate start = day, int startHour = 0,
                       QDate end = day, int endHour = 23)
{
    return {{u"Oid"_s, id},
            {u"branchId"_s, u"b-1"_s},
            {u"branchName"_s, u"Төв салбар"_s},
            {u"startDate"_s, iso(start, startHour)},
            {u"endDate"_s, iso(end, endHour)},
            {u"items"_s, logs}};
}

// The order of the two employees matters: tests pick e-1 as row 0 of the employee sheet and e-2 as
// the second entry of the list.
void seedStaff(StaffWorld &world)
{
    world.staff.addPosition(staffTest::positionJson(u"p-cook"_s, u"Тогооч"_s));
    world.staff.addEmployee(staffTest::employeeJson(u"e-1"_s, u"Болд"_s, u"p-cook"_s), {u"b-1"_s});
    world.staff.addEmployee(staffTest::employeeJson(u"e-2"_s, u"Сараа"_s, u"p-cook"_s), {u"b-1"_s});
}

// Shows `screen` as the only page and waits for its first load.
template <typename Screen>
Screen *openLoaded(StaffWorld &world, Screen *screen)
{
    const QPointer<Screen> shown = screen;
    // The spy is set up before the screen is shown, so that a quick first load is not missed. A
    // failed load ends the refresh as well, so a screen that shows an error is also returned here.
    QSignalSpy loaded(screen->pull(), &PullToRefresh::refreshFinished);
    world.navigator->replaceAll(screen);
    const bool done = QTest::qWaitFor([&] { return shown && loaded.count() > 0 && !shown->pull()->isRefreshing(); },
                                      kelmtest::peerTimeout);
    return done ? shown.data() : nullptr;
}

// One period of the day with two logs, the registration by day open on it.
ManagerAttendence *openOnePeriod(StaffWorld &world)
{
    // The salaries 600 and 250.5 add up to the 850.5 that the tests on this world expect as the
    // day's total.
    seedStaff(world);
    world.staff.addAttendance(periodJson(u"a-1"_s, {logJson(u"l-1"_s, u"a-1"_s, u"e-1"_s, u"Болд"_s, 7.5, 600),
                                                    logJson(u"l-2"_s, u"a-1"_s, u"e-2"_s, u"Сараа"_s, 8, 250.5)}));
    return openLoaded(world, new ManagerAttendence(u"b-1"_s));
}

// Waits until the load that runs (or a new one) has ended.
bool settled(AttendanceLogs *screen)
{
    // This is true at once when nothing is loading, so a test that expects a new load first waits
    // for its request and only then calls this.
    return QTest::qWaitFor([&] { return !screen->pull()->isRefreshing(); }, kelmtest::peerTimeout);
}

// An id that was not loaded gives an empty Employee, not an error, so the screen has to be loaded
// before this is asked.
Employee employeeOf(AttendanceLogs *screen, const QString &id)
{
    for (const Employee &employee : screen->employees()) {
        if (employee.id == id) {
            return employee;
        }
    }
    return {};
}

// Picks the employee of the sheet's `row` as a person does: the form's employee row, then the
// employee's card.
void tapEmployee(StaffWorld &world, AttendanceLogs *screen, int row)
{
    QVERIFY(kelmtest::tap(screen->employeeTile()));
    // The employee sheet lies over the screen as a second route; only at depth 2 is the top route
    // the sheet whose list is looked for.
    QTRY_VERIFY_WITH_TIMEOUT(world.navigator->depth() == 2, kelmtest::peerTimeout);
    auto *list = world.navigator->top()->findChild<CardListView *>();
    QVERIFY(list);
    QVERIFY(kelmtest::tapCard(list, list->model()->index(row, 0)));
    // The choice reaches the screen only when the sheet has answered, so the form must not be used
    // before that.
    QTRY_VERIFY_WITH_TIMEOUT(screen->selectedEmployee(), kelmtest::peerTimeout);
}

// The form must already be open, as its save button is tapped at the end. The texts are set
// directly, without key clicks.
void typeTimes(AttendanceLogs *screen, const QString &start, const QString &end)
{
    screen->startField()->setText(start);
    screen->endField()->setText(end);
    QVERIFY(kelmtest::tap(screen->saveButton()));
}

// Without a request the body is an empty object, in which a missing key reads as an empty string.
// Tests that expect an empty id therefore first wait until the request was sent.
QJsonObject lastBody(StaffWorld &world, const QByteArray &method)
{
    const QList<kelmtest::RecordedRequest> sent = world.office.requests(method, u"attendance/item"_s);
    return sent.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(sent.last().body).object();
}

}  // namespace

class TestManagerAttendance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void homeOpensTheRegistration_data()
    {
        QTest::addColumn<bool>("keepsBalances");
        QTest::newRow("by day where balances are kept") << true;
        QTest::newRow("periods elsewhere") << false;
    }
    void homeOpensTheRegistration()
    {
        QFETCH(bool, keepsBalances);
        DayNow now;
        StaffWorld world;
        // The branch is set before the home opens, as this setting decides which of the two
        // registration screens its tile leads to.
        world.branch({{u"isCalcBalance"_s, keepsBalances}});
        // StaffWorld has an open() of its own, which hides the one of its base, so the manager's
        // home has to be asked for by the base's name.
        ManagerWidget *home = world.ManagerWorld::open();
        QVERIFY(home);
        auto *group = qobject_cast<DefaultTileGrouped *>(home->tile(u"human_resources"_s));
        QVERIFY(group);
        // The registration tile belongs to this group and is looked up only once the group is
        // open.
        group->setExpanded(true);
        DefaultTile *tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = qobject_cast<DefaultTile *>(home->tile(u"time_registration"_s))), kelmtest::peerTimeout);
        // Being visible is not enough for a tap: the row needs an area, which it gets with the
        // layout, or there would be no point to hit.
        QTRY_VERIFY_WITH_TIMEOUT(tile->isVisible() && !tile->rowRect().isEmpty(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tapTile(tile));
        if (keepsBalances) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ManagerAttendence *>(world.navigator->top()), kelmtest::peerTimeout);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ManagerAttendenceV2 *>(world.navigator->top()), kelmtest::peerTimeout);
        }
    }

    // The day's logs of two periods, grouped by employee in first-met order; the salary total
    // counts no period when there are two, and the calculation names the first.
    void twoPeriodsOfADay()
    {
        DayNow now;
        StaffWorld world;
        seedStaff(world);
        world.staff.addAttendance(periodJson(u"a-1"_s, {logJson(u"l-1"_s, u"a-1"_s, u"e-1"_s, u"Болд"_s, 7.5, 600),
                                                        logJson(u"l-2"_s, u"a-1"_s, u"e-2"_s, u"Сараа"_s, 8, 250.5)}));
        world.staff.addAttendance(periodJson(u"a-2"_s, {logJson(u"l-3"_s, u"a-2"_s, u"e-1"_s, u"Болд"_s, 2, 100)}));
        ManagerAttendence *screen = openLoaded(world, new ManagerAttendence(u"b-1"_s));
        QVERIFY(screen);
        // The tester watches the model for the rest of the test and reports a broken signal or
        // index as soon as it happens.
        QAbstractItemModelTester tester(screen->rows());
        QCOMPARE(world.office.requests("GET", u"attendances"_s).first().query, "start=2026-01-01&end=2026-01-01&branchId=b-1");
        QStringList order;
        for (const AttendanceItem &log : screen->rows()->records()) {
            order.append(log.Oid);
        }
        // Log l-3 came with the second period but belongs to e-1, who was met first, so it moves
        // up next to l-1 and ahead of l-2.
        QCOMPARE(order, (QStringList{u"l-1"_s, u"l-3"_s, u"l-2"_s}));
        // Employees are counted and not logs: there are three logs, but two of them are of e-1.
        QCOMPARE(screen->employeeCountText()->text(), u"2"_s);
        QCOMPARE(screen->salaryText()->text(), u"0₮"_s);
        AttendanceRow *row = screen->rowWidget(u"l-1"_s);
        QVERIFY(row);
        QVERIFY(row->tile()->subTitleText()->text().contains(u"7ц : 30м"_s));
        // The log has no end, which the row shows as a word after the arrow instead of a made-up
        // time.
        QVERIFY(row->tile()->subTitleText()->text().contains(u"08:00 → Хоосон"_s));

        QVERIFY(screen->salaryButton()->isVisibleTo(screen));
        QVERIFY(kelmtest::tap(screen->salaryButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"attendance/salary/calculate"_s).size(), 1,
                                  kelmtest::peerTimeout);
        QVERIFY(settled(screen));
        // The first request alone does not prove there is no second one. The office is left to
        // come to rest and the requests are counted again, so a late calculation for a-2 would be
        // noticed.
        QVERIFY(world.office.settle());
        const QList<kelmtest::RecordedRequest> calculated = world.office.requests("GET", u"attendance/salary/calculate"_s);
        QCOMPARE(calculated.size(), 1);
        QCOMPARE(calculated.first().query, "branchId=b-1&attId=a-1");
    }

    // One period: its salaries are the day's total; expanded rows show each log's salary.
    void onePeriodTotals()
    {
        DayNow now;
        StaffWorld world;
        ManagerAttendence *screen = openOnePeriod(world);
        QVERIFY(screen);
        QCOMPARE(screen->salaryText()->text(), u"850.5₮"_s);
        // isHidden() asks for the widget's own flag and not whether its parents are on screen, so
        // it tells what the row itself decided.
        QVERIFY(screen->rowWidget(u"l-1"_s)->salaryTile()->isHidden());
        QVERIFY(kelmtest::tap(screen->balanceCard()));
        QVERIFY(screen->isExpanded());
        QVERIFY(!screen->rowWidget(u"l-1"_s)->salaryTile()->isHidden());
        // The salary has two places in a row, one for each state; opening the rows has to swap
        // them, or the sum would stand there twice.
        QVERIFY(screen->rowWidget(u"l-1"_s)->collapsedSalary()->isHidden());
    }

    // The employee sheet lists the staff only: the business's discount customers are employees
    // of the back office too, but nobody registers their hours.
    void employeeSheetListsStaffOnly()
    {
        DayNow now;
        StaffWorld world;
        seedStaff(world);
        // The last argument marks c-1 as a customer and the empty position id leaves it without a
        // job; it is added to the same branch as the staff.
        world.staff.addEmployee(staffTest::employeeJson(u"c-1"_s, u"Хөнгөлөлт"_s, QString(), true), {u"b-1"_s});
        ManagerAttendence *screen = openLoaded(world, new ManagerAttendence(u"b-1"_s));
        QVERIFY(screen);
        // The screen keeps all three, customer included; the narrowing to two happens only in the
        // sheet's list.
        QCOMPARE(screen->employees().size(), 3);
        QVERIFY(kelmtest::tap(screen->employeeTile()));
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->depth() == 2, kelmtest::peerTimeout);
        auto *list = world.navigator->top()->findChild<CardListView *>();
        QVERIFY(list);
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            names.append(list->model()->index(row, 0).data().toString());
        }
        QCOMPARE(names, (QStringList{u"Бат Болд"_s, u"Бат Сараа"_s}));
        // Row 1 is counted in the narrowed list, so picking it also shows that a row leads to the
        // right employee and not to one at the same place in the full list.
        QVERIFY(kelmtest::tapCard(list, list->model()->index(1, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(screen->selectedEmployee() && screen->selectedEmployee()->id == u"e-2"_s,
                                 kelmtest::peerTimeout);
    }

    // A new log whose answer never came, by day (no period named) and in a period: the overlay
    // says it may have been saved, the logs are read again at once while the form keeps what
    // was typed, and the next save finds the log the back office made late instead of making
    // a second one, which it would pay twice. The list then shows it once.
    void unansweredLogIsSavedOnce_data()
    {
        QTest::addColumn<bool>("inPeriod");
        QTest::newRow("by day") << false;
        QTest::newRow("in a period") << true;
    }
    void unansweredLogIsSavedOnce()
    {
        QFETCH(bool, inPeriod);
        DayNow now;
        StaffWorld world;
        seedStaff(world);
        world.staff.addAttendance(periodJson(u"a-1"_s, {logJson(u"l-1"_s, u"a-1"_s, u"e-1"_s, u"Болд"_s, 7.5, 600)}));
        AttendanceLogs *screen = nullptr;
        if (inPeriod) {
            // The period is parsed from the office's own JSON, so the screen starts from the same
            // data that the office will later add the log to.
            Parsed<Attendance> period = Attendance::fromJson(world.staff.attendances().first().toObject());
            QVERIFY(period);
            screen = openLoaded(world, new ManagerAttendanceV1(*period));
        } else {
            screen = openLoaded(world, new ManagerAttendence(u"b-1"_s));
        }
        QVERIFY(screen);
        // The logs are read again from a different path on each screen. In a period it is the same
        // path as the create's, so only the method, GET or POST, tells the two apart.
        const QString logsPath = inPeriod ? u"attendance/item"_s : u"attendances"_s;
        tapEmployee(world, screen, 0);
        screen->startField()->setText(u"14:00"_s);
        screen->endField()->setText(u"18:00"_s);
        QVERIFY(world.saveUnanswered(u"attendance/item"_s, logsPath, [screen] { QVERIFY(kelmtest::tap(screen->saveButton())); }));
        QVERIFY(settled(screen));
        // The reload that follows the unanswered save must not reset the form: the employee and
        // both times are needed for the second try.
        QCOMPARE(screen->selectedEmployee()->id, u"e-1"_s);
        QCOMPARE(screen->startField()->text(), u"14:00"_s);
        QCOMPARE(screen->endField()->text(), u"18:00"_s);
        QVERIFY(screen->saveButton()->isVisibleTo(screen));

        QVERIFY(kelmtest::tap(screen->saveButton()));
        // The form closes although no second create goes out, because the log found in the office
        // counts as the saved one.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->selectedEmployee(), kelmtest::peerTimeout);
        QVERIFY(settled(screen));
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"attendance/item"_s).size(), 1);
        // The seeded log and the late one make two. By day the new log names no period, yet the
        // office files it under a-1, so one check serves both rows.
        QCOMPARE(world.staff.attendances().first()[u"items"_s].toArray().size(), 2);
        QStringList shown;
        // The new log's id comes from the office and is not known here, so each log is told by its
        // employee and start time.
        for (const AttendanceItem &log : screen->rows()->records()) {
            shown.append(log.employeeId + u' ' + ExtendedDateTime::toHHmm(log.startDate.value_or(QDateTime())));
        }
        QCOMPARE(shown, (QStringList{u"e-1 08:00"_s, u"e-1 14:00"_s}));
    }

    // The times are sent as a date, a space and hours with minutes, unlike the form with a T and
    // seconds in which the office gives them. A time left at 00:00 has to go out as null and not
    // as midnight.
    void saveTimes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QJsonValue>("sentStart");
        QTest::addColumn<QJsonValue>("sentEnd");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("untouched") << u"00:00"_s << u"00:00"_s << QJsonValue(QJsonValue::Null) << QJsonValue(QJsonValue::Null)
                                   << QString();
        QTest::newRow("08:00 to 17:30") << u"08:00"_s << u"17:30"_s << QJsonValue(u"2026-01-01 08:00"_s)
                                        << QJsonValue(u"2026-01-01 17:30"_s) << QString();
        QTest::newRow("arrival only") << u"08:30"_s << u"00:00"_s << QJsonValue(u"2026-01-01 08:30"_s)
                                      << QJsonValue(QJsonValue::Null) << QString();
        // An end earlier than the start is the next day's, so 02:00 is sent with the date
        // 2026-01-02; the row after it reaches the same moment by typing 26:00.
        QTest::newRow("18:00 to 02:00") << u"18:00"_s << u"02:00"_s << QJsonValue(u"2026-01-01 18:00"_s)
                                        << QJsonValue(u"2026-01-02 02:00"_s) << QString();
        QTest::newRow("18:00 to 26:00") << u"18:00"_s << u"26:00"_s << QJsonValue(u"2026-01-01 18:00"_s)
                                        << QJsonValue(u"2026-01-02 02:00"_s) << QString();
        // The two sent values of this row are never compared, as the test returns once the refusal
        // has been checked.
        QTest::newRow("26:00 to 01:00") << u"26:00"_s << u"01:00"_s << QJsonValue() << QJsonValue()
                                        << u"end_time_must_be_after_start_time"_s;
    }
    void saveTimes()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QJsonValue, sentStart);
        QFETCH(QJsonValue, sentEnd);
        QFETCH(QString, refusal);
        DayNow now;
        StaffWorld world;
        seedStaff(world);
        ManagerAttendence *screen = openLoaded(world, new ManagerAttendence(u"b-1"_s));
        QVERIFY(screen);
        screen->pickEmployee(employeeOf(screen, u"e-1"_s));
        // The form takes the place of the list while an employee is chosen.
        QVERIFY(!screen->listPart()->isVisibleTo(screen));
        typeTimes(screen, start, end);
        if (!refusal.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(Lang::get(refusal)), kelmtest::peerTimeout);
            // Whatever was sent has to arrive before the requests are looked at, or a wrong create
            // could slip by unseen. The form also stays open, so the times can be corrected.
            QVERIFY(world.office.settle());
            QVERIFY(world.office.requests("POST", u"attendance/item"_s).isEmpty());
            QVERIFY(screen->selectedEmployee());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"attendance/item"_s).size(), 1, kelmtest::peerTimeout);
        const QJsonObject body = lastBody(world, "POST");
        // An empty Oid makes the log a new one, and the empty attendanceId names no period, since
        // the registration by day knows only the date.
        QCOMPARE(body[u"Oid"_s].toString(), QString());
        QCOMPARE(body[u"attendanceId"_s].toString(), QString());
        QCOMPARE(body[u"employeeId"_s].toString(), u"e-1"_s);
        QCOMPARE(body[u"positionId"_s].toString(), u"p-cook"_s);
        QCOMPARE(body[u"startDate"_s], sentStart);
        QCOMPARE(body[u"endDate"_s], sentEnd);
    }

    // A log opened and the form closed: the next employee's log is a new one, never a change
    // of the log that was open.
    void newLogAfterAClosedForm()
    {
        DayNow now;
        StaffWorld world;
        seedStaff(world);
        world.staff.addAttendance(periodJson(u"a-1"_s, {logJson(u"l-1"_s, u"a-1"_s, u"e-1"_s, u"Болд"_s, 7.5, 600)}));
        ManagerAttendence *screen = openLoaded(world, new ManagerAttendence(u"b-1"_s));
        QVERIFY(screen);
        QVERIFY(kelmtest::tap(screen->rowWidget(u"l-1"_s)->tile(), QPoint(40, 20)));
        QCOMPARE(screen->tempAtt().Oid, u"l-1"_s);
        QCOMPARE(screen->startField()->text(), u"08:00"_s);
        // Closing has to drop the id of l-1 that the form held; if it stayed, the next save would
        // go out as a PUT and overwrite Болд's log with Сараа's times.
        screen->closeForm();
        screen->pickEmployee(employeeOf(screen, u"e-2"_s));
        typeTimes(screen, u"09:00"_s, u"18:00"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"attendance/item"_s).size(), 1, kelmtest::peerTimeout);
        QVERIFY(world.office.requests("PUT", u"attendance/item"_s).isEmpty());
        QCOMPARE(lastBody(world, "POST")[u"Oid"_s].toString(), QString());
        QCOMPARE(lastBody(world, "POST")[u"employeeId"_s].toString(), u"e-2"_s);
        QVERIFY(settled(screen));
        // The list is loaded again after the save, so the second row is the log as the office now
        // holds it and not a copy of the form.
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->rowCount(), 2, kelmtest::peerTimeout);
        QVERIFY(!screen->selectedEmployee());

        // An opened log is changed in place.
        QVERIFY(kelmtest::tap(screen->rowWidget(u"l-1"_s)->tile(), QPoint(40, 20)));
        // This time the form holds the id l-1, so the same button sends a PUT and the number of
        // logs stays as it is.
        typeTimes(screen, u"08:00"_s, u"16:00"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"attendance/item"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(lastBody(world, "PUT")[u"Oid"_s].toString(), u"l-1"_s);
        QCOMPARE(lastBody(world, "PUT")[u"endDate"_s].toString(), u"2026-01-01 16:00"_s);
    }

    // A failed load shows its failure, not a day of 0 hours and 0 ₮.
    void failedLoadShowsTheError()
    {
        DayNow now;
        StaffWorld world;
        seedStaff(world);
        // Only the balance fails, while the logs themselves could be read: one failed part is
        // enough to put the whole screen into its error state.
        world.office.on("GET", u"time/balance"_s, FakeResponse::error(u"Баланс уншиж чадсангүй"_s));
        ManagerAttendence *screen = openLoaded(world, new ManagerAttendence(u"b-1"_s));
        QVERIFY(screen);
        QCOMPARE(screen->state()->phase(), ScreenState::Phase::error);
        QCOMPARE(screen->state()->errorText(), u"Баланс уншиж чадсангүй"_s);
        // Without loaded logs there is no period the calculation could name, so its button must
        // not be offered.
        QVERIFY(!screen->salaryButton()->isVisibleTo(screen));
    }

    // A delete the back office refuses shows its message and keeps the row.
    void refusedDeleteKeepsTheRow()
    {
        DayNow now;
        StaffWorld world;
        seedStaff(world);
        world.staff.addAttendance(periodJson(u"a-1"_s, {logJson(u"l-1"_s, u"a-1"_s, u"e-1"_s, u"Болд"_s, 7.5, 600)}));
        // The refusal is set before the screen opens, but it touches only DELETE, so the logs
        // still load as usual.
        world.office.on("DELETE", u"attendance/item"_s, FakeResponse::error(u"Батлагдсан бүртгэл"_s));
        ManagerAttendence *screen = openLoaded(world, new ManagerAttendence(u"b-1"_s));
        QVERIFY(screen);
        SlidableDeleteTile *swipe = screen->rowWidget(u"l-1"_s)->swipe();
        swipe->setOpen(true);
        // The delete action can be tapped only once the row has slid open and shows it.
        QTRY_VERIFY_WITH_TIMEOUT(swipe->deleteAction()->isVisible(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(swipe->deleteAction()));
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        // The request goes out only after this yes to the question; without it nothing would be
        // refused.
        world.answer(true);
        QTRY_COMPARE_WITH_TIMEOUT(world.overlayText(), u"Батлагдсан бүртгэл"_s, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("DELETE", u"attendance/item"_s).size(), 1);
        // The row must not be taken out before the office agrees, so both the model's count and
        // the row's widget are checked.
        QCOMPARE(screen->rows()->rowCount(), 1);
        QVERIFY(screen->rowWidget(u"l-1"_s));
    }

    // In a period from the 1st at 10:00 to the 2nd at 06:00, a log typed 08:00 to 11:00 lies on
    // the 2nd and is made in the period.
    void periodLog()
    {
        DayNow now;
        StaffWorld world;
        seedStaff(world);
        world.branch({{u"isCalcBalance"_s, true}});
        // The period starts without logs, so the row counted at the end can only be the new one.
        world.staff.addAttendance(periodJson(u"a-9"_s, {}, day, 10, day.addDays(1), 6));
        Parsed<Attendance> period = Attendance::fromJson(world.staff.attendances().first().toObject());
        QVERIFY(period);
        ManagerAttendanceV1 *screen = openLoaded(world, new ManagerAttendanceV1(*period));
        QVERIFY(screen);
        QCOMPARE(world.office.requests("GET", u"attendance/item"_s).first().query, "attId=a-9");
        // An empty period has nothing to calculate; the button appears with the first log, as the
        // last line checks.
        QVERIFY(!screen->salaryButton()->isVisibleTo(screen));
        // The period's branch keeps balances: its switch shows and its balance was read.
        QVERIFY(screen->calcBalance());
        // The balance is read for the period's first day, with dots in the date, unlike the dashes
        // in the other requests.
        QCOMPARE(world.office.requests("GET", u"time/balance"_s).first().query, "date=2026.01.01&branchId=b-1");
        screen->pickEmployee(employeeOf(screen, u"e-1"_s));
        QVERIFY(screen->noBalanceTile()->isVisibleTo(screen));
        // The hours 8 to 11 do not wrap and 8 is before the period's start at 10, so both times go
        // to the 2nd. The end 11:00 lies past the period's end at 06:00 and is still sent.
        typeTimes(screen, u"08:00"_s, u"11:00"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"attendance/item"_s).size(), 1, kelmtest::peerTimeout);
        const QJsonObject body = lastBody(world, "POST");
        QCOMPARE(body[u"attendanceId"_s].toString(), u"a-9"_s);
        QCOMPARE(body[u"startDate"_s].toString(), u"2026-01-02 08:00"_s);
        QCOMPARE(body[u"endDate"_s].toString(), u"2026-01-02 11:00"_s);
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->rowCount(), 1, kelmtest::peerTimeout);
        QVERIFY(screen->salaryButton()->isVisibleTo(screen));
    }

    // The logs' session alone, without a window: staff loaded once, a log of someone unknown
    // refused, a closed form's next log a new one, and the save sent as it is.
    void sessionWithoutAWindow()
    {
        DayNow now;
        StaffWorld world;
        seedStaff(world);
        AttendanceLogsSession session;
        QVERIFY(QCoro::waitFor(session.loadStaff(u"b-1"_s)).ok);
        // The second call succeeds from what the session already holds; the count of one request
        // below shows that nothing was read again.
        QVERIFY(QCoro::waitFor(session.loadStaff(u"b-1"_s)).ok);
        QCOMPARE(world.office.requests("GET", u"master/employees"_s).size(), 1);
        QCOMPARE(session.employees().size(), 2);
        QCOMPARE(session.selectedPosition()->id, u"p-cook"_s);

        QSignalSpy form(&session, &AttendanceLogsSession::formChanged);
        AttendanceItem unknown;
        unknown.employeeId = u"e-9"_s;
        unknown.firstName = u"dorj"_s;
        // The message starts the name with a capital letter although it was given as dorj. A
        // refused log leaves the form closed and sends no signal, so a view has nothing to redraw.
        QCOMPARE(session.openLog(unknown), u"Dorj нэртэй хэрэглэгч олдсонгүй"_s);
        QVERIFY(!session.isFormOpen());
        QCOMPARE(form.size(), 0);

        AttendanceItem known;
        known.Oid = u"l-1"_s;
        known.employeeId = u"e-1"_s;
        known.positionId = u"p-cook"_s;
        // An empty text means that the log was opened; any other text is the message to show.
        QVERIFY(session.openLog(known).isEmpty());
        QCOMPARE(session.tempAtt().Oid, u"l-1"_s);
        session.closeForm();
        session.pickEmployee(session.employees().at(1));
        // Opening the log, closing the form and picking an employee each change the form, three
        // signals in all; the refused log before them added none.
        QCOMPARE(form.size(), 3);
        const QDateTime start(day, QTime(9, 0));
        // The start is 09:00 and nine hours later is 18:00. The empty third part says that the
        // times were read without an error.
        const std::optional<AttendanceItem> log = session.logToSave({start, start.addSecs(9 * 3600), QString()});
        QVERIFY(log);
        QVERIFY(log->Oid.isEmpty());
        QCOMPARE(log->employeeId, session.employees().at(1).id);
        // The request is made from the log alone, without the session, and starts only with the
        // second pair of parentheses, so the caller decides when it runs.
        QVERIFY(QCoro::waitFor(AttendanceLogsSession::saveRequest(*log)()).status);
        QCOMPARE(world.office.requests("POST", u"attendance/item"_s).size(), 1);
        QVERIFY(world.office.requests("PUT", u"attendance/item"_s).isEmpty());

        // Taking over an empty result has to clear what was shown before: no balance texts stay
        // and the total falls to zero.
        session.take({}, 0, std::nullopt);
        QVERIFY(session.balanceTexts().isEmpty());
        QCOMPARE(session.salaryTotal(), 0.0);
    }

    // A reload keeps the rows whose logs did not change: the same row widgets, by log id.
    void reloadKeepsUnchangedRows()
    {
        DayNow now;
        StaffWorld world;
        ManagerAttendence *screen = openOnePeriod(world);
        QVERIFY(screen);
        QAbstractItemModelTester tester(screen->rows());
        // Guarded pointers turn null when a row is deleted, so a new widget that happens to get
        // the old address cannot pass for the kept one.
        const QPointer<AttendanceRow> first = screen->rowWidget(u"l-1"_s);
        const QPointer<AttendanceRow> second = screen->rowWidget(u"l-2"_s);
        QVERIFY(first && second);
        // A reset would make the view drop every row and build it anew; none may happen when the
        // same logs come back.
        QSignalSpy reset(screen->rows(), &QAbstractItemModel::modelReset);
        // Opening the screen has already read the logs, so the reload is told by one request more
        // than this count.
        const int loads = int(world.office.requests("GET", u"attendances"_s).size());
        screen->reload();
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"attendances"_s).size(), loads + 1, kelmtest::peerTimeout);
        // The order matters: the new request has been seen, so the refresh waited for here is the
        // reload's and the rows below are compared after it.
        QVERIFY(settled(screen));
        QCOMPARE(reset.size(), 0);
        QCOMPARE(screen->rowWidget(u"l-1"_s), first.data());
        QCOMPARE(screen->rowWidget(u"l-2"_s), second.data());
        QCOMPARE(screen->salaryText()->text(), u"850.5₮"_s);
    }
};

KELM_TEST(TestManagerAttendance)
#include "tst_managerAttendance.moc"
