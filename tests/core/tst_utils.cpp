/*
 * Checks the text helpers for passwords, phone numbers and durations, each with a table of inputs
 * and expected results. Parsing a duration gives either microseconds or an error that quotes the
 * text, so tests look at ok() before they read the value. Formatting is tied to parsing: what
 * durationToString() writes must parse back to the same whole seconds.
 */
#include "core/utils.h"
#include "support/testRegistry.h"

#include <QTest>

using std::chrono::microseconds;

class TestUtils : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void validatePassword_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Eight characters are the minimum, with a Latin capital, a Latin small letter and a digit
        // among them.
        QTest::newRow("all three kinds") << "Abcdefg1" << true;
        QTest::newRow("blanks are characters") << "Abc def1" << true;
        QTest::newRow("no capital") << "abcdefg1" << false;
        QTest::newRow("no small letter") << "ABCDEFG1" << false;
        QTest::newRow("no digit") << "Abcdefgh" << false;
        QTest::newRow("seven characters") << "Abcde1g" << false;
        // The first letter is the Cyrillic А, which looks like the Latin one but does not count as
        // the capital.
        QTest::newRow("Cyrillic capital only") << "Аbcdefg1" << false;
        QTest::newRow("Cyrillic small only") << "ABCDEFж1" << false;
        // Cyrillic letters still count towards the length: A, b, five times ж and 1 make eight.
        QTest::newRow("Cyrillic as filler") << "Abжжжжж1" << true;
        // Long enough without the line break, yet refused: the whole text has to match, up to its
        // very end.
        QTest::newRow("trailing line break") << "Abcdefg1\n" << false;
    }
    void validatePassword()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Utils::validatePassword(text), valid);
    }

    void validatePhone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Accepted are eight digits, alone or after +9 or 09. So +991122334 is +9 and 91122334,
        // while +99112233 leaves only seven digits after the prefix.
        QTest::newRow("eight digits") << "99112233" << true;
        QTest::newRow("+9 prefix") << "+991122334" << true;
        QTest::newRow("09 prefix") << "0991122334" << true;
        QTest::newRow("+9 and seven digits") << "+99112233" << false;
        QTest::newRow("seven digits") << "9911223" << false;
        QTest::newRow("nine digits") << "991122334" << false;
        QTest::newRow("+8 prefix") << "+891122334" << false;
        QTest::newRow("blank inside") << "9911 2233" << false;
        QTest::newRow("leading blank") << " 99112233" << false;
        QTest::newRow("trailing blank") << "99112233 " << false;
        QTest::newRow("trailing line break") << "99112233\n" << false;
    }
    void validatePhone()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Utils::validatePhone(text), valid);
    }

    void parseDuration_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("micros");
        // Parts are read from the right as seconds, minutes and hours: 3600 + 120 + 3.5 seconds
        // make 3723.5 seconds, or 3'723'500'000 microseconds.
        QTest::newRow("h:mm:ss.f") << "1:02:03.5" << qint64(3'723'500'000);
        QTest::newRow("seconds only") << "45" << qint64(45'000'000);
        QTest::newRow("minutes and seconds") << "2:30" << qint64(150'000'000);
        QTest::newRow("time of day") << "08:30:00" << qint64(30'600'000'000);
        QTest::newRow("half a second") << "00:15:00.5" << qint64(900'500'000);
        // Hours do not wrap at 24: 26 * 3600 + 3 * 60 + 4 = 93784 seconds.
        QTest::newRow("hours past a day") << "26:03:04" << qint64(93'784'000'000);
        QTest::newRow("parts before the hours ignored") << "9:01:00:00" << qint64(3'600'000'000);
        // Digits beyond the microsecond are rounded to the nearest one: 1.4 becomes 1 and 1.6
        // becomes 2.
        QTest::newRow("fraction rounds down") << "0.0000014" << qint64(1);
        QTest::newRow("fraction rounds up") << "0.0000016" << qint64(2);
    }
    void parseDuration()
    {
        QFETCH(QString, text);
        QFETCH(qint64, micros);
        const auto duration = Utils::parseDuration(text);
        // The condition inside the message keeps error() from being read when parsing succeeded.
        QVERIFY2(duration.ok(), qPrintable(duration.ok() ? QString() : duration.error().message()));
        QCOMPARE(duration->count(), micros);
    }

    void parseDurationOfNothingIsZero()
    {
        // An absent text means a duration of zero, while a text that is present but empty is an
        // error.
        const auto duration = Utils::parseDuration(std::nullopt);
        QVERIFY(duration.ok());
        QCOMPARE(duration->count(), 0);
    }

    void parseDurationFails_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("letters as minutes") << "1:xx:03";
        QTest::newRow("empty seconds") << "1:02:";
        // Only the seconds may have a fraction.
        QTest::newRow("fractional minutes") << "1:2.5:03";
        QTest::newRow("infinite seconds") << "inf";
        // So many hours are about 3.6e23 microseconds, far above the largest qint64 of about
        // 9.2e18, and must be refused instead of overflowing.
        QTest::newRow("hours beyond range") << "99999999999999:00:00";
    }
    void parseDurationFails()
    {
        QFETCH(QString, text);
        const auto duration = Utils::parseDuration(text);
        QVERIFY(!duration.ok());
        QVERIFY(duration.error().message().contains(text));
    }

    void durationToString_data()
    {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<QString>("text");
        QTest::newRow("one day 2 h 3 min 4 s") << qint64(93'784'000'000) << "26:03:04";
        QTest::newRow("single digits padded") << qint64(29'109'000'000) << "08:05:09";
        QTest::newRow("27 hours") << qint64(97'200'000'000) << "27:00:00";
        QTest::newRow("three-digit hours") << qint64(360'000'000'000) << "100:00:00";
        QTest::newRow("fraction dropped") << qint64(900'500'000) << "00:15:00";
        QTest::newRow("zero") << qint64(0) << "00:00:00";
        // Each part keeps the sign, as division in C++ rounds towards zero: -3690 seconds are -1
        // hour, -1 minute and -30 seconds.
        QTest::newRow("negative") << qint64(-3'690'000'000) << "-1:-1:-30";
    }
    void durationToString()
    {
        QFETCH(qint64, micros);
        QFETCH(QString, text);
        // The remainder has the sign of micros, so this drops the fraction towards zero, for
        // example 900'500'000 to 900'000'000.
        QCOMPARE(Utils::durationToString(microseconds(micros)), text);
        // What is written reads back as the same whole seconds.
        QCOMPARE(Utils::parseDuration(text)->count(), micros - micros % 1'000'000);
    }
};

KELM_TEST(TestUtils)
#include "tst_utils.moc"
