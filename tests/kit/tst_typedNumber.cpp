// The one reader of numbers typed by a person, over money, counts, measures, percentages and
// decimal-comma measures: what it takes, what it refuses with which message, and the text it
// shows a value as; and the kit's in-page number field, which keeps a refused keystroke out,
// says why under the field while it holds a refused text however it came, is asked by its
// form's save, and takes the figure the back office sent as it came.

#include "components/textfields/myTextField.h"
#include "components/textfields/numberInput.h"
#include "core/numberField.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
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
    if (kind == u"decimal comma") {
        return typedNumber::Rule::measure(u"Тоо"_s).commaPoint();
    }
    if (kind == u"positive") {
        return typedNumber::Rule::measure(u"Тоо"_s).positive();
    }
    // A staff coefficient the back office keeps with four decimals.
    if (kind == u"holding 1.3333") {
        return typedNumber::Rule::measure(u"Тоо"_s).commaPoint().holding(1.3333);
    }
    // A price kept with a tenth of a cent, and a percentage past what can be typed.
    if (kind == u"holding 1500.555") {
        return typedNumber::Rule::money(u"Тоо"_s).holding(1500.555);
    }
    if (kind == u"holding 150") {
        return typedNumber::Rule::percent(u"Тоо"_s).holding(150);
    }
    return typedNumber::Rule::money(u"Тоо"_s);
}

// The message a table names as "key" or "key|second value", for the field "Тоо"; empty for none.
QString messageNamed(const QString &refusal)
{
    const QStringList message = refusal.split(u'|');
    return refusal.isEmpty() ? QString() : Lang::getDynamic(message.first(), u"Тоо"_s, message.value(1));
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
        QTest::newRow("decimal comma 7,5") << u"decimal comma"_s << u"7,5"_s << 7.5 << QString();
        QTest::newRow("decimal comma 12,500") << u"decimal comma"_s << u"12,500"_s << 12.5 << QString();
        QTest::newRow("decimal comma 7.5") << u"decimal comma"_s << u"7.5"_s << 7.5 << QString();
        QTest::newRow("decimal comma 1,2,3") << u"decimal comma"_s << u"1,2,3"_s << -1.0 << nan;
        QTest::newRow("decimal comma nan") << u"decimal comma"_s << u"nan"_s << -1.0 << nan;
        QTest::newRow("decimal comma -1") << u"decimal comma"_s << u"-1"_s << -1.0 << u"number_negative"_s;
        // The figure the back office sent is taken as it came; any other goes by the rule.
        QTest::newRow("held figure") << u"holding 1.3333"_s << u"1.3333"_s << 1.3333 << QString();
        QTest::newRow("held figure, decimal comma") << u"holding 1.3333"_s << u"1,3333"_s << 1.3333 << QString();
        QTest::newRow("held, a decimal more") << u"holding 1.3333"_s << u"1.33333"_s << -1.0 << u"number_decimals|3"_s;
        QTest::newRow("held, another figure") << u"holding 1.3333"_s << u"2.3333"_s << -1.0 << u"number_decimals|3"_s;
        QTest::newRow("held, a figure by the rule") << u"holding 1.3333"_s << u"1.333"_s << 1.333 << QString();
        QTest::newRow("held money") << u"holding 1500.555"_s << u"1,500.555"_s << 1500.555 << QString();
        QTest::newRow("held money, rounded") << u"holding 1500.555"_s << u"1,500.56"_s << 1500.56 << QString();
        QTest::newRow("held past the ceiling") << u"holding 150"_s << u"150"_s << 150.0 << QString();
        QTest::newRow("held, another past the ceiling") << u"holding 150"_s << u"140"_s << -1.0
                                                        << u"number_at_most|100"_s;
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
        const QString expected = messageNamed(refusal);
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
        QTest::newRow("decimal comma: no group marks") << u"decimal comma"_s << 12500.5 << u"12500.5"_s;
        QTest::newRow("held figure keeps its decimals") << u"holding 1500.555"_s << 1500.555 << u"1,500.555"_s;
        QTest::newRow("another figure by the rule") << u"holding 1500.555"_s << 2.999 << u"3"_s;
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
        // "-5": the minus was refused, then the 5 taken, which clears the message.
        const QString expected = messageNamed(refusal);
        QCOMPARE(field.errorText(), expected);
        QCOMPARE(field.accessibleDescription(), expected);
    }

    // A field shows the message of whatever text it holds, a text set with no edit event or
    // through a screen reader included; the start of a number says nothing while it is typed.
    void fieldShowsTheRefusalOfItsText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("nan") << u"money"_s << u"nan"_s << u"number_not_a_number"_s;
        QTest::newRow("-1") << u"money"_s << u"-1"_s << u"number_negative"_s;
        QTest::newRow("a percent past 100") << u"percent"_s << u"12,500"_s << u"number_at_most|100"_s;
        QTest::newRow("12,500 of money") << u"money"_s << u"12,500"_s << QString();
        QTest::newRow("a point begun") << u"money"_s << u"."_s << QString();
        QTest::newRow("empty") << u"money"_s << QString() << QString();
    }
    void fieldShowsTheRefusalOfItsText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        MyTextField field(u"0"_s);
        makeNumberField(&field, ruleNamed(kind));
        field.setText(u"5"_s);
        field.setText(text);
        const QString expected = messageNamed(refusal);
        QCOMPARE(field.errorText(), expected);
        field.setText(u"7"_s);
        QVERIFY(field.errorText().isEmpty());
    }

    // The form's value follows every text the field takes, however it came, and keeps its last
    // value over a refused one; the save's question is refused while the field shows a refusal:
    // a refused text, or a refused key's message until a later key is taken.
    void formFollowsAndAsks()
    {
        MyTextField field(u"0"_s);
        makeNumberField(&field, typedNumber::Rule::money(u"Тоо"_s));
        std::optional<double> value = 99;
        followNumber(&field, [&value](std::optional<double> taken) { value = taken; });
        field.setText(u"12,500"_s);
        QCOMPARE(value, std::optional(12500.0));
        field.setText(u"nan"_s);
        QCOMPARE(value, std::optional(12500.0));
        QVERIFY(!numbersTaken({&field}));
        QCOMPARE(field.errorText(), Lang::getDynamic(u"number_not_a_number"_s, u"Тоо"_s));
        // Qt takes a key after a refused text as it comes: the field still shows a refusal.
        QTest::keyClicks(&field, u"5"_s);
        QCOMPARE(field.text(), u"nan5"_s);
        QCOMPARE(value, std::optional(12500.0));
        QVERIFY(!numbersTaken({&field}));
        field.clear();
        QCOMPARE(value, std::nullopt);
        QTest::keyClicks(&field, u"4x"_s);
        QCOMPARE(value, std::optional(4.0));
        QVERIFY(!field.errorText().isEmpty());
        QVERIFY(!numbersTaken({&field}));
        QTest::keyClicks(&field, u"5"_s);
        QCOMPARE(value, std::optional(45.0));
        QVERIFY(field.errorText().isEmpty());
        QVERIFY(numbersTaken({&field}));
    }

    // A figure the back office sent shows with all its decimals and saves as it came however
    // the field is touched; only what is typed or put in beyond the rule is refused.
    void storedFigureSavesAsItCame_data()
    {
        // touch: "tap" (tapped, then another field), "type" (keys at the end), "put" (the whole
        // text set), "retype" (all selected and typed over); text: what is typed or put in.
        QTest::addColumn<QString>("touch");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<double>("value");
        QTest::newRow("untouched") << QString() << QString() << u"1.3333"_s << false << 1.3333;
        QTest::newRow("tapped and left") << u"tap"_s << QString() << u"1.3333"_s << false << 1.3333;
        QTest::newRow("a decimal more typed") << u"type"_s << u"3"_s << u"1.3333"_s << true << 1.3333;
        QTest::newRow("a decimal more put in") << u"put"_s << u"1.33333"_s << u"1.33333"_s << true << 1.3333;
        QTest::newRow("retyped by the rule") << u"retype"_s << u"1.333"_s << u"1.333"_s << false << 1.333;
    }
    void storedFigureSavesAsItCame()
    {
        QFETCH(QString, touch);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        QFETCH(double, value);
        QWidget window;
        auto *field = new MyTextField(u"0"_s, {}, &window);
        field->setGeometry(10, 10, 200, 48);
        auto *other = new MyTextField(u"0"_s, {}, &window);
        other->setGeometry(10, 80, 200, 48);
        makeNumberField(field, typedNumber::Rule::measure(u"Тоо"_s).commaPoint());
        std::optional<double> followed;
        followNumber(field, [&followed](std::optional<double> taken) { followed = taken; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        showStored(field, 1.3333);
        QCOMPARE(field->text(), u"1.3333"_s);
        QVERIFY(field->errorText().isEmpty());
        if (touch == u"tap") {
            QVERIFY(kelmtest::tap(field));
            QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), kelmtest::peerTimeout);
            QVERIFY(kelmtest::tap(other));
            QTRY_VERIFY_WITH_TIMEOUT(other->hasFocus(), kelmtest::peerTimeout);
        } else if (touch == u"type") {
            QTest::keyClicks(field, text);
        } else if (touch == u"put") {
            field->setText(text);
        } else if (touch == u"retype") {
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        QCOMPARE(field->text(), shown);
        QCOMPARE(followed, std::optional(value));
        QCOMPARE(!field->errorText().isEmpty(), refused);
        QCOMPARE(numbersTaken({field}, [](MyTextField *, const QString &) {}), !refused);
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
