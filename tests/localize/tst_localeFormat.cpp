// Month titles, years and weekday names in each language's own words. ICU keeps the year and
// "оны" together with a narrow no-break space.

#include "core/localeFormat.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Each row checks one date through both ways of formatting, by skeleton and by pattern, and checks
// that the weekday taken from a date agrees with the one taken by number.
class TestLocaleFormat : public QObject {
    Q_OBJECT

private slots:
    void formats_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("yMMM");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("weekday");
        QTest::newRow("mn, May") << u"mn"_s << QDate(2024, 5, 15) << u"2024\u202Fоны 5-р сар"_s << u"2024"_s << u"Лх"_s;
        QTest::newRow("en, May") << u"en"_s << QDate(2024, 5, 15) << u"May 2024"_s << u"2024"_s << u"Wed"_s;
        QTest::newRow("mn, December") << u"mn"_s << QDate(2025, 12, 31) << u"2025\u202Fоны 12-р сар"_s << u"2025"_s
                                      << u"Лх"_s;
        // Sunday is the edge case: Qt numbers it 7, so a count that starts the week on Sunday
        // would give another name here.
        QTest::newRow("en, Sunday the 1st") << u"en"_s << QDate(2024, 12, 1) << u"Dec 2024"_s << u"2024"_s
                                            << u"Sun"_s;
    }

    void formats()
    {
        QFETCH(QString, language);
        QFETCH(QDate, date);
        QFETCH(QString, yMMM);
        QFETCH(QString, year);
        QFETCH(QString, weekday);
        const LocaleFormat format(language);
        // A skeleton names only the fields and the language decides order and wording: yMMM puts
        // the year first, yet English gives "May 2024".
        QCOMPARE(format.skeleton(date, u"yMMM"), yMMM);
        QCOMPARE(format.pattern(date, u"y"), year);
        QCOMPARE(format.pattern(date, u"E"), weekday);
        QCOMPARE(format.weekday(date.dayOfWeek()), weekday);
    }

    // Position i in the list belongs to Qt's day number i + 1, from Monday as 1 to Sunday as 7.
    void weekdaysStartOnMonday()
    {
        QCOMPARE(LocaleFormat(u"en"_s).weekdays(),
                 (QStringList{u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s, u"Sun"_s}));
        QCOMPARE(LocaleFormat(u"mn"_s).weekdays().size(), 7);
        QCOMPARE(LocaleFormat(u"mn"_s).weekdays().first(), u"Да"_s);
    }
};

KELM_TEST(TestLocaleFormat)
#include "tst_localeFormat.moc"
