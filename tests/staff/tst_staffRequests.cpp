// Every request of the staff, attendance and required-hours records against the fake back
// office: verb, path, query in order and encoded, and the body bytes with keys in order.

#include "business/businessData.h"
#include "models/attendance.h"
#include "models/defaultTime.h"
#include "models/employee.h"
#include "models/timebalance.h"
#include "staffCall.h"
#include "support/onlyRequest.h"
#include "support/testRegistry.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;


namespace {

// Sets a value for each key of the create body except hasCustomer, which stays at its default and
// shows as false in the expected JSON. A change here alters the bodies of the staff and customer
// rows alike.
Employee staffMember()
{
    Employee employee;
    employee.id = u"e-1"_s;
    employee.branchId = u"b-1"_s;
    employee.masterId = u"m-1"_s;
    employee.positionId = u"pos-1"_s;
    employee.discountPercent = 10;
    employee.firstName = u"Бат"_s;
    employee.lastName = u"Дорж"_s;
    employee.phone = u"99112233"_s;
    employee.regNo = u"УБ90010101"_s;
    return employee;
}

// Differs from staffMember() in the flag alone, so any other difference between the staff and
// customer bodies follows from hasCustomer: the regNo goes out blank and positionId is left out.
Employee discountCustomer()
{
    Employee employee = staffMember();
    employee.hasCustomer = true;
    return employee;
}

// Leaves id, type, isIntern, internSalary and positionId at their defaults, so the create row also
// pins how untouched fields are written.
Position cook()
{
    Position position;
    position.name = u"Тогооч"_s;
    position.rate = 1.5;
    position.branchId = u"b-1"_s;
    return position;
}

// Days count within March 2024, so 1 to 31 are usable; anything else gives an invalid QDateTime.
// Without an hour the result is midnight, as in staffDay(31).
QDateTime staffDay(int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute));
}

// Oid, attendanceId and endDate stay unset on purpose: the create row expects the first two as
// empty strings and the end as null, and the update row fills them in.
AttendanceItem newLog()
{
    AttendanceItem log;
    log.employeeId = u"e-1"_s;
    log.positionId = u"pos-1"_s;
    log.startDate = staffDay(5, 9);
    return log;
}

// The number is the application's own, with Monday as 1 and Sunday as 7. The requests send another
// one: 1 goes out as weeks=2, 3 as weeks=4 and 7 wraps round to weeks=1.
DefaultTime weekday(int number, const QString &branchId)
{
    DefaultTime day;
    day.weeks = number;
    day.branchId = branchId;
    return day;
}

// The id matters to the PUT row, which sends it in the body; the POST row expects a body without
// it.
DefaultTimeItem defaultHours(double hours)
{
    DefaultTimeItem item;
    item.id = u"dti-1"_s;
    item.positionId = u"pos-1"_s;
    item.time = hours;
    return item;
}

// An empty id stands for an item not yet created and is still written, as "id":"". The owning
// timeId is left unset here; requestPost() takes it as an argument.
TimebalanceItem balanceHours(const QString &id, double hours)
{
    TimebalanceItem item;
    item.id = id;
    item.positionId = u"pos-1"_s;
    item.time = hours;
    return item;
}

// The values are streamed in the order in which requests_data() declares its columns, and their
// types must match those columns exactly. Taking the call as a StaffCall turns each lambda into
// the declared column type before it is streamed. A row without a body argument expects an empty
// body.
void addStaffRow(const char *name, StaffCall call, const QByteArray &method, const QString &path,
                 const QByteArray &query, const QByteArray &body = QByteArray())
{
    QTest::newRow(name) << call << method << path << query << body;
}

}  // namespace

// One fake office serves the whole class: it starts once, is reset before each test or data row,
// and then gets a canned reply before the call goes out. Most cases are rows of requests_data()
// run by requests(); the slots at the end check that values read from JSON are written back
// correctly.
class TestStaffRequests : public QObject {
    Q_OBJECT

    businessTest::OfficeScope scope;

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so none of them runs without an office
    // to answer.
    void initTestCase() { QVERIFY(scope.start()); }

    // Qt Test calls this before each data row too, not just before each function. The checks for a
    // single request and the use of requests().first() depend on nothing being left from the
    // previous row.
    void init() { scope.office.reset(); }

    // Each row stores a callable rather than a running task, so nothing is sent while the table is
    // built; requests() makes the call after it has registered the reply.
    void requests_data()
    {
        QTest::addColumn<StaffCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");

        // With both ids given, the business one wins: branchId does not appear in the query.
        addStaffRow("employees of a business, branch given too",
                    [] { return Employee::request(u"m-1"_s, u"b-1"_s); }, "GET",
                    u"master/employees"_s, "masterId=m-1");
        // The space in the id checks the encoding: "b 1" must reach the wire as b+1.
        addStaffRow("employees of a branch", [] { return Employee::request({}, u"b 1"_s); },
                    "GET", u"master/employees"_s, "branchId=b+1");
        // Without ids the path itself changes, from master/employees to branch/employees, and no
        // query is sent.
        addStaffRow("employees of the own branch", [] { return Employee::request(); }, "GET",
                    u"branch/employees"_s, "");
        // Empty strings must act like omitted arguments, not produce masterId= or branchId= with
        // no value.
        addStaffRow("employees with both ids empty",
                    [] { return Employee::request(QString(), QString()); }, "GET",
                    u"branch/employees"_s, "");
        // The adjacent raw literals join with nothing between them, so the comma closing each
        // piece is part of the JSON. The comparison is on bytes, which makes key order and spacing
        // matter.
        addStaffRow("create staff", [] { return Employee::requestPost(staffMember()); }, "POST",
                    u"employee"_s, "",
                    R"({"firstName":"Бат","lastName":"Дорж","phone":"99112233","regNo":"УБ90010101",)"
                    R"("discountPercent":10,"hasCustomer":false,"masterId":"m-1","branchId":"b-1",)"
                    R"("positionId":"pos-1"})");
        // The fixture has a regNo and a position, yet a customer is sent with regNo as an empty
        // string and with no positionId key.
        addStaffRow("create customer", [] { return Employee::requestPost(discountCustomer()); },
                    "POST", u"employee"_s, "",
                    R"({"firstName":"Бат","lastName":"Дорж","phone":"99112233","regNo":"",)"
                    R"("discountPercent":10,"hasCustomer":true,"masterId":"m-1","branchId":"b-1"})");
        // Empty ids drop their keys altogether, unlike the blank regNo of a customer, which keeps
        // its key.
        addStaffRow("create without ids", [] {
            Employee employee = staffMember();
            employee.masterId.clear();
            employee.branchId.clear();
            employee.positionId.clear();
            return Employee::requestPost(employee);
        }, "POST", u"employee"_s, "",
                    R"({"firstName":"Бат","lastName":"Дорж","phone":"99112233","regNo":"УБ90010101",)"
                    R"("discountPercent":10,"hasCustomer":false})");
        // An update puts the id first and leaves out branchId although the record holds b-1;
        // branch membership has its own requests on branch/employee.
        addStaffRow("update staff", [] { return Employee::requestPut(staffMember()); }, "PUT",
                    u"employee"_s, "",
                    R"({"id":"e-1","firstName":"Бат","lastName":"Дорж","phone":"99112233",)"
                    R"("regNo":"УБ90010101","discountPercent":10,"hasCustomer":false,)"
                    R"("masterId":"m-1","positionId":"pos-1"})");
        addStaffRow("update customer", [] { return Employee::requestPut(discountCustomer()); },
                    "PUT", u"employee"_s, "",
                    R"({"id":"e-1","firstName":"Бат","lastName":"Дорж","phone":"99112233",)"
                    R"("regNo":"","discountPercent":10,"hasCustomer":true,"masterId":"m-1"})");
        addStaffRow("remove from a branch",
                    [] { return Employee::requestDelete(u"e-1"_s, u"b-1"_s); }, "DELETE",
                    u"branch/employee"_s, "employeeId=e-1&branchId=b-1");
        // The empty branch is dropped from the query, and removeAll shows up because the third
        // argument is true; the row before, which omits that argument, expects no removeAll.
        addStaffRow("remove from every branch",
                    [] { return Employee::requestDelete(u"e-1"_s, QString(), true); }, "DELETE",
                    u"branch/employee"_s, "employeeId=e-1&removeAll=true");
        // removeAll does not suppress a given branch: both go out, with the branch first.
        addStaffRow("remove with branch and all",
                    [] { return Employee::requestDelete(u"e-1"_s, u"b-1"_s, true); }, "DELETE",
                    u"branch/employee"_s, "employeeId=e-1&branchId=b-1&removeAll=true");
        addStaffRow("add to a branch",
                    [] { return Employee::requestAddBranch(u"e-1"_s, u"b-2"_s); }, "POST",
                    u"branch/employee"_s, "employeeId=e-1&branchId=b-2");
        addStaffRow("branches of an employee", [] { return Employee::requestBranches(u"e-1"_s); },
                    "GET", u"employee/branches"_s, "employeeId=e-1");
        addStaffRow("discount customers", [] { return Employee::requestCustomer(u"m-1"_s); },
                    "GET", u"employee/customer"_s, "masterId=m-1");
        // Deleting a customer goes to employee, while removing staff goes to branch/employee; the
        // two are easy to mix up since both carry employeeId.
        addStaffRow("delete customer", [] { return Employee::requestDeleteCustomer(u"e-1"_s); },
                    "DELETE", u"employee"_s, "employeeId=e-1");

        addStaffRow("positions of a branch", [] { return Position::request(u"b-1"_s); }, "GET",
                    u"positions"_s, "branchId=b-1");
        // Unlike employees, positions keep the same path without a branch and lose just the query.
        addStaffRow("positions of the own branch", [] { return Position::request(); }, "GET",
                    u"positions"_s, "");
        // The empty id and positionId are written as "", and the unset salary as 0.0, because
        // doubles keep a decimal part in the body.
        addStaffRow("create position", [] { return Position::requestPost(cook()); }, "POST",
                    u"position"_s, "",
                    R"({"id":"","name":"Тогооч","rate":1.5,"type":0,"isIntern":false,)"
                    R"("internSalary":0.0,"positionId":"","branchId":"b-1"})");
        // Clearing the branch removes its key, while whole numbers still go out as doubles: rate 2
        // becomes 2.0 and 500000 becomes 500000.0.
        addStaffRow("update position without branch", [] {
            Position position = cook();
            position.id = u"pos-1"_s;
            position.positionId = u"wp-1"_s;
            position.branchId.clear();
            position.rate = 2;
            position.isIntern = true;
            position.internSalary = 500000;
            return Position::requestPut(position);
        }, "PUT", u"position"_s, "",
                    R"({"id":"pos-1","name":"Тогооч","rate":2.0,"type":0,"isIntern":true,)"
                    R"("internSalary":500000.0,"positionId":"wp-1"})");

        // The query carries dates alone, so the end at 23:59 on the 31st is sent as 2024-03-31.
        addStaffRow("periods of a branch",
                    [] { return Attendance::request(staffDay(1), staffDay(31, 23, 59), u"b-1"_s); },
                    "GET", u"attendances"_s, "start=2024-03-01&end=2024-03-31&branchId=b-1");
        addStaffRow("periods without branch",
                    [] { return Attendance::request(staffDay(1), staffDay(31), QString()); }, "GET",
                    u"attendances"_s, "start=2024-03-01&end=2024-03-31");
        // The body, unlike the list query, keeps the time to the minute, with a space between date
        // and time and no seconds.
        addStaffRow("create period", [] {
            Attendance period;
            period.branchId = u"b-1"_s;
            period.startDate = staffDay(1, 9);
            period.endDate = staffDay(31, 18, 30);
            return period.requestPost();
        }, "POST", u"attendance"_s, "",
                    R"({"startDate":"2024-03-01 09:00","endDate":"2024-03-31 18:30","branchId":"b-1"})");
        // Two kinds of missing value are treated differently: an unset end stays in the body as
        // null, an empty branch loses its key.
        addStaffRow("create open period without branch", [] {
            Attendance period;
            period.startDate = staffDay(1, 9);
            return period.requestPost();
        }, "POST", u"attendance"_s, "", R"({"startDate":"2024-03-01 09:00","endDate":null})");
        addStaffRow("delete period", [] { return Attendance::requestDelete(u"att-1"_s); },
                    "DELETE", u"attendance"_s, "id=att-1");
        addStaffRow("logs of a period", [] { return AttendanceItem::request(u"att-1"_s); }, "GET",
                    u"attendance/item"_s, "attId=att-1");
        addStaffRow("create log", [] { return newLog().requestPostItem(); }, "POST",
                    u"attendance/item"_s, "",
                    R"({"Oid":"","attendanceId":"","employeeId":"e-1","positionId":"pos-1",)"
                    R"("startDate":"2024-03-05 09:00","endDate":null,"noBalance":false})");
        addStaffRow("update log", [] {
            AttendanceItem log = newLog();
            log.Oid = u"log-1"_s;
            log.attendanceId = u"att-1"_s;
            log.endDate = staffDay(5, 17, 45);
            log.noBalance = true;
            return log.requestPutItem();
        }, "PUT", u"attendance/item"_s, "",
                    R"({"Oid":"log-1","attendanceId":"att-1","employeeId":"e-1","positionId":"pos-1",)"
                    R"("startDate":"2024-03-05 09:00","endDate":"2024-03-05 17:45","noBalance":true})");
        addStaffRow("delete log", [] { return AttendanceItem::requestDeleteItem(u"log-1"_s); },
                    "DELETE", u"attendance/item"_s, "id=log-1");
        addStaffRow("salaries", [] { return AttendanceItem::requestSalary(u"b-1"_s, u"att-1"_s); },
                    "GET", u"attendance/salary/calculate"_s, "branchId=b-1&attId=att-1");

        addStaffRow("weekday schedules of a branch", [] { return DefaultTime::request(u"b-1"_s); },
                    "GET", u"default/time/balance"_s, "branchId=b-1");
        addStaffRow("weekday schedules of the own branch", [] { return DefaultTime::request(); },
                    "GET", u"default/time/balance"_s, "");
        // The argument overrides the record: the day belongs to b-1 but b-2 is sent. The body is
        // an empty JSON array, not an empty body.
        addStaffRow("create Wednesday in a given branch",
                    [] { return weekday(3, u"b-1"_s).requestPost(u"b-2"_s); }, "POST",
                    u"default/time/balance"_s, "weeks=4&branchId=b-2", "[]");
        // With no argument the record's own branch is used.
        addStaffRow("create Sunday in the record's branch",
                    [] { return weekday(7, u"b-1"_s).requestPost(); }, "POST",
                    u"default/time/balance"_s, "weeks=1&branchId=b-1", "[]");
        // An empty string passed explicitly is not the same as no argument: it does not fall back
        // to b-1, and the query has no branchId.
        addStaffRow("create Monday with an empty branch",
                    [] { return weekday(1, u"b-1"_s).requestPost(QString()); }, "POST",
                    u"default/time/balance"_s, "weeks=2", "[]");
        // The hours travel twice, in the query and in the body, and the body holds them as the
        // text "8.0" rather than a number.
        addStaffRow("add 8 hours to a weekday",
                    [] { return defaultHours(8).requestPost(u"dt-1"_s); }, "POST",
                    u"default/time/balance/item"_s, "positionId=pos-1&time=8.0",
                    R"({"timeId":"dt-1","positionId":"pos-1","time":"8.0"})");
        addStaffRow("change a weekday to 7.5 hours", [] { return defaultHours(7.5).requestPut(); },
                    "PUT", u"default/time/balance/item"_s, "time=7.5",
                    R"({"id":"dti-1","positionId":"pos-1","time":"7.5"})");
        // Balance dates are written with dots, unlike the dashes of the attendance queries, and
        // the 14:00 is dropped.
        addStaffRow("balance of a date", [] {
            return Timebalance::request(QDateTime(QDate(2025, 3, 5), QTime(14, 0)), u"b-1"_s);
        }, "GET", u"time/balance"_s, "date=2025.03.05&branchId=b-1");
        // Given a valid date and a null QTime, QDateTime takes midnight, so the date is still
        // usable.
        addStaffRow("balance of a date without branch",
                    [] { return Timebalance::request(QDateTime(QDate(2025, 3, 5), QTime())); },
                    "GET", u"time/balance"_s, "date=2025.03.05");
        // Start and end may be the same day, which asks for a range of one day.
        addStaffRow("create balances", [] {
            const QDateTime day(QDate(2025, 3, 5), QTime());
            return Timebalance::requestPost(day, day, u"b-1"_s);
        }, "POST", u"time/balance"_s, "startDate=2025.03.05&endDate=2025.03.05&branchId=b-1");
        // Here time is a JSON number, 7.5, where the weekday schedule's item sends a string.
        addStaffRow("add 7.5 hours to a date",
                    [] { return balanceHours(QString(), 7.5).requestPost(u"tb-1"_s); }, "POST",
                    u"time/balance/item"_s, "",
                    R"({"id":"","timeId":"tb-1","positionId":"pos-1","time":7.5})");
        // The change goes to time/balance, not to the time/balance/item path used for adding, and
        // the unset timeId is sent as "".
        addStaffRow("change a date's hours",
                    [] { return balanceHours(u"tbi-1"_s, 8).requestPut(); }, "PUT",
                    u"time/balance"_s, "",
                    R"({"id":"tbi-1","timeId":"","positionId":"pos-1","time":8.0})");
    }

    void requests()
    {
        QFETCH(StaffCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);

        // The reply has to be in place before call() runs, because the request is sent while the
        // task is awaited.
        scope.office.on(method, path, FakeResponse::envelope());
        // Blocks until the coroutine ends while still running the event loop, which the network
        // traffic needs.
        const MyResult result = QCoro::waitFor(call());
        // Checked before the request itself so that a failed call reports its own message instead
        // of a mismatch further down.
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        kelmtest::verifyOnlyRequest(scope.office, method, path, query, body);
    }

    // A weekday read from the server goes back under the server's own number.
    void weekdayRoundTrip_data()
    {
        // Covers both ends of the server's range, where the wrap between the two numberings
        // happens, and Monday next to it. Reading must undo what sending does: server 1 has to
        // become 7 inside to go out as 1 again.
        QTest::addColumn<int>("server");
        QTest::newRow("Sunday") << 1;
        QTest::newRow("Monday") << 2;
        QTest::newRow("Saturday") << 7;
    }

    void weekdayRoundTrip()
    {
        QFETCH(int, server);
        const Parsed<DefaultTime> day = DefaultTime::fromJson({{"id", "dt-1"},
                                                               {"branchId", "b-1"},
                                                               {"weeks", server},
                                                               {"weekName", "w"},
                                                               {"totalTime", 0}});
        QVERIFY(day);
        scope.office.on("POST", u"default/time/balance"_s, FakeResponse::envelope());
        // Posts without an argument, so the branch in the expected query comes from the parsed
        // record and proves that it was read as well.
        QVERIFY(QCoro::waitFor(day->requestPost()).status);
        QCOMPARE(scope.office.requests().first().query,
                 "weeks=" + QByteArray::number(server) + "&branchId=b-1");
    }

    // A log read with no end is sent back with a null end.
    void openLogWrittenBack()
    {
        // QJsonValue() is a JSON null, and the employee and position keys are absent; the log must
        // still parse.
        const Parsed<AttendanceItem> log = AttendanceItem::fromJson(
            {{"Oid", "log-1"}, {"startDate", "2024-03-05T09:00:00"}, {"endDate", QJsonValue()}});
        QVERIFY(log);
        QCOMPARE(log->toMapWithCare1().value(u"endDate"_s), OrderedJson(nullptr));
        // The ISO text with a T and seconds is written back in the back office's request form,
        // with a space and no seconds.
        QCOMPARE(log->toMapWithCare1().value(u"startDate"_s), OrderedJson(u"2024-03-05 09:00"_s));
    }
};

KELM_TEST(TestStaffRequests)
#include "tst_staffRequests.moc"
