/*
 * Checks how a JSON answer becomes a MyResult and how its data is then read into typed records.
 * Slots ending in _data fill a table, and the slot of the same name runs once per row, turning the
 * outcome into one line of text to compare with the expected one. Failures go through the same
 * column: a Parsed that holds an error is compared by its message. The small Line record stands in
 * for any type with a static fromJson.
 */
#include "core/myResult.h"
#include "support/testRegistry.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The smallest record the typed getters can read.
struct Line {
    QString id;
    double price = 0;

    // Neither read is checked on its own. finish() decides at the end between the filled record
    // and a failure, so a missing price surfaces there and names its key.
    static Parsed<Line> fromJson(const QJsonObject &json)
    {
        json::Reader r(json);
        Line line;
        line.id = r.required<QString>("id");
        line.price = r.required<double>("price");
        return r.finish(std::move(line));
    }
};

// QJsonDocument takes only an object or a list at the top level, so the text is wrapped in
// brackets and element 0 taken out again. That lets a row pass a bare null or "ok".
QJsonValue valueOf(const QByteArray &json)
{
    return QJsonDocument::fromJson("[" + json + "]").array().at(0);
}

// Sets data directly and skips fromJson, so the getters are tested apart from the reading of the
// envelope.
MyResult withData(const QByteArray &json)
{
    MyResult result = MyResult::success();
    result.data = valueOf(json);
    return result;
}

// QString::number drops trailing zeros, so a price of 2.0 shows as "2". A default Line shows as
// "=0".
QString describe(const Line &line)
{
    return line.id + u'=' + QString::number(line.price);
}

}  // namespace

class TestMyResult : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void envelope_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");

        // status / statusCode / message / messageWS / data, or the failure.
        QTest::newRow("success with data")
            << QByteArray("{\"status\": true, \"message\": null, \"data\": [1]}")
            << "true 200 none|200-статустай алдаа гарлаа.|[1]";
        // The code stays 200 although status is false. The fallback text takes its number from the
        // code, not from status.
        QTest::newRow("false without message")
            << QByteArray("{\"status\": false}")
            << "false 200 none|200-статустай алдаа гарлаа.|none";
        // An empty message is still a message, so no fallback text replaces it and nothing stands
        // between the bars. An empty list likewise counts as data.
        QTest::newRow("empty message is not none")
            << QByteArray("{\"status\": true, \"message\": \"\", \"data\": []}")
            << "true 200 \"\"||[]";
        QTest::newRow("message and error")
            << QByteArray("{\"status\": false, \"error\": \"E12\", \"message\": \"Алдаа\"}")
            << "false 200 \"Алдаа\"|Алдаа|none";
        // An explicit null reads the same as a missing key, both for data here and for message in
        // the first row.
        QTest::newRow("null data") << QByteArray("{\"status\": true, \"data\": null}")
                                   << "true 200 none|200-статустай алдаа гарлаа.|none";
        // A text that spells a boolean is not converted.
        QTest::newRow("status as text") << QByteArray("{\"status\": \"true\"}")
                                        << "\"status\": expected true or false, found a text";
        QTest::newRow("status missing") << QByteArray("{\"message\": \"m\"}")
                                        << "\"status\": required key is missing";
        QTest::newRow("status null") << QByteArray("{\"status\": null}")
                                     << "\"status\": expected true or false, found null";
        QTest::newRow("message of another type")
            << QByteArray("{\"status\": true, \"message\": 5}")
            << "\"message\": expected a text, found 5";
        // The error key is checked for its type even though its value never appears in the
        // expected lines.
        QTest::newRow("error of another type")
            << QByteArray("{\"status\": true, \"error\": {}}")
            << "\"error\": expected a text, found an object";
        QTest::newRow("list answer") << QByteArray("[{\"status\": true}]")
                                     << "the answer is not a JSON object";
        QTest::newRow("text answer") << QByteArray("\"ok\"") << "the answer is not a JSON object";
    }

    void envelope()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        const Parsed<MyResult> parsed = MyResult::fromJson(valueOf(answer));
        // A failed row ends here. If a row that should succeed fails, its expected line is
        // compared with the error text, which then shows in the report.
        if (!parsed) {
            QCOMPARE(parsed.error().message(), expected);
            return;
        }
        const MyResult &result = *parsed;
        const QString message = result.message
                                    ? QStringLiteral("\"%1\"").arg(*result.message)
                                    : QStringLiteral("none");
        // toArray() gives an empty list for anything else, so a row whose data is an object would
        // show as [].
        const QString data =
            result.hasData()
                ? QString::fromUtf8(QJsonDocument(result.data.toArray()).toJson(
                      QJsonDocument::Compact))
                : QStringLiteral("none");
        // The three texts go in through one arg() call, so a percent sign inside a message is not
        // taken for a placeholder.
        QCOMPARE(QStringLiteral("%1 %2 %3|%4|%5")
                     .arg(result.status ? u"true" : u"false")
                     .arg(result.statusCode)
                     .arg(message, result.messageWS(), data),
                 expected);
    }

    void messageWS_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        // With no message at all the fallback text appears, with code 0 as error() sets it.
        QTest::newRow("error without message") << MyResult::error(std::nullopt).messageWS()
                                               << "0-статустай алдаа гарлаа.";
        // QString() is passed as a message that is present but empty, so there is no fallback.
        QTest::newRow("error with empty message") << MyResult::error(QString()).messageWS()
                                                  << "";
        QTest::newRow("error with message")
            << MyResult::error(QStringLiteral("Холболт тасарлаа")).messageWS()
            << "Холболт тасарлаа";
        // Unlike a parsed answer without a message, a success built in code shows nothing.
        QTest::newRow("success") << MyResult::success().messageWS() << "";
        QTest::newRow("success with message")
            << MyResult::success(QStringLiteral("Амжилттай")).messageWS() << "Амжилттай";
    }

    void messageWS()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    void builders()
    {
        const MyResult ok = MyResult::success();
        QVERIFY(ok.status && ok.statusCode == 200 && !ok.hasData());
        const MyResult failed = MyResult::error(QStringLiteral("x"));
        QVERIFY(!failed.status && failed.statusCode == 0 && !failed.hasData());
    }

    void listGetter_data()
    {
        QTest::addColumn<MyResult>("result");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no data") << MyResult::success() << "";
        // Absent data, null and an empty list all read as a list with no elements, not as a
        // failure.
        QTest::newRow("null data") << withData("null") << "";
        QTest::newRow("empty list") << withData("[]") << "";
        QTest::newRow("order and duplicates kept")
            << withData("[{\"id\": \"b\", \"price\": 2}, {\"id\": \"a\", \"price\": 1.5}, "
                        "{\"id\": \"b\", \"price\": 2}]")
            << "b=2 a=1.5 b=2";
        // One bad element discards the good one before it. The index in the path counts from 0, so
        // the second element is data[1].
        QTest::newRow("bad element fails the list")
            << withData("[{\"id\": \"a\", \"price\": 1}, {\"id\": \"b\"}]")
            << "\"data[1].price\": required key is missing";
        QTest::newRow("object instead of list")
            << withData("{\"id\": \"a\", \"price\": 1}")
            << "\"data\": expected a list, found an object";
    }

    void listGetter()
    {
        QFETCH(MyResult, result);
        QFETCH(QString, expected);
        const Parsed<QList<Line>> lines = result.dataToList<Line>();
        if (!lines) {
            QCOMPARE(lines.error().message(), expected);
            return;
        }
        QStringList shown;
        for (const Line &line : *lines) {
            shown << describe(line);
        }
        QCOMPARE(shown.join(u' '), expected);
    }

    void objectGetters_data()
    {
        QTest::addColumn<MyResult>("result");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("optional");
        // The two getters differ only here: without data one returns a default Line, the other an
        // empty optional.
        QTest::newRow("no data") << MyResult::success() << "=0" << "none";
        QTest::newRow("record") << withData("{\"id\": \"a\", \"price\": 2.5}") << "a=2.5"
                                << "a=2.5";
        QTest::newRow("bad record") << withData("{\"id\": \"a\", \"price\": \"2.5\"}")
                                    << "\"data.price\": expected a number, found a text"
                                    << "\"data.price\": expected a number, found a text";
        QTest::newRow("list instead of object")
            << withData("[]") << "\"data\": expected an object, found a list"
            << "\"data\": expected an object, found a list";
    }

    void objectGetters()
    {
        QFETCH(MyResult, result);
        QFETCH(QString, object);
        QFETCH(QString, optional);
        const Parsed<Line> line = result.dataToObject<Line>();
        QCOMPARE(line ? describe(*line) : line.error().message(), object);
        const Parsed<std::optional<Line>> maybe = result.dataToOptional<Line>();
        // The failure must be tested first, since value() may only be read on success. The second
        // star in **maybe then opens the optional inside.
        QCOMPARE(!maybe         ? maybe.error().message()
                 : maybe.value() ? describe(**maybe)
                                 : QStringLiteral("none"),
                 optional);
    }
};

KELM_TEST(TestMyResult)
#include "tst_myResult.moc"
