/*
 * Checks that TextMap reads a JSON object whose values are all strings, gives no map for other
 * input, and writes its entries back compactly in the order it holds them. Each data row goes
 * through readsObjectsOfTexts(), which parses the bytes and writes the result again, so one
 * expected text covers both directions. setKeepsFirstPlace() builds a map by hand to check
 * replacing, removing and empty values.
 */
#include "core/textMap.h"
#include "support/testRegistry.h"

#include <QTest>

class TestTextMap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsObjectsOfTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("written");  // read back and written compactly, in order
        QTest::newRow("order kept") << QByteArray("{\"b\":\"1\",\"a\":\"2\"}") << true
                                    << QByteArray("{\"b\":\"1\",\"a\":\"2\"}");
        QTest::newRow("spaces and escapes")
            << QByteArray(" {\n \"z\\\"q\" : \"\\u0041\" ,\t\"a\\\\\":\"\\\\\" } ") << true
            << QByteArray("{\"z\\\"q\":\"A\",\"a\\\\\":\"\\\\\"}");
        QTest::newRow("empty object") << QByteArray("{}") << true << QByteArray("{}");
        QTest::newRow("null") << QByteArray("null") << false << QByteArray();
        QTest::newRow("list") << QByteArray("[\"a\"]") << false << QByteArray();
        // One value that is no string refuses the whole object; the valid "a" before it is not
        // kept as a partial map.
        QTest::newRow("number value") << QByteArray("{\"a\":\"1\",\"b\":2}") << false << QByteArray();
        QTest::newRow("null value") << QByteArray("{\"a\":null}") << false << QByteArray();
        QTest::newRow("cut short") << QByteArray("{\"a\":\"1") << false << QByteArray();
        QTest::newRow("empty") << QByteArray("") << false << QByteArray();
    }

    void readsObjectsOfTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(QByteArray, written);
        const std::optional<TextMap> map = TextMap::fromJson(json);
        QCOMPARE(map.has_value(), valid);
        if (map) {
            QCOMPARE(map->toJson(), written);
        }
    }

    void setKeepsFirstPlace()
    {
        TextMap map;
        map.set(QStringLiteral("token"), QStringLiteral("1"));
        map.set(QStringLiteral("phone"), QStringLiteral("2"));
        // Setting a held name replaces its value in place, so "token" stays ahead of "password"
        // instead of moving to the end.
        map.set(QStringLiteral("token"), QStringLiteral("3"));
        map.set(QStringLiteral("password"), QString());
        map.remove(QStringLiteral("phone"));
        QCOMPARE(map.toJson(), QByteArray("{\"token\":\"3\",\"password\":\"\"}"));
        // An empty text is a stored value; a removed name gives nullopt.
        QCOMPARE(map.value(QStringLiteral("password")), std::optional<QString>(QString()));
        QCOMPARE(map.value(QStringLiteral("phone")), std::nullopt);
    }
};

KELM_TEST(TestTextMap)
#include "tst_textMap.moc"
