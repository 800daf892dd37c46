// The API connection's certificate policy and time-outs, over real HTTPS on 127.0.0.1: standard
// validation with the extra CA, the pin check once pinning is switched on, the one security
// warning, requests that take too long, and failures told in the interface language.

#include "requestTestSupport.h"

#include "core/connection.h"
#include "core/myHttpOverrides.h"
#include "core/navigator.h"
#include "core/securityAlert.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "support/loopbackConfig.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unusedPort.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::TestCertificate;

namespace {

// The host as it stands in the test addresses, in the trusted hosts and in the logged refusal; the
// three must agree.
const QString apiHost = u"127.0.0.1"_s;

// A kind other than the two named, such as "valid" in the tables, falls through to a newly
// generated certificate.
TestCertificate certificateOfKind(const QString &kind)
{
    if (kind == u"expired"_s) {
        return TestCertificate::expired();
    }
    if (kind == u"notYetValid"_s) {
        return TestCertificate::notYetValid();
    }
    return TestCertificate::generate();
}

// `waitFor` runs an event loop until the request ends, so other queued work can run before this
// returns.
MyResult get(const QString &path)
{
    return QCoro::waitFor(Utils::request(utils::myUrl(path)));
}

// Posts a form through the plain client instead of `Utils::request` and gives back only the
// network error. `client` is held until the function ends, so the manager outlives the reply it is
// waiting for.
QNetworkReply::NetworkError plainPost(const QString &path)
{
    const std::shared_ptr<QNetworkAccessManager> client = Connection::plainClient();
    QNetworkRequest request{QUrl(utils::myUrl(path))};
    request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    QNetworkReply *reply = client->post(request, QByteArray("grant_type=password"));
    QCoro::waitFor(qCoro(reply).waitForFinished());
    // Deletion is only queued here, so the error can still be read on the next line.
    reply->deleteLater();
    return reply->error();
}

// Call this before the request that is to be refused. QTest swallows one matching message per call
// and fails the test if the message never comes, so each call also checks that the refusal was
// logged.
void expectRefusal(const QString &reason)
{
    QTest::ignoreMessage(QtWarningMsg, qPrintable(u"Certificate of %1 refused: %2"_s.arg(apiHost, reason)));
}

}  // namespace

// The tests share one window and navigator, while `init` gives each of them a new office and puts
// pinning, time-outs and settings back to a known start. A test then installs its own trust, sends
// requests and compares the result with what the office recorded and with the navigator, where a
// depth of 1 means that no warning is open.
class TestConnection : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QPointer<Navigator> navigator;
    std::unique_ptr<FakeBackOffice> office;

    // Replacing the office also drops the requests recorded so far, so counts start again at 0.
    // The installed settings still describe the former office, so the caller has to install new
    // ones afterwards.
    void startOffice(const TestCertificate &certificate)
    {
        office = std::make_unique<FakeBackOffice>();
        QVERIFY(office->start(certificate));
        office->on("GET", u"member"_s, FakeResponse::envelope());
        office->on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"t"_s}}));
    }

    // Pinning on, with `pin` as the one pin; the pin check alone decides (no extra CA).
    void pinTo(const QString &pin, const QStringList &trustedHosts = {apiHost})
    {
        Config config = requesttest::officeConfig(*office);
        config.extraCaFile.clear();
        config.trustedHosts = trustedHosts;
        config.certificatePin = pin;
        Config::install(config);
        Connection::switchPinning(true);
    }

    // Null when the top page is not the warning, so it also serves as the check that one is open.
    // `alertText` uses the result without looking, so wait for the warning before calling it.
    SecurityAlert *shownAlert() const { return qobject_cast<SecurityAlert *>(navigator->top()); }

    QString alertText(const char *name) const
    {
        return shownAlert()->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }

    // Whatever the event loop had queued (the warning opens after the current frame) has run.
    static void settle()
    {
        // Handling one event may queue another, hence several passes. Without them a check that no
        // warning opened could pass merely because the opening was still queued.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        navigator = new Navigator(window.get());
        navigator->setDurationScale(0);
        // The base page: it makes the depth 1, and a warning on top of it makes 2.
        navigator->replaceAll(new QWidget);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void init()
    {
        Lang::install(initializeI18n());
        // Set again before each test because `warningWithoutScreen` leaves the root null.
        Navigator::setRoot(navigator);
        Connection::switchPinning(false);
        Connection::setTimeouts({});
        startOffice(TestCertificate::generate());
        // The settings are built from the office, so they come after it has been started.
        Config::install(requesttest::officeConfig(*office));
    }

    void cleanup()
    {
        // A test may end with its warning still open, as `warningShowsOnceUntilRetry` does;
        // closing down to the base page keeps it out of the next test's depth.
        while (navigator->depth() > 1) {
            navigator->close(navigator->top());
        }
        Connection::switchPinning(false);
        Connection::setTimeouts({});
        office.reset();
    }

    void cleanupTestCase()
    {
        // The settings installed last point at an office that `cleanup` has already destroyed.
        Config::install(kelmtest::loopbackConfig());
        window.reset();
    }

    // The first two rows differ only in whether the extra CA is installed, so that alone explains
    // their outcomes. The two date rows keep the CA trusted, which leaves the dates as the reason
    // for refusal.
    void standardValidation_data()
    {
        QTest::addColumn<QString>("served");
        QTest::addColumn<bool>("trustExtraCa");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("extra CA trusted") << u"valid"_s << true << true;
        QTest::newRow("unknown issuer") << u"valid"_s << false << false;
        QTest::newRow("expired") << u"expired"_s << true << false;
        QTest::newRow("not yet valid") << u"notYetValid"_s << true << false;
    }

    // Pinning off: a certificate that fails is refused without a warning.
    void standardValidation()
    {
        QFETCH(QString, served);
        QFETCH(bool, trustExtraCa);
        QFETCH(bool, accepted);
        startOffice(certificateOfKind(served));
        Config config = requesttest::officeConfig(*office);
        if (!trustExtraCa) {
            config.extraCaFile.clear();
        }
        Config::install(config);

        const MyResult result = get(u"member"_s);

        QCOMPARE(result.status, accepted);
        // A refusal ends in the TLS handshake, before any HTTP is sent, so the office records 0
        // requests; the accepted row records 1.
        QCOMPARE(office->requests().size(), accepted ? 1 : 0);
        if (!accepted) {
            QCOMPARE(result.message, std::optional(Lang::get(u"secure_connection_failed"_s)));
        }
        settle();
        QVERIFY(!Connection::securityAlertShown());
        QCOMPARE(navigator->depth(), 1);
    }

    // Each refused row breaks one rule and keeps the others, so the expected reason points to that
    // rule. "expired", for example, has a trusted host and the pin of the very certificate served,
    // which leaves only its dates to refuse it.
    void pinCheck_data()
    {
        QTest::addColumn<QString>("served");
        QTest::addColumn<QStringList>("trustedHosts");
        QTest::addColumn<QString>("pin");  // "served", "other" or "none"
        QTest::addColumn<QString>("refusal");  // its translation key; empty: accepted

        const QStringList trusted{u"api.kelm.test"_s, u"test-api.kelm.test"_s, apiHost};
        QTest::newRow("match") << u"valid"_s << trusted << u"served"_s << QString();
        QTest::newRow("host not trusted") << u"valid"_s << QStringList{u"api.kelm.test"_s} << u"served"_s
                                          << u"certificate_host_not_trusted"_s;
        QTest::newRow("expired") << u"expired"_s << trusted << u"served"_s << u"certificate_expired"_s;
        QTest::newRow("not yet valid") << u"notYetValid"_s << trusted << u"served"_s
                                       << u"certificate_not_yet_valid"_s;
        QTest::newRow("renewed certificate") << u"valid"_s << trusted << u"other"_s
                                             << u"certificate_hash_mismatch"_s;
        QTest::newRow("no pin configured") << u"valid"_s << trusted << u"none"_s
                                           << u"certificate_hash_mismatch"_s;
    }

    void pinCheck()
    {
        QFETCH(QString, served);
        QFETCH(QStringList, trustedHosts);
        QFETCH(QString, pin);
        QFETCH(QString, refusal);
        const TestCertificate certificate = certificateOfKind(served);
        const TestCertificate other = TestCertificate::generate();
        startOffice(certificate);
        // "other" is the pin of a second certificate that the office never serves. With "none" the
        // pin is left unset, and the row expects the same refusal as for a wrong pin.
        pinTo(pin == u"served"_s ? certificate.pin() : pin == u"other"_s ? other.pin() : QString(), trustedHosts);
        if (!refusal.isEmpty()) {
            // The log says it in English.
            expectRefusal(Lang(QLocale(QLocale::English)).getString(refusal).value_or(refusal));
        }

        const MyResult result = get(u"member"_s);

        if (refusal.isEmpty()) {
            QVERIFY2(result.status, qPrintable(result.messageWS()));
            QCOMPARE(office->requests().size(), 1);
            settle();
            QCOMPARE(navigator->depth(), 1);
            QVERIFY(!Connection::securityAlertShown());
            return;
        }
        QVERIFY(!result.status);
        // A status code of 0 stands for no HTTP answer at all, as opposed to an answer with an
        // error status.
        QCOMPARE(result.statusCode, 0);
        QVERIFY(office->requests().isEmpty());  // the server never saw the request
        // The warning may open only after the request has returned, so this waits for it instead
        // of checking once.
        QTRY_VERIFY_WITH_TIMEOUT(shownAlert(), kelmtest::peerTimeout);
        // In the interface language, the refusal too.
        QCOMPARE(alertText("title"), u"🔒 Аюулгүй байдлын анхааруулга"_s);
        // The result above only says that the request failed; the host and the exact reason are
        // checked here.
        QCOMPARE(alertText("content"), u"⚠️ Итгэмжлэгдээгүй холболт\n127.0.0.1 — "_s + Lang::get(refusal));
        QCOMPARE(shownAlert()->retryButton()->text(), u"Дахин оролдох"_s);
        QCOMPARE(shownAlert()->exitButton()->text(), u"Программаас гарах"_s);
    }

    // The title is a quarter larger than the text, whether the program's font is sized in
    // pixels (as the program sizes it) or in points.
    void alertTitleIsAQuarterLarger_data()
    {
        QTest::addColumn<bool>("pixels");
        QTest::newRow("pixels") << true;
        QTest::newRow("points") << false;
    }
    void alertTitleIsAQuarterLarger()
    {
        QFETCH(bool, pixels);
        // A font sized in pixels reports a point size of -1. Scaling that by a quarter and setting
        // it would make Qt print this warning, which fails the "pixels" row.
        QTest::failOnWarning(QRegularExpression(u"Point size <= 0"_s));
        const QFont before = QApplication::font();
        QFont font = before;
        if (pixels) {
            font.setPixelSize(18);
        } else {
            font.setPointSizeF(12);
        }
        QApplication::setFont(font);
        SecurityAlert alert(u"127.0.0.1"_s, Lang::get(u"certificate_hash_mismatch"_s));
        // Put back before the checks, since a failed check returns from the function and would
        // leave the changed font to later tests.
        QApplication::setFont(before);
        const QFontInfo title(alert.findChild<QLabel *>(u"title"_s)->font());
        const QFontInfo content(alert.findChild<QLabel *>(u"content"_s)->font());
        QVERIFY(title.bold());
        // Pixel sizes are whole numbers, so a difference of 1 is allowed: text of 18 pixels asks
        // for a title of 22.5, and both 22 and 23 pass.
        QVERIFY2(qAbs(title.pixelSize() - content.pixelSize() * 1.25) <= 1,
                 qPrintable(u"%1 px over %2 px"_s.arg(title.pixelSize()).arg(content.pixelSize())));
    }

    void warningShowsOnceUntilRetry()
    {
        // The pin of a certificate made just now cannot match the one the office serves, so the
        // requests in this test are all refused.
        pinTo(TestCertificate::generate().pin());
        const QString mismatch = u"Certificate hash mismatch"_s;

        expectRefusal(mismatch);
        QVERIFY(!get(u"member"_s).status);
        QTRY_VERIFY_WITH_TIMEOUT(shownAlert(), kelmtest::peerTimeout);
        QCOMPARE(navigator->depth(), 2);

        // Refused again while it shows: no second warning.
        expectRefusal(mismatch);
        // The refusal is logged again although the warning is already open; only a second warning
        // is held back.
        QVERIFY(!get(u"member"_s).status);
        settle();
        QCOMPARE(navigator->depth(), 2);
        QVERIFY(Connection::securityAlertShown());

        // Neither the barrier nor the back action closes it.
        QVERIFY(kelmtest::tap(shownAlert()->parentWidget(), QPoint(3, 3)));
        QTest::keyClick(shownAlert(), Qt::Key_Escape);
        settle();
        // A wrongly started close would have finished during `settle`, so the warning still being
        // on top means that neither action reached it.
        QVERIFY(shownAlert());

        QVERIFY(kelmtest::tap(shownAlert()->retryButton()));
        QTRY_COMPARE_WITH_TIMEOUT(navigator->depth(), 1, kelmtest::peerTimeout);
        // Closing through "Retry" must clear this flag as well. If it stayed set, the refusal at
        // the end of the test would open no warning.
        QVERIFY(!Connection::securityAlertShown());
        QVERIFY(office->requests().isEmpty());  // "Retry" sends nothing again

        expectRefusal(mismatch);
        QVERIFY(!get(u"member"_s).status);
        QTRY_VERIFY_WITH_TIMEOUT(shownAlert(), kelmtest::peerTimeout);
    }

    // A connection made while no screen exists shows nothing, and stays silent until pinning is
    // switched.
    void warningWithoutScreen()
    {
        // Only the root is cleared. The navigator itself lives on, so its depth can still be read
        // below.
        Navigator::setRoot(nullptr);
        pinTo(TestCertificate::generate().pin());

        expectRefusal(u"Certificate hash mismatch"_s);
        QVERIFY(!get(u"member"_s).status);
        settle();
        QCOMPARE(navigator->depth(), 1);
        QVERIFY(Connection::securityAlertShown());

        Connection::switchPinning(false);
        QVERIFY(!Connection::securityAlertShown());
    }

    // The settings hold both the office's CA and a pin that does not match. The same settings
    // therefore accept the office while pinning is off and refuse it while pinning is on, so the
    // outcome shows which policy the current connection follows.
    void pinningSwitchDropsTheConnection()
    {
        Config config = requesttest::officeConfig(*office);
        config.trustedHosts = {apiHost};
        config.certificatePin = TestCertificate::generate().pin();
        Config::install(config);
        // Holding the shared pointer keeps the first connection alive, so a later one cannot take
        // over its address and compare equal by chance.
        const std::shared_ptr<Connection> standard = Connection::instance(navigator);
        Connection::switchPinning(false);
        // Switching to the value already in force is no change, and the connection stays the same
        // object.
        QCOMPARE(Connection::instance(navigator), standard);
        QVERIFY(get(u"member"_s).status);

        Connection::switchPinning(true);
        QVERIFY(Connection::pinningEnabled());
        QVERIFY(Connection::instance(navigator) != standard);
        expectRefusal(u"Certificate hash mismatch"_s);
        QVERIFY(!get(u"member"_s).status);
        QVERIFY(Connection::securityAlertShown());

        Connection::switchPinning(false);
        QVERIFY(!Connection::securityAlertShown());
        QVERIFY(get(u"member"_s).status);
        // Three requests were sent and 2 arrived: the one in the middle, under pinning, ended in
        // the handshake.
        QCOMPARE(office->requests().size(), 2);
    }

    // A connection kept alive under one trust is not reused under another: the same host and
    // port may be another server by now.
    void trustChangeDropsKeptConnections()
    {
        // Leaves behind a connection that could be kept alive. Host and port stay the same below
        // and only the CA changes, so reusing that connection would show up as a second success.
        QVERIFY(get(u"member"_s).status);
        const TestCertificate otherAuthority = TestCertificate::generate();
        Config config = requesttest::officeConfig(*office);
        config.extraCaFile = otherAuthority.pemFile();
        Config::install(config);

        const MyResult result = get(u"member"_s);

        QVERIFY(!result.status);
        QCOMPARE(result.message, std::optional(Lang::get(u"secure_connection_failed"_s)));
        QCOMPARE(office->requests().size(), 1);
    }

    // A request still waiting when the trust changes ends, cancelled, instead of waiting on a
    // network thread that is gone.
    void trustChangeEndsRequestsInFlight()
    {
        office->on("GET", u"member"_s, FakeResponse::noAnswer());
        std::optional<MyResult> waiting;
        // The target is a parameter, not a capture: parameters are copied into the coroutine's
        // frame, while captures stay in the lambda object and die with it.
        auto pending = [](std::optional<MyResult> &into) -> QCoro::Task<void> {
            into = co_await Utils::request(utils::myUrl(u"member"_s));
        };
        QCoro::Task<void> task = pending(waiting);
        // Waits until the office holds the request, so that the trust changes while it is in
        // flight and not before it was sent.
        QTRY_COMPARE_WITH_TIMEOUT(office->requests().size(), 1, kelmtest::peerTimeout);
        const TestCertificate otherAuthority = TestCertificate::generate();
        Config config = requesttest::officeConfig(*office);
        config.extraCaFile = otherAuthority.pemFile();
        Config::install(config);

        QVERIFY(!get(u"member"_s).status);

        QTRY_VERIFY_WITH_TIMEOUT(waiting.has_value(), kelmtest::peerTimeout);
        QVERIFY(!waiting->status);
        QCOMPARE(waiting->statusCode, 0);
        // Only the waiting request reached the office; the one sent under the new trust failed in
        // the handshake.
        QCOMPARE(office->requests().size(), 1);
    }

    // Whoever waited on a reply that the trust change ends may drop other replies or send a
    // new one at once: nothing is left waiting on a dropped network thread, nothing freed is
    // touched.
    void trustChangeMeetsWaitersThatActAtOnce()
    {
        office->on("GET", u"member"_s, FakeResponse::noAnswer());
        Config::install(requesttest::officeConfig(*office));
        HttpClient client;
        QNetworkReply *first = client.get(QNetworkRequest(office->url(u"member"_s)));
        QNetworkReply *second = client.get(QNetworkRequest(office->url(u"member"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(office->requests().size(), 2, kelmtest::peerTimeout);
        // Filled in by the handler below and cleared by itself if the reply is deleted, so the
        // later check cannot read a freed reply.
        QPointer<QNetworkReply> sentMeanwhile;
        // Runs as soon as `first` ends, while the trust change is still being dealt with. Deleting
        // `second` removes a reply that was in flight beside it, and the new request goes out from
        // within the handler.
        connect(first, &QNetworkReply::finished, this, [&] {
            delete second;
            sentMeanwhile = client.get(QNetworkRequest(office->url(u"member"_s)));
        });
        const TestCertificate otherAuthority = TestCertificate::generate();
        Config config = requesttest::officeConfig(*office);
        config.extraCaFile = otherAuthority.pemFile();
        Config::install(config);

        QScopedPointer<QNetworkReply> after(client.get(QNetworkRequest(office->url(u"member"_s))));
        // The handler must have run by the time the request for `after` has been made; otherwise
        // this is still null.
        QVERIFY(sentMeanwhile);
        QTRY_VERIFY_WITH_TIMEOUT(sentMeanwhile->isFinished() && after->isFinished(), kelmtest::peerTimeout);
        QCOMPARE(first->error(), QNetworkReply::OperationCanceledError);
        // `second` was already deleted in the handler and `after` is freed by its scoped pointer,
        // which leaves these two to delete by hand.
        delete first;
        delete sentMeanwhile;
    }

    // The dropped connection lives on until its requests have ended.
    void switchWhileInFlight()
    {
        // The office calls this to produce its answer, so the switch falls between the sending of
        // the request and the arrival of its reply.
        office->on("GET", u"member"_s, [](const kelmtest::RecordedRequest &) {
            Connection::switchPinning(true);
            return FakeResponse::envelope(QJsonValue(), true, u"answered"_s);
        });

        const MyResult result = get(u"member"_s);

        // Shows that the handler did switch pinning. The answer still arrives, although no pin was
        // set up that would let a new connection through.
        QVERIFY(Connection::pinningEnabled());
        QVERIFY(result.status);
        QCOMPARE(result.message, std::optional<QString>(u"answered"_s));
    }

    // The sign-in and the log get the same policy as the API requests.
    void plainClientFollowsThePin()
    {
        const TestCertificate served = office->certificate();
        pinTo(TestCertificate::generate().pin());
        expectRefusal(u"Certificate hash mismatch"_s);
        QCOMPARE(plainPost(u"token"_s), QNetworkReply::SslHandshakeFailedError);
        QVERIFY(office->requests().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(shownAlert(), kelmtest::peerTimeout);

        // Same office and same path, with only the pin changed, so the pin decides between the
        // handshake error and the answer.
        pinTo(served.pin());
        QCOMPARE(plainPost(u"token"_s), QNetworkReply::NoError);
        QCOMPARE(office->requests().size(), 1);
        // The plain client follows the certificate policy but must add no token of its own to the
        // post.
        QVERIFY(!office->requests().first().hasHeader("Authorization"));
    }

    // The rows stall at different stages. In "connect" the TCP connection opens but the TLS
    // handshake gets no reply, which is reported as failing to connect. In "receive" the handshake
    // succeeds and only the HTTP answer is missing.
    void timeouts_data()
    {
        QTest::addColumn<bool>("serverAnswersTls");
        QTest::addColumn<QString>("message");
        QTest::newRow("connect") << false << u"Сервертэй холбогдох хугацаа дууслаа."_s;
        QTest::newRow("receive") << true << u"Сервер хугацаандаа хариу өгсөнгүй."_s;
    }

    void timeouts()
    {
        QFETCH(bool, serverAnswersTls);
        QFETCH(QString, message);
        // A peer that takes the connection and never says a word.
        QTcpServer silent;
        // Nothing reads from or writes to the connections this server takes, so the client's TLS
        // greeting stays unanswered.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        if (serverAnswersTls) {
            office->on("GET", u"member"_s, FakeResponse::noAnswer());
        } else {
            Config config = Config::current();
            config.apiBase = u"https://127.0.0.1:%1/"_s.arg(silent.serverPort());
            Config::install(config);
        }
        // Both limits are 300 ms, so the message, not the time taken, tells which stage ran out.
        Connection::setTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
        // The shortened time-outs end it long before the standard ones (30 s and more) would.
        std::optional<MyResult> answered;
        // `ask` is a named variable because its capture lives in the lambda object, which must
        // outlast the running coroutine.
        const auto ask = [&answered]() -> QCoro::Task<void> {
            answered = co_await Utils::request(utils::myUrl(u"member"_s));
        };
        QCoro::Task<void> asking = ask();
        QTRY_VERIFY_WITH_TIMEOUT(answered.has_value(), kelmtest::peerTimeout);
        const MyResult result = *answered;
        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 0);
        QCOMPARE(result.message, std::optional<QString>(message));
        // In the "connect" row the request went to `silent`, so the office has seen nothing.
        QCOMPARE(office->requests().size(), serverAnswersTls ? 1 : 0);
    }

    // A request that gets no answer is told in the interface language, whatever Qt said, and
    // never with its address; Qt's English words go to the log alone.
    void failuresReadInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("told");    // the connection's text, as its translation key
        QTest::addColumn<QString>("shown");   // the request path's, which the user reads
        QTest::addColumn<QString>("detail");  // a part of Qt's words for the log
        const QString closed = u"connection_closed_before_answer"_s;
        QTest::newRow("refused port") << u"refused"_s << u"connection_refused"_s << u"connection_refused"_s
                                      << u"refused"_s;
        QTest::newRow("closed before the answer") << u"hang up"_s << closed << closed << u"closed"_s;
        QTest::newRow("closed before the handshake") << u"close at once"_s << closed << closed << u"closed"_s;
        QTest::newRow("untrusted certificate") << u"untrusted"_s << u"secure_connection_failed"_s
                                               << u"secure_connection_failed"_s << u"SSL"_s;
        QTest::newRow("no web address") << u"scheme"_s << u"server_not_reached"_s << u"server_not_reached"_s
                                        << u"protocol"_s;
        // ".invalid" never resolves (no public address is reached); the request path asks to
        // check the internet.
        QTest::newRow("host not found") << u"lookup"_s << u"server_not_found"_s << u"check_your_internet_connection"_s
                                        << u"not found"_s;
    }
    void failuresReadInTheInterfaceLanguage()
    {
        QFETCH(QString, peer);
        QFETCH(QString, told);
        QFETCH(QString, shown);
        QFETCH(QString, detail);
        QTcpServer closing;
        QVERIFY(closing.listen(QHostAddress::LocalHost));
        // Takes connections until none is pending and closes each without a TLS byte, which is the
        // peer that "close at once" needs. The sockets are deleted later, once control is back in
        // the event loop.
        connect(&closing, &QTcpServer::newConnection, &closing, [&closing] {
            while (QTcpSocket *socket = closing.nextPendingConnection()) {
                socket->close();
                socket->deleteLater();
            }
        });
        // Starts from the office's settings, and each branch changes one of them. "hang up" has no
        // branch, because there the settings are right and the office itself drops the connection.
        Config config = Config::current();
        if (peer == u"refused") {
            config.apiBase = u"https://127.0.0.1:%1/"_s.arg(kelmtest::unusedPort());
        } else if (peer == u"close at once") {
            config.apiBase = u"https://127.0.0.1:%1/"_s.arg(closing.serverPort());
        } else if (peer == u"untrusted") {
            config.extraCaFile.clear();
        } else if (peer == u"scheme") {
            config.apiBase = u"kelm://127.0.0.1/"_s;
        } else if (peer == u"lookup") {
            config.apiBase = u"https://kelm.invalid/"_s;
        }
        Config::install(config);
        office->on("GET", u"member"_s, peer == u"hang up" ? FakeResponse::hangUp() : FakeResponse::envelope());
        // The password is in the query so that the last check can tell whether the address got
        // into the text for the log.
        const QString url = utils::myUrl(u"member"_s, u"password=S3cret"_s);

        const MyResult result = get(u"member"_s);
        // Asks again one layer below `Utils::request`, where the connection's own text and the
        // detail for the log can be seen. In the "lookup" row the two layers differ: the
        // connection says that the server was not found, the request path asks to check the
        // internet.
        const Connection::Answer answer = QCoro::waitFor(Connection::instance(navigator)->send(
            HttpRequestType::get, QUrl(url), OrderedJson(), Connection::Effect::read));

        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 0);
        QCOMPARE(result.message, std::optional(Lang::get(shown)));
        // The interface language is written in Cyrillic, so a Latin letter or a digit would mean
        // that Qt's words, a host or a port had slipped into the message.
        QVERIFY2(!result.message->contains(QRegularExpression(u"[A-Za-z0-9]"_s)), qPrintable(*result.message));
        QVERIFY(answer.failed);
        QCOMPARE(answer.errorText, Lang::get(told));
        QVERIFY2(answer.errorDetail.contains(detail, Qt::CaseInsensitive), qPrintable(answer.errorDetail));
        QVERIFY2(!answer.errorDetail.contains(u"S3cret"_s), qPrintable(answer.errorDetail));
    }

    void clientsKeepNoCookies()
    {
        FakeResponse withCookie = FakeResponse::envelope();
        withCookie.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("session=abc; Path=/")));
        office->on("GET", u"member"_s, withCookie);

        QVERIFY(get(u"member"_s).status);
        QVERIFY(get(u"member"_s).status);

        QCOMPARE(office->requests().size(), 2);
        // The first answer set a cookie for the whole site, which a client with an ordinary cookie
        // jar would have sent back with the second request.
        QVERIFY(!office->requests().last().hasHeader("Cookie"));
    }

    // The extra CA file is read once, and again when it is rewritten in place: another office
    // whose authority now fills the same file is trusted.
    void extraCaFileRewrittenInPlace()
    {
        QTemporaryDir folder;
        const QString caFile = folder.filePath(u"ca.pem"_s);
        const auto trustOnly = [&caFile](const FakeBackOffice &trusted) {
            // `QFile::copy` does not overwrite, so the old file has to go first. On the first call
            // there is nothing to remove, and the failure is ignored.
            QFile::remove(caFile);
            return QFile::copy(trusted.certificate().pemFile(), caFile);
        };
        QVERIFY(trustOnly(*office));
        Config config = requesttest::officeConfig(*office);
        config.extraCaFile = caFile;
        Config::install(config);
        QVERIFY(get(u"member"_s).status);
        // The second request under an unchanged file gives what was read from it a chance to be
        // reused before the file is rewritten.
        QVERIFY(get(u"member"_s).status);

        FakeBackOffice other;
        QVERIFY(other.start(TestCertificate::generate()));
        other.on("GET", u"member"_s, FakeResponse::envelope());
        // The path stays the same and only the content changes, so comparing the path alone would
        // miss the new authority.
        QVERIFY(trustOnly(other));
        config = requesttest::officeConfig(other);
        config.extraCaFile = caFile;
        Config::install(config);

        QVERIFY(get(u"member"_s).status);
        QCOMPARE(other.requests().size(), 1);
        QCOMPARE(office->requests().size(), 2);
    }

    // Installed at start-up, the policy reaches clients made anywhere in the process.
    void installMakesThePolicyTheDefault()
    {
        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        MyHttpOverrides::install();
        // Given no configuration of its own, so it can accept the office's certificate only
        // through the process-wide default.
        QNetworkAccessManager anyClient;
        QNetworkReply *reply = anyClient.get(QNetworkRequest(office->url(u"member"_s)));
        QCoro::waitFor(qCoro(reply).waitForFinished());
        // The default belongs to the whole process. It is put back before the checks, since a
        // failed one returns at once and would leave it changed for later tests.
        QSslConfiguration::setDefaultConfiguration(saved);

        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(office->requests().size(), 1);
        delete reply;
    }
};

// The include that follows is needed because a class with `Q_OBJECT` is declared in a source file:
// it brings in the code that moc generates for it.
KELM_TEST(TestConnection)
#include "tst_connection.moc"
