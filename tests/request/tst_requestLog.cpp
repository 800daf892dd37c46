// The diagnostic line that the payment hub posts to "log": its body and its one header, and
// what the console says whatever happens.

#include "requestTestSupport.h"

#include "models/requestLog.h"
#include "support/loopbackConfig.h"
#include "support/testRegistry.h"
#include "support/unusedPort.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

// Both sending tests install a Config before the call, because requestLogCreate takes no address
// of its own; the shared const line gives them the same three texts to post.
class TestRequestLog : public QObject {
    Q_OBJECT

    const RequestLog line{u"PaymentHub Failed: s-1"_s, u"Connection refused"_s, u"paymentSocket"_s};

private Q_SLOTS:
    // The last sending test leaves apiBase at its own office or at an unused port, so the loopback
    // configuration is put back here.
    void cleanupTestCase() { Config::install(kelmtest::loopbackConfig()); }

    void toMapHoldsTheThreeTexts()
    {
        // Compared as bytes, so the key order and the lack of blanks count too: a QJsonObject
        // would have sorted the keys as note, url, username.
        QCOMPARE(line.toMap().toJson(), QByteArray(R"({"username":"PaymentHub Failed: s-1",)"
                                                   R"("note":"Connection refused",)"
                                                   R"("url":"paymentSocket"})"));
    }

    void sentWhateverTheStatus_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::newRow("200") << 200;
        QTest::newRow("500") << 500;
    }

    void sentWhateverTheStatus()
    {
        QFETCH(int, httpStatus);
        FakeBackOffice office;
        QVERIFY(office.start());
        office.on("POST", u"log"_s, FakeResponse::raw(httpStatus));
        Config::install(requesttest::officeConfig(office));
        // Set before the call, since the message is printed during it. Qt Test fails the row if it
        // never comes, so the 500 row shows that a server error prints the same success text as
        // 200.
        QTest::ignoreMessage(QtInfoMsg, "Log request sent successfully.");

        QCoro::waitFor(line.requestLogCreate());

        const QList<RecordedRequest> sent = office.requests("POST", u"log"_s);
        QCOMPARE(sent.size(), 1);
        const RecordedRequest &request = sent.first();
        QCOMPARE(request.query, QByteArray());
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QVERIFY(!request.hasHeader("Authorization"));
        QVERIFY(!request.hasHeader("lang"));
        QCOMPARE(request.body, line.toMap().toJson());
    }

    void failureIsOnlyPrinted()
    {
        Config config = kelmtest::loopbackConfig();
        // With no listener at this port the connection fails before there is any HTTP status,
        // which is the one case that prints the failure text.
        config.apiBase = u"https://127.0.0.1:%1/"_s.arg(kelmtest::unusedPort());
        Config::install(config);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(u"^Failed to send log, error: .+"_s));

        QCoro::waitFor(line.requestLogCreate());
    }
};

KELM_TEST(TestRequestLog)
#include "tst_requestLog.moc"
