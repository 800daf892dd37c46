// The report period: the date presets from a fixed "now" (week edges, January, a leap February,
// a clock change in the device's zone) and the time dialog's rule for an end before the start.

#include "support/testRegistry.h"
#include "widgets/report/reportPeriod.h"

#include <QTest>

#include <cstdlib>
#include <ctime>

using namespace Qt::StringLiterals;
using reportPeriod::Period;

// Runs reportPeriod::presetPeriod and reportPeriod::withTimes over tables of dates. Qt Test calls
// each _data slot first and then the slot of the same name once per row, and the row's values
// reach it through QFETCH by column name and type. at() and days() build the expected values in
// local time, so the presets are compared as wall-clock dates. The clock-change test also switches
// the process to another zone through ZoneScope for as long as its slot runs.
Q_DECLARE_METATYPE(std::optional<Period>)
Q_DECLARE_METATYPE(TimeOfDay)

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// Both ends belong to the period: it runs from 00:00:00 of `first` to 23:59:59 of `last`. The
// result is an optional so that it streams straight into a column of that type;
// timesEndBeforeStart dereferences it at once, as it is set whatever the dates.
std::optional<Period> days(QDate first, QDate last)
{
    return Period{QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(23, 59, 59))};
}

// The device's zone for one test, as the TZ variable sets it.
class ZoneScope {
public:
    // Whether TZ existed is kept apart from its value, since a variable that is unset and one that
    // is set but empty must be put back differently. Both are read before the constructor's body
    // overwrites TZ.
    explicit ZoneScope(const QByteArray &zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // qputenv changes the variable only; tzset makes the C library read it again.
        tzset();
    }
    ~ZoneScope()
    {
        // Runs on an early return too, so a failed QCOMPARE doesn't leave the zone changed for the
        // tests that follow.
        if (m_had) {
            qputenv("TZ", m_old);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

}  // namespace

class TestReportPeriod : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void presets_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("index");
        QTest::addColumn<std::optional<Period>>("period");
        // 4 and 10 March 2024 are the Monday and the Sunday of one week, so the two "this_7_days"
        // rows must give the same period from either edge.
        const QDateTime monday = at(2024, 3, 4, 9, 15);
        const QDateTime sunday = at(2024, 3, 10, 22, 0);
        QTest::newRow("all_day: none") << monday << 0 << std::optional<Period>();
        // The presets with a period are 1 to 8; an index past them gives none, as 0 does.
        QTest::newRow("unknown index") << monday << 9 << std::optional<Period>();
        QTest::newRow("today") << monday << 1 << days(QDate(2024, 3, 4), QDate(2024, 3, 4));
        QTest::newRow("yesterday over a month end") << at(2024, 3, 1, 8) << 2 << days(QDate(2024, 2, 29), QDate(2024, 2, 29));
        QTest::newRow("this_7_days on a Monday") << monday << 3 << days(QDate(2024, 3, 4), QDate(2024, 3, 10));
        QTest::newRow("this_7_days on a Sunday") << sunday << 3 << days(QDate(2024, 3, 4), QDate(2024, 3, 10));
        // The week starts on Monday: Sunday 10 March still belongs to the week of the 4th, so the
        // previous one is 26 February to 3 March.
        QTest::newRow("prev_7_days on a Sunday") << sunday << 4 << days(QDate(2024, 2, 26), QDate(2024, 3, 3));
        QTest::newRow("this_month in a leap February") << at(2024, 2, 10) << 5 << days(QDate(2024, 2, 1), QDate(2024, 2, 29));
        QTest::newRow("prev_month in January") << at(2024, 1, 15) << 6 << days(QDate(2023, 12, 1), QDate(2023, 12, 31));
        QTest::newRow("this_year") << monday << 7 << days(QDate(2024, 1, 1), QDate(2024, 12, 31));
        QTest::newRow("prev_year") << monday << 8 << days(QDate(2023, 1, 1), QDate(2023, 12, 31));
    }
    void presets()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, index);
        QFETCH(std::optional<Period>, period);
        QCOMPARE(reportPeriod::presetPeriod(index, now), period);
    }

    // Berlin moved its clocks on Sunday 31 March 2024: that week's days are still whole days.
    void presetsAcrossAClockChange_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("index");
        QTest::addColumn<std::optional<Period>>("period");
        // Counting seconds would fail here: seven times 24 hours before midnight of 1 April is
        // 23:00 on Sunday 24 March, as the clocks went forward in between.
        QTest::newRow("prev_7_days the Monday after") << at(2024, 4, 1, 0, 30) << 4
                                                      << days(QDate(2024, 3, 25), QDate(2024, 3, 31));
        QTest::newRow("this_7_days the week of it") << at(2024, 3, 27, 12) << 3
                                                     << days(QDate(2024, 3, 25), QDate(2024, 3, 31));
        // Sunday 31 March had 23 hours, so 24 hours before 00:30 on Monday is 23:30 on Saturday,
        // the wrong day.
        QTest::newRow("yesterday the day after") << at(2024, 4, 1, 0, 30) << 2
                                                 << days(QDate(2024, 3, 31), QDate(2024, 3, 31));
    }
    void presetsAcrossAClockChange()
    {
        const ZoneScope zone("Europe/Berlin");
        QFETCH(QDateTime, now);
        QFETCH(int, index);
        QFETCH(std::optional<Period>, period);
        const std::optional<Period> found = reportPeriod::presetPeriod(index, now);
        // Each row expects a period, so an empty result fails and leaves the slot here, before the
        // dereference below.
        QCOMPARE(found, period);
        // The start is midnight where it lies, not a day's worth of seconds from another midnight.
        QCOMPARE(found->first.time(), QTime(0, 0));
    }

    void timesEndBeforeStart_data()
    {
        QTest::addColumn<TimeOfDay>("start");
        QTest::addColumn<TimeOfDay>("end");
        QTest::addColumn<QDateTime>("wantStart");
        QTest::addColumn<QDateTime>("wantEnd");
        QTest::addColumn<bool>("moved");
        QTest::newRow("in order") << TimeOfDay{8, 0} << TimeOfDay{22, 30} << at(2024, 3, 5, 8) << at(2024, 3, 5, 22, 30)
                                  << false;
        // An end before the start becomes the start plus one hour: 22:30 gives 23:30, whatever end
        // was asked for.
        QTest::newRow("22:30 to 08:00") << TimeOfDay{22, 30} << TimeOfDay{8, 0} << at(2024, 3, 5, 22, 30)
                                        << at(2024, 3, 5, 23, 30) << true;
        // The same hour carries the date along: 23:30 on 5 March ends at 00:30 on the 6th.
        QTest::newRow("23:30: into the next day") << TimeOfDay{23, 30} << TimeOfDay{8, 0} << at(2024, 3, 5, 23, 30)
                                                  << at(2024, 3, 6, 0, 30) << true;
    }
    void timesEndBeforeStart()
    {
        QFETCH(TimeOfDay, start);
        QFETCH(TimeOfDay, end);
        QFETCH(QDateTime, wantStart);
        QFETCH(QDateTime, wantEnd);
        QFETCH(bool, moved);
        const Period today = *days(QDate(2024, 3, 5), QDate(2024, 3, 5));
        const reportPeriod::TimedPeriod timed = reportPeriod::withTimes(today, start, end);
        QCOMPARE(timed.period.first, wantStart);
        QCOMPARE(timed.period.second, wantEnd);
        QCOMPARE(timed.endMoved, moved);
    }
};

KELM_TEST(TestReportPeriod)
#include "tst_reportPeriod.moc"
