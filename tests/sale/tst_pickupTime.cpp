// The pickup slots offered at a given time of day before a branch's pickup closing hour.

#include "core/utils.h"
#include "models/pickupTime.h"
#include "support/testRegistry.h"

#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;
using std::chrono::microseconds;

namespace {

// The slots as "10:20* 10:30 ...", the selected one starred.
QString shown(const QList<PickUpTime> &times)
{
    // An empty list joins to an empty text, which is what the rows without slots expect.
    QStringList texts;
    for (const PickUpTime &slot : times) {
        texts.append(slot.time.toString(u"HH:mm"_s) + (slot.selected ? u"*"_s : QString()));
    }
    return texts.join(u' ');
}

}  // namespace

// Qt Test runs pickupSlots once for each row that pickupSlots_data adds, pairing the two by the
// _data suffix. Q_OBJECT in a .cpp is why the .moc is included at the end.
class TestPickupTime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pickupSlots_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("closing");  // the branch's pickup closing time
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("arrival");  // the arrival time afterwards

        // Must stay equal to the 9 h 9 min that pickupSlots puts in arrivalTime, or the rows
        // without slots fail.
        const QString before = u"09:09:00"_s;  // the arrival time before the call
        QTest::newRow("10:00 until 12:00: ten slots, 11:50 the last")
            << QTime(10, 0) << "12:00:00"
            << "10:20* 10:30 10:40 10:50 11:00 11:10 11:20 11:30 11:40 11:50"
            << "10:20:00";
        QTest::newRow("never more than ten")
            << QTime(10, 0) << "22:00:00"
            << "10:20* 10:30 10:40 10:50 11:00 11:10 11:20 11:30 11:40 11:50"
            << "10:20:00";
        QTest::newRow("10:35 starts at 10:50") << QTime(10, 35) << "11:00:00"
                                               << "10:50*"
                                               << "10:50:00";
        // One minute after the row above, the first slot moves by twenty minutes, from 10:50 to
        // 11:10.
        QTest::newRow("10:36 starts at 11:10") << QTime(10, 36) << "12:00:00"
                                               << "11:10* 11:20 11:30 11:40 11:50"
                                               << "11:10:00";
        // The slot texts show no seconds, so it is the arrival 11:10:00 that proves the 59 seconds
        // of now were not carried over.
        QTest::newRow("10:45 starts at 11:10") << QTime(10, 45, 59) << "12:00:00"
                                               << "11:10* 11:20 11:30 11:40 11:50"
                                               << "11:10:00";
        QTest::newRow("10:55 starts at 11:20") << QTime(10, 55) << "12:00:00"
                                               << "11:20* 11:30 11:40 11:50"
                                               << "11:20:00";
        QTest::newRow("10:59 starts at 11:30") << QTime(10, 59) << "12:00:00"
                                               << "11:30* 11:40 11:50"
                                               << "11:30:00";
        QTest::newRow("closing minutes are dropped: 22:30 ends at 21:50")
            << QTime(21, 0) << "22:30:00"
            << "21:20* 21:30 21:40 21:50"
            << "21:20:00";
        QTest::newRow("21:50 before a 22:00 closing: no slot, arrival kept")
            << QTime(21, 50) << "22:00:00"
            << "" << before;
        QTest::newRow("23:45 after a 22:00 closing: nothing past midnight")
            << QTime(23, 45) << "22:00:00"
            << "" << before;
        // Closing is a text read as a duration because a QTime cannot hold 24:00.
        QTest::newRow("23:30 before a midnight closing") << QTime(23, 30) << "24:00:00"
                                                         << "23:50*"
                                                         << "23:50:00";
        QTest::newRow("23:40 before a midnight closing: the next slot is tomorrow")
            << QTime(23, 40) << "24:00:00"
            << "" << before;
        // 25:00 means one in the night of the next day. The arrival wraps to a time of day,
        // 00:10:00 and not 24:10:00.
        QTest::newRow("a closing hour after midnight offers the night's slots")
            << QTime(23, 40) << "25:00:00"
            << "00:10* 00:20 00:30 00:40 00:50"
            << "00:10:00";
        QTest::newRow("no closing hour") << QTime(10, 0) << ""
                                         << "" << before;
    }

    void pickupSlots()
    {
        QFETCH(QTime, now);
        QFETCH(QString, closing);
        QFETCH(QString, expected);
        QFETCH(QString, arrival);

        // The list outlives a call, so this 08:00 slot would show up in the text if setTimes did
        // not replace it, even when it offers nothing.
        PickUpTime::times() = {{QTime(8, 0), true}};  // what an earlier call left
        microseconds arrivalTime = std::chrono::hours(9) + std::chrono::minutes(9);
        // The result is dereferenced unchecked, so a new row's closing text has to parse. An empty
        // one is passed as no value, which must give a duration too.
        const microseconds closedHour
            = *Utils::parseDuration(closing.isEmpty() ? std::nullopt : std::optional(closing));
        // arrivalTime goes in as 09:09 and is read back below: the selected slot's time, or
        // unchanged when there is none.
        PickUpTime::setTimes(closedHour, arrivalTime, now);
        QCOMPARE(shown(PickUpTime::times()), expected);
        QCOMPARE(Utils::durationToString(arrivalTime), arrival);
    }

    void timeOfDay()
    {
        const QTime slot(11, 50);
        // The duration counts from midnight, so 11:50 is 11 h 50 min.
        QCOMPARE(TimeOfDayExtension::toDuration(slot),
                 microseconds(std::chrono::hours(11) + std::chrono::minutes(50)));
        QCOMPARE(TimeOfDayExtension::toDateTime(slot, QDate(2024, 5, 1)),
                 QDateTime(QDate(2024, 5, 1), QTime(11, 50)));
    }
};

KELM_TEST(TestPickupTime)
#include "tst_pickupTime.moc"
