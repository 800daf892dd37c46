/*
 * Runs NetworkPrinter against a fake printer on the local machine and checks the result codes,
 * their messages and the bytes that arrive. The calls are coroutines, so QCoro::waitFor runs the
 * event loop until each one has a result. The order is connect, any number of tickets, then
 * disconnect; a ticket sent after a failed connect gets code 3.
 */
#include "services/networkPrinter.h"
#include "support/fakeLabelPrinter.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeLabelPrinter;

class TestNetworkPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void connectFailures_data()
    {
        QTest::addColumn<FakeLabelPrinter::Mode>("mode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");  // -1: the fake printer's
        QTest::newRow("refused") << FakeLabelPrinter::Mode::refuse << u"127.0.0.1"_s << -1;
        QTest::newRow("never answers") << FakeLabelPrinter::Mode::hang << u"127.0.0.1"_s << -1;
        QTest::newRow("port 0") << FakeLabelPrinter::Mode::print << u"127.0.0.1"_s << 0;
        // Ports 0 and 70000 lie outside the usable range of 1 to 65535 and must end in the same
        // code 2 as a refused connection.
        QTest::newRow("port 70000") << FakeLabelPrinter::Mode::print << u"127.0.0.1"_s << 70000;
    }
    void connectFailures()
    {
        QFETCH(FakeLabelPrinter::Mode, mode);
        QFETCH(QString, host);
        QFETCH(int, port);
        FakeLabelPrinter printer;
        QVERIFY(printer.start(mode));
        // The short limit of 300 ms keeps the row that never answers from holding up the run.
        NetworkPrinter connection(host, port < 0 ? printer.port() : port, std::chrono::milliseconds(300));
        const PrinterResult result = QCoro::waitFor(connection.connect());
        QCOMPARE(result.code, 2);
        QCOMPARE(result.message(), u"Error. Printer connection timeout"_s);
        QCOMPARE(QCoro::waitFor(connection.printTicket("x")).code, 3);
    }

    void printsOneJobPerConnection()
    {
        FakeLabelPrinter printer;
        QVERIFY(printer.start());
        NetworkPrinter connection(u"127.0.0.1"_s, printer.port());
        QCOMPARE(QCoro::waitFor(connection.connect()).code, 1);
        // An empty ticket is turned down, but the connection stays usable for the tickets after
        // it.
        QCOMPARE(QCoro::waitFor(connection.printTicket(QByteArray())).message(), u"Error. Ticket is empty"_s);
        QCOMPARE(QCoro::waitFor(connection.printTicket("\x1b\x32")).code, 1);
        QCOMPARE(QCoro::waitFor(connection.printTicket("\n")).code, 1);
        QCOMPARE(QCoro::waitFor(connection.disconnect()).code, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!printer.jobs().isEmpty() && printer.jobs().first().finished, kelmtest::peerTimeout);
        QCOMPARE(printer.jobs().size(), 1);
        // Two tickets on one connection arrive joined as a single job, 2 bytes plus 1, and the
        // empty ticket leaves no trace.
        QCOMPARE(printer.jobs().first().bytes, QByteArray("\x1b\x32\n"));
    }

    void messages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("1") << 1 << u"Success"_s;
        QTest::newRow("5") << 5 << u"Error. Another print in progress"_s;
        QTest::newRow("6") << 6 << u"Error. Printer scanning in progress"_s;
        // 7 stands for codes without a text of their own.
        QTest::newRow("7") << 7 << u"Unknown error"_s;
    }
    void messages()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QCOMPARE(PrinterResult{code}.message(), message);
    }
};

KELM_TEST(TestNetworkPrinter)
#include "tst_networkPrinter.moc"
