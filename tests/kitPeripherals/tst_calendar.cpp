// The calendar control in range mode and as a strip: what a tap reports and marks, where the
// strip starts and scrolls, and how tall the control is; the day and range dialogs around it.

#include "components/buttons/nextButton.h"
#include "components/dialogs/dateDialog.h"
#include "components/dialogs/myCustomDate.h"
#include "core/clock.h"
#include "core/metrics.h"
#include "localize/currentLanguage.h"
#include "components/widgets/myText.h"
#include "kit/kitTestSupport.h"
#include "sheets/sheetsTestSupport.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <QCoroTimer>

using namespace Qt::StringLiterals;

// The data table of rangeDialog holds these two optional types, and QTest::addColumn takes only
// types known to Qt's meta-object system. The macros must stand at global scope, ahead of the
// first use.
Q_DECLARE_METATYPE(std::optional<QDateTime>)
Q_DECLARE_METATYPE(std::optional<node::DateRange>)

namespace {

using Report = std::pair<std::optional<QDate>, int>;

// Freezes the program's clock at noon of `today`, so the results do not depend on the day the
// tests run. Call it before building a control, which opens on the month of this date; cleanup()
// removes it again.
void setToday(QDate today)
{
    // The date is captured by value because the source is called long after this function has
    // returned.
    Clock::setSource([today] { return QDateTime(today, QTime(12, 0)); });
}

// A host that takes its time over a new start, so a report that did not wait would overtake it.
MyCustomDateReport recordingHost(QList<Report> &reports)
{
    // Index 1 is a report of the range's start and 2 one of its end. After the sleep the body
    // still reaches `reports` through the closure, so the callback and the list must both outlive
    // a pending report; the tests that tap wait for their reports before they return.
    return [&reports](std::optional<QDateTime> day, int index) -> QCoro::Task<void> {
        if (index == 1) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(30));
        }
        // Only the date is kept, so expected values need no time of day. An empty day stays empty:
        // it is how a cleared end is reported.
        reports.append({day ? std::optional(day->date()) : std::nullopt, index});
    };
}

// Lists the days with the given mark in cell order. Weekday labels are skipped because they carry
// no date, and the neighbouring months' days that fill up the first and last week are skipped
// because they are not in the shown month.
QList<QDate> markedDays(const MyCustomDate &calendar, MyCustomDateMark mark)
{
    QList<QDate> days;
    for (MyCustomDateCell *cell : calendar.cells()) {
        if (cell->date() && cell->mark() == mark && cell->inShownMonth()) {
            days.append(*cell->date());
        }
    }
    return days;
}

}  // namespace

// The tests share one order: freeze the clock, open a root window of a known size, then build the
// control, whose measures are compared with the safe width and height. The window is declared
// before the control, so it is destroyed after it.
class TestCalendar : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, failed ones included. The
    // clock source and the language outlast a single test, so without the reset a frozen date or
    // the English set by title() would leak into the next one.
    void cleanup()
    {
        Clock::setSource({});
        setCurrentLanguageCode(u"mn"_s);
    }

    // The month's title and the weekdays in the interface language, and again when the
    // language changes; the strip's labels too.
    void title()
    {
        setToday(QDate(2025, 3, 20));
        setCurrentLanguageCode(u"mn"_s);
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        MyCustomDate calendar([](const QDateTime &) {});
        MyCustomDate strip([](const QDateTime &) {}, {.isMonth = false});
        // The grid's first seven cells are its weekday labels, ahead of the day cells;
        // rangeSequence and dayDialog rely on this too when they tap a label.
        const auto weekdays = [](const QList<MyCustomDateCell *> &cells) {
            QStringList names;
            for (int i = 0; i < 7; ++i) {
                names << cells.at(i)->text();
            }
            return names;
        };
        // The strip's cells() hold days only, so its labels are looked up among the child widgets
        // as visible cells without a date. The labels repeat week after week, hence the stop at
        // seven. isVisibleTo() works here although the strip has not been shown.
        const auto stripWeekdays = [&strip] {
            QStringList names;
            for (MyCustomDateCell *label : strip.strip()->widget()->findChildren<MyCustomDateCell *>()) {
                if (!label->date() && label->isVisibleTo(strip.strip()->widget()) && names.size() < 7) {
                    names << label->text();
                }
            }
            return names;
        };
        const QStringList mongolian{u"Да"_s, u"Мя"_s, u"Лх"_s, u"Пү"_s, u"Ба"_s, u"Бя"_s, u"Ня"_s};
        // The character after the year is a narrow no-break space (U+202F); an ordinary space
        // would fail the comparison.
        QCOMPARE(calendar.title()->text(), u"2025\u202Fоны 3-р сар"_s);
        QCOMPARE(weekdays(calendar.cells()), mongolian);
        QCOMPARE(stripWeekdays(), mongolian);
        // Both controls already exist at this point, so the checks below prove that they update in
        // place.
        setCurrentLanguageCode(u"en"_s);
        QCOMPARE(calendar.title()->text(), u"Mar 2025"_s);
        const QStringList english{u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s, u"Sun"_s};
        QCOMPARE(weekdays(calendar.cells()), english);
        QCOMPARE(stripWeekdays(), english);
        calendar.showNextMonth();
        QCOMPARE(calendar.title()->text(), u"Apr 2025"_s);
    }

    // Three taps: a range, then a new start whose cleared end is reported only after it.
    void rangeSequence()
    {
        setToday(QDate(2025, 3, 20));
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        QList<Report> reports;
        MyCustomDate calendar(recordingHost(reports), {.isMonth = true});
        // The first number of a pair's index tells start from end: the third tap, on the 15th,
        // finds a complete range and so yields two reports, the new start and then an empty end.
        const QList<Report> expected{{QDate(2025, 3, 3), 1},
                                     {QDate(2025, 3, 10), 2},
                                     {QDate(2025, 3, 15), 1},
                                     {std::nullopt, 2}};
        for (int tap = 0; tap < 3; ++tap) {
            const int day = QList{3, 10, 15}.at(tap);
            QTest::mouseClick(calendar.cellOf(QDate(2025, 3, day)), Qt::LeftButton);
            // The range changes before the host hears of it.
            QCOMPARE(calendar.start()->date().day(), day == 10 ? 3 : day);
            // Waits for 1, 2 and then 4 reports, as the third tap sends two. Letting each tap
            // finish keeps the host's 30 ms delay from mixing the reports of different taps.
            QTRY_COMPARE_WITH_TIMEOUT(reports.size(), tap == 2 ? 4 : tap + 1, kelmtest::peerTimeout);
        }
        QTRY_COMPARE_WITH_TIMEOUT(reports, expected, kelmtest::peerTimeout);
        // A range that has only a start shows that day with the `end` mark, and the days of the
        // former range lose theirs.
        QCOMPARE(markedDays(calendar, MyCustomDateMark::end), QList<QDate>{QDate(2025, 3, 15)});
        QVERIFY(markedDays(calendar, MyCustomDateMark::inside).isEmpty());
        QVERIFY(!calendar.end());
        // A weekday label reports nothing.
        QTest::mouseClick(calendar.cells().at(0), Qt::LeftButton);
        // There is no event to wait for when nothing should happen. The 50 ms are longer than the
        // host's 30 ms delay, so a wrongly sent start would have been recorded by now.
        QTest::qWait(50);
        QCOMPARE(reports.size(), 4);
    }

    void rangeMarks_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QList<QDate>>("ends");
        QTest::addColumn<QList<QDate>>("inside");
        const QList<QDate> sixToNine{QDate(2025, 3, 6), QDate(2025, 3, 7), QDate(2025, 3, 8), QDate(2025, 3, 9)};
        const QList<QDate> fiveAndTen{QDate(2025, 3, 5), QDate(2025, 3, 10)};
        // The late time must not push the 10th out of the marks: the 5th and 10th are the ends and
        // the 6th to 9th lie inside.
        QTest::newRow("end at 23:59:59") << QDateTime(QDate(2025, 3, 5), QTime(0, 0))
                                         << QDateTime(QDate(2025, 3, 10), QTime(23, 59, 59)) << fiveAndTen
                                         << sixToNine;
        // The same marks are expected when the start is later than the end.
        QTest::newRow("reversed") << QDateTime(QDate(2025, 3, 10), QTime(0, 0))
                                  << QDateTime(QDate(2025, 3, 5), QTime(0, 0)) << fiveAndTen << sixToNine;
        // The clock is set to March, so March is shown. Of 27 February to 2 March only the 1st
        // (inside) and the 2nd (end) are in that month; markedDays() drops the February days.
        QTest::newRow("across months") << QDateTime(QDate(2025, 2, 27), QTime(0, 0))
                                       << QDateTime(QDate(2025, 3, 2), QTime(23, 59, 59))
                                       << QList<QDate>{QDate(2025, 3, 2)} << QList<QDate>{QDate(2025, 3, 1)};
    }

    void rangeMarks()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QList<QDate>, ends);
        QFETCH(QList<QDate>, inside);
        setToday(QDate(2025, 3, 20));
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        QList<Report> reports;
        MyCustomDate calendar(recordingHost(reports), {.start = start, .end = end});
        QCOMPARE(markedDays(calendar, MyCustomDateMark::end), ends);
        QCOMPARE(markedDays(calendar, MyCustomDateMark::inside), inside);
        // The 11th and the 31st lie outside the range in all the rows, so they share a colour. A
        // new row must keep both days out of its range and must list at least one end and one
        // inside day, because first() needs a non-empty list.
        QCOMPARE(calendar.betweenItemColor(QDate(2025, 3, 11)), calendar.betweenItemColor(QDate(2025, 3, 31)));
        QVERIFY(calendar.betweenItemColor(ends.first()) != calendar.betweenItemColor(inside.first()));
    }

    // 11 January and 1 November 2024 share their unpadded digits; only the day picked is marked.
    void collidingDaysMarkedApart()
    {
        // Without padding both dates read 2024111. With today in November the controls open on
        // that month, so 1 November has a cell to check although the picked day is in January.
        setToday(QDate(2024, 11, 5));
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        MyCustomDate single([](const QDateTime &) {}, {.selectedDay = QDate(2024, 1, 11)});
        QVERIFY(!single.cellOf(QDate(2024, 11, 1))->isMarked());
        QList<Report> reports;
        MyCustomDate range(recordingHost(reports), {.start = QDateTime(QDate(2024, 1, 11), QTime(0, 0))});
        QVERIFY(!range.cellOf(QDate(2024, 11, 1))->isMarked());
        range.showMonth(QDate(2024, 1, 1));
        QVERIFY(range.cellOf(QDate(2024, 1, 11))->isMarked());
    }

    void rangeMonthSteps_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QDate>("shown");
        // February has no 31st, so a step that carried the day along could clamp or skip the
        // month. The shown month is expected as its first day.
        QTest::newRow("31 January, next") << QDate(2025, 1, 31) << true << QDate(2025, 2, 1);
        QTest::newRow("31 March, previous") << QDate(2025, 3, 31) << false << QDate(2025, 2, 1);
    }

    // Moving a month keeps the range and marks it where it shows.
    void rangeMonthSteps()
    {
        QFETCH(QDate, today);
        QFETCH(bool, forward);
        QFETCH(QDate, shown);
        setToday(today);
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        QList<Report> reports;
        MyCustomDate calendar(recordingHost(reports), {});
        QTest::mouseClick(calendar.cellOf(today), Qt::LeftButton);
        forward ? calendar.showNextMonth() : calendar.showPreviousMonth();
        QCOMPARE(calendar.shownMonth(), shown);
        QCOMPARE(calendar.start()->date(), today);
        // This taps 10 February in both rows. In the backward row that is earlier than the start,
        // 31 March, and the calendar still keeps it as the end: taps are stored in the order made,
        // and it is the range dialog that switches them in its result.
        QTest::mouseClick(calendar.cellOf(shown.addDays(9)), Qt::LeftButton);
        QCOMPARE(calendar.end()->date(), shown.addDays(9));
        QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 2, kelmtest::peerTimeout);
        QVERIFY(calendar.cellOf(shown.addDays(9))->isMarked());
    }

    // Every day of every month of 2024-2026 has exactly one cell, in the grid and in the strip.
    void everyDayHasACell()
    {
        setToday(QDate(2024, 1, 15));
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        MyCustomDate grid([](const QDateTime &) {});
        MyCustomDate strip([](const QDateTime &) {}, {.isMonth = false});
        // Both controls start at January 2024 and move on one month per round, up to December
        // 2026; the leap day of February 2024 is included.
        for (int month = 0; month < 36; ++month) {
            for (MyCustomDate *calendar : {&grid, &strip}) {
                const QDate first = calendar->shownMonth();
                QCOMPARE(first, QDate(2024, 1, 1).addMonths(month));
                for (int day = 1; day <= first.daysInMonth(); ++day) {
                    const QDate date(first.year(), first.month(), day);
                    int found = 0;
                    for (MyCustomDateCell *cell : calendar->cells()) {
                        // Labels have an empty date, which never equals a real one. Counting over
                        // all cells, not just those of the shown month, also catches a day that
                        // appears twice.
                        found += cell->date() == date ? 1 : 0;
                    }
                    QVERIFY2(found == 1, qPrintable(date.toString(Qt::ISODate)));
                }
                calendar->showNextMonth();
            }
        }
    }

    void stripItems_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QDate>("firstItem");
        QTest::addColumn<int>("count");
        // The count is the days from Monday up to the 1st plus the length of the month. Monday 1
        // September adds none: 30. Saturday 1 March adds 24 to 28 February: 5 + 31 = 36. Sunday 1
        // December adds 25 to 30 November: 6 + 31 = 37.
        QTest::newRow("begins on a Monday") << QDate(2025, 9, 1) << QDate(2025, 9, 1) << 30;
        QTest::newRow("begins on a Saturday") << QDate(2025, 3, 1) << QDate(2025, 2, 24) << 36;
        QTest::newRow("begins on a Sunday") << QDate(2024, 12, 1) << QDate(2024, 11, 25) << 37;
    }

    // The days that complete the first week, then the month, and no day of the next month.
    void stripItems()
    {
        QFETCH(QDate, month);
        QFETCH(QDate, firstItem);
        QFETCH(int, count);
        setToday(month.addDays(3));
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        MyCustomDate strip([](const QDateTime &) {}, {.isMonth = false});
        const QList<MyCustomDateCell *> items = strip.cells();
        QCOMPARE(items.size(), count);
        QCOMPARE(*items.first()->date(), firstItem);
        QCOMPARE(*items.last()->date(), QDate(month.year(), month.month(), month.daysInMonth()));
        const int side = items.first()->width();
        // Each item takes its own width and one pixel of gap, the last item included.
        QCOMPARE(strip.strip()->widget()->width(), count * (side + 1));
        // Each item has its weekday label above it.
        for (MyCustomDateCell *label : strip.strip()->widget()->findChildren<MyCustomDateCell *>()) {
            // The strip begins on a Monday in every row, so the first visible label must be
            // Monday's. Only that one is compared.
            if (!label->date() && label->isVisibleTo(strip.strip()->widget())) {
                QCOMPARE(label->text(), u"Да"_s);
                break;
            }
        }
        QCOMPARE(strip.height(), strip.sizeHint().height());
        // Two weeks across, and the bar that reaches the month's other days under them.
        const int bar = strip.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Fourteen days across leave 13 gaps of one pixel, which gives the item size; the height
        // has two such rows, labels and days. The cast cuts the fraction once, from the whole sum,
        // and not from each item.
        QCOMPARE(strip.sizeHint().height(), int(2 * ((utils::getSafeWidth(nullptr) - 13) / 14) + 1 + 2 + 56 + bar));
        QCOMPARE(strip.strip()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    void scrollToToday_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("otherMonth");
        // The 20th can be centred, while the 2nd and the 31st are too near an edge and stop at the
        // strip's start and end. When another month is shown, today is not in it and the strip
        // stays at its start.
        QTest::newRow("20 March") << QDate(2025, 3, 20) << false;
        QTest::newRow("2 March: the start") << QDate(2025, 3, 2) << false;
        QTest::newRow("31 March: the end") << QDate(2025, 3, 31) << false;
        QTest::newRow("another month shown") << QDate(2025, 3, 20) << true;
    }

    void scrollToToday()
    {
        QFETCH(QDate, today);
        QFETCH(bool, otherMonth);
        setToday(today);
        auto window = sheetstest::rootWindow(QSize(600, 900));
        MyCustomDate strip([](const QDateTime &) {}, {.scale = 0.5, .isMonth = false, .scrollToToday = true});
        if (otherMonth) {
            strip.showNextMonth();
        }
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        const qreal maxWidth = utils::getSafeWidth(nullptr) * 0.5;
        // Two weeks across, each day a whole number of pixels wide.
        const qreal item = int((maxWidth - 13) / 14);
        const int firstWeekday = QDate(2025, 3, 1).dayOfWeek();
        // The 1st is a Saturday (6), so 20 March has the zero-based index 6 + 20 - 2 = 24. If the
        // safe width is 600, the view is 300 wide and an item 20: 24 * 21 - 150 + 10 = 364. The
        // 2nd gives -14, which is clamped to 0.
        const qreal centred = (firstWeekday + today.day() - 2) * (item + 1) - maxWidth / 2 + item / 2;
        // The content width less the view, 36 * 21 - 300 = 456 in the same example, where the 31st
        // would want 595. The lower bound of 0 matters because std::clamp is undefined when its
        // upper limit is below its lower one.
        const qreal furthest = std::max(0.0, (31 + firstWeekday - 1) * (item + 1) - maxWidth);
        const int expected = otherMonth ? 0 : qRound(std::clamp(centred, 0.0, furthest));
        QScrollBar *bar = strip.strip()->horizontalScrollBar();
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), expected, kelmtest::peerTimeout);
        // Makes sure that the 20th really tests centring: a value at either edge could come from
        // clamping alone.
        if (!otherMonth && today.day() == 20) {
            QVERIFY(expected > 0 && expected < bar->maximum());
        }
        // Where 0 is expected the poll above passes at once, because a scroll bar starts there.
        // The extra wait lets a late, unwanted scroll show itself.
        QTest::qWait(20);
        QCOMPARE(bar->value(), expected);
    }

    // The control is as tall as its rows, but never taller than the safe height less 200; the
    // grid then scrolls under the header.
    void heightRules_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("tall") << QSize(600, 1200);
        QTest::newRow("short") << QSize(600, 520);
    }

    void heightRules()
    {
        QFETCH(QSize, screen);
        setToday(QDate(2025, 3, 20));
        auto window = sheetstest::rootWindow(screen);
        MyCustomDate calendar([](const QDateTime &) {});
        // Seven columns with six one-pixel gaps fill the width. If the safe area is the whole
        // screen, `wanted` is 594 + 6 + 2 + 56 = 658: the tall screen allows 1000 and shows it in
        // full, the short one allows 320 and caps it.
        const qreal item = (utils::getSafeWidth(nullptr) - 6) / 7;
        const qreal wanted = 7 * item + 6 + 2 + 56;
        const qreal limit = utils::getSafeHeight(nullptr) - 200;
        QCOMPARE(calendar.height(), int(std::min(wanted, limit)));
        QCOMPARE(calendar.width(), int(utils::getSafeWidth(nullptr)));
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        auto *area = calendar.findChild<QScrollArea *>();
        // The grid must scroll exactly when the height was capped, and not otherwise.
        QCOMPARE(area->verticalScrollBar()->maximum() > 0, wanted > limit);
    }

    void rangeDialog_data()
    {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<std::optional<QDateTime>>("start");
        QTest::addColumn<std::optional<QDateTime>>("end");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<std::optional<node::DateRange>>("result");
        const auto at = [](int day, QTime time = QTime(0, 0)) { return QDateTime(QDate(2025, 3, day), time); };
        const QTime last(23, 59, 59);
        // Named because a row's values must have exactly the column's type; a bare std::nullopt
        // would not match. The std::optional(...) wrappers below serve the same purpose.
        const std::optional<QDateTime> none;
        QTest::newRow("5 then 10") << QList{5, 10} << none << none << true
                                   << std::optional(node::DateRange{at(5), at(10, last)});
        // The times follow the final order and not the taps: after the switch the 5th begins at
        // midnight and the 10th ends at 23:59:59.
        QTest::newRow("10 then 5: switched") << QList{10, 5} << none << none << true
                                             << std::optional(node::DateRange{at(5), at(10, last)});
        // With no end picked the result uses the start for both, at midnight; the end is not moved
        // to 23:59:59.
        QTest::newRow("5 only") << QList{5} << none << none << true << std::optional(node::DateRange{at(5), at(5)});
        QTest::newRow("no tap") << QList<int>{} << none << none << true << std::optional<node::DateRange>();
        QTest::newRow("initial range, no tap") << QList<int>{} << std::optional(at(3)) << std::optional(at(8, last))
                                               << true << std::optional(node::DateRange{at(3), at(8, last)});
        QTest::newRow("initial start only") << QList<int>{} << std::optional(at(3)) << none << true
                                            << std::optional(node::DateRange{at(3), at(3)});
        QTest::newRow("third tap starts anew") << QList{5, 10, 15} << none << none << true
                                               << std::optional(node::DateRange{at(15), at(15)});
        // The initial range is already complete, so a single tap starts a new one, just as a third
        // tap does.
        QTest::newRow("over an initial range") << QList{20} << std::optional(at(3)) << std::optional(at(8, last))
                                               << true << std::optional(node::DateRange{at(20), at(20)});
        // Leaving through the barrier gives an empty result even though both ends were picked.
        QTest::newRow("dismissed") << QList{5, 10} << none << none << false << std::optional<node::DateRange>();
    }

    void rangeDialog()
    {
        QFETCH(QList<int>, taps);
        QFETCH(std::optional<QDateTime>, start);
        QFETCH(std::optional<QDateTime>, end);
        QFETCH(bool, confirm);
        QFETCH(std::optional<node::DateRange>, result);
        setToday(QDate(2025, 3, 20));
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        auto answer = kittest::watch(node::monthDialogBetween(start, end));
        // The dialog need not be on top as soon as the call returns, so the cast is polled until
        // it succeeds; only then is the pointer taken.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MonthDialogBetween *>(window->navigator->top()), kelmtest::peerTimeout);
        auto *dialog = qobject_cast<MonthDialogBetween *>(window->navigator->top());
        QCOMPARE(dialog->doneButton()->width(), dialog->calendar()->width() - 24);
        for (int day : taps) {
            QTest::mouseClick(dialog->calendar()->cellOf(QDate(2025, 3, day)), Qt::LeftButton);
        }
        // The dialog has a start if a day was tapped or one was passed in. It is polled because
        // the calendar's report may reach the dialog after the click.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->start().has_value(), !taps.isEmpty() || start, kelmtest::peerTimeout);
        confirm ? QTest::mouseClick(dialog->doneButton(), Qt::LeftButton) : window->tapBarrier();
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QCOMPARE(answer->value, result);
    }

    // Every tapped day goes to the opener at once; only the last stays marked.
    void dayDialog()
    {
        setToday(QDate(2025, 3, 20));
        auto window = sheetstest::rootWindow(QSize(1000, 900));
        QList<QDateTime> picked;
        auto answer = kittest::watch(showDateDialog([&picked](const QDateTime &day) { picked.append(day); },
                                                    QDate(2025, 3, 20)));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DateDialog *>(window->navigator->top()), kelmtest::peerTimeout);
        auto *dialog = qobject_cast<DateDialog *>(window->navigator->top());
        QVERIFY(dialog->calendar()->cellOf(QDate(2025, 3, 20))->isMarked());
        for (int day : {4, 12, 27}) {
            QTest::mouseClick(dialog->calendar()->cellOf(QDate(2025, 3, day)), Qt::LeftButton);
        }
        QTest::mouseClick(dialog->calendar()->cells().at(3), Qt::LeftButton);  // a label: nothing
        // Compared without waiting: the callback has run by the time each click returns. The days
        // arrive at midnight, in the order tapped.
        QCOMPARE(picked, (QList<QDateTime>{QDateTime(QDate(2025, 3, 4), QTime(0, 0)),
                                           QDateTime(QDate(2025, 3, 12), QTime(0, 0)),
                                           QDateTime(QDate(2025, 3, 27), QTime(0, 0))}));
        // The initial 20th and the earlier taps have lost their marks, unlike in range mode, where
        // two ends can stay marked.
        QCOMPARE(markedDays(*dialog->calendar(), MyCustomDateMark::end), QList<QDate>{QDate(2025, 3, 27)});
        // Closing with this button answers "no" but takes nothing back: the days were handed over
        // as they were tapped.
        QTest::mouseClick(dialog->noButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QCOMPARE(answer->value, u"no"_s);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this .cpp;
// without it the meta-object code that finds the test slots would not be linked.
KELM_TEST(TestCalendar)
#include "tst_calendar.moc"
