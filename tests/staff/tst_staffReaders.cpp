// The staff records as read from the back office's answers: employees and positions, attendance
// periods and logs with their per-employee grouping, the date reader, and the date balance.

#include "business/businessData.h"
#include "models/attendance.h"
#include "models/employee.h"
#include "models/timebalance.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Holds the fields the other tests count on for a good read. employeeDefaults() needs
// discountPercent, branchId, masterId and positionId to stay out of it, and malformedStaff_data()
// uses it unchanged as the valid first entry.
QJsonObject employeeJson()
{
    return {{"id", "e-1"},        {"firstName", "Бат"}, {"lastName", "Дорж"},
            {"phone", "99112233"}, {"regNo", "УБ90010101"}};
}

// A small log for the grouping tests, which look just at its id and its employee.
QJsonObject logJson(const QString &id, const QString &employeeId)
{
    return {{"Oid", id}, {"employeeId", employeeId}, {"startDate", "2024-03-05T09:00:00"}};
}

MyResult answerWith(const QJsonValue &data)
{
    MyResult result = MyResult::success();
    result.data = data;
    return result;
}

// Keeps the order of the logs, so comparing the ids checks the sequence as well as the content.
QList<QString> logIds(const QList<AttendanceItem> &logs)
{
    QList<QString> ids;
    for (const AttendanceItem &log : logs) {
        ids.append(log.Oid);
    }
    return ids;
}

}  // namespace

// These tests feed JSON to the readers directly, with no server and no shared state. A good read
// is checked field by field, with null and absent values falling back to defaults; a bad one is
// checked by the path of the field at fault. Texts in place of numbers stop a read, while
// unreadable dates in logs and balances just leave the date unset, and the tables keep those two
// rules apart.
class TestStaffReaders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void employeeCustomerFlag_data()
    {
        QTest::addColumn<QJsonValue>("hasCustomer");  // undefined: absent
        QTest::addColumn<QJsonValue>("isCustomer");
        QTest::addColumn<bool>("customer");
        const QJsonValue absent;
        QTest::newRow("neither") << absent << absent << false;
        QTest::newRow("only isCustomer") << absent << QJsonValue(true) << true;
        // Null counts as no answer, so isCustomer decides.
        QTest::newRow("hasCustomer null") << QJsonValue(QJsonValue::Null) << QJsonValue(true) << true;
        // A false is an answer, unlike null: it is kept even though isCustomer says true.
        QTest::newRow("hasCustomer wins") << QJsonValue(false) << QJsonValue(true) << false;
        QTest::newRow("hasCustomer alone") << QJsonValue(true) << absent << true;
    }

    void employeeCustomerFlag()
    {
        QFETCH(QJsonValue, hasCustomer);
        QFETCH(QJsonValue, isCustomer);
        QJsonObject json = employeeJson();
        if (!hasCustomer.isUndefined()) {
            json.insert(u"hasCustomer"_s, hasCustomer);
        }
        if (!isCustomer.isUndefined()) {
            json.insert(u"isCustomer"_s, isCustomer);
        }
        const Parsed<Employee> employee = Employee::fromJson(json);
        QVERIFY(employee);
        QTEST(employee->hasCustomer, "customer");
    }

    // Absent ids read as empty texts and an absent discount as 0. The full name puts the last name
    // first: Дорж, then Бат.
    void employeeDefaults()
    {
        const Parsed<Employee> employee = Employee::fromJson(employeeJson());
        QVERIFY(employee);
        QCOMPARE(employee->discountPercent, 0);
        QCOMPARE(employee->branchId, QString());
        QCOMPARE(employee->masterId, QString());
        QCOMPARE(employee->positionId, QString());
        QCOMPARE(employee->fullName(), u"Дорж Бат"_s);
    }

    void malformedStaff_data()
    {
        QTest::addColumn<QJsonValue>("employees");
        QTest::addColumn<QString>("path");
        QJsonObject noPhone = employeeJson();
        noPhone.remove(u"phone"_s);
        QJsonObject textPercent = employeeJson();
        textPercent.insert(u"discountPercent"_s, u"10"_s);
        // The path counts from 0, so data[1] is the second employee. The first is valid, which
        // shows that one bad entry fails the whole list.
        QTest::newRow("phone missing") << QJsonValue(QJsonArray{employeeJson(), noPhone})
                                       << u"data[1].phone"_s;
        // The text "10" isn't converted, although it holds a number.
        QTest::newRow("discount as text") << QJsonValue(QJsonArray{textPercent})
                                          << u"data[0].discountPercent"_s;
        // A single employee object where a list belongs: the fault is the value itself, so the
        // path ends at data.
        QTest::newRow("not a list") << QJsonValue(employeeJson()) << u"data"_s;
    }

    void malformedStaff()
    {
        QFETCH(QJsonValue, employees);
        const Parsed<QList<Employee>> read = dataToEmployees(answerWith(employees));
        QVERIFY(!read);
        // The path can be read because the check above has made sure that there is an error.
        QTEST(read.error().path, "path");
    }

    void positionReader()
    {
        // The null masterId must not stop the read, the whole number 2 is accepted for a rate, and
        // the absent positionId and branchId become empty texts.
        const Parsed<QList<Position>> positions = dataToPositions(answerWith(QJsonArray{
            QJsonObject{{"id", "pos-1"}, {"masterId", QJsonValue()}, {"name", "Тогооч"},
                        {"type", 0}, {"rate", 2}, {"isIntern", true}, {"internSalary", 450000}}}));
        QVERIFY(positions);
        QCOMPARE(positions->size(), 1);
        QCOMPARE(positions->first().rate, 2.0);
        QCOMPARE(positions->first().positionId, QString());
        QCOMPARE(positions->first().branchId, QString());
        QVERIFY(positions->first().isIntern);
        // An answer without data is an empty list of positions, not a failure.
        QVERIFY(dataToPositions(MyResult::success())->isEmpty());
    }

    // The column holds a plain QDateTime, so an invalid one stands for "no date"; toDate() below
    // translates that into an empty optional.
    void toDate_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QDateTime>("date");  // invalid: none
        const QDateTime none;
        // A day without a time becomes midnight, local time.
        QTest::newRow("day") << QJsonValue(u"2024-03-05"_s)
                             << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        QTest::newRow("with T") << QJsonValue(u"2024-03-05T09:30:00"_s)
                                << QDateTime(QDate(2024, 3, 5), QTime(9, 30));
        // A blank is accepted in place of the T, and the fraction .250 is kept as 250
        // milliseconds.
        QTest::newRow("with a blank") << QJsonValue(u"2024-03-05 09:30:00.250"_s)
                                      << QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0, 250));
        // The Z makes this a UTC time; it isn't moved to local time.
        QTest::newRow("UTC") << QJsonValue(u"2024-03-05T09:30:00Z"_s)
                             << QDateTime(QDate(2024, 3, 5), QTime(9, 30), Qt::UTC);
        QTest::newRow("empty") << QJsonValue(u""_s) << none;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << none;
        QTest::newRow("absent") << QJsonValue() << none;
        // The digits look like a date, but a JSON number is refused; dates are read from texts.
        QTest::newRow("number") << QJsonValue(20240305) << none;
        QTest::newRow("malformed") << QJsonValue(u"5 March"_s) << none;
    }

    void toDate()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QDateTime, date);
        const std::optional<QDateTime> read = employee::toDate(value);
        // An empty optional has to go with an invalid expected date, so a row fails both when a
        // date is missed and when one is made up.
        QCOMPARE(read.has_value(), date.isValid());
        if (read) {
            QCOMPARE(*read, date);
            // QDateTime's == compares moments. On a machine set to UTC, 09:30 local and 09:30 UTC
            // would be equal, so the kind of time is compared on its own.
            QCOMPARE(read->timeSpec(), date.timeSpec());
        }
    }

    void attendanceLog_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<double>("workedTime");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<bool>("hasEnd");
        // The base for the other rows, someone still at work. It mixes the tolerated cases: nulls
        // for positionName, endDate and noBalance, a whole number of hours and an approvedDate
        // that can't be read.
        QJsonObject working{{"Oid", "log-1"},
                            {"employeeId", "e-1"},
                            {"positionName", QJsonValue()},
                            {"workedTime", 8},
                            {"salary", 64000.5},
                            {"startDate", "2024-03-05T09:00:00"},
                            {"endDate", QJsonValue()},
                            {"noBalance", QJsonValue()},
                            {"approvedDate", "no date"}};
        QTest::newRow("still at work, whole hours")
            << working << 8.0 << QDateTime(QDate(2024, 3, 5), QTime(9, 0)) << false;
        // Both dates use a blank, and the hours have a fraction. 08:15 to 17:00 is 8.75 hours,
        // which agrees with the workedTime given in the JSON.
        QJsonObject left = working;
        left.insert(u"startDate"_s, u"2024-03-05 08:15:00"_s);
        left.insert(u"endDate"_s, u"2024-03-05 17:00:00"_s);
        left.insert(u"workedTime"_s, 8.75);
        QTest::newRow("left, dates with a blank")
            << left << 8.75 << QDateTime(QDate(2024, 3, 5), QTime(8, 15)) << true;
        // A start that is a number costs the log just its start date; the rest is still read. The
        // export rows of the reports are stricter and fail on a bad date.
        QJsonObject badDate = working;
        badDate.insert(u"startDate"_s, 5);
        QTest::newRow("start not a date") << badDate << 8.0 << QDateTime() << false;
    }

    void attendanceLog()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QDateTime, start);
        const Parsed<AttendanceItem> log = AttendanceItem::fromJson(json);
        QVERIFY(log);
        QTEST(log->workedTime, "workedTime");
        // An unset start becomes an invalid QDateTime, which equals the invalid one in the table,
        // so one comparison covers both cases.
        QCOMPARE(log->startDate.value_or(QDateTime()), start);
        QTEST(log->endDate.has_value(), "hasEnd");
        // These hold for the three rows alike: positionName and noBalance are null and rate is
        // absent, so each falls back to its default.
        QCOMPARE(log->positionName, QString());
        QCOMPARE(log->rate, 0.0);
        QVERIFY(!log->noBalance);
    }

    // The period is read on its own and not out of an answer, so the paths have no data in front.
    void attendanceMalformed_data()
    {
        QTest::addColumn<QJsonObject>("period");
        QTest::addColumn<QString>("path");
        QTest::newRow("name a number") << QJsonObject{{"branchName", 3}} << u"branchName"_s;
        // The fault lies in a log inside the period; the path leads through the list to the entry
        // and its field, and the whole period fails with it.
        QTest::newRow("log hours a text")
            << QJsonObject{{"items", QJsonArray{QJsonObject{{"workedTime", "8"}}}}}
            << u"items[0].workedTime"_s;
        // An absent list is fine, as periodWithoutLogs() shows, but an object in its place isn't
        // taken for an empty one.
        QTest::newRow("items an object")
            << QJsonObject{{"items", QJsonObject{}}} << u"items"_s;
    }

    void attendanceMalformed()
    {
        QFETCH(QJsonObject, period);
        const Parsed<Attendance> read = Attendance::fromJson(period);
        QVERIFY(!read);
        QTEST(read.error().path, "path");
    }

    void periodWithoutLogs()
    {
        // The period has no items key and reads with an empty list. Its null endDate means that no
        // end is set, while the start is read; the absent branchName becomes an empty text.
        const Parsed<QList<Attendance>> periods = dataToAttendances(answerWith(QJsonArray{
            QJsonObject{{"Oid", "att-1"}, {"branchId", "b-1"}, {"masterId", QJsonValue()},
                        {"masterName", "Номин"}, {"startDate", "2024-03-01T00:00:00"},
                        {"endDate", QJsonValue()}}}));
        QVERIFY(periods);
        QCOMPARE(periods->size(), 1);
        QVERIFY(periods->first().items.isEmpty());
        QVERIFY(periods->first().startDate.has_value());
        QVERIFY(!periods->first().endDate.has_value());
        QCOMPARE(periods->first().branchName, QString());
    }

    // The employees column lists the ids in the order in which they first appear in the logs;
    // logsOfA lists the logs of employee A.
    void logsByEmployee_data()
    {
        QTest::addColumn<QJsonValue>("logs");
        QTest::addColumn<QList<QString>>("employees");
        QTest::addColumn<QList<QString>>("logsOfA");
        // Log 3 joins the group that log 1 opened, so A is listed once, ahead of B, and holds logs
        // 1 and 3.
        QTest::newRow("A, B, A") << QJsonValue(QJsonArray{logJson(u"1"_s, u"A"_s),
                                                          logJson(u"2"_s, u"B"_s),
                                                          logJson(u"3"_s, u"A"_s)})
                                 << QList<QString>{u"A"_s, u"B"_s}
                                 << QList<QString>{u"1"_s, u"3"_s};
        // B comes first because its log does: the ids aren't sorted.
        QTest::newRow("B first") << QJsonValue(QJsonArray{logJson(u"1"_s, u"B"_s),
                                                          logJson(u"2"_s, u"A"_s)})
                                 << QList<QString>{u"B"_s, u"A"_s} << QList<QString>{u"2"_s};
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QList<QString>()
                              << QList<QString>();
    }

    void logsByEmployee()
    {
        QFETCH(QJsonValue, logs);
        const Parsed<EmployeeAttendanceItems> grouped = dataToSubAttendanceItems(answerWith(logs));
        QVERIFY(grouped);
        QTEST(grouped->employeeIds, "employees");
        // In the null row there is no employee A; value() then has to give an empty list.
        QTEST(logIds(grouped->value(u"A"_s)), "logsOfA");
    }

    // The reader used here ends in "Itemss" and takes periods with logs inside; the one in
    // logsByEmployee() takes a plain list of logs. The groups run across periods: A has log 1 from
    // att-1 and log 4 from att-3. att-2 has no items and adds nothing.
    void logsByEmployeeAcrossPeriods()
    {
        const QJsonArray periods{
            QJsonObject{{"Oid", "att-1"},
                        {"items", QJsonArray{logJson(u"1"_s, u"A"_s), logJson(u"2"_s, u"B"_s)}}},
            QJsonObject{{"Oid", "att-2"}},
            QJsonObject{{"Oid", "att-3"},
                        {"items", QJsonArray{logJson(u"3"_s, u"C"_s), logJson(u"4"_s, u"A"_s)}}}};
        const Parsed<EmployeeAttendanceItems> grouped =
            dataToSubAttendanceItemss(answerWith(periods));
        QVERIFY(grouped);
        // C comes after B because its first log is in the third period; A's return there doesn't
        // move it.
        QCOMPARE(grouped->employeeIds, (QList<QString>{u"A"_s, u"B"_s, u"C"_s}));
        QCOMPARE(logIds(grouped->value(u"A"_s)), (QList<QString>{u"1"_s, u"4"_s}));
        QCOMPARE(logIds(grouped->value(u"C"_s)), QList<QString>{u"3"_s});

        // An Oid that is a number, deep inside a period, fails the whole read, so no partly filled
        // groups come back.
        const QJsonArray broken{QJsonObject{{"items", QJsonArray{QJsonObject{{"Oid", 7}}}}}};
        QVERIFY(!dataToSubAttendanceItemss(answerWith(broken)));
    }

    void dateBalance_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("hasDate");
        QTest::addColumn<int>("items");
        // Null data is a good read without a balance, which is why present is false while the read
        // itself succeeds.
        QTest::newRow("no balance") << QJsonValue(QJsonValue::Null) << false << false << 0;
        // The unreadable date is dropped and the rest is kept, and the absent ids and items read
        // as empty.
        QTest::newRow("bare") << QJsonValue(QJsonObject{{"balanceTotalTime", 16},
                                                        {"noBalanceTotalTime", 0.5},
                                                        {"date", "no date"}})
                              << true << false << 0;
        // The item times add up to 15.5, yet a total of 16 is expected, so the total comes from
        // its own field and isn't summed. The first item has no type and the second has type 1,
        // which the test tells apart.
        QTest::newRow("full") << QJsonValue(QJsonObject{
            {"id", "tb-1"}, {"branchId", "b-1"}, {"date", "2025-03-05T00:00:00"},
            {"balanceTotalTime", 16}, {"noBalanceTotalTime", 0},
            {"items", QJsonArray{QJsonObject{{"id", "i-1"}, {"positionId", "pos-1"},
                                             {"positionName", "Тогооч"}, {"time", 8}},
                                 QJsonObject{{"id", "i-2"}, {"positionId", "pos-2"},
                                             {"positionName", "Зөөгч"}, {"time", 7.5},
                                             {"type", 1}}}}}) << true << true << 2;
    }

    void dateBalance()
    {
        QFETCH(QJsonValue, data);
        // Two layers: Parsed says whether the answer could be read, the optional inside whether it
        // held a balance.
        const Parsed<std::optional<Timebalance>> balance = dataToTimebalance(answerWith(data));
        QVERIFY(balance);
        QTEST(balance->has_value(), "present");
        // Nothing more can be checked without a balance, and going on would read an empty
        // optional.
        if (!*balance) {
            return;
        }
        // One star for each layer. The reference points into balance and is good as long as that
        // lives.
        const Timebalance &day = **balance;
        QTEST(day.date.has_value(), "hasDate");
        QTEST(static_cast<int>(day.items.size()), "items");
        QCOMPARE(day.balanceTotalTime, 16.0);
        // The row without items is also the one without ids, so the empty list picks which fields
        // to check.
        if (day.items.isEmpty()) {
            QCOMPARE(day.id, QString());
            QCOMPARE(day.branchId, QString());
        } else {
            // An absent type stays nullopt and isn't turned into 0, so it can be told from a type
            // that was really sent.
            QCOMPARE(day.items.first().type, std::nullopt);
            QCOMPARE(day.items.last().type, std::optional<int>(1));
        }
    }

    void dateBalanceMalformed()
    {
        // The first total is valid, so the path must name the second, where "0" is a text and not
        // a number.
        const Parsed<std::optional<Timebalance>> balance = dataToTimebalance(
            answerWith(QJsonObject{{"balanceTotalTime", 16}, {"noBalanceTotalTime", "0"}}));
        QVERIFY(!balance);
        QCOMPARE(balance.error().path, u"data.noBalanceTotalTime"_s);
    }
};

KELM_TEST(TestStaffReaders)
#include "tst_staffReaders.moc"
