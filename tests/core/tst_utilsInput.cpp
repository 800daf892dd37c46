/*
 * Runs the input validators and the number formatter of utils against tables of rows. A validator
 * row carries a key, which a lookup turns into the validator object, and then the input, the state
 * wanted and the text as it should stand afterwards, because a validator may rewrite what it is
 * given. A further test types into a real QLineEdit, where rewriting and refusal act on successive
 * keys. The formatter rows pair a double with its finished text.
 */
#include "core/utils.h"
#include "support/testRegistry.h"

#include <QLineEdit>
#include <QTest>

namespace {

const QValidator *validatorNamed(const QString &name)
{
    // A key missing here yields a null pointer, and validators() calls through the result
    // unchecked, so a row with a new key needs its entry here first.
    const QHash<QString, const QValidator *> validators = {
        {QStringLiteral("phone"), utils::inputPhoneMask()},
        {QStringLiteral("pin"), utils::inputPinMask()},
        {QStringLiteral("comPort"), utils::inputComPort()},
        {QStringLiteral("person"), utils::inputMongolianPersonRegister()},
        {QStringLiteral("company"), utils::inputMongolianCompanyRegister()},
        {QStringLiteral("signedInt"), utils::signedIntFormatter()},
        {QStringLiteral("time"), utils::inputTimeMask()},
    };
    return validators.value(name);
}

}  // namespace

class TestUtilsInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void validators_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        // The type streamed into a row must match its column, so the enum values are copied to int
        // for the int column.
        const int ok = QValidator::Acceptable;
        const int partial = QValidator::Intermediate;
        const int refused = QValidator::Invalid;

        // ө, ү, Ё and ё lie outside the Unicode run from А to я (U+0410 to U+044F). A plain range
        // over that run would miss them, so these rows name them one by one.
        QTest::newRow("register, small ө ү") << "person" << "өү12345678" << ok << "өү12345678";
        QTest::newRow("register, Cyrillic") << "person" << "АЯ12345678" << ok << "АЯ12345678";
        QTest::newRow("register, capital Ө") << "person" << "Өа12345678" << ok << "Өа12345678";
        QTest::newRow("register, capital Ү") << "person" << "аҮ" << partial << "аҮ";
        QTest::newRow("register, Ё and ё") << "person" << "Ёё" << partial << "Ёё";
        QTest::newRow("register, Latin letters") << "person" << "AB12345678" << refused << "";
        QTest::newRow("register, digit for a letter") << "person" << "а1" << refused << "";
        QTest::newRow("register, begun") << "person" << "ая1" << partial << "ая1";
        QTest::newRow("register, too long") << "person" << "ая123456789" << refused << "";
        QTest::newRow("COM#, digit typed") << "comPort" << "3" << ok << "COM3";
        QTest::newRow("COM#, written out") << "comPort" << "COM3" << ok << "COM3";
        QTest::newRow("COM#, begun") << "comPort" << "CO" << partial << "CO";
        QTest::newRow("COM#, empty") << "comPort" << "" << partial << "";
        QTest::newRow("COM#, two digits") << "comPort" << "COM12" << refused << "";
        QTest::newRow("COM#, letter for the digit") << "comPort" << "COMX" << refused << "";
        QTest::newRow("phone, eight digits") << "phone" << "99112233" << ok << "99112233";
        QTest::newRow("phone, letter") << "phone" << "9911223a" << refused << "";
        QTest::newRow("phone, nine digits") << "phone" << "991122334" << refused << "";
        QTest::newRow("pin, four digits") << "pin" << "1234" << ok << "1234";
        QTest::newRow("pin, begun") << "pin" << "12" << partial << "12";
        QTest::newRow("company, seven digits") << "company" << "1234567" << ok << "1234567";
        QTest::newRow("signed, negative") << "signedInt" << "-12" << ok << "-12";
        QTest::newRow("signed, empty") << "signedInt" << "" << ok << "";
        QTest::newRow("signed, minus after digits") << "signedInt" << "12-" << refused << "";
        QTest::newRow("signed, fraction") << "signedInt" << "1.5" << refused << "";
        QTest::newRow("time, whole") << "time" << "14:30" << ok << "14:30";
        // The colon goes in after the second digit, so four characters become five and the cursor
        // has to move from 4 to 5.
        QTest::newRow("time, colon written in") << "time" << "1430" << ok << "14:30";
        QTest::newRow("time, hours and colon") << "time" << "14:" << partial << "14:";
        // The hour is not held to 23: a first digit 2 may be followed by 9, while a first digit 3
        // is refused at once.
        QTest::newRow("time, 29 let through") << "time" << "29:59" << ok << "29:59";
        QTest::newRow("time, first hour digit 3") << "time" << "3" << refused << "";
        QTest::newRow("time, minutes from 6") << "time" << "14:6" << refused << "";
        QTest::newRow("time, letter") << "time" << "1a" << refused << "";
        QTest::newRow("time, too long") << "time" << "14:300" << refused << "";
    }
    void validators()
    {
        QFETCH(QString, validator);
        QFETCH(QString, input);
        QFETCH(int, state);
        QFETCH(QString, shown);
        QString text = input;
        int pos = int(text.size());
        QCOMPARE(int(validatorNamed(validator)->validate(text, pos)), state);
        // After a refusal neither text nor cursor is compared, so the empty last column of the
        // refused rows carries no meaning.
        if (state != QValidator::Invalid) {
            QCOMPARE(text, shown);
            QCOMPARE(pos, shown.size());
        }
    }

    void maskWritesItsFixedCharactersWhileTyping()
    {
        QLineEdit field;
        field.setValidator(utils::inputComPort());
        QTest::keyClicks(&field, QStringLiteral("3"));
        QCOMPARE(field.text(), QStringLiteral("COM3"));
        QVERIFY(field.hasAcceptableInput());
        // COM34 is refused, so the field keeps its former text.
        QTest::keyClicks(&field, QStringLiteral("4"));
        QCOMPARE(field.text(), QStringLiteral("COM3"));
        // COM must survive as unfinished text, and the 5 typed next must not write the prefix a
        // second time.
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QStringLiteral("COM"));
        QTest::keyClicks(&field, QStringLiteral("5"));
        QCOMPARE(field.text(), QStringLiteral("COM5"));
    }

    void numberFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("groups and one decimal") << 1234.5 << "1,234.5";
        QTest::newRow("whole number") << 1500.0 << "1,500";
        QTest::newRow("millions, two decimals") << 1234567.891 << "1,234,567.89";
        QTest::newRow("three digits") << 100.0 << "100";
        QTest::newRow("trailing zero dropped") << 12.10 << "12.1";
        QTest::newRow("rounds up into a new group") << 999.999 << "1,000";
        // 0.125 is exact in binary, so this is a true tie: it goes up, where rounding half to even
        // would give 0.12.
        QTest::newRow("half a cent up") << 0.125 << "0.13";
        QTest::newRow("below one") << 0.5 << "0.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -1234.5 << "-1,234.5";
        // The sign has to go once the rounded value is zero; printf-style formatting would leave
        // -0.00.
        QTest::newRow("negative rounding to zero") << -0.001 << "0";
    }
    void numberFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(utils::formatter.format(value), text);
    }
};

KELM_TEST(TestUtilsInput)
#include "tst_utilsInput.moc"
