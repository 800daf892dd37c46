// The wire format of the hub protocol and of negotiate, read and written without a network.

#include "core/signalr/hubProtocol.h"
#include "core/signalr/negotiation.h"
#include "support/testRegistry.h"

#include <QTest>
#include <QUrlQuery>

using namespace signalr;

namespace {

// The separator as a QString, so that the rows below can join it to plain literals with +.
const QString rs(recordSeparator);

}  // namespace

// Qt Test calls the private slots as tests. A slot whose name ends in _data fills a table, and its
// partner then runs once per row and fetches the columns by name. The buffer, the records and the
// addresses are built inside the slot that uses them, so the tests share no changing state and
// their order doesn't matter.
class TestHubProtocol : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The frames are fed in the order listed; the records are what must come out over the whole
    // row, with the separators removed.
    void recordBuffer_data()
    {
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("records");

        QTest::newRow("one record") << QStringList{"{\"type\":6}" + rs} << QStringList{"{\"type\":6}"};
        QTest::newRow("several records in one frame")
            << QStringList{"{\"a\":1}" + rs + "{\"b\":2}" + rs + "{\"c\":3}" + rs}
            << QStringList{"{\"a\":1}", "{\"b\":2}", "{\"c\":3}"};
        // The cut falls inside the key "target": the first frame has no separator and yields
        // nothing, the second completes the joined text.
        QTest::newRow("one record over two frames")
            << QStringList{"{\"type\":1,\"tar", "get\":\"X\"}" + rs} << QStringList{"{\"type\":1,\"target\":\"X\"}"};
        QTest::newRow("a record and the start of the next")
            << QStringList{"{\"a\":1}" + rs + "{\"b\"", ":2}" + rs} << QStringList{"{\"a\":1}", "{\"b\":2}"};
        QTest::newRow("unfinished record is held") << QStringList{"{\"a\":1}"} << QStringList{};
        // The two leading separators enclose no text and so give no record; only "{}" comes out.
        QTest::newRow("empty records are skipped") << QStringList{rs + rs + "{}" + rs} << QStringList{"{}"};
    }

    void recordBuffer()
    {
        QFETCH(QStringList, frames);
        QFETCH(QStringList, records);
        RecordBuffer buffer;
        QStringList out;
        for (const QString &frame : frames) {
            // Starts as true, so the check below shows that append() itself writes false and
            // doesn't merely leave the flag alone.
            bool overflow = true;
            // Output is gathered over the frames, so a row fixes the records and their order but
            // not which frame released them.
            out += buffer.append(frame, &overflow);
            QVERIFY(!overflow);
        }
        QCOMPARE(out, records);
    }

    void recordBufferRefusesEndlessRecord()
    {
        RecordBuffer buffer;
        bool overflow = false;
        // Exactly maxPartialRecord characters without a separator are still accepted; the single
        // character added next goes over the limit.
        buffer.append(QString(RecordBuffer::maxPartialRecord, QLatin1Char('x')), &overflow);
        QVERIFY(!overflow);
        buffer.append(QStringLiteral("x"), &overflow);
        QVERIFY(overflow);
        // Emptied, so the next records read normally.
        QCOMPARE(buffer.append("{}" + rs, &overflow), QStringList{"{}"});
        // The flag is still true from the refused append, so this also shows that a good append
        // clears it.
        QVERIFY(!overflow);
    }

    // An empty object means the handshake was accepted. An error text comes back with a prefix,
    // and for an answer that isn't JSON just the presence of an error is checked, not its wording.
    void handshake()
    {
        QCOMPARE(handshakeRequest(), "{\"protocol\":\"json\",\"version\":1}" + rs);
        QCOMPARE(handshakeError(QStringLiteral("{}")), std::nullopt);
        QCOMPARE(handshakeError(QStringLiteral("{\"error\":\"Nope\"}")),
                 QStringLiteral("Server returned handshake error: Nope"));
        QVERIFY(handshakeError(QStringLiteral("<html>")).has_value());
    }

    void parseMessageNeedsTypedObject_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ping") << "{\"type\":6}" << true;
        QTest::newRow("no type") << "{\"target\":\"X\"}" << false;
        // A number in quotes isn't converted: the type has to be a JSON number.
        QTest::newRow("type as text") << "{\"type\":\"1\"}" << false;
        QTest::newRow("list") << "[1]" << false;
        QTest::newRow("not JSON") << "{\"type\":1" << false;
    }

    void parseMessageNeedsTypedObject()
    {
        QFETCH(QString, record);
        QFETCH(bool, valid);
        QCOMPARE(parseMessage(record).has_value(), valid);
    }

    void readNegotiation_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("connectionId");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("failed");

        // WebSockets stands second on purpose of the rows that must succeed: a reader that looked
        // just at the first transport would refuse them.
        const QByteArray transports =
            "\"availableTransports\":[{\"transport\":\"ServerSentEvents\",\"transferFormats\":[\"Text\"]},"
            "{\"transport\":\"WebSockets\",\"transferFormats\":[\"Text\",\"Binary\"]}]";
        QTest::newRow("version 1") << "{\"connectionId\":\"c1\",\"connectionToken\":\"t1\",\"negotiateVersion\":1,"
                                          + transports + "}"
                                   << "c1" << "t1" << false;
        // The body has no connectionToken, so the id c1 is expected in both places.
        QTest::newRow("version 0 uses the id")
            << "{\"connectionId\":\"c1\",\"negotiateVersion\":0," + transports + "}" << "c1" << "c1" << false;
        QTest::newRow("server error") << QByteArray("{\"error\":\"Negotiate refused\"}") << "" << "" << true;
        // A redirect is well-formed JSON, yet it counts as a failure here: the url isn't followed.
        QTest::newRow("redirect") << QByteArray("{\"url\":\"https://other/hub\",\"accessToken\":\"x\"}") << ""
                                  << "" << true;
        QTest::newRow("no WebSockets")
            << QByteArray("{\"connectionId\":\"c1\",\"availableTransports\":[{\"transport\":\"LongPolling\","
                          "\"transferFormats\":[\"Text\"]}]}")
            << "" << "" << true;
        QTest::newRow("WebSockets without text")
            << QByteArray("{\"connectionId\":\"c1\",\"availableTransports\":[{\"transport\":\"WebSockets\","
                          "\"transferFormats\":[\"Binary\"]}]}")
            << "" << "" << true;
        // The transports are good, so the failure can come only from the absent id.
        QTest::newRow("no id") << "{" + transports + "}" << "" << "" << true;
        QTest::newRow("not JSON") << QByteArray("<html>502</html>") << "" << "" << true;
    }

    void readNegotiation()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, connectionId);
        QFETCH(QString, token);
        QFETCH(bool, failed);
        // The signalr:: prefix is needed: inside the class the plain name finds this slot first,
        // not the function.
        const Negotiation negotiation = signalr::readNegotiation(body);
        QCOMPARE(negotiation.error.has_value(), failed);
        // The ids are compared for successful rows alone; the empty texts in the failing rows
        // aren't checked.
        if (!failed) {
            QCOMPARE(negotiation.connectionId, connectionId);
            QCOMPARE(negotiation.connectionToken, token);
        }
    }

    void addresses()
    {
        const QUrl hub(QStringLiteral("https://hub.example:5001/deviceHub"));
        QCOMPARE(negotiateUrl(hub).toString(),
                 QStringLiteral("https://hub.example:5001/deviceHub/negotiate?negotiateVersion=1"));

        // The token holds +, / and =, characters that must be percent-encoded: a+b/c== becomes
        // a%2Bb%2Fc%3D%3D, and decoding it below gives back the same token.
        const QUrl socket = webSocketUrl(hub, QStringLiteral("a+b/c=="));
        QCOMPARE(socket.scheme(), QStringLiteral("wss"));
        QCOMPARE(socket.path(), QStringLiteral("/deviceHub"));
        // '+' must not reach the server as a space.
        QCOMPARE(socket.query(QUrl::FullyEncoded), QStringLiteral("id=a%2Bb%2Fc%3D%3D"));
        QCOMPARE(QUrlQuery(socket).queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded),
                 QStringLiteral("a+b/c=="));

        // http turns into ws as https does into wss, and a query already in the address stays in
        // front of the id.
        QCOMPARE(webSocketUrl(QUrl(QStringLiteral("http://h/chefHub?x=1")), QStringLiteral("t")).toString(),
                 QStringLiteral("ws://h/chefHub?x=1&id=t"));
    }
};

// The moc include after this has to stay, because a class with Q_OBJECT is defined in a .cpp file.
KELM_TEST(TestHubProtocol)
#include "tst_hubProtocol.moc"
