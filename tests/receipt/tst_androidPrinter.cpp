/*
 * Drives the printer screen the way a user would, finding fields and buttons by accessible name,
 * and compares what it shows with what a fake label printer or a local print server received. A
 * typical test starts the peer, creates and shows the screen, fills in the fields, presses a
 * button and polls until the message, row or job turns up, because printing and scanning finish
 * later. The tests share process-wide state: the ThermalPrinter instance, CUPS_SERVER and the Qt
 * message handler. CUPS_SERVER therefore has to be set before the screen is created, and the
 * replaced message handler is put back when its test ends.
 */
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"
#include "widgets/androidPrinter/androidPrinter.h"
#include "support/accessibleLookup.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "services/thermalPrinter.h"
#include "support/fakeLabelPrinter.h"
#include "support/localPrintServer.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/testRegistry.h"
#include "support/unusedPort.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeLabelPrinter;

namespace {

// Searches the whole widget tree below the screen and returns the first T with this accessible
// name, or null when there is none.
template <typename T>
T *printerScreenChild(QWidget *screen, const QString &name)
{
    for (T *child : screen->findChildren<T *>()) {
        if (child->accessibleName() == name) {
            return child;
        }
    }
    return nullptr;
}

void typeInto(QWidget *screen, const QString &field, const QString &text)
{
    auto *edit = printerScreenChild<MyTextField>(screen, field);
    QVERIFY(edit);
    // Selecting and deleting first clears text the field may already hold; otherwise the typed
    // port would be added to it. Real key events are used, so the field reacts as it does to a
    // user.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void pressNetworkPrint(QWidget *screen)
{
    QAccessibleInterface *button = kelmtest::findAccessible(screen, QAccessible::Button, u"Test network printer widget"_s);
    QVERIFY(button);
    kelmtest::pressAccessible(button);
}

// Empty while there is no bar, so a polling comparison can start before the message appears.
QString snackText(QWidget *screen)
{
    auto *bar = screen->findChild<SnackBar *>();
    return bar ? bar->text() : QString();
}

// The printer rows shown, as "name / subtitle".
QStringList printerRows(QWidget *screen)
{
    QStringList rows;
    for (DefaultTile *tile : screen->findChildren<DefaultTile *>()) {
        rows.append(tile->titleText()->text() + u" / "_s + tile->subTitleText()->text());
    }
    return rows;
}

// The lists the screen wrote to the log ("[Bar, Kitchen_POS]").
QStringList loggedPrinterLists;
// The handler that discovery() replaced. recordPrinterLists passes messages on to it, and the
// scope guard in discovery() installs it again.
QtMessageHandler previousPrinterLogHandler = nullptr;

// Keeps messages that begin with a bracket, such as "[, Counter]", and forwards every message, so
// normal test output is not lost.
void recordPrinterLists(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(u'[')) {
        loggedPrinterLists.append(message);
    }
    previousPrinterLogHandler(type, context, message);
}

// CUPS_SERVER for as long as it lives.
class PrintServerAddress {
public:
    // The old value is read in the initialiser, before the body overwrites it. The variable
    // belongs to the whole process, so create this object before the screen that is to use the
    // address.
    explicit PrintServerAddress(const QString &address) : m_before(qgetenv("CUPS_SERVER"))
    {
        qputenv("CUPS_SERVER", address.toUtf8());
    }
    ~PrintServerAddress() { qputenv("CUPS_SERVER", m_before); }

private:
    QByteArray m_before;
};

}  // namespace

class TestAndroidPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void networkPrint_data()
    {
        QTest::addColumn<FakeLabelPrinter::Mode>("mode");
        QTest::addColumn<QString>("port");  // empty: the fake printer's
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("slips");
        QTest::addColumn<int>("width");
        QTest::newRow("letters for a port") << FakeLabelPrinter::Mode::print << u"91a0"_s << u"Pos80"_s << u"1"_s
                                            << u"Error: Port must be a number!"_s << 0 << 0;
        // The port stays empty here, so the screen gets the real port of a fake printer that was
        // started in refuse mode.
        QTest::newRow("refused") << FakeLabelPrinter::Mode::refuse << QString() << u"Pos80"_s << u"1"_s
                                 << u"Connection Failed: Error. Printer connection timeout"_s << 0 << 0;
        QTest::newRow("80 mm, one copy") << FakeLabelPrinter::Mode::print << QString() << u"Pos80"_s << u"1"_s
                                         << u"Print success!"_s << 1 << 630;
        // Two copies travel in one job: the test expects one entry in jobs(), holding two images
        // of 449 dots.
        QTest::newRow("57 mm, two copies") << FakeLabelPrinter::Mode::print << QString() << u"Pos58"_s << u"2"_s
                                           << u"Print success!"_s << 2 << 449;
    }
    void networkPrint()
    {
        QFETCH(FakeLabelPrinter::Mode, mode);
        QFETCH(QString, port);
        QFETCH(QString, paper);
        QFETCH(QString, count);
        QFETCH(QString, message);
        QFETCH(int, slips);
        QFETCH(int, width);
        FakeLabelPrinter printer;
        QVERIFY(printer.start(mode));
        AndroidPrinter screen;
        screen.resize(480, 800);
        screen.show();
        typeInto(&screen, u"Enter IP Address"_s, u"127.0.0.1"_s);
        typeInto(&screen, u"Enter Port"_s, port.isEmpty() ? QString::number(printer.port()) : port);
        printerScreenChild<QComboBox>(&screen, u"Paper Size"_s)->setCurrentText(paper);
        printerScreenChild<QComboBox>(&screen, u"Print Count"_s)->setCurrentText(count);
        pressNetworkPrint(&screen);
        QTRY_COMPARE_WITH_TIMEOUT(snackText(&screen), message, kelmtest::peerTimeout);
        // The number of jobs does not follow the number of slips: 2 slips still mean 1 job, and 0
        // slips mean that nothing may have arrived.
        QTRY_COMPARE_WITH_TIMEOUT(printer.jobs().size(), slips > 0 ? 1 : 0, kelmtest::peerTimeout);
        if (slips > 0) {
            // The success message can come before the printer has read everything, so decoding
            // waits for the end of the job; half a job would not decode.
            QTRY_VERIFY_WITH_TIMEOUT(printer.jobs().first().finished, kelmtest::peerTimeout);
            const kelmtest::DecodedPrint print = FakeLabelPrinter::decode(printer.jobs().first().bytes);
            QVERIFY2(print.error.isEmpty(), qPrintable(print.error));
            QCOMPARE(print.images.size(), slips);
            QCOMPARE(print.images.first().width(), width);
        }
    }

    // The PC's queues are listed as connected printers; the print icon sends the sample as
    // one raw job that reaches the queue's printer byte for byte.
    void queuePrint()
    {
        // The order of these locals matters. They are destroyed in reverse, so the screen goes
        // first, then CUPS_SERVER is restored, and the server stops last.
        kelmtest::LocalPrintServer server;
        QVERIFY(server.start({u"Kitchen_POS"_s, u"Bar"_s}));
        const PrintServerAddress address(server.address());
        AndroidPrinter screen;
        screen.resize(480, 800);
        screen.show();
        // The server was given Kitchen_POS first, yet Bar is expected on top. The press further
        // down depends on that order, as it takes the first Print button.
        QTRY_COMPARE_WITH_TIMEOUT(printerRows(&screen), QStringList({u"Bar / Connected: true"_s, u"Kitchen_POS / Connected: true"_s}),
                                  kelmtest::peerTimeout);
        printerScreenChild<QComboBox>(&screen, u"Paper Size"_s)->setCurrentText(u"Pos58"_s);
        printerScreenChild<QComboBox>(&screen, u"Print Count"_s)->setCurrentText(u"2"_s);
        // A later scan result lays the rows out again: their buttons show an event later.
        QAccessibleInterface *print = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((print = kelmtest::findAccessible(&screen, QAccessible::Button, u"Print"_s)),
                                 kelmtest::peerTimeout);
        kelmtest::pressAccessible(print);  // the first row: Bar
        QTRY_VERIFY_WITH_TIMEOUT(!server.printed(u"Bar"_s).isEmpty(), kelmtest::peerTimeout);
        // The spooler may hand the job over in pieces: wait until the slips decode whole.
        kelmtest::DecodedPrint slips;
        // Each retry decodes again from all bytes received so far, and the assignment keeps the
        // last result for the checks below. Asking for 2 images as well as no error rules out
        // stopping after the first slip.
        QTRY_VERIFY_WITH_TIMEOUT((slips = FakeLabelPrinter::decode(server.printed(u"Bar"_s))).error.isEmpty()
                    && slips.images.size() == 2, kelmtest::peerTimeout);
        QCOMPARE(slips.images.first().width(), 449);
        // Shows that the job went to the pressed row's queue and not to both.
        QVERIFY(server.printed(u"Kitchen_POS"_s).isEmpty());
    }

    // No print server: an empty list, and the screen still prints to the network.
    void noPrintServer()
    {
        // Nothing listens on an unused port, so the queue lookup finds no server.
        const PrintServerAddress address(u"127.0.0.1:%1"_s.arg(kelmtest::unusedPort()));
        FakeLabelPrinter printer;
        QVERIFY(printer.start());
        AndroidPrinter screen;
        screen.resize(480, 800);
        screen.show();
        QSignalSpy lists(&ThermalPrinter::instance(), &ThermalPrinter::printersChanged);
        // A list is announced even without a server. Waiting for it makes the empty rows below a
        // result of the scan, not of looking too early.
        QVERIFY(lists.wait(kelmtest::peerTimeout));
        QVERIFY(printerRows(&screen).isEmpty());
        typeInto(&screen, u"Enter IP Address"_s, u"127.0.0.1"_s);
        typeInto(&screen, u"Enter Port"_s, QString::number(printer.port()));
        pressNetworkPrint(&screen);
        QTRY_COMPARE_WITH_TIMEOUT(snackText(&screen), u"Print success!"_s, kelmtest::peerTimeout);
    }

    // "Get Printers" again replaces the subscription: each list is taken once. Rows without a
    // name are never shown, and lists keep coming in after "Stop Scan".
    void discovery()
    {
        // Installed before the screen exists, so its log output passes through the recorder from
        // the start.
        previousPrinterLogHandler = qInstallMessageHandler(recordPrinterLists);
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previousPrinterLogHandler); });
        AndroidPrinter screen;
        screen.resize(480, 800);
        screen.show();
        QSignalSpy lists(&ThermalPrinter::instance(), &ThermalPrinter::printersChanged);
        QVERIFY(lists.wait(kelmtest::peerTimeout));
        QAccessibleInterface *getPrinters = kelmtest::findAccessible(&screen, QAccessible::Button, u"Get Printers"_s);
        QVERIFY(getPrinters);
        kelmtest::pressAccessible(getPrinters);
        kelmtest::pressAccessible(getPrinters);
        // One list came from opening the screen and one more is expected for each of the two
        // presses. Waiting for 3 keeps a late scan result from mixing with the list published by
        // hand below.
        QTRY_VERIFY_WITH_TIMEOUT(lists.size() >= 3, kelmtest::peerTimeout);
        loggedPrinterLists.clear();
        // The entry without a name tells log and rows apart: the log shows it as the gap in "[,
        // Counter]", while the rows skip it.
        const QList<PrinterEntry> published{{.name = QString()}, {.name = u"Counter"_s, .connected = false}};
        Q_EMIT ThermalPrinter::instance().printersChanged(published);
        // The emitted signal is handled before Q_EMIT returns, so no polling is needed. Exactly
        // one logged list is the point: if the two presses had added subscriptions, the same list
        // would be logged several times.
        QCOMPARE(loggedPrinterLists, QStringList({u"[, Counter]"_s}));
        QCOMPARE(printerRows(&screen), QStringList({u"Counter / Connected: false"_s}));

        kelmtest::pressAccessible(kelmtest::findAccessible(&screen, QAccessible::Button, u"Stop Scan"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!ThermalPrinter::instance().scanning(), kelmtest::peerTimeout);
        // Scanning has ended by now, but the subscription has not: the new list replaces the
        // Counter row.
        Q_EMIT ThermalPrinter::instance().printersChanged({{.name = u"Late"_s, .connected = true}});
        QCOMPARE(printerRows(&screen), QStringList({u"Late / Connected: true"_s}));
    }

    // Leaving while the print runs: it still reaches the printer, and nothing is shown.
    void leavingMidPrintShowsNothing()
    {
        FakeLabelPrinter printer;
        QVERIFY(printer.start());
        QWidget window;
        // The window owns the screen, and QPointer turns null once the screen is deleted, which is
        // how the test notices that it has gone.
        QPointer<AndroidPrinter> screen = new AndroidPrinter(&window);
        window.resize(480, 800);
        screen->resize(480, 800);
        window.show();
        typeInto(screen, u"Enter IP Address"_s, u"127.0.0.1"_s);
        typeInto(screen, u"Enter Port"_s, QString::number(printer.port()));
        // Gone as soon as the print has started, before the printer answers.
        for (QAbstractButton *button : screen->findChildren<QAbstractButton *>()) {
            // Connected after the screen's own handlers, so those run first and start the print.
            // deleteLater waits for the event loop, so the screen is not destroyed inside its own
            // click handler.
            connect(button, &QAbstractButton::clicked, screen, &QObject::deleteLater);
        }
        pressNetworkPrint(screen);
        QTRY_VERIFY_WITH_TIMEOUT(!screen, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!printer.jobs().isEmpty() && printer.jobs().first().finished, kelmtest::peerTimeout);
        QVERIFY(FakeLabelPrinter::decode(printer.jobs().first().bytes).error.isEmpty());
        // A missing message proves something only after late work has had its chance to run. The
        // window is searched because it outlives the screen.
        kelmtest::settle();
        QVERIFY(window.findChildren<SnackBar *>().isEmpty());
    }
};

KELM_TEST(TestAndroidPrinter)
#include "tst_androidPrinter.moc"
