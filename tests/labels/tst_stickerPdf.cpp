/*
 * Follows a label from its data to a PDF and on to printer bytes. The text tests build the PDF and
 * read its words back through labelText, so they check what is shown and how lines break, not
 * where it stands. The byte test renders the same PDF by itself to learn the picture's size, then
 * checks the length, the head and the tail of the stream. The last test feeds in data that is no
 * whole PDF and expects an error with its reason.
 */
#include "core/escpos/escPosGenerator.h"
#include "core/escpos/pdfRaster.h"
#include "labelSamples.h"
#include "models/stickerPrinter.h"
#include "support/testRegistry.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The text of the label's only page, with its line breaks as the PDF has them.
QString labelText(const StickerData &sticker)
{
    const Parsed<QByteArray> pdf = StickerPrinterService::buildPdf(sticker);
    if (!pdf) {
        // A failure comes back as a marker text, so the caller's check fails and prints the
        // reason.
        return u"<no PDF: %1>"_s.arg(pdf.error().message());
    }
    // The document reads from the buffer, so the buffer is declared first and destroyed last.
    // setData has to come before open, as an open QBuffer refuses it.
    QBuffer buffer;
    buffer.setData(*pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.pageCount() != 1) {
        return u"<%1 pages>"_s.arg(document.pageCount());
    }
    return document.getAllText(0).text();
}

}  // namespace

class TestStickerPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheLabelsTexts()
    {
        const QString text = labelText(sampleSticker());
        // contains needs each text unbroken, so the sample's name has to fit on one line.
        for (const QString &shown : {u"ORDER #105"_s, u"Ширээ 12"_s, u"2025/03/07 09:30"_s, u"Цуйван үхрийн махтай"_s, u"x 2"_s}) {
            QVERIFY2(text.contains(shown), qPrintable(shown + u" in "_s + text));
        }
    }

    void countAndQuantity_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        // "x 2." catches a whole number printed with decimals, such as 2.0. The label's date has
        // slashes too, but 2025/03/07 holds none of the counts looked for here; keep it so when
        // changing either.
        QTest::newRow("one line: no count") << 1 << 1 << 2.0 << QStringList{u"x 2"_s} << QStringList{u"1/1"_s, u"x 2."_s};
        QTest::newRow("second of three") << 2 << 3 << 1.0 << QStringList{u"2/3"_s, u"x 1"_s} << QStringList{u"x 1."_s};
        QTest::newRow("half a portion") << 1 << 2 << 0.5 << QStringList{u"1/2"_s, u"x 0.5"_s} << QStringList();
        QTest::newRow("one and a half") << 1 << 1 << 1.5 << QStringList{u"x 1.5"_s} << QStringList{u"1/1"_s};
    }

    void countAndQuantity()
    {
        QFETCH(int, index);
        QFETCH(int, total);
        QFETCH(double, quantity);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        StickerData sticker = sampleSticker();
        sticker.index = index;
        sticker.total = total;
        sticker.quantity = quantity;
        const QString text = labelText(sticker);
        // Goes before the notShown loop: every row expects some text here, so a marker from
        // labelText fails instead of passing as "not shown".
        for (const QString &part : shown) {
            QVERIFY2(text.contains(part), qPrintable(part + u" in "_s + text));
        }
        for (const QString &part : notShown) {
            QVERIFY2(!text.contains(part), qPrintable(part + u" in "_s + text));
        }
    }

    // The name is cut after its third line: the words shown are the first ones, in three lines.
    void longNameIsCutAfterThreeLines()
    {
        QStringList words;
        for (int i = 1; i <= 40; ++i) {
            // Padded to two digits, Хоол01 to Хоол40, so that each word is different and a lost or
            // swapped one shows.
            words.append(u"Хоол%1"_s.arg(i, 2, 10, QLatin1Char('0')));
        }
        StickerData sticker = sampleSticker();
        sticker.name = words.join(u' ');
        const QString text = labelText(sticker);
        const QStringList lines = text.split(QRegularExpression(u"[\r\n]+"_s));
        QStringList nameLines;
        for (const QString &line : lines) {
            if (line.contains(u"Хоол"_s)) {
                nameLines.append(line.trimmed());
            }
        }
        QCOMPARE(nameLines.size(), 3);
        const QStringList shown = nameLines.join(u' ').split(u' ', Qt::SkipEmptyParts);
        // More than three words means that lines hold several; fewer than 40 means that something
        // was cut.
        QVERIFY2(shown.size() > 3 && shown.size() < words.size(), qPrintable(text));
        // Comparing with the first words also fails on a word cut in its middle or a mark added
        // after the last one.
        QCOMPARE(shown, words.mid(0, shown.size()));
    }

    // 80 mm at 200 dpi is some 630 dots; the label ends with the feed, five lines and the cut,
    // and is exactly as long as its bands say.
    void labelBytes()
    {
        const Parsed<QByteArray> pdf = StickerPrinterService::buildPdf(sampleSticker());
        QVERIFY(pdf);
        const Parsed<QList<QImage>> pages = escpos::renderPdfPages(*pdf);
        QVERIFY(pages);
        QCOMPARE(pages->size(), 1);
        const QImage page = pages->first();
        // 80 / 25.4 * 200 is 629.9; one dot either way is left for rounding.
        QVERIFY2(qAbs(page.width() - 630) <= 1, qPrintable(QString::number(page.width())));

        const Parsed<QByteArray> bytes = StickerPrinterService::pdfToEscPos(*pdf);
        QVERIFY(bytes);
        const qsizetype bands = escpos::bandCount(page.height());
        // 8 bytes of start commands; per band 5 of ESC * header, 3 per column and a line feed;
        // then 13 for ESC 2 (2), the feed (3), five line feeds and the cut (3). A page 630 dots
        // wide takes 1896 bytes a band.
        QCOMPARE(bytes->size(), 8 + bands * (6 + 3 * page.width()) + 13);
        QVERIFY(bytes->startsWith(QByteArray::fromHex("1b6131 1c2e 1b3300 1b2a21")));
        // ESC 2 has to precede the feeds, which would otherwise advance by the line spacing of 0
        // set for the bands.
        QVERIFY(bytes->endsWith(QByteArray::fromHex("1b32 1b6404 0a0a0a0a0a 1d5630")));
    }

    void unreadablePdfFails_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray() << u"the data is not a PDF document"_s;
        QTest::newRow("not a PDF") << QByteArray("hello, printer") << u"the data is not a PDF document"_s;
        const QByteArray label = *StickerPrinterService::buildPdf(sampleSticker());
        // The first third still starts like a PDF but lacks the cross-reference table and trailer
        // at the end.
        QTest::newRow("cut short") << label.left(label.size() / 3) << u"the data is not a PDF document"_s;
    }

    void unreadablePdfFails()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(QString, reason);
        const Parsed<QByteArray> bytes = StickerPrinterService::pdfToEscPos(pdf);
        QVERIFY(!bytes);
        QCOMPARE(bytes.error().message(), reason);
    }
};

KELM_TEST(TestStickerPdf)
#include "tst_stickerPdf.moc"
