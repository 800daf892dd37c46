/*
 * Checks the ESC/POS bytes made from ticket pictures, first byte for byte on tiny pages and then
 * through a decoder on larger pages and complete receipts. The exact cases join the same few
 * pieces in stream order: centring, page start, bands, tail. The decoded cases read commands and
 * images back instead, so they can check band counts, slip widths and cuts without spelling out
 * the bytes. The last case feeds the PDF route something that cannot be read.
 */
#include "core/escpos/escPosGenerator.h"
#include "core/escpos/ticket.h"
#include "models/receiptLayout.h"
#include "support/fakeLabelPrinter.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QImage ticketPicture(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(colour));
    return image;
}

// One band as it should be sent: ESC * in mode 33, the width as low byte then high byte, three
// bytes for each dot column and a line feed. Width 2 with column 80 00 00 gives 1b 2a 21, 02 00,
// 80 00 00 80 00 00, 0a.
QByteArray ticketBand(int width, const QByteArray &column)
{
    return QByteArray::fromHex("1b2a21") + char(width & 0xFF) + char(width >> 8) + column.repeated(width) + '\n';
}

// ESC 2, five line feeds and the cut GS V 0; fromHex skips the spaces.
const QByteArray ticketTail = QByteArray::fromHex("1b32 0a0a0a0a0a 1d5630");

}  // namespace

class TestReceiptTicket : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pages_data()
    {
        QTest::addColumn<QList<QImage>>("pages");
        QTest::addColumn<QByteArray>("bytes");
        // ESC 3 0 takes the line spacing to zero so that bands meet without a gap; the ESC 2 in
        // the tail puts the default back.
        const QByteArray start = QByteArray::fromHex("1c2e 1b3300");
        const QByteArray centre = QByteArray::fromHex("1b6131");
        // The top bit of a column's first byte is its top row, so a picture one row high sets that
        // bit and leaves the other 23 rows white.
        const QByteArray dot = QByteArray::fromHex("800000");
        const QByteArray blank = QByteArray::fromHex("000000");
        QTest::newRow("no pages") << QList<QImage>() << QByteArray();
        QTest::newRow("one page") << QList<QImage>{ticketPicture(2, 1, qRgb(0, 0, 0))}
                                  << centre + start + ticketBand(2, dot) + ticketTail;
        QTest::newRow("second page is already centred")
            << QList<QImage>{ticketPicture(1, 1, qRgb(0, 0, 0)), ticketPicture(1, 1, qRgb(0, 0, 0))}
            << centre + start + ticketBand(1, dot) + ticketTail + start + ticketBand(1, dot) + ticketTail;
        QTest::newRow("white page prints blank bands")
            << QList<QImage>{ticketPicture(3, 24, qRgb(255, 255, 255))}
            << centre + start + ticketBand(3, blank) + ticketBand(3, blank) + ticketTail;
        // The pixels are black with alpha 0: reading the colour without the alpha would print dots
        // here.
        QTest::newRow("transparent page is white paper")
            << QList<QImage>{ticketPicture(3, 1, qRgba(0, 0, 0, 0))} << centre + start + ticketBand(3, blank) + ticketTail;
    }
    void pages()
    {
        QFETCH(QList<QImage>, pages);
        QFETCH(QByteArray, bytes);
        QCOMPARE(escpos::ticketFromPages(pages).toHex(' '), bytes.toHex(' '));
    }

    void bandsAndWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("bandCommand");
        QTest::addColumn<int>("bands");
        // The count is height / 24 + 1: 23 rows give 1 band, while 24 already give 2, the second
        // one blank.
        QTest::newRow("23 rows") << 8 << 23 << u"ESC * 33 8"_s << 1;
        QTest::newRow("24 rows") << 8 << 24 << u"ESC * 33 8"_s << 2;
        QTest::newRow("25 rows") << 8 << 25 << u"ESC * 33 8"_s << 2;
        // 255 and 256 lie on both sides of the low byte's limit: FF 00, then 00 01. 630 is 76 02.
        QTest::newRow("255 wide") << 255 << 1 << u"ESC * 33 255"_s << 1;
        QTest::newRow("256 wide") << 256 << 1 << u"ESC * 33 256"_s << 1;
        QTest::newRow("630 wide") << 630 << 1 << u"ESC * 33 630"_s << 1;
    }
    void bandsAndWidths()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, bandCommand);
        QFETCH(int, bands);
        // The width bytes start at offset 11: 3 bytes of centring, 5 of page start and 3 of ESC *
        // with its mode come before them.
        const QByteArray bytes = escpos::ticketFromPages({ticketPicture(width, height, qRgb(0, 0, 0))});
        // nL first, then nH.
        QCOMPARE(bytes.mid(11, 2), QByteArray(1, char(width & 0xFF)) + char(width >> 8));
        const kelmtest::DecodedPrint print = kelmtest::FakeLabelPrinter::decode(bytes);
        QVERIFY2(print.error.isEmpty(), qPrintable(print.error));
        QCOMPARE(print.commands.count(bandCommand), bands);
        QCOMPARE(print.images.size(), 1);
        QCOMPARE(print.images.first().width(), width);
    }

    // Both routes print every copy as its own slip, framed the same way.
    void receiptSlips_data()
    {
        QTest::addColumn<bool>("viaPdf");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("width");
        QTest::newRow("direct, 80 mm") << false << u"Pos80"_s << 630;
        QTest::newRow("direct, 57 mm") << false << u"Pos58"_s << 449;
        QTest::newRow("PDF, 80 mm") << true << u"Pos80"_s << 630;
    }
    void receiptSlips()
    {
        QFETCH(bool, viaPdf);
        QFETCH(QString, paper);
        QFETCH(int, width);
        const PrintData data = preparePrintData({paper, false, 2});
        const Parsed<QByteArray> bytes =
            viaPdf ? escpos::generateTicketFromPdf(buildPdfDocument(data).valueOr({})) : receiptTicket(data);
        // The message asks ok() again so that error() is not read from a result that holds bytes.
        QVERIFY2(bytes.ok(), qPrintable(bytes.ok() ? QString() : bytes.error().message()));
        const kelmtest::DecodedPrint print = kelmtest::FakeLabelPrinter::decode(*bytes);
        QVERIFY2(print.error.isEmpty(), qPrintable(print.error));
        QCOMPARE(print.images.size(), 2);
        for (const QImage &slip : print.images) {
            // One dot of rounding is allowed, so 629 to 631 pass for 630.
            QVERIFY2(qAbs(slip.width() - width) <= 1, qPrintable(QString::number(slip.width())));
        }
        // Centring is sent once for the whole job, but the cut comes once per slip.
        QCOMPARE(print.commands.count(u"ESC a 1"_s), 1);
        QCOMPARE(print.commands.count(u"GS V 0"_s), 2);
        QCOMPARE(print.commands.count(u"ESC d 4"_s), 0);
        QCOMPARE(print.commands.first(), u"ESC a 1"_s);
        QCOMPARE(print.commands.mid(print.commands.size() - 7),
                 (QStringList{u"ESC 2"_s} + QStringList(5, u"LF"_s) + QStringList{u"GS V 0"_s}));
    }

    void unreadablePdfFails()
    {
        QVERIFY(!escpos::generateTicketFromPdf("not a PDF").ok());
    }
};

KELM_TEST(TestReceiptTicket)
#include "tst_receiptTicket.moc"
