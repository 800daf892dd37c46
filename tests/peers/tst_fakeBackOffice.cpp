// The fake back office is a real HTTPS peer: what a client sends arrives recorded as sent, routes
// answer per test, and only a client that trusts its certificate gets through.

#include "support/arrivals.h"
#include "support/fakeBackOffice.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/testRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using kelmtest::TestCertificate;

namespace {

// What is left of one exchange once await() has copied it out of the reply, so tests can compare
// it after the reply is up for deletion. A status code of 0 means no HTTP status came back, as
// when the handshake failed.
struct Answer {
    QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
    int statusCode = 0;
    QByteArray body;
    // Holds just the error codes, in the order the reply reported them; empty when the handshake
    // raised none.
    QList<QSslError::SslError> sslErrors;

    // A body that is not a JSON object gives an empty object, so a lookup yields an undefined
    // value and the comparison fails instead of crashing.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// Trusts the system's roots and the given PEM file, as the program does with its extra CA file.
QSslConfiguration trusting(const QString &pemFile)
{
    // This is a copy, so the added CA holds for one request or socket and the process-wide default
    // stays as it was. An empty path leaves that default alone, which the "system roots only" row
    // relies on.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!pemFile.isEmpty()) {
        tls.addCaCertificates(pemFile);
    }
    return tls;
}

// Builds the request that get() and send() share. The authorization value goes in untouched,
// trailing blank included, because one row checks what becomes of "Bearer ".
QNetworkRequest apiRequest(const QUrl &url, const QString &pemFile,
                           const QByteArray &authorization = "Bearer token-1")
{
    QNetworkRequest request(url);
    request.setSslConfiguration(trusting(pemFile));
    request.setRawHeader("Authorization", authorization);
    request.setRawHeader("lang", "mn");
    // Set on requests without a body as well; getIsRecordedAsSent() compares it on a GET.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    return request;
}

// Runs the event loop until the reply finishes or peerTimeout passes. The reply must not have
// finished before the call: a signal emitted earlier is missed by the spy, and the wait would then
// last the full timeout.
Answer await(QNetworkReply *reply)
{
    Answer answer;
    // Only notes the errors. Nothing here calls ignoreSslErrors(), so a bad certificate still ends
    // the handshake.
    const auto collect = [&answer](const QList<QSslError> &errors) {
        for (const QSslError &error : errors) {
            answer.sslErrors.append(error.error());
        }
    };
    const auto connection = QObject::connect(reply, &QNetworkReply::sslErrors, reply, collect);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!finished.wait(kelmtest::peerTimeout)) {
        // Aborting finishes the reply with an error, so a peer that stays silent shows up as a
        // failed comparison and not as a hang.
        reply->abort();
    }
    // The lambda refers to the local answer while the reply lives on until its deferred deletion,
    // so the link is cut before returning.
    QObject::disconnect(connection);
    answer.error = reply->error();
    answer.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Reading drains the reply, so the body has to be kept here; callers get only the Answer.
    answer.body = reply->readAll();
    reply->deleteLater();
    return answer;
}

}  // namespace

class TestFakeBackOffice : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeBackOffice> office;
    // Declared after office, so it is also destroyed first if cleanup() has not already dropped
    // both.
    std::unique_ptr<QNetworkAccessManager> client;

    // Trusts the certificate of office, so it suits URLs of that peer only; a test with its own
    // peer calls await() and apiRequest() directly.
    Answer get(const QUrl &url, const QByteArray &authorization = "Bearer token-1")
    {
        return await(client->get(apiRequest(url, office->certificate().pemFile(), authorization)));
    }

    // Uses sendCustomRequest() for each verb because deleteResource() takes no body, and the
    // DELETE row needs one.
    Answer send(const QByteArray &verb, const QUrl &url, const QByteArray &body)
    {
        return await(client->sendCustomRequest(apiRequest(url, office->certificate().pemFile()),
                                               verb, body));
    }

private Q_SLOTS:
    // Runs before each data row, so recorded requests, routes and holds never carry over from one
    // row to the next.
    void init()
    {
        office = std::make_unique<FakeBackOffice>();
        QVERIFY(office->start());
        client = std::make_unique<QNetworkAccessManager>();
    }

    void cleanup()
    {
        // The client goes first, so its connections are closed while the server they lead to still
        // exists.
        client.reset();
        office.reset();
    }

    void getIsRecordedAsSent_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<QByteArray>("recordedAuthorization");
        const QByteArray bearer("Bearer token-1");
        // Both the plus sign and %2F must survive: a server that decoded and re-encoded the query
        // could turn either into something else.
        QTest::newRow("form-encoded values") << "a=1&b=x+y%2Fz" << bearer << bearer;
        QTest::newRow("leading ampersand") << "&id=5&type=2" << bearer << bearer;
        // If %26 were decoded on the way, the note value would break into two pairs at the
        // ampersand.
        QTest::newRow("UTF-8 and reserved characters")
            << "name=%D0%91%D0%B0%D1%82&note=a%26b%3Dc%3F" << bearer << bearer;
        // HTTP drops a value's trailing blanks on arrival, at the real back office too.
        QTest::newRow("no query, signed out")
            << "" << QByteArray("Bearer ") << QByteArray("Bearer");
    }

    // Checks one GET from three sides: the request the route handler was given, the stored record,
    // and the envelope the client got back.
    void getIsRecordedAsSent()
    {
        QFETCH(QString, query);
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, recordedAuthorization);
        // The handler sees the request as recorded.
        office->on("GET", QStringLiteral("member/sale/get"), [](const RecordedRequest &request) {
            return FakeResponse::envelope(
                QJsonObject{{QStringLiteral("query"), QString::fromUtf8(request.query)}});
        });
        // Must exist before the request goes out, since a spy counts only the signals emitted
        // after it was made.
        QSignalSpy received(office.get(), &FakeBackOffice::requestReceived);

        const Answer answer = get(office->url(QStringLiteral("member/sale/get"), query),
                                  authorization);

        QCOMPARE(answer.error, QNetworkReply::NoError);
        QCOMPARE(answer.statusCode, 200);
        QCOMPARE(received.size(), 1);
        QCOMPARE(office->requests().size(), 1);
        const RecordedRequest request = office->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QStringLiteral("member/sale/get"));
        QCOMPARE(request.query, query.toUtf8());
        // The three lookups spell the names in differing case from what was sent, for example
        // "LANG" for "lang", so they also hold header() to ignoring case.
        QCOMPARE(request.header("authorization"), recordedAuthorization);
        QCOMPARE(request.header("LANG"), QByteArray("mn"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(request.body.isEmpty());

        const QJsonObject envelope = answer.json();
        QCOMPARE(envelope.value(QStringLiteral("status")), QJsonValue(true));
        // On success the message key has to be present with a null value; leaving it out would not
        // do.
        QVERIFY(envelope.contains(QStringLiteral("message")));
        QVERIFY(envelope.value(QStringLiteral("message")).isNull());
        QCOMPARE(envelope.value(QStringLiteral("data"))[QStringLiteral("query")].toString(), query);
    }

    void bodyIsRecordedAsSent_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::newRow("POST") << QByteArray("POST");
        QTest::newRow("PUT") << QByteArray("PUT");
        QTest::newRow("DELETE with a body") << QByteArray("DELETE");
    }

    // Covers two things at once: the body arrives byte for byte, and an error envelope travels
    // with HTTP status 200, its failure told only by status false.
    void bodyIsRecordedAsSent()
    {
        QFETCH(QByteArray, verb);
        // The amount is written 12500.0 so that a body parsed and written anew as 12500 would fail
        // the byte comparison. The note is one character in two UTF-8 bytes.
        const QByteArray body = "{\"phone\":\"99112233\",\"amount\":12500.0,\"note\":\"\xd0\x91\"}";
        office->on(verb, QStringLiteral("member/sale"),
                   FakeResponse::error(QStringLiteral("Буруу дүн")));

        const Answer answer = send(verb, office->url(QStringLiteral("member/sale")), body);

        QCOMPARE(answer.statusCode, 200);
        const auto recorded = office->requests(verb, QStringLiteral("member/sale"));
        QCOMPARE(recorded.size(), 1);
        const RecordedRequest request = recorded.first();
        QCOMPARE(request.body, body);
        QCOMPARE(request.json()[QStringLiteral("amount")].toDouble(), 12500.0);
        // Content-Length counts bytes, as QByteArray::size() does, so the two-byte character
        // counts twice.
        QCOMPARE(request.header("Content-Length"), QByteArray::number(body.size()));

        const QJsonObject envelope = answer.json();
        QCOMPARE(envelope.value(QStringLiteral("status")), QJsonValue(false));
        QCOMPARE(envelope.value(QStringLiteral("message")).toString(),
                 QStringLiteral("Буруу дүн"));
        // An undefined value is not null to Qt, so this also requires the data key to be there.
        QVERIFY(envelope.value(QStringLiteral("data")).isNull());
    }

    void unknownRouteAnswers404_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::newRow("unknown path") << QByteArray("GET") << "member/none";
        // The path has a route, but for GET only; a route is matched on verb and path together.
        QTest::newRow("known path, other verb") << QByteArray("POST") << "member/sale/get";
    }

    void unknownRouteAnswers404()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        office->on("GET", QStringLiteral("member/sale/get"), FakeResponse::envelope());

        // Has to come before the request that triggers the warning. It is also a check: the test
        // fails if the message never appears.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("FakeBackOffice: no route for %1 %2")
                                            .arg(QString::fromLatin1(verb), path)));
        const Answer answer = send(verb, office->url(path), verb == "GET" ? QByteArray() : "{}");

        QCOMPARE(answer.statusCode, 404);
        QCOMPARE(answer.error, QNetworkReply::ContentNotFoundError);
        QCOMPARE(answer.json().value(QStringLiteral("status")), QJsonValue(false));
        // A request is recorded even when no route answers it.
        QCOMPARE(office->requests(verb, path).size(), 1);
    }

    // Two answers are queued and three requests made: the first gets 401, the second the member,
    // and the third the member again because the last entry repeats.
    void sequenceAnswersInTurnThenRepeatsTheLast()
    {
        const FakeResponse member = FakeResponse::envelope(QJsonObject{{QStringLiteral("id"), 1}});
        office->on("GET", QStringLiteral("member"),
                   kelmtest::sequence({FakeResponse::raw(401), member}));

        QList<int> statusCodes;
        for (int i = 0; i < 3; ++i) {
            statusCodes.append(get(office->url(QStringLiteral("member"))).statusCode);
        }

        QCOMPARE(statusCodes, (QList<int>{401, 200, 200}));
        QCOMPARE(office->requests("GET", QStringLiteral("member")).size(), 3);
    }

    // A held request waits until released, then gets what its route answers at that moment;
    // the hold covers only as many requests as asked.
    void heldRequestIsAnsweredOnRelease()
    {
        // The "early" answer stands while the request arrives, so receiving "late" afterwards
        // proves that the route is looked up on release.
        office->on("GET", QStringLiteral("member"), FakeResponse::raw(200, "early"));
        office->hold("GET", QStringLiteral("member"));
        QNetworkReply *reply = client->get(
            apiRequest(office->url(QStringLiteral("member")), office->certificate().pemFile()));
        QTRY_COMPARE_WITH_TIMEOUT(office->heldCount(), 1, kelmtest::peerTimeout);
        // The reply is checked only after settling, so an answer wrongly sent at once has had its
        // chance to arrive.
        kelmtest::settle();
        QVERIFY(!reply->isFinished());
        // A held request is recorded on arrival, not on release.
        QCOMPARE(office->requests().size(), 1);

        // Registering the same verb and path again replaces the earlier route.
        office->on("GET", QStringLiteral("member"), FakeResponse::raw(200, "late"));
        // Nothing that runs the event loop may come between this and await(), or the reply could
        // finish before its spy is in place.
        QVERIFY(office->release());
        QCOMPARE(await(reply).body, QByteArray("late"));
        QCOMPARE(office->heldCount(), 0);
        // With nothing held, release() returns false.
        QVERIFY(!office->release());

        // The hold covered one request, so this one is answered without a release.
        QCOMPARE(get(office->url(QStringLiteral("member"))).body, QByteArray("late"));
        QCOMPARE(office->requests("GET", QStringLiteral("member")).size(), 2);
    }

    // The route still runs: what the client sent takes effect whether or not it hears back.
    void releaseAfterTheClientLeftAnswersNothing()
    {
        // The route refers to this local, so no request may reach it once the test function has
        // returned.
        int applied = 0;
        office->on("GET", QStringLiteral("member"), [&applied](const RecordedRequest &) {
            ++applied;
            return FakeResponse::envelope();
        });
        office->hold("GET", QStringLiteral("member"));
        QNetworkReply *reply = client->get(
            apiRequest(office->url(QStringLiteral("member")), office->certificate().pemFile()));
        QTRY_COMPARE_WITH_TIMEOUT(office->heldCount(), 1, kelmtest::peerTimeout);
        reply->abort();
        reply->deleteLater();
        client.reset();  // closes the connection
        // The server learns of the closed connection only through the event loop. Its TLS sockets
        // are QTcpSocket children, so none left means it has seen the client go.
        QTRY_VERIFY_WITH_TIMEOUT(office->httpServer().findChildren<QTcpSocket *>().isEmpty(), kelmtest::peerTimeout);
        // False here means that nobody was answered, not that nothing was held: the held count
        // drops to 0 and the route has run once.
        QVERIFY(!office->release());
        QCOMPARE(office->heldCount(), 0);
        QCOMPARE(applied, 1);
    }

    // A count that comes out wrong says what each request was: a create sent a second time
    // reads otherwise than one that came only after the program had given up on it.
    void arrivalsTellASecondSendFromALateOne_data()
    {
        // A body sent, "gave up" on the next request or on the "last" one.
        QTest::addColumn<QStringList>("steps");
        // The expected report, one entry per line, with each time replaced by T.
        QTest::addColumn<QStringList>("told");
        const QString first = u"  #1 POST thing at T"_s;
        QTest::newRow("sent twice") << QStringList{u"A"_s, u"A"_s}
                                    << QStringList{first, u"  #2 POST thing at T, the query and body of #1 again: a second send"_s};
        QTest::newRow("two records") << QStringList{u"A"_s, u"B"_s} << QStringList{first, u"  #2 POST thing at T"_s};
        QTest::newRow("its answer lost")
            << QStringList{u"A"_s, u"last"_s} << QStringList{first + u", its answer lost: the program gave up on it T later"_s};
        QTest::newRow("late, then sent again")
            << QStringList{u"gave up"_s, u"A"_s, u"A"_s}
            << QStringList{first + u", T after the program had given up on it: it came late"_s,
                           u"  #2 POST thing at T, the query and body of #1 again, after #1 came late"_s};
        QTest::newRow("never came") << QStringList{u"gave up"_s}
                                    << QStringList{u"  #1 never came: the program gave up on it at T"_s};
    }

    void arrivalsTellASecondSendFromALateOne()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, told);
        const QString thing = u"thing"_s;
        office->on("POST", thing, FakeResponse::envelope());
        for (const QString &step : std::as_const(steps)) {
            // Requests are numbered from 1. After one arrival, "last" notes #1 as given up, so its
            // answer was lost; "gave up" notes #2, which has yet to come.
            const qsizetype sent = office->requests("POST", thing).size();
            if (step == u"gave up"_s || step == u"last"_s) {
                office->noteGivenUp("POST", thing, step == u"last"_s ? sent : sent + 1);
            } else {
                // Waits for the answer, so the request is recorded before the next step counts
                // arrivals.
                QCOMPARE(send("POST", office->url(thing), step.toUtf8()).statusCode, 200);
            }
        }

        QString shown = kelmtest::arrivals(*office, "POST", thing);
        // Times differ on each run, so a value such as "0.012 s" becomes T before the comparison.
        shown.replace(QRegularExpression(u"\\d+\\.\\d{3} s"_s), u"T"_s);
        QCOMPARE(shown.split(u'\n'), told);
        // No row sends more than two requests, so asking for 7 must fail and print the same
        // report. The pattern also fits "never came", where 0 arrived but line #1 is still shown.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^POST thing \\d+ arrived, not 7:\n  #1 "_s));
        QVERIFY(!kelmtest::arrivedTimes(*office, "POST", thing, 7));
    }

    void untrustedCertificateFailsHandshake_data()
    {
        QTest::addColumn<QString>("served");
        QTest::addColumn<QString>("trusted");
        QTest::addColumn<int>("sslError");
        QTest::newRow("system roots only")
            << "valid" << "none" << int(QSslError::SelfSignedCertificate);
        QTest::newRow("another test certificate")
            << "valid" << "other" << int(QSslError::SelfSignedCertificate);
        // This row and the next trust the very certificate being served, which leaves its dates as
        // the reason for refusal.
        QTest::newRow("expired") << "expired" << "served" << int(QSslError::CertificateExpired);
        QTest::newRow("not yet valid")
            << "notYetValid" << "served" << int(QSslError::CertificateNotYetValid);
    }

    void untrustedCertificateFailsHandshake()
    {
        QFETCH(QString, served);
        QFETCH(QString, trusted);
        QFETCH(int, sslError);
        const TestCertificate certificate = served == QLatin1String("expired")
            ? TestCertificate::expired()
            : served == QLatin1String("notYetValid") ? TestCertificate::notYetValid()
                                                     : TestCertificate::generate();
        // A peer of its own, because office was already started with its default certificate.
        FakeBackOffice peer;
        QVERIFY(peer.start(certificate));
        peer.on("GET", QStringLiteral("member"), FakeResponse::envelope());
        const TestCertificate other = TestCertificate::generate();
        // "none" ends up as an empty path, so no CA is added to the defaults.
        const QString pemFile = trusted == QLatin1String("served") ? certificate.pemFile()
            : trusted == QLatin1String("other")                    ? other.pemFile()
                                                                   : QString();

        const Answer answer =
            await(client->get(apiRequest(peer.url(QStringLiteral("member")), pemFile)));

        QCOMPARE(answer.error, QNetworkReply::SslHandshakeFailedError);
        // Looks for the expected error among those reported, since one certificate can raise
        // several.
        QVERIFY2(answer.sslErrors.contains(QSslError::SslError(sslError)),
                 qPrintable(QStringLiteral("errors: %1").arg(answer.sslErrors.size())));
        // The handshake failed before any HTTP was exchanged, so there is nothing to record.
        QVERIFY(peer.requests().isEmpty());
    }

    // A peer on the same host (the hubs) takes over WebSocket upgrades from the server.
    void webSocketUpgradeReachesTheServer()
    {
        QHttpServer &server = office->httpServer();
        QSignalSpy upgraded(&server, &QHttpServer::newWebSocketConnection);
        QWebSocket socket;
        socket.setSslConfiguration(trusting(office->certificate().pemFile()));
        // The spies are set up before open(), so neither side's signal can be missed.
        QSignalSpy connected(&socket, &QWebSocket::connected);
        QUrl url(office->baseUrl() + QStringLiteral("hubs/sale?id=abc%2B1"));
        url.setScheme(QStringLiteral("wss"));

        socket.open(url);

        QVERIFY(connected.wait(kelmtest::peerTimeout));
        // The client and the server report the connection separately, so the client being
        // connected does not yet mean the server has queued its end.
        QTRY_COMPARE_WITH_TIMEOUT(upgraded.size(), 1, kelmtest::peerTimeout);
        // Ownership passes to the test, so the server's end closes when this pointer goes out of
        // scope.
        const std::unique_ptr<QWebSocket> accepted = server.nextPendingWebSocketConnection();
        QVERIFY(accepted);
        QCOMPARE(accepted->requestUrl().path(), QStringLiteral("/hubs/sale"));
        // Compared fully encoded, so that %2B is seen to arrive still escaped and not as a plus
        // sign.
        QCOMPARE(accepted->requestUrl().query(QUrl::FullyEncoded), QStringLiteral("id=abc%2B1"));
        QSignalSpy message(&socket, &QWebSocket::textMessageReceived);
        accepted->sendTextMessage(QStringLiteral("{}\x1e"));
        QVERIFY(message.wait(kelmtest::peerTimeout));
        QCOMPARE(message.first().first().toString(), QStringLiteral("{}\x1e"));
        // An upgrade goes to the WebSocket side and leaves no entry among the recorded requests.
        QVERIFY(office->requests().isEmpty());
    }

    void certificateHasPinNamesAndWindow()
    {
        // Certificate dates hold whole seconds, so the window is compared in seconds below: a
        // start at 10.877 s counts as 10. It opens two days ago and closes eight days from now.
        const QDateTime from = QDateTime::currentDateTimeUtc().addDays(-2).addMSecs(-123);
        const QDateTime until = from.addDays(10);
        const TestCertificate certificate = TestCertificate::generate({from, until});
        QVERIFY(!certificate.isNull());
        const QSslCertificate cert = certificate.certificate();

        QCOMPARE(certificate.pin(),
                 QString::fromLatin1(cert.digest(QCryptographicHash::Sha256).toBase64()));
        // A SHA-256 digest is 32 bytes, which Base64 writes as 44 characters, padding included.
        QCOMPARE(certificate.pin().size(), 44);
        QCOMPARE(cert.effectiveDate().toSecsSinceEpoch(), from.toSecsSinceEpoch());
        QCOMPARE(cert.expiryDate().toSecsSinceEpoch(), until.toSecsSinceEpoch());
        const auto names = cert.subjectAlternativeNames();
        QCOMPARE(names.values(QSsl::IpAddressEntry), QStringList{QStringLiteral("127.0.0.1")});
        QCOMPARE(names.values(QSsl::DnsEntry), QStringList{QStringLiteral("localhost")});
        QCOMPARE(certificate.privateKey().algorithm(), QSsl::Ec);
        // The PEM file holds this one certificate and nothing else, so trusting it trusts no
        // other.
        QCOMPARE(QSslCertificate::fromPath(certificate.pemFile()), QList<QSslCertificate>{cert});

        // Each call makes a new certificate, which is what lets the "another test certificate" row
        // fail.
        const TestCertificate second = TestCertificate::generate();
        QVERIFY(second.pin() != certificate.pin());
        QVERIFY(second.certificate().serialNumber() != cert.serialNumber());
    }
};

KELM_TEST(TestFakeBackOffice)
#include "tst_fakeBackOffice.moc"
