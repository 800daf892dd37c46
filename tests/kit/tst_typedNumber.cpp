// The one reader of numbers typed by a person, over money, counts, measures and percentages:
// what it takes, what it refuses with which message, and the text it shows a value as; and the
// kit's in-page number field, which keeps a refused keystroke out and says why under the field.

#include "components/textfields/myTextField.h"
#include "components/textfields/numberInput.h"
#include "core/numberField.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

typedNumber::Rule ruleNamed(const QString &kind)
{
    if (kind == u"count") {
        return typedNumber::Rule::count(u"Тоо"_s);
    }
    if (kind == u"measure") {
        return typedNumber::Rule::measure(u"Тоо"_s);
    }
    if (kind == u"percent") {
        return typedNumber::Rule::percent(u"Тоо"_s);
    }
    if (kind == u"positive") {
        return typedNumber::Rule::measure(u"Тоо"_s).positive();
    }
    return typedNumber::Rule::money(u"Тоо"_s);
}

}  // namespace

class TestTypedNumber : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // value -1: none. refusal: the message's key, its second value after a "|".
    void reads_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("refusal");
        const QString nan = u"number_not_a_number"_s;
        QTest::newRow("money nan") << u"money"_s << u"nan"_s << -1.0 << nan;
        QTest::newRow("money inf") << u"money"_s << u"inf"_s << -1.0 << nan;
        QTest::newRow("money -1") << u"money"_s << u"-1"_s << -1.0 << u"number_negative"_s;
        QTest::newRow("money 1e400") << u"money"_s << u"1e400"_s << -1.0 << nan;
        QTest::newRow("money 1.005") << u"money"_s << u"1.005"_s << -1.0 << u"number_decimals|2"_s;
        QTest::newRow("money 12,500") << u"money"_s << u"12,500"_s << 12500.0 << QString();
        QTest::newRow("money empty") << u"money"_s << QString() << -1.0 << QString();
        QTest::newRow("money 0") << u"money"_s << u"0"_s << 0.0 << QString();
        QTest::newRow("money 1.50 and blanks") << u"money"_s << u" 1.50 "_s << 1.5 << QString();
        QTest::newRow("money of 20 digits") << u"money"_s << u"12345678901234567890"_s << -1.0
                                            << u"number_at_most|999,999,999,999"_s;
        QTest::newRow("money, a lone point") << u"money"_s << u"."_s << -1.0 << nan;
        QTest::newRow("percent nan") << u"percent"_s << u"nan"_s << -1.0 << nan;
        QTest::newRow("percent -1") << u"percent"_s << u"-1"_s << -1.0 << u"number_negative"_s;
        QTest::newRow("percent 12,500") << u"percent"_s << u"12,500"_s << -1.0 << u"number_at_most|100"_s;
        QTest::newRow("percent 1.005") << u"percent"_s << u"1.005"_s << -1.0 << u"number_decimals|2"_s;
        QTest::newRow("percent 100") << u"percent"_s << u"100"_s << 100.0 << QString();
        QTest::newRow("percent 0") << u"percent"_s << u"0"_s << 0.0 << QString();
        QTest::newRow("count 1.005") << u"count"_s << u"1.005"_s << -1.0 << u"number_whole"_s;
        QTest::newRow("count 12,500") << u"count"_s << u"12,500"_s << 12500.0 << QString();
        QTest::newRow("count 1e400") << u"count"_s << u"1e400"_s << -1.0 << nan;
        QTest::newRow("count 3.0") << u"count"_s << u"3.0"_s << 3.0 << QString();
        QTest::newRow("count inf") << u"count"_s << u"inf"_s << -1.0 << nan;
        QTest::newRow("measure 1.005") << u"measure"_s << u"1.005"_s << 1.005 << QString();
        QTest::newRow("measure -1") << u"measure"_s << u"-1"_s << -1.0 << u"number_negative"_s;
        QTest::newRow("measure empty") << u"measure"_s << QString() << -1.0 << QString();
        QTest::newRow("above 0: 0") << u"positive"_s << u"0"_s << -1.0 << u"number_above|0"_s;
        QTest::newRow("above 0: 0.001") << u"positive"_s << u"0.001"_s << 0.001 << QString();
    }
    void reads()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, refusal);
        const typedNumber::Rule rule = ruleNamed(kind);
        const typedNumber::Reading read = typedNumber::read(typed, rule);
        QCOMPARE(read.value.value_or(-1), value);
        const QStringList message = refusal.split(u'|');
        const QString expected = refusal.isEmpty() ? QString()
                                                   : Lang::getDynamic(message.first(), u"Тоо"_s, message.value(1));
        QCOMPARE(read.refusal, expected);
        QCOMPARE(read.isEmpty(), value < 0 && refusal.isEmpty());
        if (read.value) {
            // The value's own text reads back as the same value.
            QCOMPARE(typedNumber::read(typedNumber::text(*read.value, rule), rule).value, read.value);
        }
    }

    void shows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("money") << u"money"_s << 1234567.5 << u"1,234,567.5"_s;
        QTest::newRow("money rounds to cents") << u"money"_s << 2.999 << u"3"_s;
        QTest::newRow("zero") << u"money"_s << 0.0 << u"0"_s;
        QTest::newRow("measure keeps three decimals") << u"measure"_s << 0.125 << u"0.125"_s;
        QTest::newRow("count") << u"count"_s << 25000.0 << u"25,000"_s;
        QTest::newRow("nan is nothing") << u"money"_s << qQNaN() << QString();
    }
    void shows()
    {
        QFETCH(QString, kind);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(typedNumber::text(value, ruleNamed(kind)), shown);
    }

    // Keystrokes into a kit number field: a refused one is not taken and its message shows
    // under the field until the next key that is.
    void fieldKeepsARefusedKeyOut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("letters") << u"money"_s << u"nan"_s << QString() << u"number_not_a_number"_s;
        QTest::newRow("a thirteenth digit") << u"money"_s << u"1234567890123"_s << u"123,456,789,012"_s
                                            << u"number_at_most|999,999,999,999"_s;
        QTest::newRow("a third decimal") << u"money"_s << u"1.005"_s << u"1.00"_s << u"number_decimals|2"_s;
        QTest::newRow("percent past 100") << u"percent"_s << u"101"_s << u"10"_s << u"number_at_most|100"_s;
        QTest::newRow("minus") << u"money"_s << u"-5"_s << u"5"_s << QString();
        QTest::newRow("a point in a count") << u"count"_s << u"1."_s << u"1"_s << u"number_whole"_s;
        QTest::newRow("decimals typed stay") << u"money"_s << u"1234.5"_s << u"1,234.5"_s << QString();
    }
    void fieldKeepsARefusedKeyOut()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        MyTextField field(u"0"_s);
        makeNumberField(&field, ruleNamed(kind));
        QTest::keyClicks(&field, typed);
        QCOMPARE(field.text(), shown);
        const QStringList message = refusal.split(u'|');
        // "-5": the minus was refused, then the 5 taken, which clears the message.
        const QString expected = refusal.isEmpty() ? QString()
                                                   : Lang::getDynamic(message.first(), u"Тоо"_s, message.value(1));
        QCOMPARE(field.errorText(), expected);
        QCOMPARE(field.accessibleDescription(), expected);
    }

    // A field where an empty text is none keeps a typed 0; ".5" starts with its point.
    void zeroAndAPointStart()
    {
        MyTextField keeps(u"0"_s);
        const NumberFieldValidator *free = makeNumberField(&keeps, typedNumber::Rule::money(u"Тоо"_s), true);
        QTest::keyClicks(&keeps, u"0"_s);
        QCOMPARE(keeps.text(), u"0"_s);
        QCOMPARE(free->reading(keeps.text()).value, std::optional(0.0));
        MyTextField empties(u"0"_s);
        const NumberFieldValidator *plain = makeNumberField(&empties, typedNumber::Rule::measure(u"Тоо"_s));
        QTest::keyClicks(&empties, u"0"_s);
        QCOMPARE(empties.text(), QString());
        QVERIFY(!plain->reading(empties.text()).value);
        QTest::keyClicks(&empties, u".5"_s);
        QCOMPARE(empties.text(), u"0.5"_s);
        QCOMPARE(plain->reading(empties.text()).value, std::optional(0.5));
    }
};

KELM_TEST(TestTypedNumber)
#include "tst_typedNumber.moc"
