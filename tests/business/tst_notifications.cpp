// Notifications against a fixed clock: how long ago each one reads, its icon colour, and how
// DataProvider groups them by age.

#include "businessData.h"
#include "core/theme.h"
#include "models/customNotification.h"
#include "providers/dataProvider.h"
#include "support/testRegistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace businessTest;

namespace {

// 9 December 2026 is a Wednesday, 14 December a Monday.
QDateTime at(int day, const QTime &time, int month = 12, int year = 2026)
{
    // The day comes first and the month and year default to December 2026, so at(30, time, 11) is
    // 30 November 2026 and at(9, time, 12, 2025) is one year before the usual Wednesday. No time
    // zone is passed, which makes the result local time.
    return QDateTime(QDate(year, month, day), time);
}

CustomNotification notification(const QString &id, const std::optional<QDateTime> &date)
{
    // Fields other than id, name and date keep their defaults, so a test built on this depends on
    // age and id alone.
    CustomNotification n;
    n.id = id;
    n.name = u"name of "_s + id;
    n.date = date;
    return n;
}

// "New[a,b] Today[c]": each group's heading and the ids in it.
QString described(const QList<CustomNotificationGroup> &groups)
{
    // Groups are written in the order received, so a row's expected text also fixes the order of
    // the headings. An empty list gives an empty text, which is what the "nothing" row expects.
    QStringList parts;
    for (const CustomNotificationGroup &group : groups) {
        QStringList ids;
        for (const CustomNotification &n : group.items) {
            // A dash stands for an empty id; without it two such notifications would read "[,]"
            // and be hard to tell from a formatting slip.
            ids.append(n.id.isEmpty() ? u"-"_s : n.id);
        }
        parts.append(group.title + u'[' + ids.join(u',') + u']');
    }
    return parts.join(u' ');
}

}  // namespace

// Both clock-dependent tests hold a ClockScope while they call the code, and each expected text is
// a literal in its row. The EnglishScope is a member, so it lasts as long as the test object,
// because those literals are English.
class TestNotifications : public QObject {
    Q_OBJECT

    EnglishScope english;

private Q_SLOTS:
    void myDate_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<std::optional<QDateTime>>("date");
        QTest::addColumn<QString>("text");

        // Five seconds past the minute leaves room to step back one second and still be in the
        // same minute.
        const QDateTime ten = at(9, QTime(10, 0, 5));
        QTest::newRow("no date") << ten << std::optional<QDateTime>() << QString();
        QTest::newRow("a second ago") << ten << std::optional(at(9, QTime(10, 0, 4))) << u"now"_s;
        QTest::newRow("this second") << ten << std::optional(ten) << u"now"_s;
        QTest::newRow("40 seconds") << at(9, QTime(10, 0, 45)) << std::optional(ten)
                                    << u"40 seconds ago"_s;
        // Only four seconds lie between 10:00:58 and 10:01:02, yet the minute fields differ by
        // one, and that difference is what is shown.
        QTest::newRow("a minute by the fields") << at(9, QTime(10, 1, 2))
                                                << std::optional(at(9, QTime(10, 0, 58)))
                                                << u"1 minute ago"_s;
        // The elapsed time is 11 minutes and 1 second, but the fields give 15 - 3 = 12. Counting
        // elapsed seconds instead would break this row.
        QTest::newRow("12 minutes") << at(9, QTime(10, 15)) << std::optional(at(9, QTime(10, 3, 59)))
                                    << u"12 minutes ago"_s;
        // The hour field is looked at before the minutes: 10 - 9 = 1, so seven seconds across the
        // hour already read as an hour.
        QTest::newRow("seven seconds, another hour") << ten << std::optional(at(9, QTime(9, 59, 58)))
                                                     << u"1 hour ago"_s;
        QTest::newRow("20 seconds, another hour") << at(9, QTime(13, 0, 10))
                                                  << std::optional(at(9, QTime(12, 59, 50)))
                                                  << u"1 hour ago"_s;
        QTest::newRow("3 hours") << at(9, QTime(13, 0)) << std::optional(at(9, QTime(10, 0)))
                                 << u"3 hours ago"_s;
        // The day is looked at before the hour: about ten and a half hours have passed, but 9 - 8
        // = 1 day gives "Yesterday" with the time of day, its seconds dropped.
        QTest::newRow("yesterday") << ten << std::optional(at(8, QTime(23, 30, 59)))
                                   << u"Yesterday 23:30"_s;
        // Less than three full days have passed, since noon on the 6th is later in the day than
        // 10:00:05; the count comes from the dates, 9 - 6 = 3.
        QTest::newRow("three days") << ten << std::optional(at(6, QTime(12, 0))) << u"3 days ago"_s;
        QTest::newRow("a later day") << ten << std::optional(at(10, QTime(8, 5)))
                                     << u"Yesterday 08:05"_s;
        // Just 31 seconds apart, but in different months, so the relative forms give way to the
        // full date and time.
        QTest::newRow("last day of the month before")
            << at(1, QTime(0, 0, 30)) << std::optional(at(30, QTime(23, 59, 59), 11))
            << u"2026.11.30 23:59:59"_s;
        // Day, month, hour and minute all match here, so only a comparison of the year keeps this
        // from reading as a few seconds ago.
        QTest::newRow("a year before") << ten << std::optional(at(9, QTime(10, 0), 12, 2025))
                                       << u"2025.12.09 10:00:00"_s;
    }

    void myDate()
    {
        QFETCH(QDateTime, now);
        QFETCH(std::optional<QDateTime>, date);
        QFETCH(QString, text);
        // The scope must be a named variable declared before the call: a temporary would end with
        // its own statement, and myDate() takes no time argument.
        const ClockScope clock(now);
        QCOMPARE(notification(u"n"_s, date).myDate(), text);
    }

    void iconColor_data()
    {
        QTest::addColumn<NotificationType>("type");
        QTest::addColumn<QColor>("color");
        QTest::newRow("none") << NotificationType::none << Theme::colors().outline;
        QTest::newRow("vat") << NotificationType::vat << QColor(0x2C, 0x7B, 0xE5);
        QTest::newRow("payment") << NotificationType::payment << QColor(0xF4, 0x84, 0x1A);
        // An order shares the outline colour with none, while vat and payment have fixed colours
        // of their own.
        QTest::newRow("order") << NotificationType::order << Theme::colors().outline;
    }

    void iconColor()
    {
        QFETCH(NotificationType, type);
        QFETCH(QColor, color);
        CustomNotification n;
        n.type = type;
        QCOMPARE(n.iconColor(), color);
    }

    void groupsByAge_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QList<CustomNotification>>("list");
        QTest::addColumn<QString>("groups");

        // The week of this Wednesday begins on Monday 7 December, the date that the "Last 7 days"
        // rows turn on.
        const QDateTime wednesday = at(9, QTime(10, 0));
        // At 10:00, 9:30 is New and 8:00 only Today. "Last 7 days" reaches back to Monday of the
        // current week at the present time of day, not seven full days: Monday 11:00 is inside and
        // Monday 9:00 falls to "This month".
        QTest::newRow("Wednesday 10:00")
            << wednesday
            << QList<CustomNotification>{notification(u"a"_s, at(9, QTime(9, 30))),
                                         notification(u"b"_s, at(9, QTime(8, 0))),
                                         notification(u"c"_s, at(7, QTime(11, 0))),
                                         notification(u"d"_s, at(7, QTime(9, 0))),
                                         notification(u"e"_s, at(30, QTime(12, 0), 11))}
            << u"New[a] Today[b] Last 7 days[c] This month[d] Earlier[e]"_s;
        // The 2nd is also a Wednesday, and its Monday is 30 November. 11:00 that day is still
        // after the week's limit, while 9:00 is before it and also before 1 December, so it skips
        // "This month" and lands in "Earlier".
        QTest::newRow("Monday of the week before the 1st")
            << at(2, QTime(10, 0))
            << QList<CustomNotification>{notification(u"c"_s, at(30, QTime(11, 0), 11)),
                                         notification(u"d"_s, at(30, QTime(9, 0), 11))}
            << u"Last 7 days[c] Earlier[d]"_s;
        // On a Monday the week's limit is this same morning at 8:00, so Sunday evening is already
        // outside it although only twelve hours old.
        QTest::newRow("Monday morning: Sunday evening is this month")
            << at(14, QTime(8, 0))
            << QList<CustomNotification>{notification(u"a"_s, at(14, QTime(7, 30))),
                                         notification(u"b"_s, at(14, QTime(6, 0))),
                                         notification(u"c"_s, at(13, QTime(20, 0))),
                                         notification(u"d"_s, at(8, QTime(9, 0)))}
            << u"New[a] Today[b] This month[c,d]"_s;
        // Each item sits exactly on a limit and drops to the next group: one hour before now,
        // midnight today, Monday at 10:00, and the first of the month at midnight.
        QTest::newRow("bounds are exclusive")
            << wednesday
            << QList<CustomNotification>{notification(u"a"_s, at(9, QTime(9, 0))),
                                         notification(u"b"_s, at(9, QTime(0, 0))),
                                         notification(u"c"_s, at(7, QTime(10, 0))),
                                         notification(u"d"_s, at(1, QTime(0, 0)))}
            << u"Today[a] Last 7 days[b] This month[c] Earlier[d]"_s;
        // The undated item comes first in the input to show that it does not stop the ones after
        // it. "Earlier" keeps the input order, a before c.
        QTest::newRow("without a date: earlier, the others still listed")
            << wednesday
            << QList<CustomNotification>{notification(u"a"_s, std::nullopt),
                                         notification(u"b"_s, at(9, QTime(9, 30))),
                                         notification(u"c"_s, at(1, QTime(8, 0), 1))}
            << u"New[b] Earlier[a,c]"_s;
        // Duplicates are dropped within a group, not across groups: a appears once in New for 9:30
        // and 9:45, and again in Today for 8:00.
        QTest::newRow("an id twice in one age is listed once")
            << wednesday
            << QList<CustomNotification>{notification(u"a"_s, at(9, QTime(9, 30))),
                                         notification(u"a"_s, at(9, QTime(9, 45))),
                                         notification(u"a"_s, at(9, QTime(8, 0))),
                                         notification(u"b"_s, at(9, QTime(9, 40)))}
            << u"New[a,b] Today[a]"_s;
        // An empty id identifies nothing, so two of them must not be taken for duplicates of each
        // other.
        QTest::newRow("notifications without an id are all kept")
            << wednesday
            << QList<CustomNotification>{notification(QString(), at(9, QTime(9, 30))),
                                         notification(QString(), at(9, QTime(9, 45)))}
            << u"New[-,-]"_s;
        QTest::newRow("nothing") << wednesday << QList<CustomNotification>() << QString();
    }

    void groupsByAge()
    {
        QFETCH(QDateTime, now);
        QFETCH(QList<CustomNotification>, list);
        QFETCH(QString, groups);
        const ClockScope clock(now);
        DataProvider provider;
        // The spy has to be connected before setNotifications(), or it would miss the signal
        // counted at the end.
        QSignalSpy changed(&provider, &DataProvider::changed);
        provider.setNotifications(list);
        QCOMPARE(described(provider.notificationGroups()), groups);
        // Dropping duplicates concerns the groups only: with an id repeated, the flat list still
        // holds all four notifications while the groups show three entries.
        QCOMPARE(provider.notifications().size(), list.size());
        // One signal for the whole list, however long, and also one when the list is empty.
        QCOMPARE(changed.count(), 1);
    }
};

KELM_TEST(TestNotifications)
#include "tst_notifications.moc"
