// The text forms of amounts, counts, durations and dates that every screen shows.

#include "core/myTextFormats.h"
#include "localize/currentLanguage.h"
#include "support/testRegistry.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Lets the table rows name a function by text, since the columns hold plain values. The column is
// a double, so the integer and duration entries convert to qint64 first, which drops any fraction.
const QHash<QString, std::function<QString(double)>> numberFormats = {
    {u"toMoney"_s, ExtendedDouble::toMoney},
    {u"toMoneyWithCurrency"_s, ExtendedDouble::toMoneyWithCurrency},
    {u"toMoneyWithPercent"_s, ExtendedDouble::toMoneyWithPercent},
    {u"toExpand1K"_s, ExtendedDouble::toExpand1K},
    {u"to3digitsTopComma"_s, ExtendedDouble::to3digitsTopComma},
    {u"int toMoney"_s, [](double value) { return ExtendedInt::toMoney(qint64(value)); }},
    {u"int toTimeFormat"_s, [](double value) { return ExtendedInt::toTimeFormat(qint64(value)); }},
    {u"toHourTime"_s, TimeConversion::toHourTime},
    {u"duration toHHmm"_s,
     [](double minutes) { return ExtendedDuration::toHHmm(std::chrono::minutes(qint64(minutes))); }},
};

// All of these take a QDateTime and return text, so one test function serves them. The names are
// the lookup keys of dates_data() and must match its rows exactly.
const QHash<QString, std::function<QString(const QDateTime &)>> dateFormats = {
    {u"toyyyyMMdd"_s, ExtendedDateTime::toyyyyMMdd},
    {u"toyyyyMMddHHmmss"_s, ExtendedDateTime::toyyyyMMddHHmmss},
    {u"toHHmm"_s, ExtendedDateTime::toHHmm},
    {u"toHHmmss"_s, ExtendedDateTime::toHHmmss},
    {u"toyyyyMMddMidline"_s, ExtendedDateTime::toyyyyMMddMidline},
    {u"toyyyyMMddHHmmMidline"_s, ExtendedDateTime::toyyyyMMddHHmmMidline},
    {u"toMMddHHmm"_s, ExtendedDateTime::toMMddHHmm},
    {u"toMMddHHmmSlash"_s, ExtendedDateTime::toMMddHHmmSlash},
    {u"toyyyyMMddHHmmE"_s, ExtendedDateTime::toyyyyMMddHHmmE},
};

// Unlike the formats above, these return a date and time, so the results are compared as values
// and not as text.
const QHash<QString, std::function<QDateTime(const QDateTime &)>> periodGetters = {
    {u"thisWeekFirstDay"_s, ExtendedDateTime::thisWeekFirstDay},
    {u"thisWeekLastDay"_s, ExtendedDateTime::thisWeekLastDay},
    {u"lastWeekFistDay"_s, ExtendedDateTime::lastWeekFistDay},
    {u"thisMonthFirstDay"_s, ExtendedDateTime::thisMonthFirstDay},
    {u"lastMonthFirstDay"_s, ExtendedDateTime::lastMonthFirstDay},
    {u"lastMonthLastDay"_s, ExtendedDateTime::lastMonthLastDay},
    {u"thisYearFirstDay"_s, ExtendedDateTime::thisYearFirstDay},
    {u"thisYearLastDay"_s, ExtendedDateTime::thisYearLastDay},
    {u"lastYearFirstDay"_s, ExtendedDateTime::lastYearFirstDay},
    {u"lastYearLastDay"_s, ExtendedDateTime::lastYearLastDay},
};

// Builds a local time, midnight unless told otherwise. Inputs and expected values of the period
// tests both come from here, so they share one time zone.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

}  // namespace

// Each table names a function and gives its input and the expected result; the test looks the name
// up in the maps above and calls it. The remaining tests call the helpers directly.
class TestMyTextFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // dates() switches the current language for its rows, so it is put back after every row and no
    // later test depends on the order.
    void cleanup() { setCurrentLanguageCode(u"mn"_s); }

    void numbers_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << "toMoney" << 0.0 << "0";
        // At most two decimals are kept, so .891 becomes .89, while the next rows show that
        // trailing zeros are dropped.
        QTest::newRow("groups, two decimals") << "toMoney" << 1234567.891 << "1,234,567.89";
        QTest::newRow("no trailing zero") << "toMoney" << 2.5 << "2.5";
        QTest::newRow("whole") << "toMoney" << 1500.0 << "1,500";
        QTest::newRow("negative") << "toMoney" << -1500.25 << "-1,500.25";
        QTest::newRow("currency") << "toMoneyWithCurrency" << 1500.0 << "1,500₮";
        QTest::newRow("percent") << "toMoneyWithPercent" << 12.5 << "12.5%";
        // The value is divided by 1000 and then formatted like money: 250 gives 0.25, and 2500000
        // gives 2500, shown with its comma.
        QTest::newRow("1k of zero") << "toExpand1K" << 0.0 << "0к";
        QTest::newRow("1k") << "toExpand1K" << 1500.0 << "1.5к";
        QTest::newRow("1k below a thousand") << "toExpand1K" << 250.0 << "0.25к";
        QTest::newRow("1k of millions") << "toExpand1K" << 2500000.0 << "2,500к";
        QTest::newRow("top comma") << "to3digitsTopComma" << 1234567.0 << "1'234'567";
        QTest::newRow("int money") << "int toMoney" << 1000000.0 << "1,000,000";
        // Pads to two digits but never shortens: 5 becomes "05" and 123 stays.
        QTest::newRow("time format pads") << "int toTimeFormat" << 5.0 << "05";
        QTest::newRow("time format keeps") << "int toTimeFormat" << 123.0 << "123";
        // The fraction of an hour is turned into minutes, 0.25 * 60 = 15. Neither part is padded,
        // so a whole hour ends in "0м".
        QTest::newRow("hour time quarter") << "toHourTime" << 0.25 << "0ц : 15м";
        QTest::newRow("hour time half") << "toHourTime" << 1.5 << "1ц : 30м";
        QTest::newRow("hour time whole") << "toHourTime" << 2.0 << "2ц : 0м";
        // 1.999 h is 1 h 59.94 min: the rounded minute carries into the hour.
        QTest::newRow("hour time carries") << "toHourTime" << 1.999 << "2ц : 0м";
        QTest::newRow("duration") << "duration toHHmm" << 90.0 << "01:30";
        // 26 * 60 + 5 = 1565 minutes stay "26:05": the hours are not wrapped at 24, as a time of
        // day would be.
        QTest::newRow("duration over a day") << "duration toHHmm" << (26 * 60 + 5.0) << "26:05";
    }

    void numbers()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, expected);
        // A misspelt name in a row must fail here: value() would return an empty function, and
        // calling that throws.
        QVERIFY(numberFormats.contains(format));
        QCOMPARE(numberFormats.value(format)(value), expected);
    }

    void textToNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("money");
        QTest::newRow("grouped") << "1,000" << qint64(1000) << 1000.0 << "1,000";
        // A fraction is not cut down to 1234 for the integer: the text does not read as a whole
        // number, so the result is 0.
        QTest::newRow("fraction") << "1,234.5" << qint64(0) << 1234.5 << "1,234.5";
        QTest::newRow("empty") << "" << qint64(0) << 0.0 << "0";
        QTest::newRow("letters") << "abc" << qint64(0) << 0.0 << "0";
        // QString's own conversion accepts "nan" as a number, so this row makes sure that it ends
        // up as 0 and never reaches the screen.
        QTest::newRow("not a number") << "nan" << qint64(0) << 0.0 << "0";
        QTest::newRow("negative") << "-25" << qint64(-25) << -25.0 << "-25";
    }

    void textToNumber()
    {
        QFETCH(QString, text);
        QFETCH(qint64, integer);
        QFETCH(double, number);
        QFETCH(QString, money);
        QCOMPARE(ExtendedString::toInt(text), integer);
        QCOMPARE(ExtendedString::toDouble(text), number);
        QCOMPARE(ExtendedString::toMoney(text), money);
    }

    void texts()
    {
        // Case does not matter, but only the word "true" counts; other words and an empty text are
        // false rather than an error.
        QVERIFY(ExtendedString::parseBool(u"TRUE"_s));
        QVERIFY(ExtendedString::parseBool(u"true"_s));
        QVERIFY(!ExtendedString::parseBool(u"yes"_s));
        QVERIFY(!ExtendedString::parseBool(QString()));
        QCOMPARE(ExtendedString::toCapitalize(u"хоол"_s), u"Хоол"_s);
        QCOMPARE(ExtendedString::toCapitalize(QString()), QString());
        // Both ends are included, so equal ends give one number, and a start above the end gives
        // an empty list.
        QCOMPARE(ExtendedInt::upTo(3, 5), QList<int>({3, 4, 5}));
        QCOMPARE(ExtendedInt::upTo(5, 3), QList<int>());
        QCOMPARE(ExtendedInt::upTo(4, 4), QList<int>({4}));
    }

    void durationText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");  // -1: no duration
        // 8 * 60 + 30 = 510.
        QTest::newRow("hours and minutes") << "08:30" << 510;
        // The third part is dropped, not rounded: 1 * 60 + 5 = 65 despite the 59 seconds.
        QTest::newRow("seconds ignored") << "01:05:59" << 65;
        QTest::newRow("one part") << "8" << -1;
        QTest::newRow("not numbers") << "a:b" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void durationText()
    {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        const std::optional<std::chrono::minutes> duration = ExtendedString::toDurationHHmm(text);
        // The -1 rows expect no value at all, which keeps unreadable text distinct from a duration
        // of zero.
        QCOMPARE(duration.has_value(), minutes >= 0);
        if (duration) {
            QCOMPARE(duration->count(), minutes);
        }
    }

    // The date behind every row is 5 January 2024, 09:07:03. Its single-digit parts show whether
    // each format pads with zeros.
    void dates_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("yyyy.MM.dd") << "toyyyyMMdd" << "mn" << "2024.01.05";
        QTest::newRow("with seconds") << "toyyyyMMddHHmmss" << "mn" << "2024.01.05 09:07:03";
        QTest::newRow("HH:mm") << "toHHmm" << "mn" << "09:07";
        QTest::newRow("HH:mm:ss") << "toHHmmss" << "mn" << "09:07:03";
        QTest::newRow("midline") << "toyyyyMMddMidline" << "mn" << "2024-01-05";
        QTest::newRow("midline with time") << "toyyyyMMddHHmmMidline" << "mn" << "2024-01-05 09:07";
        QTest::newRow("month and day") << "toMMddHHmm" << "mn" << "01.05 09:07";
        QTest::newRow("slash") << "toMMddHHmmSlash" << "mn" << "01-05 | 09:07";
        // That day is a Friday. The weekday is the one part of these formats that is tested in
        // several languages.
        QTest::newRow("weekday, mn") << "toyyyyMMddHHmmE" << "mn" << "2024-01-05 (Ба) 09:07";
        QTest::newRow("weekday, en") << "toyyyyMMddHHmmE" << "en" << "2024-01-05 (Fri) 09:07";
        QTest::newRow("weekday, ru") << "toyyyyMMddHHmmE" << "ru" << "2024-01-05 (пт) 09:07";
    }

    void dates()
    {
        QFETCH(QString, format);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // The language has to be set before the format is called, since the weekday name depends
        // on it.
        setCurrentLanguageCode(language);
        QVERIFY(dateFormats.contains(format));
        QCOMPARE(dateFormats.value(format)(at(2024, 1, 5, 9, 7, 3)), expected);
    }

    void utcStaysUtc()
    {
        // Half past eleven at night makes a conversion to local time visible: at eight hours ahead
        // it would read 07:30 on the next day.
        const QDateTime utc(QDate(2024, 1, 5), QTime(23, 30), Qt::UTC);
        QCOMPARE(ExtendedDateTime::toyyyyMMddHHmmMidline(utc), u"2024-01-05 23:30"_s);
    }

    // Weeks run from Monday to Sunday. The week functions keep the time of day, while the month
    // and year functions return midnight.
    void periods_data()
    {
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QDateTime>("expected");
        // This is a Wednesday: two days back is Monday the 13th, four days on is Sunday the 19th,
        // and a week before that Monday is the 6th.
        const QDateTime wednesday = at(2024, 5, 15, 10, 30);
        QTest::newRow("week start keeps the time") << "thisWeekFirstDay" << wednesday
                                                   << at(2024, 5, 13, 10, 30);
        QTest::newRow("week end is Sunday") << "thisWeekLastDay" << wednesday
                                            << at(2024, 5, 19, 10, 30);
        QTest::newRow("last week") << "lastWeekFistDay" << wednesday << at(2024, 5, 6, 10, 30);
        // Sunday closes the week begun six days earlier; it does not open a new one.
        QTest::newRow("Sunday's week") << "thisWeekFirstDay" << at(2024, 5, 19, 8)
                                       << at(2024, 5, 13, 8);
        QTest::newRow("Monday's week") << "thisWeekFirstDay" << at(2024, 5, 13, 8)
                                       << at(2024, 5, 13, 8);
        // 1 March 2024 is a Friday, and going back four days passes through the leap day to 26
        // February.
        QTest::newRow("week across a month") << "thisWeekFirstDay" << at(2024, 3, 1, 12)
                                             << at(2024, 2, 26, 12);
        const QDateTime january = at(2024, 1, 15, 10, 30);
        QTest::newRow("month start") << "thisMonthFirstDay" << january << at(2024, 1, 1);
        // The month before January lies in the previous year, so the year has to change as well.
        QTest::newRow("last month from January") << "lastMonthFirstDay" << january
                                                 << at(2023, 12, 1);
        QTest::newRow("its last day") << "lastMonthLastDay" << january << at(2023, 12, 31);
        // The 31st has no counterpart in February, and in a leap year the result must be the 29th.
        QTest::newRow("leap February") << "lastMonthLastDay" << at(2024, 3, 31, 23, 59)
                                       << at(2024, 2, 29);
        QTest::newRow("year start") << "thisYearFirstDay" << january << at(2024, 1, 1);
        // The last day is returned at its start, 00:00, so a range ending at this value does not
        // cover the hours of that day.
        QTest::newRow("year end") << "thisYearLastDay" << january << at(2024, 12, 31);
        QTest::newRow("last year start") << "lastYearFirstDay" << january << at(2023, 1, 1);
        QTest::newRow("last year end") << "lastYearLastDay" << january << at(2023, 12, 31);
    }

    void periods()
    {
        QFETCH(QString, getter);
        QFETCH(QDateTime, value);
        QFETCH(QDateTime, expected);
        // As with the formats, an unknown name has to stop here, before an empty function is
        // called.
        QVERIFY(periodGetters.contains(getter));
        QCOMPARE(periodGetters.value(getter)(value), expected);
    }
};

KELM_TEST(TestMyTextFormats)
#include "tst_myTextFormats.moc"
