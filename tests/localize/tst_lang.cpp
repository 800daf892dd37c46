/*
 * Tests text lookup, locale matching, change notification and the parsing of translation JSON. The
 * lookup tests run on small tables made here, not on the shipped files, so expected texts stay
 * fixed when translations are edited. Tables and current language are global state: init sets both
 * before each data row and cleanup resets them. The parsing tests at the end pass JSON straight to
 * the loader's functions and do not read those tables.
 */
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "support/testRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The notice that Lang::get and Lang::getDynamic return for a key the current language's table
// lacks.
const QString missing = QStringLiteral("Хэл олдсонгүй");

// The two tables differ on purpose: only "hello" is in both, so asking for "onlyMongolian" in
// English shows whether a lookup strays into another table. "repeat" holds each mark twice, to
// catch a replacement that stops at the first.
Translations testTables()
{
    return {
        {QStringLiteral("mn"),
         {{QStringLiteral("hello"), QStringLiteral("Сайн уу")},
          {QStringLiteral("onlyMongolian"), QStringLiteral("Зөвхөн монгол")},
          {QStringLiteral("repeat"), QStringLiteral("#key_1 ба #key_1, #key_2 ба #key_2")},
          {QStringLiteral("first"), QStringLiteral("#key_1 өдрийн өмнө")},
          {QStringLiteral("empty"), QString()}}},
        {QStringLiteral("en"), {{QStringLiteral("hello"), QStringLiteral("Hello")}}},
    };
}

}  // namespace

class TestLang : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every data row, so a language set by one row does not carry over
    // into the next.
    void init()
    {
        Lang::install(testTables());
        setCurrentLanguageCode(QStringLiteral("mn"));
    }

    // Removes the test tables from the global state, so tests that run later in the same process
    // do not see them.
    void cleanup()
    {
        Lang::install({});
        setCurrentLanguageCode(QStringLiteral("mn"));
    }

    void get_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mongolian") << "mn" << "hello" << "Сайн уу";
        QTest::newRow("english") << "en" << "hello" << "Hello";
        // No fall-back to Mongolian or any other language.
        QTest::newRow("only in mn, asked in en") << "en" << "onlyMongolian" << missing;
        QTest::newRow("missing everywhere") << "mn" << "nothing" << missing;
        QTest::newRow("language without a table") << "de" << "hello" << missing;
        // The key exists with an empty value, which must come back as it is and not as the missing
        // notice.
        QTest::newRow("empty text is a text") << "mn" << "empty" << "";
    }

    void get()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        setCurrentLanguageCode(language);
        QCOMPARE(Lang::get(key), expected);
    }

    // With k1 "A" and k2 "B", "#key_1 ба #key_1, #key_2 ba #key_2" becomes "A ба A, B ба B". A
    // null k2 leaves nothing where its marks stood, but the spaces and commas around them stay.
    void getDynamic_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("k1");
        QTest::addColumn<QString>("k2");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every mark replaced") << "repeat" << "A" << "B" << "A ба A, B ба B";
        QTest::newRow("without k2 its marks become empty") << "repeat" << "A" << QString() << "A ба A,  ба ";
        QTest::newRow("one value") << "first" << "3" << QString() << "3 өдрийн өмнө";
        QTest::newRow("text without marks") << "hello" << "3" << "4" << "Сайн уу";
        QTest::newRow("missing key") << "nothing" << "3" << "4" << missing;
    }

    void getDynamic()
    {
        QFETCH(QString, key);
        QFETCH(QString, k1);
        QFETCH(QString, k2);
        QFETCH(QString, expected);
        QCOMPARE(Lang::getDynamic(key, k1, k2), expected);
        // A null k2 stands for a caller with one value, so the call without the third argument
        // must give the same text.
        if (k2.isNull()) {
            QCOMPARE(Lang::getDynamic(key, k1), expected);
        }
    }

    // Support and text are separate questions: kk_KZ is supported yet has no table here, so its
    // expected text is null, while de_DE and C are not supported at all.
    void localeOfLang_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QString>("hello");  // null when the Lang has no text
        QTest::newRow("mn") << "mn" << true << "Сайн уу";
        QTest::newRow("country ignored") << "en_GB" << true << "Hello";
        QTest::newRow("kk in the list, no test table") << "kk_KZ" << true << QString();
        QTest::newRow("zh with a country") << "zh_TW" << true << QString();
        QTest::newRow("outside the list") << "de_DE" << false << QString();
        QTest::newRow("C locale") << "C" << false << QString();
    }

    void localeOfLang()
    {
        QFETCH(QString, locale);
        QFETCH(bool, supported);
        QFETCH(QString, hello);
        QCOMPARE(Lang::isSupported(QLocale(locale)), supported);
        const std::optional<QString> text = Lang(QLocale(locale)).getString(QStringLiteral("hello"));
        // Tests for null and not for empty, since null is how the rows mark a lookup that finds
        // nothing.
        QCOMPARE(text.has_value(), !hello.isNull());
        if (text) {
            QCOMPARE(*text, hello);
        }
        // A Lang object answers an unknown key with an empty optional, unlike the static
        // Lang::get, which returns the notice text.
        QVERIFY(!Lang(QLocale(locale)).getString(QStringLiteral("nothing")));
    }

    // init has already set "mn" before the spy exists, so only the switch to "en" is counted;
    // setting "en" again must emit nothing. The count is read without running an event loop, so
    // the signal has to arrive during the call itself.
    void changingLanguageNotifiesOnce()
    {
        QSignalSpy spy(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged);
        setCurrentLanguageCode(QStringLiteral("en"));
        setCurrentLanguageCode(QStringLiteral("en"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("en"));
        QCOMPARE(currentLanguageCode(), QStringLiteral("en"));
        QCOMPARE(Lang::get(QStringLiteral("hello")), QStringLiteral("Hello"));
    }

    // Values that are not strings become their JSON text: 5 stays "5" with no decimals, and lists
    // and objects are written compactly, so [1, "a"] loses its space.
    void valueTextForm_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QByteArray("\"Тийм\"") << "Тийм";
        QTest::newRow("whole number") << QByteArray("5") << "5";
        QTest::newRow("12") << QByteArray("12") << "12";
        QTest::newRow("fraction") << QByteArray("12.5") << "12.5";
        QTest::newRow("false") << QByteArray("false") << "false";
        QTest::newRow("true") << QByteArray("true") << "true";
        QTest::newRow("null") << QByteArray("null") << "null";
        QTest::newRow("list") << QByteArray("[1, \"a\"]") << "[1,\"a\"]";
        QTest::newRow("object") << QByteArray("{\"a\": true}") << "{\"a\":true}";
    }

    void valueTextForm()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QString error;
        // Wraps the value in an object under "k", because the parser accepts only an object at the
        // top level.
        const auto table = translationTableFromJson("{\"k\": " + value + "}", &error);
        QVERIFY2(table, qPrintable(error));
        QCOMPARE(table->value(QStringLiteral("k")), expected);
    }

    // Valid JSON of the wrong kind is rejected just like empty or cut-off input.
    void unusableFileIsRejected_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("list") << QByteArray("[\"a\"]");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("text") << QByteArray("\"a\"");
        QTest::newRow("broken") << QByteArray("{\"a\": ");
    }

    void unusableFileIsRejected()
    {
        QFETCH(QByteArray, json);
        QString error;
        QVERIFY(!translationTableFromJson(json, &error));
        // Callers show this text as the reason, so a rejection without one counts as a failure.
        QVERIFY(!error.isEmpty());
    }

    void assetOutsideTheListIsNotFound()
    {
        QVERIFY(!loadJsonFromAsset(QStringLiteral("de")));
    }
};

KELM_TEST(TestLang)
#include "tst_lang.moc"
