// The rules of time registration without a screen: where a period's log times land, how typed
// times are read and refused, the length, hours and salary texts, the sheet's time check and
// the range the periods screen lists.

#include "support/testRegistry.h"
#include "widgets/manager/attendance/attendanceTimes.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace attendanceTimes;

namespace {

// Times in these tests lie in March 2026, so at(2, 6) is the 2nd at 06:00.
QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
}

using OptionalTime = std::optional<QDateTime>;

}  // namespace

// The macro has to stand outside the unnamed namespace, as it specializes a template of Qt. An
// optional column lets a row expect "no time" apart from a midnight.
Q_DECLARE_METATYPE(OptionalTime)

class TestAttendanceTimes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The two expected flags say whether the start and the end fall on the day after the period's
    // first. In a one-day period the start never moves in these rows, and the end moves only when
    // an afternoon start is followed by a morning end, as with 20 to 2.
    void placementTable_data()
    {
        QTest::addColumn<bool>("sameDay");
        QTest::addColumn<int>("startHour");
        QTest::addColumn<int>("endHour");
        QTest::addColumn<bool>("startOnNext");
        QTest::addColumn<bool>("endOnNext");
        QTest::newRow("same day, morning to morning") << true << 8 << 11 << false << false;
        QTest::newRow("same day, morning to afternoon") << true << 8 << 17 << false << false;
        QTest::newRow("same day, afternoon to morning") << true << 20 << 2 << false << true;
        QTest::newRow("same day, afternoon to afternoon") << true << 13 << 22 << false << false;
        // The end hour 2 lies before the start hour 10, so the log runs over midnight: the start
        // stays on the first day and only the end moves.
        QTest::newRow("spanning, morning wraps") << false << 10 << 2 << false << true;
        // From 8 to 11 nothing wraps, so the whole log is taken to lie in the second day's morning
        // and both flags are set.
        QTest::newRow("spanning, morning does not wrap") << false << 8 << 11 << true << true;
        // An afternoon end holds both times on the first day, even though the start is a morning
        // hour as in the row above.
        QTest::newRow("spanning, morning to afternoon") << false << 9 << 14 << false << false;
        QTest::newRow("spanning, afternoon to morning") << false << 22 << 6 << false << true;
        QTest::newRow("spanning, afternoon to afternoon") << false << 14 << 22 << false << false;
    }
    void placementTable()
    {
        QFETCH(bool, sameDay);
        QFETCH(int, startHour);
        QFETCH(int, endHour);
        QFETCH(bool, startOnNext);
        QFETCH(bool, endOnNext);
        // The inner parentheses keep the macro from splitting the braced value at its comma.
        QCOMPARE(placement(sameDay, startHour, endHour), (Placement{startOnNext, endOnNext}));
    }

    // The worked examples: a one-day period, and one from the 1st at 10:00 to the 2nd at 06:00;
    // an untouched "00:00" is no time; hours from 24 on D go on N; an end the table puts before
    // its start is refused.
    void periodTimes_data()
    {
        QTest::addColumn<QDateTime>("periodStart");
        QTest::addColumn<QDateTime>("periodEnd");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<OptionalTime>("start");
        QTest::addColumn<OptionalTime>("end");
        QTest::addColumn<QString>("errorKey");
        const QDateTime dayStart = at(1, 8);
        const QDateTime dayEnd = at(1, 23);
        const QDateTime nightStart = at(1, 10);
        const QDateTime nightEnd = at(2, 6);
        // Follows the table's row for afternoon to morning: the start stays on the 1st and 02:00
        // goes to the 2nd, although the period itself ends on the 1st at 23:00.
        QTest::newRow("one day, 20:00 to 02:00")
            << dayStart << dayEnd << u"20:00"_s << u"02:00"_s << OptionalTime(at(1, 20)) << OptionalTime(at(2, 2)) << QString();
        QTest::newRow("night, 08:00 to 11:00")
            << nightStart << nightEnd << u"08:00"_s << u"11:00"_s << OptionalTime(at(2, 8)) << OptionalTime(at(2, 11))
            << QString();
        QTest::newRow("night, 10:00 to 02:00")
            << nightStart << nightEnd << u"10:00"_s << u"02:00"_s << OptionalTime(at(1, 10)) << OptionalTime(at(2, 2))
            << QString();
        QTest::newRow("night, 14:00 to 22:00")
            << nightStart << nightEnd << u"14:00"_s << u"22:00"_s << OptionalTime(at(1, 14)) << OptionalTime(at(1, 22))
            << QString();
        QTest::newRow("night, 22:00 to 06:00")
            << nightStart << nightEnd << u"22:00"_s << u"06:00"_s << OptionalTime(at(1, 22)) << OptionalTime(at(2, 6))
            << QString();
        QTest::newRow("one day, morning start, end untouched")
            << dayStart << dayEnd << u"08:30"_s << u"00:00"_s << OptionalTime(at(1, 8, 30)) << OptionalTime() << QString();
        // A start without an end is placed by the period's start alone: 07:00 is before 10:00 and
        // so goes to the 2nd, even though the period ends there at 06:00.
        QTest::newRow("night, morning start alone before the period")
            << nightStart << nightEnd << u"07:00"_s << u"00:00"_s << OptionalTime(at(2, 7)) << OptionalTime() << QString();
        QTest::newRow("night, morning end alone")
            << nightStart << nightEnd << u"00:00"_s << u"05:30"_s << OptionalTime() << OptionalTime(at(2, 5, 30)) << QString();
        // Both are morning hours of a one-day period, so the table leaves both on the 1st and
        // 09:00 ends up before 11:00. A refusal brings a key and no times at all, not even the
        // readable start.
        QTest::newRow("one day, end before start")
            << dayStart << dayEnd << u"11:00"_s << u"09:00"_s << OptionalTime() << OptionalTime()
            << u"end_time_must_be_after_start_time"_s;
        // The hours past midnight are counted on from 24: 26 - 24 = 2, so the end is 02:00 of the
        // 2nd.
        QTest::newRow("one day, 18:00 to 26:00")
            << dayStart << dayEnd << u"18:00"_s << u"26:00"_s << OptionalTime(at(1, 18)) << OptionalTime(at(2, 2)) << QString();
        QTest::newRow("night, 20:00 to 24:30")
            << nightStart << nightEnd << u"20:00"_s << u"24:30"_s << OptionalTime(at(1, 20)) << OptionalTime(at(2, 0, 30))
            << QString();
        // The text 25:00 names the next day by itself, so this start lands on the 2nd at 01:00
        // with no end to compare it with.
        QTest::newRow("night, 25:00 alone")
            << nightStart << nightEnd << u"25:00"_s << u"00:00"_s << OptionalTime(at(2, 1)) << OptionalTime() << QString();
    }
    void periodTimes()
    {
        QFETCH(QDateTime, periodStart);
        QFETCH(QDateTime, periodEnd);
        QFETCH(QString, startText);
        QFETCH(QString, endText);
        QFETCH(OptionalTime, start);
        QFETCH(OptionalTime, end);
        QFETCH(QString, errorKey);
        const LogTimes times = inPeriod(periodStart, periodEnd, startText, endText);
        // The key is compared first, so that an unexpected refusal is reported as such and not as
        // a missing start time.
        QCOMPARE(times.errorKey, errorKey);
        QCOMPARE(times.start, start);
        QCOMPARE(times.end, end);
    }

    void dayTimes_data()
    {
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<OptionalTime>("start");
        QTest::addColumn<OptionalTime>("end");
        QTest::addColumn<QString>("errorKey");
        // Both texts are 00:00, which counts as nothing entered: no times come back, and that is
        // no error either.
        QTest::newRow("untouched") << u"00:00"_s << u"00:00"_s << OptionalTime() << OptionalTime() << QString();
        QTest::newRow("08:00 to 17:30") << u"08:00"_s << u"17:30"_s << OptionalTime(at(5, 8)) << OptionalTime(at(5, 17, 30))
                                        << QString();
        QTest::newRow("start alone") << u"08:30"_s << u"00:00"_s << OptionalTime(at(5, 8, 30)) << OptionalTime() << QString();
        // A missing part is filled up with zeros on the left of the minutes: "8" becomes 08:00 and
        // "17:3" becomes 17:03, not 17:30.
        QTest::newRow("short text completed") << u"8"_s << u"17:3"_s << OptionalTime(at(5, 8)) << OptionalTime(at(5, 17, 3))
                                              << QString();
        // A night shift: hours from 24 and an end earlier than the start are the next day's.
        QTest::newRow("18:00 to 26:00") << u"18:00"_s << u"26:00"_s << OptionalTime(at(5, 18)) << OptionalTime(at(6, 2))
                                        << QString();
        QTest::newRow("18:00 to 02:00") << u"18:00"_s << u"02:00"_s << OptionalTime(at(5, 18)) << OptionalTime(at(6, 2))
                                        << QString();
        QTest::newRow("09:00 to 17:00") << u"09:00"_s << u"17:00"_s << OptionalTime(at(5, 9)) << OptionalTime(at(5, 17))
                                        << QString();
        // Midnight as an end has to be typed as 24:00, which gives 00:00 of the 6th; the text
        // 00:00 would mean that no end was entered.
        QTest::newRow("24:00") << u"08:00"_s << u"24:00"_s << OptionalTime(at(5, 8)) << OptionalTime(at(6, 0)) << QString();
        QTest::newRow("29:15 alone") << u"29:15"_s << u"00:00"_s << OptionalTime(at(6, 5, 15)) << OptionalTime()
                                     << QString();
        // The start 26:00 is already 02:00 of the 6th. Even when taken as the 6th, the end 01:00
        // is still an hour earlier, so the pair is refused.
        QTest::newRow("26:00 to 01:00") << u"26:00"_s << u"01:00"_s << OptionalTime() << OptionalTime()
                                        << u"end_time_must_be_after_start_time"_s;
        // Hours up to 29 are read as the next day's, as 29:15 above shows, but 30 is not a time at
        // all. It therefore gets the key for a bad value and not the one for a wrong order.
        QTest::newRow("30:00") << u"08:00"_s << u"30:00"_s << OptionalTime() << OptionalTime() << u"field_incorrect_value"_s;
    }
    void dayTimes()
    {
        QFETCH(QString, startText);
        QFETCH(QString, endText);
        QFETCH(OptionalTime, start);
        QFETCH(OptionalTime, end);
        QFETCH(QString, errorKey);
        const LogTimes times = onDay(QDate(2026, 3, 5), startText, endText);
        QCOMPARE(times.errorKey, errorKey);
        QCOMPARE(times.start, start);
        QCOMPARE(times.end, end);
    }

    // The texts are made here, while the rows are built, so the test itself only compares two
    // strings and the row's name tells which formatter failed.
    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Hours and minutes are each padded with a space to two characters, so 9:30 starts with a
        // space and 10:00 has two before its 0.
        QTest::newRow("length 9:30") << lengthText(9 * 60 + 30) << u" 9ц 30м"_s;
        QTest::newRow("length 10:00") << lengthText(10 * 60) << u"10ц  0м"_s;
        QTest::newRow("length 8:05") << lengthText(8 * 60 + 5) << u" 8ц  5м"_s;
        // Worked time comes as a decimal number of hours: 7.5 is 7 hours and 0.5 * 60 = 30
        // minutes. Unlike the length text it is not padded.
        QTest::newRow("worked 7.5") << workedTimeText(7.5) << u"7ц : 30м"_s;
        QTest::newRow("worked 8") << workedTimeText(8) << u"8ц : 0м"_s;
        QTest::newRow("hours rounded") << hoursText(7.6) << u"8цаг"_s;
        QTest::newRow("no salary") << periodSalaryText(0) << u"Цалин бодогдоогүй байна"_s;
        QTest::newRow("salary sum") << periodSalaryText(600 + 250.5) << u"850.5₮"_s;
        // In binary floating point 0.1 + 0.2 is slightly more than 0.3; the text must not show the
        // extra digits.
        QTest::newRow("salary without float noise") << periodSalaryText(0.1 + 0.2) << u"0.3₮"_s;
        QTest::newRow("salary grouped") << periodSalaryText(12345) << u"12,345₮"_s;
        QTest::newRow("date") << dateToString(QDateTime(QDate(2024, 3, 5), QTime(8, 0))) << u"2024-3-5"_s;
        QTest::newRow("no date") << dateToString(std::nullopt) << QString();
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // The sheet's check is stricter than the readers above: it ends at 23:59, so 24:00 and 29:15
    // fail here although a log may be typed with them. It also wants two digits for the hour, so
    // 8:00 fails where the readers would complete it.
    void sheetTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("23:59") << u"23:59"_s << true;
        QTest::newRow("00:00, a field left empty") << u"00:00"_s << true;
        QTest::newRow("24:00") << u"24:00"_s << false;
        QTest::newRow("29:15") << u"29:15"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("minutes 75") << u"08:75"_s << false;
        QTest::newRow("short") << u"8:00"_s << false;
    }
    void sheetTime()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(isSheetTime(text), accepted);
    }

    // One day chosen (once, or as start and end) is that day to 00:00 of the next; a reversed
    // pick is ordered; a third tap starts again; nothing chosen is now to now.
    void rangeDialog()
    {
        const QDateTime now = at(9, 14, 20);
        PeriodRange oneDay;
        oneDay.setDates(at(5, 0), 1);
        // The second argument is the number of the tap. A second tap without a date leaves the end
        // open, and complete() then sets it to the start plus one day, 00:00 of the 6th.
        oneDay.setDates(std::nullopt, 2);
        oneDay.complete(now);
        QCOMPARE(oneDay.start, OptionalTime(at(5, 0)));
        QCOMPARE(oneDay.end, OptionalTime(at(6, 0)));

        PeriodRange twice;
        twice.setDates(at(5, 0), 1);
        twice.setDates(at(5, 0), 2);
        twice.complete(now);
        QCOMPARE(twice.start, OptionalTime(at(5, 0)));
        QCOMPARE(twice.end, OptionalTime(at(6, 0)));

        PeriodRange reversed;
        reversed.setDates(at(10, 0), 1);
        reversed.setDates(at(5, 0), 2);
        // The two dates are put in order by the second tap itself, as complete() was not called
        // here.
        QCOMPARE(reversed.start, OptionalTime(at(5, 0)));
        QCOMPARE(reversed.end, OptionalTime(at(10, 0)));
        reversed.setDates(at(15, 0), 1);
        QCOMPARE(reversed.start, OptionalTime(at(15, 0)));
        // The first tap of a new pick must clear the old end, or the range would run from the 15th
        // back to the 10th.
        QCOMPARE(reversed.end, OptionalTime());

        PeriodRange nothing;
        nothing.complete(now);
        // With nothing chosen the range has no length: both ends are the given 14:20 of the 9th,
        // and no day is added.
        QCOMPARE(nothing.start, OptionalTime(now));
        QCOMPARE(nothing.end, OptionalTime(now));

        const PeriodRange picked = PeriodRange::fromDays(QDate(2026, 3, 5), QDate(2026, 3, 5));
        // Days picked together need no complete(): the end is already moved to 00:00 after the
        // last day.
        QCOMPARE(picked.end, OptionalTime(at(6, 0)));
    }
};

KELM_TEST(TestAttendanceTimes)
#include "tst_attendanceTimes.moc"
