// The local service client against the fake service: what each operation sends, what each
// answer becomes, the version rules and the restart they start.

#include "components/widgets/copyRight.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/serviceProcess.h"
#include "localize/lang.h"
#include "models/localServices.h"
#include "receiptSamples.h"
#include "support/fakeLocalService.h"
#include "support/loopbackConfig.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;
using kelmtest::FakeLocalService;
using kelmtest::FakeResponse;
using kelmtest::LocalServiceOperation;
using kelmtest::RecordedRequest;

using ServiceCall = std::function<QCoro::Task<MyResult>()>;
using HeaderList = QList<QPair<QByteArray, QByteArray>>;
// QTest columns need their types known to Qt's meta-type system, and the macro has to stand
// outside any namespace. HeaderList needs no line of its own, since Qt handles lists and pairs of
// known types.
Q_DECLARE_METATYPE(ServiceCall)
Q_DECLARE_METATYPE(kelmtest::FakeResponse)
Q_DECLARE_METATYPE(kelmtest::LocalServiceOperation)

namespace {

// The password has letters outside ASCII on purpose: the header cases check that it goes out as
// UTF-8. The token and the port are both set, though each kind of purchase sends only one of them.
CardPurchase demoPurchase(double amount, int paymentType)
{
    CardPurchase purchase;
    purchase.userName = u"99001122"_s;
    purchase.password = u"Хангай-2024"_s;
    purchase.terminalId = u"T-01"_s;
    purchase.devport = u"COM3"_s;
    purchase.amount = amount;
    purchase.saleId = u"sale-457"_s;
    purchase.saleNo = 57;
    purchase.token = u"token-abc"_s;
    purchase.paymentType = paymentType;
    return purchase;
}

// getVersion() gives a plain text, so it is wrapped to fit the tables with the other calls. The
// wrapper reports success in every case; a failed query shows only as empty data.
ServiceCall versionCall()
{
    return []() -> QCoro::Task<MyResult> {
        const QString version = co_await LocalService::getVersion();
        co_return MyResult::success(version);
    };
}

// The printer name is copied into the call, because the table keeps the call long after the
// reference passed here has ended.
ServiceCall printCall(bool noVat, const QString &printer = u"Pos58"_s)
{
    return [noVat, printer]() { return LocalService::print(receiptSamples::paidSale(), printer, noVat); };
}

// The VAT argument is left out, so that the header table can check what the default sends.
ServiceCall printWithDefaultVat()
{
    return []() { return LocalService::print(receiptSamples::paidSale(), u"Pos80"_s); };
}

ServiceCall payCall(const LocalServiceHeaders &headers)
{
    return [headers]() { return LocalService::pay(headers); };
}

ServiceCall settlementCall()
{
    return []() { return LocalService::settlementGolomt(u"T-01"_s); };
}

ServiceCall lastTransactionCall()
{
    return []() { return LocalService::getLastTransactionKhaan(); };
}

// The headers the client chose: those Qt adds to every request left out.
HeaderList clientHeaders(const RecordedRequest &request)
{
    // The list is in lower case and each name is lowered before the lookup. The headers that
    // remain keep their order and repeats, so a comparison covers those as well.
    static const QList<QByteArray> transport{"host", "connection", "accept-encoding",
                                             "accept-language", "user-agent", "content-length"};
    HeaderList chosen;
    for (const auto &header : request.headers) {
        if (!transport.contains(header.first.toLower())) {
            chosen.append(header);
        }
    }
    return chosen;
}

}  // namespace

// One fake service on one port serves all cases. init() brings it back to a known state before
// each data row, so a case may stop it or change its answers without putting them back.
class TestLocalServiceClient : public QObject {
    Q_OBJECT

    FakeLocalService service;
    // Holds the script and the files it writes, and removes them when the test object goes.
    QTemporaryDir dir;
    quint16 port = 0;
    // Raised by init(), which QTest runs before every data row and not just before every function,
    // so each row gets a file of its own.
    int caseNumber = 0;

    // The service program: a script that notes each start and its argument in the file that
    // its environment names. Each case names its own, so that a copy started late by the case
    // before (a busy machine runs the script long after its start) does not count here.
    QString program() const { return dir.filePath(u"Kelm.Local.Client"_s); }
    QString startsFile() const { return dir.filePath(u"started-%1"_s.arg(caseNumber)); }
    // A file that cannot be opened counts as no start: the script creates it when it first runs.
    QByteArray starts() const
    {
        QFile file(startsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Waits in an event loop until the task ends, so sockets and timers go on working meanwhile.
    MyResult run(const ServiceCall &call) { return QCoro::waitFor(call()); }

private Q_SLOTS:
    void initTestCase()
    {
        // Only the two texts that the cases look for are installed; the expected messages below
        // have to match them.
        Lang::install({{u"mn"_s,
                        {{u"server_did_not_answer_in_time"_s, u"The server did not answer in time."_s},
                         {u"connection_refused"_s, u"Сервер холболтыг хүлээж авсангүй."_s}}}});
        QVERIFY(service.start());
        // The port is known only once the service listens, so the service is started before the
        // configuration that names the port is built.
        port = service.port();
        QFile script(program());
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Writes each argument in brackets on a line of its own, which makes spaces around it
        // visible: " start " becomes "[ start ]". The file is appended to, so two starts leave two
        // lines.
        script.write("#!/bin/sh\nprintf '[%s]\\n' \"$@\" >> \"$KELM_TEST_STARTS\"\n");
        // Closed before it can be run, so that its whole text is on disk by then.
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        Config config = kelmtest::loopbackConfig();
        config.localServicePort = port;
        config.localServiceProgram = program();
        Config::install(config);
        // In order: connecting, the version query, and any other answer. The last two are cut to
        // half a second because the cases that hang wait them out in full.
        LocalService::setTimeouts({std::chrono::milliseconds(5000), std::chrono::milliseconds(500),
                                   std::chrono::milliseconds(500)});
        // Restarts are waited for in several cases; cleanupTestCase() puts the 700 ms back.
        ServiceProcess::setStartDelay(std::chrono::milliseconds(1));
    }

    void init()
    {
        // The case before may have stopped the service. It must come back on the same port, since
        // the installed configuration still names that one.
        if (!service.isListening()) {
            QVERIFY(service.start(port));
        }
        // Many cases count requests, so those of the case before must not be among them.
        service.reset();
        ++caseNumber;
        // A started program inherits the environment as it is at that moment, so the new name must
        // be set before the case can cause a restart.
        qputenv("KELM_TEST_STARTS", QFile::encodeName(startsFile()));
    }

    void cleanupTestCase()
    {
        // A failed query restarts the service in the background; joined here, a restart still
        // under way ends in this class rather than being joined by the next class's restart.
        QCoro::waitFor(LocalService::restart());
        // Removed only after the restart above has been joined, since its script still reads the
        // variable.
        qunsetenv("KELM_TEST_STARTS");
        // The time-outs, the delay and the configuration are shared by the whole program, so they
        // must not stay as set here for the test classes that run after this one.
        LocalService::setTimeouts({});
        ServiceProcess::setStartDelay(std::chrono::milliseconds(700));
        Config::install(kelmtest::loopbackConfig());
    }

    void headerSets_data()
    {
        QTest::addColumn<ServiceCall>("call");
        QTest::addColumn<QByteArray>("method");
        // The headers are compared as a list, so their order is part of what is expected.
        QTest::addColumn<HeaderList>("headers");
        QTest::addColumn<QByteArray>("body");

        const QByteArray json = "application/json";
        QTest::newRow("version") << versionCall() << QByteArray("GET")
                                 << HeaderList{{"content-type", json}, {"getversion", "need"}}
                                 << QByteArray();
        QTest::newRow("print, no VAT")
            << printCall(true) << QByteArray("POST")
            << HeaderList{{"content-type", json}, {"print", "Pos58"}, {"novat", "true"}}
            << receiptSamples::paidSalePayload();
        QTest::newRow("print, VAT by default")
            << printWithDefaultVat() << QByteArray("POST")
            << HeaderList{{"content-type", json}, {"print", "Pos80"}, {"novat", "false"}}
            << receiptSamples::paidSalePayload();
        // A whole amount goes out with a decimal: 300 becomes "300.0". This purchase sends the
        // token and leaves out the port.
        QTest::newRow("Golomt purchase of 300")
            << payCall(golomtPurchaseHeaders(demoPurchase(300, 16))) << QByteArray("GET")
            << HeaderList{{"content-type", json},         {"purchasegolomt", "yes"},
                          {"username", "99001122"},       {"password", u"Хангай-2024"_s.toUtf8()},
                          {"terminalid", "T-01"},         {"amount", "300.0"},
                          {"saleid", "sale-457"},         {"token", "token-abc"},
                          {"paymenttype", "16"}}
            << QByteArray();
        // The sale number 57 goes out twice, as saleno and as the value of the header that names
        // the operation. The port is sent and the token, though set in the purchase, is not.
        QTest::newRow("Khaan purchase of 250.5, no token")
            << payCall(khaanPurchaseHeaders(demoPurchase(250.5, 24))) << QByteArray("GET")
            << HeaderList{{"content-type", json},   {"saleno", "57"},
                          {"purchasekhaan", "57"},  {"username", "99001122"},
                          {"password", u"Хангай-2024"_s.toUtf8()},
                          {"terminalid", "T-01"},   {"port", "COM3"},
                          {"amount", "250.5"},      {"saleid", "sale-457"},
                          {"paymenttype", "24"}}
            << QByteArray();
        QTest::newRow("settlement")
            << settlementCall() << QByteArray("GET")
            << HeaderList{{"content-type", json}, {"settlementgolomt", "settlement"}, {"terminalid", "T-01"}}
            << QByteArray();
        QTest::newRow("last transaction")
            << lastTransactionCall() << QByteArray("GET")
            << HeaderList{{"content-type", json}, {"getlasttransactionkhaan", "check"}}
            << QByteArray();
    }

    void headerSets()
    {
        QFETCH(ServiceCall, call);
        QFETCH(QByteArray, method);
        QFETCH(HeaderList, headers);
        QFETCH(QByteArray, body);

        // No answer is set for these rows, so they rely on the fake service answering each
        // operation with success by itself.
        QCOMPARE(run(call).statusCode, 200);
        const RecordedRequest sent = service.requests().last();
        QCOMPARE(sent.method, method);
        // Every operation goes to the same empty path; the service can tell them apart only by the
        // headers.
        QCOMPARE(sent.path, QString());
        QCOMPARE(clientHeaders(sent), headers);
        QCOMPARE(sent.body, body);
    }

    void answers_data()
    {
        QTest::addColumn<ServiceCall>("call");
        QTest::addColumn<LocalServiceOperation>("operation");
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<bool>("stopped");  // nothing listens
        QTest::addColumn<bool>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");  // the message, or a part of it for platform texts

        const QString unreachable = u"Сервистэй холбогдож чадсангүй!"_s;
        // Told in the interface language (a Mongolian table here), never in Qt's English.
        const QString refused = u"Сервер холболтыг хүлээж авсангүй."_s;
        // Fills the response column in rows where the service is stopped and the answer is never
        // sent.
        const FakeResponse anyAnswer = FakeResponse::raw(200);
        const QByteArray cyrillic = u"{\"status\":false,\"message\":\"Гүйлгээ олдсонгүй\",\"data\":null}"_s.toUtf8();
        const auto print = LocalServiceOperation::print;
        const auto khaan = LocalServiceOperation::purchaseKhaan;
        const auto last = LocalServiceOperation::lastTransactionKhaan;
        const auto settle = LocalServiceOperation::settlementGolomt;
        const ServiceCall pay = payCall(khaanPurchaseHeaders(demoPurchase(1500, 24)));

        // Printing goes by the HTTP status alone: a body that is not JSON still gives success with
        // an empty message.
        QTest::newRow("print: 200 with any body")
            << printCall(false) << print << FakeResponse::raw(200, "not json", "text/html") << false
            << true << 200 << QString();
        // The result's code is 0 and not 500; the HTTP status appears only in the message.
        QTest::newRow("print: 500") << printCall(false) << print << FakeResponse::raw(500) << false
                                    << false << 0 << u"Алдаа гарлаа 500"_s;
        QTest::newRow("print: refused") << printCall(false) << print << anyAnswer << true << false
                                        << 0 << unreachable;
        QTest::newRow("print: closed before answering")
            << printCall(false) << print << FakeResponse::hangUp() << false << false << 0 << unreachable;
        // Ends when the answer time-out of 500 ms runs out. The text looked for is part of the one
        // installed in initTestCase().
        QTest::newRow("print: hangs") << printCall(false) << print << FakeResponse::noAnswer() << false
                                      << false << 0 << u"did not answer in time"_s;
        // The service did answer here, so the code is 200 although its own status is false, and
        // its message is passed on as it came. A code of 0 is left for answers that never came or
        // could not be used.
        QTest::newRow("pay: envelope") << pay << khaan
                                       << FakeResponse::envelope(QJsonValue::Null, false, u"Карт уншсангүй"_s)
                                       << false << false << 200 << u"Карт уншсангүй"_s;
        QTest::newRow("pay: 500") << pay << khaan << FakeResponse::raw(500) << false << false << 0
                                  << u"Алдаа гарлаа 500"_s;
        QTest::newRow("pay: refused") << pay << khaan << anyAnswer << true << false << 0 << unreachable;
        // Unlike printing, a payment needs a readable answer: a 200 with a body that is not JSON,
        // or with JSON that has no status, is a failure with code 0.
        QTest::newRow("pay: not JSON") << pay << khaan << FakeResponse::raw(200, "<html>") << false
                                       << false << 0 << u"not a JSON object"_s;
        QTest::newRow("pay: no status") << pay << khaan << FakeResponse::json(QJsonObject{{u"data"_s, 1}})
                                        << false << false << 0 << u"status"_s;
        QTest::newRow("settlement: 404") << settlementCall() << settle << FakeResponse::raw(404) << false
                                         << false << 0 << u"Алдаа гарлаа 404"_s;
        // Settlement and the last transaction pass on the text of the connection error, where
        // printing and paying give their own fixed message.
        QTest::newRow("settlement: refused gives the error's text")
            << settlementCall() << settle << anyAnswer << true << false << 0 << refused;
        QTest::newRow("last transaction: refused gives the error's text")
            << lastTransactionCall() << last << anyAnswer << true << false << 0 << refused;
        QTest::newRow("last transaction: hangs")
            << lastTransactionCall() << last << FakeResponse::noAnswer() << false << false << 0
            << u"did not answer in time"_s;
        // The next three rows send the same UTF-8 bytes and differ only in the content type, which
        // decides how the bytes are read.
        QTest::newRow("JSON without charset is UTF-8")
            << lastTransactionCall() << last << FakeResponse::raw(200, cyrillic) << false << false
            << 200 << u"Гүйлгээ олдсонгүй"_s;
        QTest::newRow("a named charset is used")
            << lastTransactionCall() << last
            << FakeResponse::raw(200, cyrillic, "text/plain; charset=utf-8") << false << false << 200
            << u"Гүйлгээ олдсонгүй"_s;
        // Each Cyrillic letter is two bytes in UTF-8, so read as Latin-1 it turns into two
        // characters. The expected text is made by the same misreading.
        QTest::newRow("otherwise Latin-1")
            << lastTransactionCall() << last << FakeResponse::raw(200, cyrillic, "text/plain") << false
            << false << 200 << QString::fromLatin1(u"Гүйлгээ олдсонгүй"_s.toUtf8());
    }

    void answers()
    {
        QFETCH(ServiceCall, call);
        QFETCH(LocalServiceOperation, operation);
        QFETCH(FakeResponse, response);
        QFETCH(bool, stopped);
        QFETCH(bool, status);
        QFETCH(int, code);
        QFETCH(QString, message);

        service.on(operation, response);
        if (stopped) {
            // From here the port refuses connections; init() starts the service again for the next
            // row.
            service.stop();
        }
        const MyResult result = run(call);
        QCOMPARE(result.status, status);
        QCOMPARE(result.statusCode, code);
        QVERIFY(result.message.has_value());
        // An empty expectation means that the message itself must be empty; any other has only to
        // be contained in it, because the full text may come from the platform.
        QVERIFY2(message.isEmpty() ? result.message->isEmpty() : result.message->contains(message),
                 qPrintable(*result.message));
    }

    // Whatever happens to the connection, no operation reaches the service twice: a purchase
    // sent again would charge the card again, a receipt would print again.
    void everyOperationArrivesOnce_data()
    {
        QTest::addColumn<ServiceCall>("call");
        QTest::addColumn<LocalServiceOperation>("operation");
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<QString>("message");  // empty: the platform's text

        const QString unreachable = u"Сервистэй холбогдож чадсангүй!"_s;
        const QList<std::tuple<const char *, ServiceCall, LocalServiceOperation, QString>> operations{
            {"version", versionCall(), LocalServiceOperation::version, QString()},
            {"print", printCall(false), LocalServiceOperation::print, unreachable},
            {"Golomt purchase", payCall(golomtPurchaseHeaders(demoPurchase(300, 16))),
             LocalServiceOperation::purchaseGolomt, unreachable},
            {"Khaan purchase", payCall(khaanPurchaseHeaders(demoPurchase(300, 24))),
             LocalServiceOperation::purchaseKhaan, unreachable},
            {"settlement", settlementCall(), LocalServiceOperation::settlementGolomt, QString()},
            {"last transaction", lastTransactionCall(), LocalServiceOperation::lastTransactionKhaan, QString()}};
        // Each of the six operations meets both ways of breaking the connection, which makes
        // twelve rows.
        for (const auto &[name, call, operation, message] : operations) {
            QTest::addRow("%s, closed before answering", name) << call << operation << FakeResponse::hangUp() << message;
            QTest::addRow("%s, not HTTP", name) << call << operation << FakeResponse::garbage() << message;
        }
    }

    void everyOperationArrivesOnce()
    {
        QFETCH(ServiceCall, call);
        QFETCH(LocalServiceOperation, operation);
        QFETCH(FakeResponse, response);
        QFETCH(QString, message);

        service.on(operation, response);
        const MyResult result = run(call);
        // The version call reports success even when the query failed, so the failure is seen in
        // its empty data.
        if (operation == LocalServiceOperation::version) {
            QCOMPARE(result.data.toString(), QString());
        } else {
            QVERIFY(!result.status);
            QCOMPARE(result.statusCode, 0);
            // Where the client has a fixed message it must match in full; where the text is the
            // platform's, it is enough that there is one.
            QVERIFY2(message.isEmpty() ? !result.message->isEmpty() : *result.message == message,
                     qPrintable(*result.message));
        }
        // A second arrival would come before the first answer is given up on; wait a little more.
        kelmtest::letTimerTicksPass(std::chrono::milliseconds(50), 4);
        QCOMPARE(service.requests(operation).size(), 1);
    }

    // A service busy with a purchase answers its version late: it is not restarted under the
    // purchase, and printing goes on without a restart.
    void aSlowServiceIsNotRestarted()
    {
        service.on(LocalServiceOperation::version, FakeResponse::noAnswer());
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), QString());
        // isRunning() asks the service again, so this is a second query that waits in vain. It
        // answers false, and still that must not lead to a restart.
        QVERIFY(!QCoro::waitFor(LocalService::isRunning()));
        QVERIFY(run(printCall(false)).status);
        QCOMPARE(service.requests(LocalServiceOperation::print).size(), 1);
        // That nothing was started can be seen only after a start has had time to show.
        kelmtest::letTimerTicksPass(std::chrono::milliseconds(50), 4);
        QCOMPARE(starts(), QByteArray());
    }

    // A purchase waits on the customer at the terminal: no time-out cuts it off, not even the
    // connect time-out (Qt tells nothing when a request without a body has gone out).
    void purchaseWaitsForTheCustomer()
    {
        // Kept so that only the connect time-out differs during this case and all three can be put
        // back.
        const LocalService::Timeouts before = LocalService::timeouts();
        LocalService::setTimeouts({std::chrono::milliseconds(200), before.version, before.answer});
        service.on(LocalServiceOperation::purchaseKhaan, FakeResponse::noAnswer());
        std::optional<MyResult> result;
        // Started without waiting, since waiting here would block until an answer that does not
        // come. The result stays empty for as long as the purchase is open.
        detached(payCall(khaanPurchaseHeaders(demoPurchase(300, 24)))(), &service,
                 [&result](const MyResult &answer) { result = answer; });
        // Five ticks of 200 ms go well past the connect time-out of 200 ms and the answer time-out
        // of 500 ms, so either one would have ended the purchase by now.
        kelmtest::letTimerTicksPass(std::chrono::milliseconds(200), 5);
        LocalService::setTimeouts(before);
        QVERIFY(!result);
        QCOMPARE(service.requests(LocalServiceOperation::purchaseKhaan).size(), 1);
        // Stopping the service breaks the open connection. That has to end the wait, with the
        // message for a service that cannot be reached.
        service.stop();
        QTRY_VERIFY_WITH_TIMEOUT(result, kelmtest::peerTimeout);
        QCOMPARE(result->messageWS(), u"Сервистэй холбогдож чадсангүй!"_s);
    }

    void printRestartsAServiceThatDoesNotAnswer()
    {
        // A 503 is an answer that came at once and is an error, unlike silence, so it does lead to
        // a restart. The receipt is still printed afterwards, and only once.
        service.on(LocalServiceOperation::version, FakeResponse::raw(503));
        const MyResult result = run(printCall(false));
        QVERIFY(result.status);
        // The failed query starts a restart, and the one print asks for joins it: one copy starts.
        QTRY_COMPARE_WITH_TIMEOUT(starts(), QByteArray("[ start ]\n"), kelmtest::peerTimeout);
        // The check above passes as soon as one start is noted; a second copy would show only
        // after a little more time.
        kelmtest::settle();
        QCOMPARE(starts(), QByteArray("[ start ]\n"));
        QCOMPARE(service.requests(LocalServiceOperation::print).size(), 1);
    }

    void buildErrorSendsNothing()
    {
        MemberSale sale = receiptSamples::paidSale();
        // The table number is optional in the sale but needed for the payload. Without it the
        // payload cannot be built, the message names the field, and the print request is not sent.
        sale.tableNo.reset();
        const MyResult result = QCoro::waitFor(LocalService::print(sale, u"Pos80"_s));
        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 0);
        QVERIFY(result.message->contains(u"tableNo"_s));
        QVERIFY(service.requests(LocalServiceOperation::print).isEmpty());
    }

    void versionRules_data()
    {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<bool>("stopped");
        // "returned" is what the query itself gives, "stored" is the version remembered
        // afterwards: a failed query returns an empty text but leaves the stored one alone.
        QTest::addColumn<QString>("returned");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("restarted");

        const QString before = u"1.0.0"_s;
        QTest::newRow("a version") << FakeResponse::envelope(u"2.4.1"_s) << false << u"2.4.1"_s
                                   << u"2.4.1"_s << false;
        // An answer with status false gives no version, yet it shows that the service is alive, so
        // there is no restart.
        QTest::newRow("status false: no restart")
            << FakeResponse::error(u"busy"_s) << false << QString() << before << false;
        QTest::newRow("500") << FakeResponse::raw(500) << false << QString() << before << true;
        QTest::newRow("not JSON") << FakeResponse::raw(200, "ok") << false << QString() << before << true;
        // The number 5 is not taken as a version, and the service is restarted just as for an
        // answer that cannot be read.
        QTest::newRow("data not a text is not kept")
            << FakeResponse::envelope(5) << false << QString() << before << true;
        // The answer given here is never sent, because the service is stopped first.
        QTest::newRow("refused") << FakeResponse::raw(200) << true << QString() << before << true;
        QTest::newRow("not HTTP") << FakeResponse::garbage() << false << QString() << before << true;
        QTest::newRow("hangs: slow, not restarted") << FakeResponse::noAnswer() << false << QString() << before
                                                    << false;
    }

    void versionRules()
    {
        QFETCH(FakeResponse, response);
        QFETCH(bool, stopped);
        QFETCH(QString, returned);
        QFETCH(QString, stored);
        QFETCH(bool, restarted);

        // A good query comes first, so that 1.0.0 is stored and a later failure that wrongly
        // overwrote it would show.
        service.on(LocalServiceOperation::version, FakeResponse::envelope(u"1.0.0"_s));
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), u"1.0.0"_s);
        service.on(LocalServiceOperation::version, response);
        if (stopped) {
            service.stop();
        }
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), returned);
        QCOMPARE(LocalService::version(), stored);
        // This asks the service a second time and gets the same answer, so it is true exactly when
        // the first query returned a version. It also means that two failures, not one, may start
        // a restart.
        QCOMPARE(QCoro::waitFor(LocalService::isRunning()), !returned.isEmpty());
        if (restarted) {
            // Each of the two queries that failed restarted the service in the background (the
            // second joins the first when it still runs: one copy starts then); a restart still
            // under way would start it in the next case.
            QTRY_VERIFY_WITH_TIMEOUT(!starts().isEmpty(), kelmtest::peerTimeout);
            kelmtest::letTimerTicksPass(std::chrono::milliseconds(50), 4);
            const QByteArray started = starts();
            // One line if the second restart joined the first, two if the first had already ended;
            // which of them happens depends on timing.
            QVERIFY2(started == "[ start ]\n" || started == "[ start ]\n[ start ]\n", started.constData());
        } else {
            // Waits as long as the other branch does, so that an unwanted start has time to be
            // noted.
            kelmtest::letTimerTicksPass(std::chrono::milliseconds(50), 4);
            QCOMPARE(starts(), QByteArray());
        }
    }

    void footerFollowsTheVersion()
    {
        // Made before the query, so the new version can reach its text only by an update while the
        // footer exists.
        CopyRight footer;
        service.on(LocalServiceOperation::version, FakeResponse::envelope(u"3.1.0"_s));
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), u"3.1.0"_s);
        QVERIFY2(footer.text().contains(u" (Lh3.1.0)"_s), qPrintable(footer.text()));

        service.on(LocalServiceOperation::version, FakeResponse::raw(500));
        QCOMPARE(QCoro::waitFor(LocalService::getVersion()), QString());
        // A failed query must not take the version away from a footer that already shows it.
        QVERIFY(footer.text().contains(u" (Lh3.1.0)"_s));
        // Made after the failure, so its text comes from the stored version and not from the
        // latest answer.
        CopyRight later;
        QVERIFY(later.text().contains(u" (Lh3.1.0)"_s));
    }
};

KELM_TEST(TestLocalServiceClient)
#include "tst_localServiceClient.moc"
