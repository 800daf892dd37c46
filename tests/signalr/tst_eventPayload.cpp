// Server events carry their data as base64 of UTF-8 JSON in the first argument; what reaches a
// handler is a successful MyResult with that data, or an error it can report.

#include "core/signalr/eventPayload.h"
#include "support/testRegistry.h"

#include <QTest>

using signalr::HubArguments;

namespace {

// Takes raw bytes rather than a QString so that rows can hold text that is not valid UTF-8. Base64
// output is plain ASCII, so fromLatin1 loses nothing.
QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

}  // namespace

class TestEventPayload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // `present` and `ok` are separate because an event without data differs from one with bad
    // data: an absent, empty or null-first list gives false/false, while an unusable first
    // argument gives true/false. `data` is compared just for rows where `ok` is true.
    void decode_data()
    {
        QTest::addColumn<HubArguments>("arguments");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QJsonValue>("data");

        const QJsonArray members{QJsonObject{{"id", "m1"}, {"type", 2}}, QJsonObject{{"id", "m2"}}};
        QTest::newRow("absent") << HubArguments() << false << false << QJsonValue();
        QTest::newRow("empty list") << HubArguments(QJsonArray()) << false << false << QJsonValue();
        QTest::newRow("null first") << HubArguments(QJsonArray{QJsonValue::Null}) << false << false
                                    << QJsonValue();
        QTest::newRow("JSON array")
            << HubArguments(QJsonArray{base64("[{\"id\":\"m1\",\"type\":2},{\"id\":\"m2\"}]")}) << true << true
            << QJsonValue(members);
        QTest::newRow("empty JSON array") << HubArguments(QJsonArray{base64("[]")}) << true << true
                                          << QJsonValue(QJsonArray());
        QTest::newRow("JSON object, later arguments ignored")
            << HubArguments(QJsonArray{base64("{\"id\":\"s1\"}"), 5}) << true << true
            << QJsonValue(QJsonObject{{"id", "s1"}});
        QTest::newRow("a single value") << HubArguments(QJsonArray{base64("\"text\"")}) << true << true
                                        << QJsonValue(QStringLiteral("text"));
        QTest::newRow("UTF-8 text") << HubArguments(QJsonArray{base64("[\"Хоосон\"]")}) << true << true
                                    << QJsonValue(QJsonArray{QStringLiteral("Хоосон")});
        // The expected value equals that of the row above, so the three bytes EF BB BF must be
        // dropped before the JSON is parsed.
        QTest::newRow("byte-order mark first")
            << HubArguments(QJsonArray{base64("\xEF\xBB\xBF[\"Хоосон\"]")}) << true << true
            << QJsonValue(QJsonArray{QStringLiteral("Хоосон")});
        // Once the mark is dropped no text is left, and that counts as an error, not as an empty
        // result.
        QTest::newRow("a byte-order mark only") << HubArguments(QJsonArray{base64("\xEF\xBB\xBF")}) << true
                                                << false << QJsonValue();
        QTest::newRow("empty text") << HubArguments(QJsonArray{""}) << true << false << QJsonValue();
        // The spaces and `!` lie outside the base64 alphabet. A lenient decoder would skip them,
        // so this row requires a strict one.
        QTest::newRow("not base64") << HubArguments(QJsonArray{"not base64!"}) << true << false << QJsonValue();
        // `_` belongs to the URL-safe alphabet and not to the standard one, so the text must be
        // refused.
        QTest::newRow("URL-safe alphabet") << HubArguments(QJsonArray{"W3siaWQiOiI_In1d"}) << true << false
                                           << QJsonValue();
        QTest::newRow("plain JSON, not encoded") << HubArguments(QJsonArray{"[1,2]"}) << true << false
                                                 << QJsonValue();
        // The base64 itself is well formed here. The bytes FF and FE cannot occur in UTF-8, so the
        // failure has to come from the text check and not from replacing them with substitute
        // characters.
        QTest::newRow("not UTF-8") << HubArguments(QJsonArray{base64("[\"\xff\xfe\"]")}) << true << false
                                   << QJsonValue();
        QTest::newRow("not JSON") << HubArguments(QJsonArray{base64("{\"id\":")}) << true << false << QJsonValue();
        // `1` is a complete value, so what follows it must make the whole text fail instead of
        // being ignored.
        QTest::newRow("two documents") << HubArguments(QJsonArray{base64("1,2")}) << true << false
                                       << QJsonValue();
        QTest::newRow("a number, not a text") << HubArguments(QJsonArray{12}) << true << false << QJsonValue();
    }

    void decode()
    {
        QFETCH(HubArguments, arguments);
        QFETCH(bool, present);
        QFETCH(bool, ok);
        QFETCH(QJsonValue, data);

        // Checked apart from the decoding: hasPayload is true even for data that eventPayload then
        // rejects, such as the number 12.
        QCOMPARE(signalr::hasPayload(arguments), present);
        const Parsed<MyResult> payload = signalr::eventPayload(arguments);
        QCOMPARE(payload.ok(), ok);
        // The result is read on success and the error on failure, never both. A success must look
        // like an ordinary good answer: status true, code 200 and no message.
        if (ok) {
            QVERIFY(payload->status);
            QCOMPARE(payload->statusCode, 200);
            QCOMPARE(payload->message, std::nullopt);
            QCOMPARE(payload->dataValue(), data);
        } else {
            QVERIFY(!payload.error().message().isEmpty());
        }
    }
};

KELM_TEST(TestEventPayload)
#include "tst_eventPayload.moc"
