/*
 * Checks the receipt from three sides: page sizes and ink, the texts on each page, and failure
 * when required data is missing. Sample data made for a fixed time goes through the PDF route and
 * the direct raster route, which must agree within small tolerances. For the texts, the copies are
 * laid out one by one and their strings are read back without rendering an image.
 */
#include "core/escpos/escPosGenerator.h"
#include "core/escpos/pdfRaster.h"
#include "models/receiptLayout.h"
#include "support/testRegistry.h"

#include <QPdfWriter>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// Lets a whole PrintData be a column of the texts table.
Q_DECLARE_METATYPE(PrintData)

namespace {

// A fixed time makes the printed date and the bill number predictable.
const QDateTime receiptTestNow(QDate(2026, 3, 7), QTime(9, 30));

PrintData receiptSample(const QString &paper, bool noVat, int copies)
{
    return preparePrintData({paper, noVat, copies}, receiptTestNow);
}

// Texts of each page as the layout prints them.
QList<QStringList> receiptTexts(const PrintData &data)
{
    // The layout needs a paint device. This one works at 720 dpi, and whatever it writes is
    // discarded.
    QPdfWriter device(u"/dev/null"_s);
    device.setResolution(720);
    QList<QStringList> pages;
    const QList<PrintData> copies = receiptCopies(data);
    for (qsizetype i = 0; i < copies.size(); ++i) {
        // The flag is false for the first copy and true for later ones, which makes page 0 the
        // customer's slip and page 1 the organisation's.
        const Parsed<ReceiptPage> page = ReceiptPage::layOut(copies[i], i > 0, device);
        // A failed layout becomes a page with one text, so page numbers still match and the reason
        // shows up in the message of the failing check.
        pages.append(page ? page->texts() : QStringList{u"<fails: %1>"_s.arg(page.error().message())});
    }
    return pages;
}

// Counts the pixels that escpos::isDot takes as printed, as a measure of ink.
int receiptDots(const QImage &image)
{
    int dots = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dots += escpos::isDot(image.pixel(x, y));
        }
    }
    return dots;
}

}  // namespace

class TestReceiptLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pages_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("printCount");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("dots");
        // At 200 dpi, 630 dots are 630 / 200 * 25.4 = 80 mm, and 449 dots are 57 mm.
        QTest::newRow("80 mm, one copy") << u"Pos80"_s << 1 << 1 << 630;
        QTest::newRow("80 mm, two copies") << u"Pos80"_s << 2 << 2 << 630;
        QTest::newRow("57 mm, two copies") << u"Pos58"_s << 2 << 2 << 449;
        QTest::newRow("other paper is 57 mm") << u"A4"_s << 1 << 1 << 449;
        // Two copies come from a count of exactly 2; 3 falls back to one page.
        QTest::newRow("count 3 is one copy") << u"Pos80"_s << 3 << 1 << 630;
    }
    // The PDF and the direct raster agree on the size of every page.
    void pages()
    {
        QFETCH(QString, paper);
        QFETCH(int, printCount);
        QFETCH(int, pages);
        QFETCH(int, dots);
        const PrintData data = receiptSample(paper, false, printCount);
        const Parsed<QByteArray> pdf = buildPdfDocument(data);
        QVERIFY2(pdf.ok(), qPrintable(pdf.ok() ? QString() : pdf.error().message()));
        const Parsed<QList<QImage>> fromPdf = escpos::renderPdfPages(*pdf);
        QVERIFY2(fromPdf.ok(), qPrintable(fromPdf.ok() ? QString() : fromPdf.error().message()));
        const Parsed<QList<QImage>> direct = renderReceiptPages(data);
        QVERIFY(direct.ok());
        QCOMPARE(fromPdf->size(), pages);
        QCOMPARE(direct->size(), pages);
        for (int page = 0; page < pages; ++page) {
            const QImage &viaPdf = fromPdf->at(page);
            const QImage &painted = direct->at(page);
            QCOMPARE(painted.width(), dots);
            // The direct raster must hit the width exactly, while the PDF route may be one dot off
            // from rounding.
            QVERIFY2(std::abs(viaPdf.width() - dots) <= 1, qPrintable(QString::number(viaPdf.width())));
            // Text metrics round differently at 720 and 200 dpi: a few rows over a whole slip.
            QVERIFY2(std::abs(viaPdf.height() - painted.height()) <= 4,
                     qPrintable(u"%1 vs %2"_s.arg(viaPdf.height()).arg(painted.height())));
            // The few rows of difference allowed above must not change the number of bands.
            QCOMPARE(escpos::bandCount(viaPdf.height()), escpos::bandCount(painted.height()));
            // Anti-aliasing moves the edges of strokes, not the amount of ink.
            const int pdfDots = receiptDots(viaPdf);
            const int paintedDots = receiptDots(painted);
            // The limit is a tenth of the painted ink: 20000 dots allow a difference below 2000. A
            // blank painted page fails too, as its limit is 0.
            QVERIFY2(std::abs(pdfDots - paintedDots) < paintedDots / 10,
                     qPrintable(u"%1 vs %2"_s.arg(pdfDots).arg(paintedDots)));
            // The page is as tall as its content: ink near the bottom edge.
            QVERIFY(receiptDots(painted.copy(0, painted.height() - 40, painted.width(), 40)) > 0);
        }
    }

    void texts_data()
    {
        QTest::addColumn<PrintData>("data");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        const QStringList vatTexts = {u"НӨАТ"_s, u"Сугалааны дугаар"_s, u"LD12345678"_s, u"Нэр:"_s, u" НХАТ:"_s,
                                      u"НӨАТ-гүй ДҮН:"_s};
        // Computed rather than written out, because the milliseconds for a local time depend on
        // the machine's time zone.
        const QString billNumber = QString::number(receiptTestNow.toMSecsSinceEpoch());

        QTest::newRow("customer's copy with VAT")
            << receiptSample(u"Pos80"_s, false, 1) << 0
            << QStringList{u"ИРГЭН ТАНД ОЧИХ БАРИМТ"_s, u"ТТ: "_s, u"T5"_s, u"2026.03.07 09:30"_s, u"НӨАТ тооцох бараа"_s,
                           u"Toast with jam and butter"_s, u"27.60"_s, u"24.90"_s, u"0.50"_s, u"6.60"_s, u"0.00"_s,
                           u"Хаяг:"_s, u"123 Test Street, Sample City"_s, billNumber, u"ТАНД БАЯРЛАЛАА!"_s, u"KELM POS"_s}
                  + vatTexts
            << QStringList{u"БАЙГУУЛЛАГАД ОЧИХ БАРИМТ"_s, u"Бараа үйлчилгээ"_s, u"27.6"_s};
        QTest::newRow("no VAT") << receiptSample(u"Pos80"_s, true, 1) << 0
                                << QStringList{u"Бараа үйлчилгээ"_s, u"НИЙТ ДҮН:"_s, u"БЭЛЭН БУС:"_s}
                                << vatTexts + QStringList{billNumber, u"НӨАТ тооцох бараа"_s};
        // VAT is switched on in the data, so its absence comes from this being the second copy.
        QTest::newRow("second copy never shows VAT")
            << receiptSample(u"Pos58"_s, false, 2) << 1
            << QStringList{u"БАЙГУУЛЛАГАД ОЧИХ БАРИМТ"_s, u"Бараа үйлчилгээ"_s} << vatTexts + QStringList{billNumber};

        // The length of tableNumber picks the label: "T5" is shown as a table, the 8 characters of
        // "99112233" as a phone number. Clearing the address drops its label as well, and the
        // layout must also work without a date.
        PrintData phone = receiptSample(u"Pos80"_s, false, 1);
        phone.tableNumber = u"99112233"_s;
        phone.address.clear();
        phone.date.reset();
        QTest::newRow("8 characters: a phone, no address")
            << phone << 0 << QStringList{u"Утас: "_s, u"99112233"_s} << QStringList{u"ТТ: "_s, u"Хаяг:"_s};
    }
    void texts()
    {
        QFETCH(PrintData, data);
        QFETCH(int, page);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        const QList<QStringList> pages = receiptTexts(data);
        // Guards the index below, should fewer copies be produced than the row expects.
        QVERIFY(page < pages.size());
        const QStringList &texts = pages[page];
        // contains() compares whole strings, not parts. That is why "27.60" can be required while
        // "27.6" is forbidden on the same page.
        for (const QString &text : shown) {
            QVERIFY2(texts.contains(text), qPrintable(text + u" not in "_s + texts.join(u" | ")));
        }
        for (const QString &text : notShown) {
            QVERIFY2(!texts.contains(text), qPrintable(text + u" in "_s + texts.join(u" | ")));
        }
    }

    void withoutFiscalBlockFails()
    {
        PrintData data = receiptSample(u"Pos80"_s, false, 2);
        // Both outputs depend on this list: with it empty, the PDF and the printer ticket must
        // each report failure rather than give a receipt without the fiscal part.
        data.salePosAPIs.clear();
        QVERIFY(!buildPdfDocument(data).ok());
        QVERIFY(!receiptTicket(data).ok());
    }
};

KELM_TEST(TestReceiptLayout)
#include "tst_receiptLayout.moc"
