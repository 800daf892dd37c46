#include "labelSamples.h"
#include "models/stickerPrinter.h"
#include "support/fakeLabelPrinter.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::DecodedPrint;
using kelmtest::FakeLabelPrinter;

namespace {

StickerPrinterConfig printerAt(const FakeLabelPrinter &printer)
{
    StickerPrinterConfig config;
    config.host = u"127.0.0.1"_s;
    config.port = printer.port();
    return config;
}

}  // namespace

class TestStickerPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each label is its own connection, closed by us once every byte is through; the printer
    // reads back one picture some 630 dots wide per label.
    void printsEachLabelOnItsOwnConnection()
    {
        FakeLabelPrinter printer;
        QVERIFY(printer.start());
        const StickerPrinterConfig config = printerAt(printer);
        for (int index = 1; index <= 2; ++index) {
            const MyResult result =
                QCoro::waitFor(StickerPrinterService::printSticker(sampleSticker(index, 2), config));
            QVERIFY2(result.status, qPrintable(result.messageWS()));
            QCOMPARE(result.statusCode, 200);
            QCOMPARE(result.message.value_or(u"<none>"_s), QString());
        }
        QTRY_COMPARE_WITH_TIMEOUT(printer.jobs().size(), 2, kelmtest::peerTimeout);
        for (int job = 0; job < 2; ++job) {
            QTRY_VERIFY_WITH_TIMEOUT(printer.jobs().at(job).finished, kelmtest::peerTimeout);
            const QByteArray bytes = printer.jobs().at(job).bytes;
            const Parsed<QByteArray> pdf = StickerPrinterService::buildPdf(sampleSticker(job + 1, 2));
            QCOMPARE(bytes, *StickerPrinterService::pdfToEscPos(*pdf));

            const DecodedPrint print = FakeLabelPrinter::decode(bytes);
            QVERIFY2(print.error.isEmpty(), qPrintable(print.error));
            QCOMPARE(print.images.size(), 1);
            QVERIFY(qAbs(print.images.first().width() - 630) <= 1);
            QCOMPARE(print.commands.mid(0, 3), QStringList({u"ESC a 1"_s, u"FS ."_s, u"ESC 3 0"_s}));
            QCOMPARE(print.commands.mid(print.commands.size() - 8),
                     QStringList({u"ESC 2"_s, u"ESC d 4"_s, u"LF"_s, u"LF"_s, u"LF"_s, u"LF"_s, u"LF"_s, u"GS V 0"_s}));
            if (qEnvironmentVariableIsSet("KELM_LABEL_PNG")) {
                print.images.first().save(u"%1-%2.png"_s.arg(qEnvironmentVariable("KELM_LABEL_PNG")).arg(job + 1));
            }
        }
    }

    // Only the time-out a row waits for is short, so that a busy machine cannot hit another.
    void failuresComeBackAsResults_data()
    {
        QTest::addColumn<FakeLabelPrinter::Mode>("mode");
        QTest::addColumn<int>("connectMs");
        QTest::addColumn<int>("writeMs");
        QTest::addColumn<QString>("message");
        const QString refused = u"Принтертэй холбогдож чадсангүй. IP хаягаа шалгана уу."_s;
        const QString timedOut = u"Принтертэй холболтын хугацаа дууссан."_s;
        QTest::newRow("refused") << FakeLabelPrinter::Mode::refuse << 10000 << 10000 << refused;
        QTest::newRow("connect times out") << FakeLabelPrinter::Mode::hang << 300 << 10000 << timedOut;
        QTest::newRow("connection reset") << FakeLabelPrinter::Mode::reset << 10000 << 10000
                                          << u"Сүлжээний алдаа гарлаа."_s;
        QTest::newRow("printer stops reading") << FakeLabelPrinter::Mode::stall << 10000 << 500 << timedOut;
    }

    // More bytes than the connection's buffers hold, so that a reset meets a write still
    // under way and a printer that stops reading holds the write up.
    void failuresComeBackAsResults()
    {
        QFETCH(FakeLabelPrinter::Mode, mode);
        QFETCH(int, connectMs);
        QFETCH(int, writeMs);
        QFETCH(QString, message);
        FakeLabelPrinter printer;
        QVERIFY(printer.start(mode));
        StickerSendTimeouts timeouts;
        timeouts.connect = std::chrono::milliseconds(connectMs);
        timeouts.write = std::chrono::milliseconds(writeMs);
        const QByteArray bytes(32 * 1024 * 1024, '\n');
        const MyResult result = QCoro::waitFor(StickerPrinterService::send(bytes, printerAt(printer), timeouts));
        QVERIFY(!result.status);
        QCOMPARE(result.statusCode, 0);
        QCOMPARE(result.message.value_or(QString()), message);
        QVERIFY(printer.jobs().isEmpty());
    }

    // The whole way from a label: a closed port gives the refusal text.
    void printStickerReportsARefusal()
    {
        FakeLabelPrinter printer;
        QVERIFY(printer.start(FakeLabelPrinter::Mode::refuse));
        const MyResult result =
            QCoro::waitFor(StickerPrinterService::printSticker(sampleSticker(1, 1), printerAt(printer)));
        QVERIFY(!result.status);
        QCOMPARE(result.message.value_or(QString()), u"Принтертэй холбогдож чадсангүй. IP хаягаа шалгана уу."_s);
    }

    // The fake reads back what it could not understand, with the offset.
    void fakeNamesUnknownBytes()
    {
        const DecodedPrint print = FakeLabelPrinter::decode(QByteArray::fromHex("1b6131 0a 1b7a"));
        QCOMPARE(print.commands, QStringList({u"ESC a 1"_s, u"LF"_s}));
        QCOMPARE(print.error, u"unknown byte 0x1b at offset 4"_s);
    }
};

KELM_TEST(TestStickerPrinter)
#include "tst_stickerPrinter.moc"
