/*
 * Checks a JSON value that keeps object keys in insertion order and keeps integers apart from
 * reals when it is written. One table pairs values with the exact bytes toJson() must give; other
 * tests read such bytes back through Qt's parser, change an object in place and convert from Qt's
 * JSON types. toFiniteJson() is held against toJson(): it gives the same bytes, or an error that
 * tells where a number that is not finite sits.
 */
#include "core/orderedJson.h"
#include "support/testRegistry.h"

#include <QJsonDocument>
#include <QTest>

#include <limits>
#include <type_traits>

using namespace Qt::StringLiterals;

// Test data columns carry their values through Qt's meta-type system, so the type is declared to
// it.
Q_DECLARE_METATYPE(OrderedJson)

class TestOrderedJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesValues_data()
    {
        QTest::addColumn<OrderedJson>("value");
        QTest::addColumn<QByteArray>("written");

        // A default-constructed value is undefined, which is not the same as null: on its own it
        // writes no bytes at all.
        QTest::newRow("nothing") << OrderedJson() << QByteArray();
        QTest::newRow("null") << OrderedJson(nullptr) << QByteArray("null");
        QTest::newRow("flags") << OrderedJson::array({true, false}) << QByteArray("[true,false]");
        QTest::newRow("integer") << OrderedJson(12500) << QByteArray("12500");
        QTest::newRow("large integer")
            << OrderedJson(std::numeric_limits<qint64>::max()) << QByteArray("9223372036854775807");
        // A whole real keeps its .0, so 12500.0 and the integer 12500 stay apart in the text.
        QTest::newRow("whole real") << OrderedJson(12500.0) << QByteArray("12500.0");
        QTest::newRow("zero real") << OrderedJson(0.0) << QByteArray("0.0");
        QTest::newRow("negative real") << OrderedJson(-2.5) << QByteArray("-2.5");
        // The sum is not the double nearest to 0.3, so all 17 digits are needed to read the same
        // value back.
        QTest::newRow("shortest round trip") << OrderedJson(0.1 + 0.2)
                                             << QByteArray("0.30000000000000004");
        QTest::newRow("million") << OrderedJson(1e15) << QByteArray("1000000000000000.0");
        // Reals this large or this small take the exponent form, with at least two exponent digits
        // and without an added .0.
        QTest::newRow("huge") << OrderedJson(1e21) << QByteArray("1e+21");
        QTest::newRow("tiny") << OrderedJson(1.5e-7) << QByteArray("1.5e-07");
        // JSON has no way to write NaN, and toJson() cannot report an error, so null takes its
        // place.
        QTest::newRow("not a number")
            << OrderedJson(std::numeric_limits<double>::quiet_NaN()) << QByteArray("null");
        QTest::newRow("none") << OrderedJson(std::optional<QString>()) << QByteArray("null");
        QTest::newRow("some") << OrderedJson(std::optional<int>(3)) << QByteArray("3");
        // The slash is left alone, newline and tab take their short forms, and a control character
        // without one is written as four hex digits.
        QTest::newRow("escapes") << OrderedJson(u"a\"b\\c/\n\t\u0001"_s)
                                 << QByteArray(R"("a\"b\\c/\n\t\u0001")");
        QTest::newRow("non-ASCII as UTF-8") << OrderedJson(u"Ресторан €"_s)
                                            << u"\"Ресторан €\""_s.toUtf8();
        QTest::newRow("keys in insertion order")
            << OrderedJson::object({{u"z"_s, 1}, {u"a"_s, 2.0}, {u"m"_s, u"x"_s}})
            << QByteArray(R"({"z":1,"a":2.0,"m":"x"})");
        QTest::newRow("nested") << OrderedJson::object(
            {{u"items"_s, OrderedJson::array({OrderedJson::object({{u"qty"_s, 2.0}})})},
             {u"none"_s, OrderedJson::array()},
             {u"empty"_s, OrderedJson::object()}})
                                << QByteArray(R"({"items":[{"qty":2.0}],"none":[],"empty":{}})");
    }

    void writesValues()
    {
        QFETCH(OrderedJson, value);
        QFETCH(QByteArray, written);
        QCOMPARE(value.toJson(), written);
    }

    // Whatever is written reads back to the same value.
    void readsBackAsWritten()
    {
        const OrderedJson body = OrderedJson::object(
            {{u"text"_s, u"\"quoted\"\r\nРесторан\u001f"_s},
             {u"real"_s, 0.1},
             {u"list"_s, OrderedJson::array({1, nullptr, false})}});
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body.toJson(), &error);
        // A failed parse yields an empty document, so the error is checked first to show the real
        // cause.
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Qt's objects compare without regard to insertion order, so this covers keys and values
        // only.
        QCOMPARE(QJsonValue(document.object()), body.toJsonValue());
    }

    void insertKeepsThePlaceOfAKey()
    {
        OrderedJson body = OrderedJson::object({{u"a"_s, 1}, {u"b"_s, 2}});
        // Replacing the value of a leaves it in front of b; a new key goes to the end.
        body.insert(u"a"_s, 3);
        // An undefined value still takes its place and is written as null inside an object.
        // QJsonObject::insert() would remove the key instead.
        body.insert(u"c"_s, OrderedJson());
        QCOMPARE(body.toJson(), QByteArray(R"({"a":3,"b":2,"c":null})"));
        QCOMPARE(body.keys(), (QList<QString>{u"a"_s, u"b"_s, u"c"_s}));
        QCOMPARE(body.value(u"b"_s), OrderedJson(2));
        QVERIFY(body.value(u"d"_s).isUndefined());
    }

    // Values built with Qt's types keep what Qt knows: its key order, whole numbers as integers.
    // So they are converted only where asked for: a body built with them never becomes one
    // unseen.
    void convertsQtValues()
    {
        // Checked while compiling: making one of these conversions implicit stops the build.
        static_assert(!std::is_convertible_v<QJsonObject, OrderedJson>);
        static_assert(!std::is_convertible_v<QJsonArray, OrderedJson>);
        static_assert(!std::is_convertible_v<QJsonValue, OrderedJson>);
        // Qt sorts the keys and holds 2.0 as a whole number, so the text starts with a and writes
        // 2, where a real given directly would be written 2.0.
        const QJsonObject object{{u"b"_s, 1.5}, {u"a"_s, 2.0}, {u"c"_s, QJsonArray{u"x"_s, true}}};
        QCOMPARE(OrderedJson(object).toJson(), QByteArray(R"({"a":2,"b":1.5,"c":["x",true]})"));
        QCOMPARE(OrderedJson(QJsonValue()).toJson(), QByteArray("null"));
        QVERIFY(OrderedJson(QJsonValue(QJsonValue::Undefined)).isUndefined());
    }

    void finiteJsonRefusesWhatJsonCannotHold_data()
    {
        QTest::addColumn<OrderedJson>("value");
        QTest::addColumn<QString>("error");  // empty: written as toJson writes it

        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("finite") << OrderedJson::object({{u"a"_s, OrderedJson::array({1.5, 2})}})
                                << QString();
        QTest::newRow("infinity") << OrderedJson(infinity) << u"not a finite number"_s;
        // The path runs from the outermost object and counts array positions from 0. A bare
        // number, as in the row before, has no path to name.
        QTest::newRow("nested")
            << OrderedJson::object({{u"items"_s, OrderedJson::array({OrderedJson::object(
                                                     {{u"qty"_s, 1.0}, {u"tax"_s, -infinity}})})}})
            << u"\"items[0].tax\": not a finite number"_s;
    }

    void finiteJsonRefusesWhatJsonCannotHold()
    {
        QFETCH(OrderedJson, value);
        QFETCH(QString, error);
        const Parsed<QByteArray> json = value.toFiniteJson();
        // An empty expected error stands for success; error() is read only when no bytes came
        // back.
        QCOMPARE(json ? QString() : json.error().message(), error);
        if (json) {
            QCOMPARE(*json, value.toJson());
        }
    }
};

KELM_TEST(TestOrderedJson)
#include "tst_orderedJson.moc"
