// The opening state line of a business in the public list, at a fixed clock.

#include "businessData.h"
#include "models/masterPublic.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace businessTest;

// Each row gives the two hours as JSON and the time of day, and the test goes through
// MasterPublic::fromJson() so that parsing and wording are checked together.
class TestOpeningHours : public QObject {
    Q_OBJECT

    EnglishScope english;

private Q_SLOTS:
    void times_data()
    {
        QTest::addColumn<QJsonValue>("open");  // undefined: absent
        QTest::addColumn<QJsonValue>("close");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("text");

        const QJsonValue nine(u"09:00:00"_s);
        // Ten in the evening, 22:00.
        const QJsonValue ten(u"22:00:00"_s);
        QTest::newRow("no hours") << QJsonValue() << QJsonValue() << QTime(3, 0) << u"Open"_s;
        // Without their seconds both times are 09:00, and equal times count as having no hours:
        // the business is open at 23:00 and no range is shown.
        QTest::newRow("the same minute") << QJsonValue(u"09:00:10"_s) << QJsonValue(u"09:00:50"_s)
                                         << QTime(23, 0) << u"Open"_s;
        QTest::newRow("at opening") << nine << ten << QTime(9, 0) << u"Open | 09:00-22:00"_s;
        QTest::newRow("before opening") << nine << ten << QTime(8, 59, 59)
                                        << u"Closed | 09:00-22:00"_s;
        // The closing minute still counts as open, through 22:00:59; the next row closes at 22:01.
        QTest::newRow("at closing") << nine << ten << QTime(22, 0, 59) << u"Open | 09:00-22:00"_s;
        QTest::newRow("after closing") << nine << ten << QTime(22, 1) << u"Closed | 09:00-22:00"_s;
        QTest::newRow("past midnight, late") << QJsonValue(u"10:00:00"_s) << QJsonValue(u"02:00:00"_s)
                                             << QTime(23, 0) << u"Closed | 10:00-02:00"_s;
        QTest::newRow("past midnight, early") << QJsonValue(u"10:00:00"_s)
                                              << QJsonValue(u"02:00:00"_s) << QTime(1, 0)
                                              << u"Closed | 10:00-02:00"_s;
        // A missing opening time reads as 00:00, so noon falls between 00:00 and 22:00.
        QTest::newRow("closing only") << QJsonValue() << ten << QTime(12, 0)
                                      << u"Open | 00:00-22:00"_s;
    }

    void times()
    {
        QFETCH(QJsonValue, open);
        QFETCH(QJsonValue, close);
        QFETCH(QTime, now);
        QFETCH(QString, text);
        // The date is arbitrary, since the rows differ only in the time of day.
        const ClockScope clock(QDateTime(QDate(2026, 12, 9), now));
        // Only the two hours are replaced in a complete business object, so a parse failure would
        // point at them.
        const QJsonObject json = with(with(masterPublicJson(), u"openHour"_s, open),
                                      u"closeHour"_s, close);
        const Parsed<MasterPublic> master = MasterPublic::fromJson(json);
        // QVERIFY returns from the test on failure, which keeps the next line from dereferencing
        // an empty result.
        QVERIFY(master);
        QCOMPARE(master->times(), text);
    }
};

KELM_TEST(TestOpeningHours)
#include "tst_openingHours.moc"
