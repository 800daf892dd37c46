// The print-once ledger: its shared files, the order and pacing of labels, the day switch, a
// second copy of the program on the same PC, empty locks, and crashes at every recorded step,
// after which no label is lost or printed twice.

#include "support/kitchenRows.h"
#include "core/clock.h"
#include "core/detached.h"
#include "providers/printLedger.h"
#include "support/fakeLabelPrinter.h"
#include "support/testRegistry.h"

#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using kitchenTest::orderRow;

namespace {

// An order `no` of sale "sale-<no>" with `lines` lines.
ChefOrder ledgerOrder(const QString &no, int lines, const QString &saleId = QString())
{
    ChefOrder order;
    order.no = no;
    order.dayNo = no.toInt();
    order.memberSaleId = saleId.isEmpty() ? u"sale-"_s + no : saleId;
    order.orderType = OrderType::restaurant;
    order.tableNo = u"5"_s;
    order.date = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    for (int i = 1; i <= lines; ++i) {
        ChefOrderItem item;
        item.name = u"line %1"_s.arg(i);
        item.qty = 1;
        order.items.append(item);
    }
    return order;
}

struct PrintedLabel {
    QString place;  // "<orderNo> <index>/<total>"
    qint64 at = 0;  // ms since the run began
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestPrintLedger : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<PrintLedger> ledger;
    QList<PrintedLabel> printed;
    QElapsedTimer clock;

    QString shared() const { return dir->filePath(u"shared"_s); }
    QString journal() const { return dir->filePath(u"journal/journal_2026-12-14.txt"_s); }

    std::unique_ptr<PrintLedger> makeLedger()
    {
        auto made = std::make_unique<PrintLedger>(shared(), dir->filePath(u"journal"_s));
        made->setTimings({40ms, 20ms, 1ms});
        made->setLabelPrinter([this](StickerData label, StickerPrinterConfig) -> QCoro::Task<MyResult> {
            printed.append({u"%1 %2/%3"_s.arg(label.orderNo).arg(label.index).arg(label.total),
                            clock.elapsed()});
            co_return MyResult::success();
        });
        return made;
    }

    QStringList printedPlaces() const
    {
        QStringList places;
        for (const PrintedLabel &label : printed) {
            places.append(label.place);
        }
        return places;
    }

    void run(const QList<ChefOrder> &orders)
    {
        clock.restart();
        QCoro::waitFor(ledger->checkAndPrintNewOrders(orders, u"127.0.0.1"_s));
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        printed.clear();
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
        ledger = makeLedger();
    }

    void cleanup()
    {
        ledger.reset();
        Clock::setSource({});
    }

    void listLinesAreTrimmedAndBlanksDropped()
    {
        QDir().mkpath(shared());
        writeFile(ledger->todayFile(), "sale-1\r\n\r\n  sale-2 \n\nsale-3\n");
        run({ledgerOrder(u"1"_s, 1), ledgerOrder(u"2"_s, 1), ledgerOrder(u"3"_s, 1), ledgerOrder(u"4"_s, 1)});
        QCOMPARE(printedPlaces(), QStringList{u"4 1/1"_s});
        QCOMPARE(ledger->printedOrderIds(),
                 (QSet<QString>{u"sale-1"_s, u"sale-2"_s, u"sale-3"_s, u"sale-4"_s}));
    }

    void safeIdsAndTheirCollision()
    {
        QCOMPARE(PrintLedger::safeId(u"a/b:c-d_e"_s), u"a_b_c-d_e"_s);
        run({ledgerOrder(u"1"_s, 1, u"a/b"_s), ledgerOrder(u"2"_s, 1, u"a:b"_s)});
        QCOMPARE(printedPlaces(), QStringList{u"1 1/1"_s});  // one lock file for both
        QVERIFY(QFile::exists(shared() + u"/lock_2026-12-14_a_b.lock"_s));
        QCOMPARE(readFile(ledger->todayFile()), QByteArray("a/b\n"));  // the id unchanged
        QVERIFY(ledger->printedOrderIds().contains(u"a:b"_s));
    }

    void anExistingLockSkipsWithoutListing()
    {
        QDir().mkpath(shared());
        writeFile(ledger->lockFile(u"sale-1"_s), "2026-12-14T08:00:00.000");
        run({ledgerOrder(u"1"_s, 2)});
        QVERIFY(printed.isEmpty());
        QCOMPARE(readFile(ledger->todayFile()), QByteArray());
        QVERIFY(ledger->printedOrderIds().contains(u"sale-1"_s));
    }

    void labelsInTurnWithTheirPauses()
    {
        // Pauses far apart, so a loaded machine still tells the label pause from the order one.
        ledger->setTimings({400ms, 20ms, 1ms});
        run({ledgerOrder(u"1"_s, 3), ledgerOrder(u"2"_s, 1)});
        QCOMPARE(printedPlaces(), (QStringList{u"1 1/3"_s, u"1 2/3"_s, u"1 3/3"_s, u"2 1/1"_s}));
        // Qt's coarse timers may fire up to 5 % early.
        QVERIFY2(printed[1].at - printed[0].at >= 380, qPrintable(QString::number(printed[1].at - printed[0].at)));
        QVERIFY2(printed[2].at - printed[1].at >= 380, qPrintable(QString::number(printed[2].at - printed[1].at)));
        const qint64 betweenOrders = printed[3].at - printed[2].at;
        QVERIFY2(betweenOrders >= 19 && betweenOrders < 380, qPrintable(QString::number(betweenOrders)));
        run({ledgerOrder(u"1"_s, 3), ledgerOrder(u"2"_s, 1)});
        QCOMPARE(printed.size(), 4);  // never twice a day
    }

    void aNewDayPrintsAgainIntoItsOwnFiles()
    {
        run({ledgerOrder(u"1"_s, 1)});
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 15), QTime(0, 0, 5)); });
        run({ledgerOrder(u"1"_s, 1)});
        QCOMPARE(printedPlaces(), (QStringList{u"1 1/1"_s, u"1 1/1"_s}));
        QVERIFY(QFile::exists(shared() + u"/printed_2026-12-15.txt"_s));
        QVERIFY(QFile::exists(shared() + u"/lock_2026-12-15_sale-1.lock"_s));
    }

    // The icon started twice: the second copy neither resumes the first one's live claim nor
    // prints, until the first one has ended.
    void aSecondCopyPrintsNothing()
    {
        // Shared: a failed check leaves the first copy's label waiting after the test is gone.
        const auto release = std::make_shared<bool>(false);
        auto first = makeLedger();
        first->setLabelPrinter([this, release](StickerData label, StickerPrinterConfig) -> QCoro::Task<MyResult> {
            printed.append({u"%1 %2/%3"_s.arg(label.orderNo).arg(label.index).arg(label.total), 0});
            while (!*release) {
                co_await QCoro::sleepFor(5ms);
            }
            co_return MyResult::success();
        });
        const auto firstDone = std::make_shared<bool>(false);
        detached(
            [](PrintLedger *ledger, std::shared_ptr<bool> done) -> QCoro::Task<void> {
                // Named first: GCC 12 destroys temporaries of a co_await twice.
                QList<ChefOrder> orders{ledgerOrder(u"7"_s, 3)};
                QString printer = u"127.0.0.1"_s;
                co_await ledger->checkAndPrintNewOrders(std::move(orders), std::move(printer));
                *done = true;
            }(first.get(), firstDone),
            first.get());
        QTRY_COMPARE(printed.size(), 1);  // the first copy is sending label 1

        run({ledgerOrder(u"7"_s, 3), ledgerOrder(u"8"_s, 1)});  // the second copy
        QVERIFY(ledger->anotherCopyPrints());
        QVERIFY(ledger->unconfirmedLabels().isEmpty());
        QCOMPARE(printed.size(), 1);

        *release = true;
        QTRY_VERIFY(*firstDone);
        QVERIFY(!first->anotherCopyPrints());
        first.reset();  // the first copy ends; the second takes over at its next run
        run({ledgerOrder(u"7"_s, 3), ledgerOrder(u"8"_s, 1)});
        QVERIFY(!ledger->anotherCopyPrints());
        QVERIFY(ledger->unconfirmedLabels().isEmpty());
        QCOMPARE(printedPlaces(), (QStringList{u"7 1/3"_s, u"7 2/3"_s, u"7 3/3"_s, u"8 1/1"_s}));
    }

    // A lock left empty: by a stop between making it and writing it (ours when our journal
    // claimed the order), or by another PC.
    void emptyLocks_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<QStringList>("places");
        QTest::newRow("our claim") << QByteArray("claim sale-7 2026-12-14T08:59:00.000\n")
                                   << QStringList{u"7 1/3"_s, u"7 2/3"_s, u"7 3/3"_s};
        QTest::newRow("our claim, lost") << QByteArray("claim sale-7 2026-12-14T08:59:00.000\nlost sale-7\n")
                                         << QStringList();
        QTest::newRow("no claim of ours") << QByteArray() << QStringList();
    }

    void emptyLocks()
    {
        QFETCH(QByteArray, journal);
        QFETCH(QStringList, places);
        QDir().mkpath(dir->filePath(u"journal"_s));
        writeFile(this->journal(), journal);
        QDir().mkpath(shared());
        writeFile(ledger->lockFile(u"sale-7"_s), QByteArray());
        run({ledgerOrder(u"7"_s, 3)});
        run({ledgerOrder(u"7"_s, 3)});
        QCOMPARE(printedPlaces(), places);
        QCOMPARE(readFile(ledger->todayFile()), places.isEmpty() ? QByteArray() : QByteArray("sale-7\n"));
    }

    // A stop just before midnight left order 7 half printed; the program came back before
    // midnight but the order reached its list only after: the new day prints it once, whole.
    void anUnfinishedClaimEndsWithItsDay()
    {
        QDir().mkpath(dir->filePath(u"journal"_s));
        writeFile(journal(), "claim sale-7 2026-12-14T08:59:00.000\norder sale-7 3\nsend sale-7 1\ndone sale-7 1 ok\n");
        QDir().mkpath(shared());
        writeFile(ledger->lockFile(u"sale-7"_s), "2026-12-14T08:59:00.000");
        run({ledgerOrder(u"8"_s, 1)});
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 15), QTime(0, 0, 10)); });
        run({ledgerOrder(u"7"_s, 3)});
        run({ledgerOrder(u"7"_s, 3)});
        QCOMPARE(printedPlaces(), (QStringList{u"8 1/1"_s, u"7 1/3"_s, u"7 2/3"_s, u"7 3/3"_s}));
    }

    // A label cut off by a stop is told by the next start only, and forgotten the next day.
    void unconfirmedLabelsAreToldOnce()
    {
        QDir().mkpath(dir->filePath(u"journal"_s));
        writeFile(journal(), "claim sale-7 2026-12-14T08:59:00.000\norder sale-7 3\nsend sale-7 1\n");
        QDir().mkpath(shared());
        writeFile(ledger->lockFile(u"sale-7"_s), "2026-12-14T08:59:00.000");
        run({ledgerOrder(u"7"_s, 3)});
        QCOMPARE(ledger->unconfirmedLabels(), QStringList{u"#7 1/3"_s});
        QCOMPARE(printedPlaces(), (QStringList{u"7 2/3"_s, u"7 3/3"_s}));

        ledger = makeLedger();  // started again the same day
        run({ledgerOrder(u"7"_s, 3)});
        QVERIFY(ledger->unconfirmedLabels().isEmpty());
        QCOMPARE(printed.size(), 2);

        ledger = makeLedger();
        writeFile(journal(), "claim sale-7 2026-12-14T08:59:00.000\norder sale-7 3\nsend sale-7 1\n");
        run({});
        QCOMPARE(ledger->unconfirmedLabels(), QStringList{u"sale-7 1"_s});  // the order is gone
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 15), QTime(0, 0, 10)); });
        run({});
        QVERIFY(ledger->unconfirmedLabels().isEmpty());
    }

    void idsWithControlCharactersAreSkipped()
    {
        run({ledgerOrder(u"1"_s, 1, u"sale-1\nsale-2"_s), ledgerOrder(u"3"_s, 1)});
        QCOMPARE(printedPlaces(), QStringList{u"3 1/1"_s});
        QCOMPARE(readFile(ledger->todayFile()), QByteArray("sale-3\n"));
    }

    // The crash tests' child: runs the ledger over one order of three labels against the fake
    // printer of the parent and kills itself at the named step.
    void child()
    {
        const QByteArray stopAt = qgetenv("KELM_LEDGER_STOP_AT");  // "<step> <occurrence>"
        if (qEnvironmentVariableIsEmpty("KELM_LEDGER_FOLDER")) {
            QSKIP("runs only as the child of the crash tests");
        }
        const QString folder = qEnvironmentVariable("KELM_LEDGER_FOLDER");
        const quint16 port = quint16(qEnvironmentVariableIntValue("KELM_LEDGER_PRINTER_PORT"));
        PrintLedger child(folder + u"/shared"_s, folder + u"/journal"_s);
        child.setTimings({1ms, 1ms, 1ms});
        child.setLabelPrinter([port](StickerData label, StickerPrinterConfig config) {
            config.port = port;
            return StickerPrinterService::printSticker(std::move(label), std::move(config));
        });
        const QList<QByteArray> stop = stopAt.split(' ');
        int seen = 0;
        child.setStepObserver([&](const QString &step) {
            if (stop.size() == 2 && step.toLatin1() == stop[0] && ++seen == stop[1].toInt()) {
                std::raise(SIGKILL);
            }
        });
        QCoro::waitFor(child.checkAndPrintNewOrders({ledgerOrder(u"7"_s, 3)}, u"127.0.0.1"_s));
    }

    void crashes_data()
    {
        QTest::addColumn<QByteArray>("stopAt");
        QTest::addColumn<int>("labels");  // that reached the printer in both runs
        QTest::addColumn<QStringList>("unconfirmed");
        QTest::newRow("after the claim record") << QByteArray("claim 1") << 3 << QStringList();
        QTest::newRow("after the lock") << QByteArray("lock 1") << 3 << QStringList();
        QTest::newRow("after the list append") << QByteArray("list 1") << 3 << QStringList();
        QTest::newRow("sending label 2") << QByteArray("send 2") << 2 << QStringList{u"#7 2/3"_s};
        QTest::newRow("after label 2") << QByteArray("done 2") << 3 << QStringList();
        QTest::newRow("no crash") << QByteArray() << 3 << QStringList();
    }

    void crashes()
    {
        QFETCH(QByteArray, stopAt);
        QFETCH(int, labels);
        QFETCH(QStringList, unconfirmed);
        kelmtest::FakeLabelPrinter printer;
        QVERIFY(printer.start());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"KELM_LEDGER_FOLDER"_s, dir->path());
        environment.insert(u"KELM_LEDGER_PRINTER_PORT"_s, QString::number(printer.port()));
        environment.insert(u"KELM_LEDGER_STOP_AT"_s, QString::fromLatin1(stopAt));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {u"TestPrintLedger"_s, u"child"_s});
        QSignalSpy finished(&process, &QProcess::finished);
        QVERIFY(finished.wait(60000));
        QCOMPARE(process.exitStatus() == QProcess::CrashExit, !stopAt.isEmpty());

        // The restarted program, on the same day (the child ran on the same fixed clock) and the
        // same folders.
        PrintLedger restarted(shared(), dir->filePath(u"journal"_s));
        restarted.setTimings({1ms, 1ms, 1ms});
        restarted.setLabelPrinter([&printer](StickerData label, StickerPrinterConfig config) {
            config.port = printer.port();
            return StickerPrinterService::printSticker(std::move(label), std::move(config));
        });
        QCoro::waitFor(restarted.checkAndPrintNewOrders({ledgerOrder(u"7"_s, 3)}, u"127.0.0.1"_s));
        QTRY_COMPARE(printer.jobs().size(), labels);
        QTest::qWait(50);
        QCOMPARE(printer.jobs().size(), labels);
        QCOMPARE(restarted.unconfirmedLabels(), unconfirmed);
        QCOMPARE(readFile(restarted.todayFile()), QByteArray("sale-7\n"));
    }
};

KELM_TEST(TestPrintLedger)
#include "tst_printLedger.moc"
