// The discount record on its own: the discounted price, the weekday text, the exact body of a
// create or update, and the forms of the daily hours it reads.

#include "core/myResult.h"
#include "models/discount.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Holds only part of a record: branches, weekday mask and both hours are left out, so each test
// adds the one key it is about and the rest shows what an absent key reads as. The two dates
// differ in form on purpose of coverage: one has a space and milliseconds, the other a "T" and
// none, and both must parse.
QJsonObject discountJson()
{
    return {{u"id"_s, u"d-1"_s},         {u"masterId"_s, u"m-1"_s},      {u"requirment"_s, u"Өдрийн"_s},
            {u"productPrice"_s, 200},    {u"percent"_s, 15},             {u"isActive"_s, true},
            {u"startDate"_s, u"2024-05-01 00:00:00.000"_s},              {u"endDate"_s, u"2024-05-31T00:00:00"_s}};
}

// Wraps the one object in an array inside a successful answer, because dataToDiscounts reads a
// whole list. The result holds either that list or an error, so callers test it before they reach
// for first().
Parsed<QList<Discount>> readOne(const QJsonObject &discount)
{
    MyResult answer;
    answer.status = true;
    answer.data = QJsonArray{discount};
    return dataToDiscounts(answer);
}

}  // namespace

// Qt Test calls each slot once for every row its "_data" partner adds, and the slot fetches the
// columns by name; a renamed column must be renamed in both. No world, window or back office is
// involved: records are built or parsed in memory and compared.
class TestDiscountRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void discountedPrice_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("expected");
        // QCOMPARE allows doubles a small relative difference, which is nothing at all around
        // zero, so the rows that expect 0.0 need an exact zero.
        QTest::newRow("no price") << 0.0 << 50.0 << 0.0;
        QTest::newRow("15 %") << 200.0 << 15.0 << 170.0;
        QTest::newRow("100 %") << 200.0 << 100.0 << 0.0;
        QTest::newRow("0 %") << 200.0 << 0.0 << 200.0;
        // 999 less 12.5 % is 999 × 0.875 = 874.125, so a result rounded to whole units or to two
        // decimals fails here.
        QTest::newRow("fraction kept") << 999.0 << 12.5 << 874.125;
        // Taken literally, 150 % off 200 would give -100, and the -5 % of the next row would raise
        // the price to 210; a percent outside 0..100 counts as no discount.
        QTest::newRow("over 100 % leaves the price") << 200.0 << 150.0 << 200.0;
        QTest::newRow("negative leaves the price") << 200.0 << -5.0 << 200.0;
    }
    // Reading the price changes nothing: the percent stays as it was.
    void discountedPrice()
    {
        QFETCH(double, price);
        QFETCH(double, percent);
        QFETCH(double, expected);
        Discount discount;
        discount.productPrice = price;
        discount.percent = percent;
        QCOMPARE(discount.discountedPrice(), expected);
        QCOMPARE(discount.percent, percent);
    }

    void weekdaysText_data()
    {
        QTest::addColumn<std::optional<int>>("mask");
        QTest::addColumn<QString>("text");
        // Each day is one bit, from Sunday = 1 and Monday = 2 up to Saturday = 64. The mask 3 is
        // therefore 1 + 2, yet the text starts with Monday and puts Sunday last, so it doesn't
        // follow the order of the bits.
        QTest::newRow("Monday and Sunday") << std::optional(3) << u"Да, Ня"_s;
        QTest::newRow("Monday to Saturday") << std::optional(126) << u"Да, Мя, Лха, Пү, Ба, Бя"_s;
        QTest::newRow("Saturday") << std::optional(64) << u"Бя"_s;
        // 62 is 2 + 4 + 8 + 16 + 32, Monday to Friday, and 65 is 64 + 1; these two sums get a name
        // of their own in place of a list of days.
        QTest::newRow("work week") << std::optional(62) << u"Ажлын өдөрүүд"_s;
        QTest::newRow("weekend") << std::optional(65) << u"Амралтын өдөрүүд"_s;
        // No mask, a mask of 0 and the full 127 all read as every day, so a discount without a
        // chosen day is never shown as one that applies on none.
        QTest::newRow("none") << std::optional<int>() << u"Бүх өдөр"_s;
        QTest::newRow("zero") << std::optional(0) << u"Бүх өдөр"_s;
        QTest::newRow("every day") << std::optional(127) << u"Бүх өдөр"_s;
    }
    void weekdaysText()
    {
        QFETCH(std::optional<int>, mask);
        QFETCH(QString, text);
        // The leading :: is needed, since inside the class the slot of the same name hides the
        // free function.
        QCOMPARE(::weekdaysText(mask), text);
    }

    // The keys in their order; a new record's id is null, its links carry no discount id, and
    // the names and the product price shown on screen never go out.
    void bodyIsExact_data()
    {
        QTest::addColumn<bool>("created");
        QTest::addColumn<QByteArray>("body");
        // The comparison is byte for byte, so it also pins how values are written: the percent as
        // 15.0, the hour without a leading zero and always six digits of fraction.
        QTest::newRow("new") << false
                             << QByteArray(R"({"id":null,"masterId":"m-1","productId":"","groupId":"g-1","categoryId":"",)"
                                           R"("requirment":"Өдрийн","percent":15.0,"isActive":true,"startHours":"9:30:00.000000",)"
                                           R"("endHours":"14:05:30.250000","startDate":"2024-05-01 09:00:00.000",)"
                                           R"("endDate":"2024-12-31 23:59:59.999","branches":[{"discountId":"","branchId":"b-1"}],)"
                                           R"("weekdaysMask":62})");
        QTest::newRow("stored") << true
                                << QByteArray(R"({"id":"d-1","masterId":"m-1","productId":"","groupId":"g-1","categoryId":"",)"
                                              R"("requirment":"Өдрийн","percent":15.0,"isActive":true,"startHours":"9:30:00.000000",)"
                                              R"("endHours":"14:05:30.250000","startDate":"2024-05-01 09:00:00.000",)"
                                              R"("endDate":"2024-12-31 23:59:59.999","branches":[{"discountId":"d-1","branchId":"b-1"}],)"
                                              R"("weekdaysMask":62})");
    }
    void bodyIsExact()
    {
        QFETCH(bool, created);
        QFETCH(QByteArray, body);
        // The moment given here becomes the start date of the expected body, 09:00 on 1 May. The
        // product and category ids are not set below and go out as empty strings, not as null.
        Discount discount = Discount::fresh(u"m-1"_s, QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
        discount.endDate = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999));
        if (created) {
            discount.id = u"d-1"_s;
        }
        discount.groupId = u"g-1"_s;
        discount.groupName = u"Хоол"_s;
        discount.categoryName = u"Шөл"_s;
        discount.productPrice = 1500;
        discount.requirment = u"Өдрийн"_s;
        discount.percent = 15;
        discount.isActive = true;
        discount.startHours = 9h + 30min;
        // 250 ms come out as ".250000", because the fraction is written in microseconds.
        discount.endHours = 14h + 5min + 30s + 250ms;
        discount.weekdaysMask = 62;
        // The link of a new record carries an empty discount id, unlike the record's own id, which
        // is null.
        discount.branches = {{created ? u"d-1"_s : QString(), u"b-1"_s, u"Төв салбар"_s}};
        QCOMPARE(discount.toMap().toJson(), body);
    }

    void emptyMaskAndNoBranches()
    {
        Discount discount = Discount::fresh(u"m-1"_s, QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        // A fresh record starts with every day set, so the null checked below comes from the reset
        // and not from the default.
        QVERIFY(discount.weekdaysMask == 127);
        discount.weekdaysMask.reset();
        const QByteArray body = discount.toMap().toJson();
        // The closing brace in the pattern makes the mask the last key of the body, right after
        // the branches.
        QVERIFY(body.contains(R"("branches":[],"weekdaysMask":null})"));
        QVERIFY(body.contains(R"("startHours":"0:00:00.000000")"));
    }

    // Both forms the back office has sent, a count of seconds and none.
    void readsHours_data()
    {
        QTest::addColumn<QJsonValue>("hours");
        QTest::addColumn<qint64>("micros");
        // 9 h 30 min is 34,200 s, or 34,200,000,000 µs, which does not fit in 32 bits; hence the
        // qint64 column.
        QTest::newRow("padded") << QJsonValue(u"09:30:00"_s) << qint64(std::chrono::microseconds(9h + 30min).count());
        QTest::newRow("written form") << QJsonValue(u"9:30:00.000000"_s)
                                      << qint64(std::chrono::microseconds(9h + 30min).count());
        QTest::newRow("seconds") << QJsonValue(u"45"_s) << qint64(45'000'000);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0);
    }
    void readsHours()
    {
        QFETCH(QJsonValue, hours);
        QFETCH(qint64, micros);
        QJsonObject json = discountJson();
        json.insert(u"startHours"_s, hours);
        const Parsed<QList<Discount>> read = readOne(json);
        // The error is asked for only when the parse failed, as a successful result has none.
        QVERIFY2(read, qPrintable(read ? QString() : read.error().message()));
        QCOMPARE(read->first().startHours.count(), micros);
        // The base record has no end hours, and a missing value reads as zero just like a null
        // one.
        QCOMPARE(read->first().endHours.count(), 0);
        // What was read goes out in the written form.
        QCOMPARE(discountHoursText(read->first().startHours),
                 micros == 0 ? u"0:00:00.000000"_s : micros == 45'000'000 ? u"0:00:45.000000"_s : u"9:30:00.000000"_s);
    }

    void readsWithoutBranchesOrMask_data()
    {
        QTest::addColumn<QJsonValue>("branches");
        // An undefined value stands for "leave the key out"; the test body checks for it before
        // inserting.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
    }
    void readsWithoutBranchesOrMask()
    {
        QFETCH(QJsonValue, branches);
        QJsonObject json = discountJson();
        if (!branches.isUndefined()) {
            json.insert(u"branches"_s, branches);
        }
        // A further key must not disturb the read, and the price from the base record still has to
        // arrive.
        json.insert(u"productName"_s, u"Цуйван"_s);
        const Parsed<QList<Discount>> read = readOne(json);
        QVERIFY(read);
        QVERIFY(read->first().branches.isEmpty());
        QVERIFY(!read->first().weekdaysMask);
        QCOMPARE(read->first().productPrice, 200.0);
    }

    // A discount without its name or with a text for a number fails the load, not the program.
    void malformedFails_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("no name") << u"requirment"_s << QJsonValue(QJsonValue::Undefined);
        // The text "15" is not converted to a number, although it looks like one.
        QTest::newRow("percent as text") << u"percent"_s << QJsonValue(u"15"_s);
        QTest::newRow("bad hours") << u"startHours"_s << QJsonValue(u"nine"_s);
    }
    void malformedFails()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = discountJson();
        if (value.isUndefined()) {
            json.remove(key);
        } else {
            json.insert(key, value);
        }
        // Only the failure is checked, not its message, and one bad record is enough to fail the
        // whole list.
        QVERIFY(!readOne(json));
    }
};

KELM_TEST(TestDiscountRecord)
#include "tst_discountRecord.moc"
