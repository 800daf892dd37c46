/*
 * Checks how JSON bodies are parsed and read into records along two paths that have to agree: Qt's
 * parser with its values, and a fast parser that gives a json::Dom read through Nodes. Two small
 * records and a set of helpers turn a value or a failure into one text, so that a single expected
 * column serves both paths. Further tests cover parsing a body in slices, reading a list in
 * parallel, fingerprints of values, and the bodies that the fast parser gives up on by returning
 * null. The Dom is kept alive while its Nodes are being read.
 */
#include "core/json.h"
#include "core/jsonDom.h"
#include "core/jsonParallel.h"
#include "support/testRegistry.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Both read Qt's values and, through the same lines, a Node of a body the fast parser read.
struct Line {
    QString id;
    double price = 0;

    static Parsed<Line> fromJson(const QJsonObject &json) { return read(json); }
    static Parsed<Line> fromNode(const json::Node &json) { return read(json); }

    template <typename Source>
    static Parsed<Line> read(const Source &json)
    {
        // The Reader remembers a failure while required still returns some value, so the code runs
        // straight on; finish then gives either the record or the error.
        json::Reader r(json);
        Line line;
        line.id = r.required<QString>("id");
        line.price = r.required<double>("price");
        // A rule of the record itself, reported under the key it concerns. Inside a list the place
        // is put in front, as in items[0].price.
        if (line.price < 0) {
            r.fail("price", QStringLiteral("must not be negative"));
        }
        return r.finish(std::move(line));
    }
};

struct Sale {
    QString id;
    OrderStatus orderStatus = OrderStatus::none;
    QList<Line> items;
    std::optional<Line> main;

    static Parsed<Sale> fromJson(const QJsonObject &json) { return read(json); }
    static Parsed<Sale> fromNode(const json::Node &json) { return read(json); }

    template <typename Source>
    static Parsed<Sale> read(const Source &json)
    {
        json::Reader r(json);
        Sale sale;
        sale.id = r.required<QString>("id");
        // The default passed here decides, not the member's: a sale without orderStatus is
        // pending, although the member starts as none.
        sale.orderStatus = r.defaulted<OrderStatus>("orderStatus", OrderStatus::pending);
        sale.items = r.defaulted<QList<Line>>("items", {});
        sale.main = r.nullable<Line>("main");
        return r.finish(std::move(sale));
    }
};

QJsonObject objectOf(const QByteArray &text)
{
    // A text that does not parse, or holds no object, gives an empty object here, so a typing slip
    // in a row looks like a body without keys.
    return QJsonDocument::fromJson(text).object();
}

// The body parsed by the fast parser; the test fails when it gives up.
std::shared_ptr<const json::Dom> domOf(const QByteArray &text)
{
    std::shared_ptr<const json::Dom> dom = json::Dom::parse(text);
    if (!dom) {
        // Ends the whole run, not just this test, because the callers use the pointer without
        // checking it.
        qFatal("the fast parser gave up on %s", text.constData());
    }
    return dom;
}

// The body with room after its end, holding what is no part of it: parsed where it stands.
QByteArray withRoom(const QByteArray &body)
{
    // Shortening the size keeps the memory, so the bytes after the body stay allocated. The first
    // of them becomes the terminating zero and the others remain quotes, which a parser reading
    // too far would take for the start of a text.
    QByteArray room = body + QByteArray(128, '"');
    room.truncate(body.size());
    return room;
}

// What a read gave, as one text: the value, "none", or the failure's message.
template <typename T>
QString shown(const T &value)
{
    // bool has to be asked for before std::integral, which it satisfies as well; otherwise a flag
    // would be shown as 1 or 0.
    if constexpr (std::is_same_v<T, QString>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        // Local times have no zone suffix, UTC ends in Z.
        return value.toString(Qt::ISODateWithMs);
    } else if constexpr (KelmEnum<T>) {
        return enumText(value);
    } else if constexpr (std::integral<T>) {
        return QString::number(value);
    } else {
        // Seventeen significant digits tell any two doubles apart, while 1500 still comes out as
        // plain 1500.
        return QString::number(value, 'g', 17);
    }
}

template <typename T>
QString shown(const std::optional<T> &value)
{
    return value ? shown(*value) : QStringLiteral("none");
}

// The overloads take off one layer at a time: a Parsed of an optional text passes through this
// one, then the optional's, then the plain one.
template <typename T>
QString shown(const Parsed<T> &parsed)
{
    return parsed ? shown(*parsed) : parsed.error().message();
}

template <typename T, typename Source>
QString readRequired(const Source &object)
{
    json::Reader r(object);
    T value = r.required<T>("k");
    return shown(r.finish(std::move(value)));
}

template <typename Source>
QString readKeyOf(const QString &type, const Source &object)
{
    // Being static in a template, the table exists once for each kind of source and is built at
    // the first call.
    static const QHash<QString, QString (*)(const Source &)> readers = {
        {QStringLiteral("double"), readRequired<double, Source>},
        {QStringLiteral("int"), readRequired<int, Source>},
        {QStringLiteral("qint64"), readRequired<qint64, Source>},
        {QStringLiteral("text"), readRequired<QString, Source>},
        {QStringLiteral("flag"), readRequired<bool, Source>},
        {QStringLiteral("OrderStatus"), readRequired<OrderStatus, Source>},
        {QStringLiteral("dateTime"), readRequired<QDateTime, Source>},
    };
    // For a name that the table lacks, value() gives a null function pointer, and calling it would
    // crash. A row with a new type needs an entry above first.
    return readers.value(type)(object);
}

// The key read from Qt's values, or (`fast`) from the fast parser's Node.
QString readKey(const QString &type, const QByteArray &value, bool fast)
{
    // The value is pasted in as raw JSON, so a text has to bring its own quotes.
    const QByteArray body = "{\"k\": " + value + "}";
    // The Dom returned by domOf is a temporary that lives until the end of the full expression.
    // That is long enough, because the reading is done by then and the result is a text of its
    // own.
    return fast ? readKeyOf(type, domOf(body)->root()) : readKeyOf(type, objectOf(body));
}

// Shows a sale as one line, such as "s paid [b=2 a=1.5 b=2] main none", or gives the failure's
// message instead. List elements keep their order, so a swapped or dropped one is visible.
QString sale(const QByteArray &json, bool fast = false)
{
    const Parsed<Sale> parsed = fast ? Sale::fromNode(domOf(json)->root()) : Sale::fromJson(objectOf(json));
    if (!parsed) {
        return parsed.error().message();
    }
    QStringList ids;
    for (const Line &line : parsed->items) {
        ids << line.id + u'=' + shown(line.price);
    }
    return QStringLiteral("%1 %2 [%3] main %4")
        .arg(parsed->id, enumName(parsed->orderStatus), ids.join(u' '),
             parsed->main ? parsed->main->id : QStringLiteral("none"));
}

}  // namespace

class TestJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void values_data()
    {
        // A type name known to readKeyOf, the raw JSON of the key k, and the text that both paths
        // have to show for it.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");

        // A price written without a decimal point must not fail a whole menu.
        QTest::newRow("double whole") << "double" << QByteArray("1500") << "1500";
        QTest::newRow("double with fraction") << "double" << QByteArray("1500.0") << "1500";
        QTest::newRow("double fraction") << "double" << QByteArray("-0.25") << "-0.25";
        QTest::newRow("double exponent") << "double" << QByteArray("1.5e3") << "1500";
        QTest::newRow("double as text") << "double" << QByteArray("\"1500\"")
                                        << "\"k\": expected a number, found a text";
        QTest::newRow("double as flag") << "double" << QByteArray("true")
                                        << "\"k\": expected a number, found true";
        QTest::newRow("double null") << "double" << QByteArray("null")
                                     << "\"k\": expected a number, found null";

        QTest::newRow("int") << "int" << QByteArray("-42") << "-42";
        // What counts is the value, not the spelling: 1500.0 is whole and accepted, while 1.5 is
        // refused rather than rounded.
        QTest::newRow("int written as 1500.0") << "int" << QByteArray("1500.0") << "1500";
        QTest::newRow("int with fraction") << "int" << QByteArray("1.5")
                                           << "\"k\": expected a whole number, found 1.5";
        // One more than the largest 32-bit int; the message names both limits. The next row shows
        // that the lower limit itself still fits.
        QTest::newRow("int too large")
            << "int" << QByteArray("2147483648")
            << "\"k\": expected a whole number from -2147483648 to 2147483647, found 2147483648";
        QTest::newRow("int smallest") << "int" << QByteArray("-2147483648") << "-2147483648";
        QTest::newRow("int as text") << "int" << QByteArray("\"7\"")
                                     << "\"k\": expected a whole number, found a text";
        // This is 2^53 + 1, which a double cannot hold: it would turn into 9007199254740992. Both
        // paths must therefore carry whole numbers as integers.
        QTest::newRow("int64 beyond 2^53") << "qint64" << QByteArray("9007199254740993")
                                           << "9007199254740993";

        QTest::newRow("text") << "text" << QByteArray("\"Сайн\"") << "Сайн";
        QTest::newRow("empty text") << "text" << QByteArray("\"\"") << "";
        // Numbers are not turned into texts, and the message shows the number that was found.
        QTest::newRow("text as number") << "text" << QByteArray("47.9")
                                        << "\"k\": expected a text, found 47.9";
        QTest::newRow("text as object") << "text" << QByteArray("{}")
                                        << "\"k\": expected a text, found an object";

        QTest::newRow("flag") << "flag" << QByteArray("false") << "false";
        QTest::newRow("flag as text") << "flag" << QByteArray("\"true\"")
                                      << "\"k\": expected true or false, found a text";
        // The numbers 1 and 0 do not pass for flags.
        QTest::newRow("flag as number") << "flag" << QByteArray("1")
                                        << "\"k\": expected true or false, found 1";

        QTest::newRow("enum") << "OrderStatus" << QByteArray("5") << "OrderStatus.paid";
        QTest::newRow("enum first") << "OrderStatus" << QByteArray("0") << "OrderStatus.none";
        // OrderStatus has the indexes 0 to 7, so 8 is the first one outside.
        QTest::newRow("enum past the end") << "OrderStatus" << QByteArray("8")
                                           << "\"k\": index 8 is outside OrderStatus (0 to 7)";
        QTest::newRow("enum negative") << "OrderStatus" << QByteArray("-1")
                                       << "\"k\": index -1 is outside OrderStatus (0 to 7)";
        // Cut down to 32 bits this would be 5 and read as paid, so the range must be checked on
        // the full number.
        QTest::newRow("enum 2^32 + 5")
            << "OrderStatus" << QByteArray("4294967301")
            << "\"k\": index 4294967301 is outside OrderStatus (0 to 7)";
        QTest::newRow("enum fraction") << "OrderStatus" << QByteArray("4.5")
                                       << "\"k\": expected a whole number, found 4.5";

        // A text without a zone is local time and is shown without a suffix, so the expected text
        // does not depend on the time zone of the machine.
        QTest::newRow("date-time local") << "dateTime" << QByteArray("\"2024-03-05T10:20:30\"")
                                         << "2024-03-05T10:20:30.000";
        QTest::newRow("date-time UTC") << "dateTime" << QByteArray("\"2024-03-05T10:20:30Z\"")
                                       << "2024-03-05T10:20:30.000Z";
        // A time with an offset is converted to UTC: 10:20:30 at +08:00 becomes 02:20:30Z.
        QTest::newRow("date-time offset") << "dateTime"
                                          << QByteArray("\"2024-03-05T10:20:30+08:00\"")
                                          << "2024-03-05T02:20:30.000Z";
        // Digits past the milliseconds are cut off: .1234567 becomes .123.
        QTest::newRow("date-time seven digits")
            << "dateTime" << QByteArray("\"2024-03-05T10:20:30.1234567\"")
            << "2024-03-05T10:20:30.123";
        // A space may stand in place of the T, and a single fraction digit means tenths: .5 is 500
        // milliseconds.
        QTest::newRow("date-time with space") << "dateTime"
                                              << QByteArray("\"2024-03-05 10:20:30.5\"")
                                              << "2024-03-05T10:20:30.500";
        // A date alone means midnight at its start.
        QTest::newRow("date only") << "dateTime" << QByteArray("\"2024-03-05\"")
                                   << "2024-03-05T00:00:00.000";
        QTest::newRow("month 13") << "dateTime" << QByteArray("\"2024-13-01T00:00:00\"")
                                  << "\"k\": expected an ISO-8601 date-time, found "
                                     "\"2024-13-01T00:00:00\"";
        QTest::newRow("date-time empty") << "dateTime" << QByteArray("\"\"")
                                         << "\"k\": expected an ISO-8601 date-time, found \"\"";
        QTest::newRow("date-time as number")
            << "dateTime" << QByteArray("1709634030")
            << "\"k\": expected an ISO-8601 date-time text, found 1709634030";
    }

    void values()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(readKey(type, value, false), expected);
        QCOMPARE(readKey(type, value, true), expected);
    }

    void modes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("required");
        QTest::addColumn<QString>("nullable");
        QTest::addColumn<QString>("defaulted");

        // Absent and null differ only for a required key, and there only in the message. The other
        // two modes treat them alike.
        QTest::newRow("absent") << QByteArray("{}") << "\"k\": required key is missing" << "none"
                                << "fallback";
        QTest::newRow("null") << QByteArray("{\"k\": null}")
                              << "\"k\": expected a text, found null" << "none" << "fallback";
        // An empty text is a value, so it does not bring in the fallback.
        QTest::newRow("empty") << QByteArray("{\"k\": \"\"}") << "" << "" << "";
        QTest::newRow("value") << QByteArray("{\"k\": \"v\"}") << "v" << "v" << "v";
        // A value of the wrong type fails in all three modes; neither nullable nor a default hides
        // it.
        QTest::newRow("mistyped") << QByteArray("{\"k\": 5}")
                                  << "\"k\": expected a text, found 5"
                                  << "\"k\": expected a text, found 5"
                                  << "\"k\": expected a text, found 5";
    }

    void modes()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, required);
        QFETCH(QString, nullable);
        QFETCH(QString, defaulted);
        // Held in a variable because the check reads the Node over several statements, long after
        // a temporary Dom would be gone.
        const std::shared_ptr<const json::Dom> dom = domOf(json);
        // Each mode gets a fresh Reader, since a failure stays with its Reader: the failed
        // required read of an absent key would otherwise spoil the two reads after it. A failed
        // QCOMPARE returns from the lambda only, but the test still counts as failed.
        const auto check = [&](const auto &source) {
            json::Reader first(source);
            QString value = first.required<QString>("k");
            QCOMPARE(shown(first.finish(value)), required);

            json::Reader second(source);
            std::optional<QString> maybe = second.nullable<QString>("k");
            QCOMPARE(shown(second.finish(maybe)), nullable);

            json::Reader third(source);
            value = third.defaulted<QString>("k", QStringLiteral("fallback"));
            QCOMPARE(shown(third.finish(value)), defaulted);
        };
        check(objectOf(json));
        check(dom->root());
    }

    // A Node's keys are found as Qt's: sent in any order, absent, there twice (the last counts),
    // in a small record (looked through), a middling one (indexed) or a big one (looked through).
    void nodeKeysAsQtKeys_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("in order") << QByteArray(R"({"a": 1, "bb": 2, "ccc": 3})");
        // The last occurrence counts even when its type is another: ccc is [3], not 1, and a is
        // null, not 2. The empty key is a key like any other.
        QTest::newRow("twice") << QByteArray(R"({"ccc": 1, "a": 2, "ccc": [3], "": 4, "a": null})");
        QByteArray dozen = "{";
        // Gives k9 down to k0 with the values 0 to 9, so k7 first holds 2 and is replaced by
        // "again" below. With ccc and a that makes twelve different keys in thirteen members.
        for (int i = 0; i < 10; ++i) {
            dozen += "\"k" + QByteArray::number(9 - i) + "\": " + QByteArray::number(i) + ", ";
        }
        QTest::newRow("a dozen, one twice") << dozen + R"("ccc": 1, "k7": "again", "a": true})";
        QByteArray many = "{";
        // Gives k59 down to k0, so that k7 holds 52 until the later member replaces it.
        for (int i = 0; i < 60; ++i) {
            many += "\"k" + QByteArray::number(59 - i) + "\": " + QByteArray::number(i) + ", ";
        }
        QTest::newRow("many") << many + R"("k7": "again", "a": true})";
    }

    void nodeKeysAsQtKeys()
    {
        QFETCH(QByteArray, json);
        const std::shared_ptr<const json::Dom> dom = domOf(json);
        // One Reader answers the whole series of keys, so a lookup must not depend on where the
        // one before it ended.
        json::Reader fast(dom->root());
        json::Reader qt(objectOf(json));
        // The keys are asked in an order unlike that of the bodies, with a and ccc asked twice.
        // zz, k and k60 are in none of the bodies, and k is also the beginning of keys that are
        // there.
        for (const char *key : {"ccc", "a", "zz", "", "bb", "k0", "k7", "k59", "k60", "k", "a", "ccc"}) {
            const QJsonValue none(QJsonValue::Undefined);
            QCOMPARE(fast.nullable<QJsonValue>(key).value_or(none), qt.nullable<QJsonValue>(key).value_or(none));
            // Compares the raw lookup as well, which keeps an absent key, Undefined, apart from
            // one that is there and null.
            QCOMPARE(fast.node(key).toJsonValue(), qt.object().value(QLatin1StringView(key)));
        }
        // Asking for absent or null keys through nullable must not count as a failure.
        QVERIFY(fast.ok());
    }

    void records_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");

        // A null list reads as an empty one and a missing orderStatus as pending.
        QTest::newRow("defaults") << QByteArray("{\"id\": \"s\", \"items\": null}")
                                  << "s pending [] main none";
        QTest::newRow("order and duplicates kept")
            << QByteArray("{\"id\": \"s\", \"orderStatus\": 5, \"items\": [{\"id\": \"b\", "
                          "\"price\": 2}, {\"id\": \"a\", \"price\": 1.5}, {\"id\": \"b\", "
                          "\"price\": 2.0}]}")
            << "s paid [b=2 a=1.5 b=2] main none";
        QTest::newRow("nested record") << QByteArray("{\"id\": \"s\", \"main\": {\"id\": \"m\", "
                                                     "\"price\": 3}}")
                                       << "s pending [] main m";
        // A list is not read in part: the good first element is dropped with the bad second one.
        // The path counts from 0, so items[1] is the second.
        QTest::newRow("one bad element fails the list")
            << QByteArray("{\"id\": \"s\", \"items\": [{\"id\": \"a\", \"price\": 1}, {\"id\": "
                          "\"b\", \"price\": \"2\"}]}")
            << "\"items[1].price\": expected a number, found a text";
        QByteArray longList = "{\"id\": \"s\", \"items\": [";
        for (int i = 0; i < 20; ++i) {
            // Twenty elements, with a flag instead of the price in the one at index 18. The
            // failure lies behind a long run of good ones and must still carry the right index.
            longList += QByteArray(i == 0 ? "" : ", ") + "{\"id\": \"i" + QByteArray::number(i) + "\", \"price\": "
                + (i == 18 ? QByteArray("true") : QByteArray::number(i)) + '}';
        }
        longList += "]}";
        QByteArray goodList = "{\"id\": \"s\", \"items\": [";
        QStringList goodShown;
        for (int i = 0; i < 20; ++i) {
            goodList += QByteArray(i == 0 ? "" : ", ") + "{\"id\": \"i" + QByteArray::number(i)
                + "\", \"price\": " + QByteArray::number(i) + '}';
            // One arg call fills both places, so 3 gives "i3=3", which is what sale() shows for
            // that element.
            goodShown << QStringLiteral("i%1=%1").arg(i);
        }
        goodList += "]}";
        QTest::newRow("long list in order") << goodList << QStringLiteral("s pending [%1] main none").arg(goodShown.join(u' '));
        QTest::newRow("long list, a bad element far in") << longList
                                                        << "\"items[18].price\": expected a number, found true";
        QTest::newRow("element not an object")
            << QByteArray("{\"id\": \"s\", \"items\": [{\"id\": \"a\", \"price\": 1}, 5]}")
            << "\"items[1]\": expected an object, found 5";
        // A list may be null as a whole, but a null inside it is not skipped; it counts as an
        // element of the wrong type.
        QTest::newRow("null element") << QByteArray("{\"id\": \"s\", \"items\": [null]}")
                                      << "\"items[0]\": expected an object, found null";
        QTest::newRow("list expected") << QByteArray("{\"id\": \"s\", \"items\": {}}")
                                       << "\"items\": expected a list, found an object";
        QTest::newRow("nested missing key")
            << QByteArray("{\"id\": \"s\", \"main\": {\"id\": \"m\"}}")
            << "\"main.price\": required key is missing";
        QTest::newRow("record rule") << QByteArray("{\"id\": \"s\", \"items\": [{\"id\": \"a\", "
                                                   "\"price\": -1}]}")
                                     << "\"items[0].price\": must not be negative";
        QTest::newRow("enum out of range")
            << QByteArray("{\"id\": \"s\", \"orderStatus\": 8}")
            << "\"orderStatus\": index 8 is outside OrderStatus (0 to 7)";
        // All three keys have the wrong type, and the one read first by the record is reported.
        QTest::newRow("first failure is reported")
            << QByteArray("{\"id\": 5, \"items\": 3, \"main\": []}")
            << "\"id\": expected a text, found 5";
    }

    void records()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(sale(json), expected);
        QCOMPARE(sale(json, true), expected);
    }

    void parse_data()
    {
        // The expected column holds the value in compact form, or the beginning of the message
        // where the body cannot be parsed.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("object") << QByteArray("{\"a\": 1}") << "{\"a\":1}";
        QTest::newRow("list") << QByteArray(" [1, 2] ") << "[1,2]";
        QTest::newRow("bare text") << QByteArray("\"ok\"") << "\"ok\"";
        QTest::newRow("null") << QByteArray("null") << "null";
        // Qt words the reason; that it fails, and says so, is ours.
        QTest::newRow("truncated") << QByteArray("{\"a\": ") << "not JSON: ";
        QTest::newRow("trailing garbage") << QByteArray("{} x") << "not JSON: ";
        QTest::newRow("two values") << QByteArray("1, 2") << "not JSON: ";
        QTest::newRow("empty") << QByteArray() << "not JSON: ";
    }

    void parse()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        const Parsed<QJsonValue> value = json::parse(body);
        // A failure may only pass in a row that expects one: the message begins with "not JSON: "
        // and so cannot start with an expected value.
        if (!value) {
            QVERIFY2(value.error().message().startsWith(expected),
                     qPrintable(value.error().message()));
            return;
        }
        // A QJsonDocument takes just an object or a list, so the value is wrapped in a list to be
        // written. Cutting the first and last character removes the wrapping: ["ok"] becomes "ok".
        const QByteArray inList = QJsonDocument(QJsonArray{*value}).toJson(QJsonDocument::Compact);
        QCOMPARE(QString::fromUtf8(inList.mid(1).chopped(1)), expected);
    }

    // Cut before every comma of the longest list: each piece is parsed apart, and the whole
    // must come out as one parse of the body gives it.
    void slicedParse_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("numbers") << QByteArray("[1, 2, 3, 4]");
        // The texts contain commas, brackets and an escaped quote. None of these is structure, so
        // no cut may fall there.
        QTest::newRow("answer envelope")
            << QByteArray("{\"status\": true, \"data\": {\"products\": [{\"a\": \"x,]}\"}, "
                          "{\"a\": \"\\\"],[\"}, {\"b\": [1, [2, 3]]}], \"groups\": []}}");
        // A quote after an even run of backslashes ends the text and after an odd run belongs to
        // it: the first text is a and one backslash, the second is b, a backslash, a quote, c and
        // a comma.
        QTest::newRow("escapes before quotes")
            << QByteArray("[\"a\\\\\", \"b\\\\\\\"c,\", \"]\", \"\\\\\", \"{\"]");
        QTest::newRow("longest list nested") << QByteArray(R"({"x": [[1, 2], [3, 4, 5, 6, 7, 8]], "y": "[,]"})");
        QTest::newRow("not Latin") << QByteArray("[\"Бүтээгдэхүүн\", \"日本\", \"\\u00e9\"]");
        QTest::newRow("white space") << QByteArray(" [ 1 ,\n 2 ,\t{\"k\" : [ ] } ] ");
        // The list with the most elements sits inside an object between two short lists, so what
        // stands before and after it must be put back in place.
        QTest::newRow("list among others") << QByteArray(R"([[1], {"a": [1, 2, 3, 4, 5]}, [2, 3]])");
    }

    void slicedParse()
    {
        QFETCH(QByteArray, body);
        const std::optional<QJsonValue> sliced = json::detail::parseInSlices(body, 1);
        QVERIFY(sliced);
        // The parse on the right is used without a check, so these rows must hold valid JSON.
        QCOMPARE(*sliced, *json::parse(body));
    }

    // Whatever the pieces make of a body that is not JSON, the whole parse words the error.
    void slicedParseLeavesBadBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("truncated") << QByteArray("[1, 2, ");
        QTest::newRow("extra bracket") << QByteArray("[1, 2, 3]]");
        QTest::newRow("empty element") << QByteArray("[1, , 2, 3]");
        QTest::newRow("trailing comma") << QByteArray("[1, 2, 3, ]");
        QTest::newRow("garbage after") << QByteArray("[1, 2, 3] x");
        QTest::newRow("object not closed") << QByteArray(R"({"a": [1, 2, 3])");
        QTest::newRow("bad element in the middle") << QByteArray(R"([{"a": 1}, {"a": }, {"a": 3}])");
        QTest::newRow("text not closed") << QByteArray("[1, 2, \"3, 4]");
        // The backslash makes the quote after b part of the text, which then runs on to the quote
        // before c.
        QTest::newRow("escaped closing quote") << QByteArray("[\"a\", \"b\\\", \"c\"]");
        // The brackets balance in number but not in kind: a square one closes the object. Counting
        // depth alone would not notice.
        QTest::newRow("mismatched brackets") << QByteArray(R"([1, {"a": 2], 3])");
        QTest::newRow("list closed as an object") << QByteArray(R"({"a": [1, 2, 3}})");
        // This body is valid JSON, but the later key replaces the list that was cut. An empty
        // result therefore means that the slices do not serve, not that the body is bad.
        QTest::newRow("list dropped by a later key") << QByteArray(R"({"a": [1, 2, 3], "a": 1})");
        // Valid as well, but the brackets stand inside a text, so there is no list to cut.
        QTest::newRow("no list") << QByteArray(R"({"a": "[1, 2]"})");
    }

    void slicedParseLeavesBadBodies()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!json::detail::parseInSlices(body, 1));
    }

    // A body big enough to be parsed in slices reads as one parse of it does.
    void bigBodyParsesInSlices()
    {
        QJsonArray products;
        for (int i = 0; i < 40000; ++i) {
            // The names hold a quote, brackets, a comma and a brace, so a cut that mistakes text
            // for structure breaks the result.
            products.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("p-%1").arg(i)},
                                        {QStringLiteral("name"), QStringLiteral("\"],[{%1").arg(i)}});
        }
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("data"), products}}).toJson();
        // Guards the premise of the test: if the records were made shorter, it would fail here
        // instead of going on with a small body.
        QVERIFY(body.size() > 2 * 1024 * 1024);
        const Parsed<QJsonValue> parsed = json::parse(body);
        QVERIFY(parsed);
        // The expected value comes straight from Qt's parser, not from json::parse, which is what
        // is being tested.
        QCOMPARE(*parsed, QJsonValue(QJsonDocument::fromJson(body).object()));
    }

    // Read on several threads: the same records in order, or the same first failure.
    // A value's fingerprint is the same in another body (other spaces, other places) and differs
    // with anything a reader could tell apart.
    void fingerprint_data()
    {
        // The rows below the first two change one thing each, and a change as small as one digit
        // has to give another fingerprint.
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<bool>("same");
        const QByteArray value = R"({"id": "p-1", "name": "Бууз 12345678", "price": 1500, "tags": [1, 2.5, true, null]})";
        QTest::newRow("itself") << value << true;
        QTest::newRow("other spaces, later in a list")
            << QByteArray(R"([{}, {"id":"p-1","name":"Бууз 12345678","price":1500,"tags":[1,2.5,true,null]}])") << true;
        QTest::newRow("a text's last byte") << QByteArray(R"({"id": "p-1", "name": "Бууз 12345679", "price": 1500, "tags": [1, 2.5, true, null]})") << false;
        QTest::newRow("a key") << QByteArray(R"({"id": "p-1", "nome": "Бууз 12345678", "price": 1500, "tags": [1, 2.5, true, null]})") << false;
        // Both bodies read as the same record, yet the fingerprint follows the order in which the
        // keys were sent. A different fingerprint thus does not prove different content.
        QTest::newRow("keys in another order") << QByteArray(R"({"name": "Бууз 12345678", "id": "p-1", "price": 1500, "tags": [1, 2.5, true, null]})") << false;
        // 1500 and 1500.0 are equal as numbers, but their kinds, whole and real, are told apart.
        QTest::newRow("a whole number written as real") << QByteArray(R"({"id": "p-1", "name": "Бууз 12345678", "price": 1500.0, "tags": [1, 2.5, true, null]})") << false;
        QTest::newRow("a flag") << QByteArray(R"({"id": "p-1", "name": "Бууз 12345678", "price": 1500, "tags": [1, 2.5, false, null]})") << false;
        // The same null follows true in both bodies, but here it stands outside the list under a
        // new key, so the place where a list ends has to count.
        QTest::newRow("a list's end") << QByteArray(R"({"id": "p-1", "name": "Бууз 12345678", "price": 1500, "tags": [1, 2.5, true], "x": null})") << false;
        QTest::newRow("a text where a number was") << QByteArray(R"({"id": "p-1", "name": "Бууз 12345678", "price": "1500", "tags": [1, 2.5, true, null]})") << false;
    }

    void fingerprint()
    {
        QFETCH(QByteArray, other);
        QFETCH(bool, same);
        // Has to hold the same value as the one in fingerprint_data, or the rows that expect
        // equality fail.
        const auto dom = domOf(R"({"id": "p-1", "name": "Бууз 12345678", "price": 1500, "tags": [1, 2.5, true, null]})");
        const auto otherDom = domOf(other);
        json::Node node = otherDom->root();
        // In the row that puts the value later in a list, it is the last element.
        if (node.isArray()) {
            node = node.elements().last();
        }
        QCOMPARE(node.fingerprint() == dom->root().fingerprint(), same);
    }

    void listInParallel_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("all good") << QByteArray(R"([{"id": "a", "price": 1}, {"id": "b", "price": 2}, )"
                                     R"({"id": "c", "price": 3}, {"id": "d", "price": 4}, {"id": "e", "price": 5}])");
        // The elements at index 2 and index 4 are both bad. The failure at index 2 must be
        // reported, whichever thread meets its own first.
        QTest::newRow("bad in two slices") << QByteArray(R"([{"id": "a", "price": 1}, {"id": "b", "price": 2}, )"
                                                R"({"id": "c", "price": "3"}, {"id": "d", "price": 4}, {"id": "e"}])");
        QTest::newRow("bad in the last") << QByteArray(R"([{"id": "a", "price": 1}, {"id": "b", "price": 2}, )"
                                              R"({"id": "c", "price": 3}, {"id": "d", "price": 4}, 5])");
        // An empty list leaves nothing to share out, and the next row is no list at all; both must
        // end as the plain read does.
        QTest::newRow("empty") << QByteArray("[]");
        QTest::newRow("not a list") << QByteArray(R"({"id": "a"})");
    }

    void listInParallel()
    {
        QFETCH(QByteArray, json);
        const QJsonValue value = *json::parse(json);
        const auto ids = [](const Parsed<QList<Line>> &lines) {
            if (!lines) {
                return lines.error().message();
            }
            QStringList shownLines;
            for (const Line &line : *lines) {
                shownLines << line.id + u'=' + shown(line.price);
            }
            return shownLines.join(u' ');
        };
        // The plain readList of Qt's value is the measure in both comparisons, so the parallel
        // read of either source must match it in order and in the words of the error.
        QCOMPARE(ids(json::readListInParallel<Line>(value, 1)), ids(json::readList<Line>(value)));
        const std::shared_ptr<const json::Dom> dom = domOf(json);
        QCOMPARE(ids(json::readListInParallel<Line>(dom->root(), 1)), ids(json::readList<Line>(value)));
    }

    // What the fast parser accepts reads as Qt's parser reads it.
    void fastParseAgreesWithQt_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("envelope") << QByteArray(R"({"status": true, "message": null, "data": {"products": [{"id": "a"}]}})");
        QTest::newRow("key there twice: the last counts") << QByteArray(R"({"b": 1, "a": 2, "b": [3]})");
        QTest::newRow("whole numbers and reals") << QByteArray("[0, -0, 0.0, -0.0, 1500, 1500.0, 1.5e3, -2.25, 1E2]");
        // The largest and smallest 64-bit integers, then the first number above that range and the
        // largest unsigned one. The last two do not fit a signed integer, and the fast parser must
        // treat them as Qt does.
        QTest::newRow("64-bit edges")
            << QByteArray("[9223372036854775807, -9223372036854775808, 9223372036854775808, 18446744073709551615]");
        // A double cannot hold 2^53 + 1, so the two spellings need not give the same number; each
        // has to match Qt's reading.
        QTest::newRow("beyond 2^53") << QByteArray("[9007199254740993, 9007199254740993.0]");
        QTest::newRow("whole reals beyond 2^53")
            << QByteArray("[1e17, -1e17, 1.5e17, 123456789012345678.0, 9223372036854775807.0, 1e19]");
        QTest::newRow("largest double") << QByteArray("[1.7976931348623157e308, -1e308, 1e-99]");
        QTest::newRow("escapes")
            << QByteArray("[\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\", \"\\u00e9\\u0416\\ud83d\\ude00\", \"\\u0000\"]");
        QTest::newRow("not Latin") << QByteArray(R"({"Нэр": "Бүтээгдэхүүн", "日本": ["😀"]})");
        // Two hundred levels must still be accepted; three hundred are among the bodies given up
        // on below.
        QTest::newRow("deep") << (QByteArray(200, '[') + QByteArray(200, ']'));
        QTest::newRow("white space") << QByteArray(" \t\n\r{ \"a\" : [ true , false , null ] } \n");
        QTest::newRow("bare text") << QByteArray("\"ok\"");
        // Repeated texts are shared once met twice; texts met once, of the same length, between them.
        QByteArray repeated = "[";
        // At i = 8 this adds "c-1", "Ангилал 8", "c-8" and "u-8". The c- texts come back again and
        // again, from two different cycles, while each u- text comes once and can have the same
        // length as a c- one.
        for (int i = 0; i < 3000; ++i) {
            repeated += "\"c-" + QByteArray::number(i % 7) + "\", \"Ангилал " + QByteArray::number(i % 13)
                + "\", \"c-" + QByteArray::number(i % 10) + "\", \"u-" + QByteArray::number(i) + "\", ";
        }
        QTest::newRow("texts repeated") << repeated + "\"\"]";
        // Zeros short of the run the fast parser leaves to Qt's, at every place in a 32-byte step.
        for (int at = 0; at < 32; ++at) {
            // The zeros start at offset 7 + at, so the 32 rows put the start at each position
            // within a 32-byte step once. The zeros of 10000 are a separate short run and must not
            // be added to it.
            QTest::addRow("31 zeros after %d bytes", at)
                << QByteArray("[\"") + QByteArray(at, 'x') + "\", 1." + QByteArray(31, '0') + "1, 10000]";
        }
    }

    void fastParseAgreesWithQt()
    {
        QFETCH(QByteArray, body);
        const Parsed<QJsonValue> qt = json::parse(body);
        // A row that Qt cannot parse does not belong here; it would stop at this check.
        QVERIFY(qt);
        const QJsonValue fast = domOf(body)->root().toJsonValue();
        QCOMPARE(fast, *qt);
        // Equal numbers may still differ in kind (whole or real): what Qt writes shows it.
        QCOMPARE(QJsonDocument(QJsonArray{fast}).toJson(), QJsonDocument(QJsonArray{*qt}).toJson());
        // The same body with memory to spare behind it must give the same value, though the bytes
        // after its end are quotes.
        QCOMPARE(domOf(withRoom(body))->root().toJsonValue(), *qt);
    }

    // The parser's and a dropped body's buffers serve the next parse: each body, read beside
    // another or after a bigger one, reads as its own.
    void fastParsesReadTheirOwnBodies()
    {
        QByteArray big = "[";
        for (int i = 0; i < 2000; ++i) {
            big += "{\"id\": \"p-" + QByteArray::number(i) + "\", \"price\": " + QByteArray::number(i) + ".5}, ";
        }
        // The loop leaves a comma at the end, so one more element is needed before the list can
        // close.
        big += "null]";
        const QByteArray small = R"({"id": "s", "list": [1, 2.5, "x"]})";
        const QByteArray other = R"(["o", {"k": false}])";
        std::shared_ptr<const json::Dom> first = domOf(big);
        // Parsed while the big body is still held, so the two must not share a buffer; both are
        // compared only after the second parse.
        const std::shared_ptr<const json::Dom> second = domOf(small);
        QCOMPARE(first->root().toJsonValue(), *json::parse(big));
        QCOMPARE(second->root().toJsonValue(), *json::parse(small));
        // Releases the big body's buffers. The next body is far shorter, so anything left over
        // from the big one would show in it.
        first.reset();
        const std::shared_ptr<const json::Dom> third = domOf(withRoom(other));
        QCOMPARE(third->root().toJsonValue(), *json::parse(other));
        // The second body has been held through the release and another parse and must be
        // unchanged.
        QCOMPARE(second->root().toJsonValue(), *json::parse(small));
        // A refused body comes in between, and the parser must still read the next one correctly.
        QVERIFY(!json::Dom::parse(withRoom(R"({"a": )")));
        QCOMPARE(domOf(big)->root().toJsonValue(), *json::parse(big));
    }

    // Bodies that Qt's parser reads otherwise, or that the fast one refuses: left to Qt's.
    void fastParseGivesUp_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Qt's parser refuses these numbers; simdjson would read them as 0 or as their value.
        QTest::newRow("below the smallest double") << QByteArray("[1e-400]");
        QTest::newRow("smallest subnormal") << QByteArray("[4.9e-324]");
        // This is 1e-401 written without an exponent, so looking at exponents alone would miss it.
        QTest::newRow("zero written long") << QByteArray("[0.") + QByteArray(400, '0') + "1]";
        for (int at = 0; at < 32; ++at) {
            // One zero more than the rows that are accepted above, again at each position of a
            // 32-byte step. The number itself is harmless; the length of the run alone decides.
            QTest::addRow("32 zeros after %d bytes", at)
                << QByteArray("[\"") + QByteArray(at, 'x') + "\", 1." + QByteArray(32, '0') + "1, 10000]";
        }
        // Here the run reaches up to the closing bracket, so it must also be noticed at the very
        // end of the body.
        QTest::newRow("32 zeros ending the body") << QByteArray("[1.5, 0.") + QByteArray(32, '0') + "]";
        // Any negative exponent of three digits is left to Qt's parser, even a harmless one.
        QTest::newRow("smallest normal double") << QByteArray("[2.2250738585072014e-308]");
        // Qt's parser reads these; simdjson refuses them.
        QTest::newRow("lone surrogate") << QByteArray("[\"\\ud800\"]");
        // The text holds a real tab byte, not the two characters of an escape.
        QTest::newRow("control character in a text") << QByteArray("[\"a\tb\"]");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[1]");
        QTest::newRow("escaped apostrophe") << QByteArray("[\"it\\'s\"]");
        QTest::newRow("fraction without digits") << QByteArray("[1.]");
        QTest::newRow("deeper than answers go") << (QByteArray(300, '[') + QByteArray(300, ']'));
        // Neither reads these.
        QTest::newRow("truncated") << QByteArray(R"({"a": )");
        QTest::newRow("garbage after") << QByteArray("{} x");
        // The byte ff cannot occur anywhere in UTF-8.
        QTest::newRow("not UTF-8") << QByteArray("[\"\xff\"]");
        QTest::newRow("empty") << QByteArray();
    }

    void fastParseGivesUp()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!json::Dom::parse(body));
        // Room behind the body must not change the answer: the quotes there may not complete a
        // truncated or empty body.
        QVERIFY(!json::Dom::parse(withRoom(body)));
    }
};

KELM_TEST(TestJson)
#include "tst_json.moc"
