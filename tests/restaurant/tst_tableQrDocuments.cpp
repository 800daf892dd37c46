// What the table QR codes say and how their documents come out: the links (read back by the
// home tab's scanner and by a real QR decoder), the file names of hostile branch names, the
// range sheet's rule, and the PDFs read with QtPdf.

#include "core/fonts.h"
#include "models/branch.h"
#include "support/testRegistry.h"
#include "widgets/common/tableLink.h"
#include "widgets/restaurant/tableQr/tableQrData.h"
#include "widgets/restaurant/tableQr/tableQrPdf.h"

#include <ZXing/ReadBarcode.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The id is 36 characters long, and the expected links put the three-digit table number straight
// after it without a separator.
const QString branchId = u"00000000-0000-4000-8000-000000000007"_s;

// What a QR reader finds in the picture laid on white with a quiet zone; empty when none.
QString decoded(const QImage &code)
{
    // The 80 extra pixels leave a white margin of 40 on each side. The white fill matters as well,
    // because the code's light modules are transparent and need a light ground. One grey byte per
    // pixel is the layout the decoder is told to expect below.
    QImage page(code.width() + 80, code.height() + 80, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read, so drawing is finished when the
        // decoder gets them.
        QPainter painter(&page);
        painter.drawImage(40, 40, code);
    }
    // The view only points into the page's memory, so the page has to outlive it. The row length
    // is passed because QImage pads rows to a multiple of four bytes: a page 1001 pixels wide has
    // rows of 1004 bytes, and without that number each row would be read shifted.
    const ZXing::ImageView pixels(page.constBits(), page.width(), page.height(), ZXing::ImageFormat::Lum,
                                  int(page.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(pixels, hints);
    if (!result.isValid()) {
        return {};
    }
    // The raw bytes are taken as UTF-8, with their length given, since nothing promises a closing
    // zero.
    const auto &bytes = result.bytes();
    return QString::fromUtf8(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

Branch namedBranch(const QString &name)
{
    Branch branch;
    branch.id = branchId;
    branch.name = name;
    return branch;
}

}  // namespace

class TestTableQrDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first test function. The range document needs it, as it
    // looks for the Roboto Slab names in the PDF.
    void initTestCase()
    {
        loadFonts();  // as the program does at its start: the shipped faces, Roboto Slab among them
    }

    void links_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("link");
        const QString menu = u"https://menu.kelm.mn/menu?qrData="_s + branchId;
        QTest::newRow("table 7") << u"https://menu.kelm.mn"_s << 7 << menu + u"007"_s;
        // A host with or without a scheme gives the same https link.
        QTest::newRow("host without scheme") << u"menu.kelm.mn"_s << 7 << menu + u"007"_s;
        QTest::newRow("table 123") << u"menu.kelm.mn"_s << 123 << menu + u"123"_s;
        QTest::newRow("table 999") << u"menu.kelm.mn"_s << 999 << menu + u"999"_s;
        // Number 0 stands for the general code and is written as 000, so it is valid while -1 is
        // not.
        QTest::newRow("general") << u"menu.kelm.mn"_s << 0 << menu + u"000"_s;
        // Four digits do not fit the three-digit field, so no link is made; the test turns the
        // missing value into the empty text expected here.
        QTest::newRow("table 1234 refused") << u"menu.kelm.mn"_s << 1234 << QString();
        QTest::newRow("below 0 refused") << u"menu.kelm.mn"_s << -1 << QString();
        // A plain http scheme is replaced by https, while the host and its port stay.
        QTest::newRow("a port stays") << u"http://127.0.0.1:8444"_s << 7
                                      << u"https://127.0.0.1:8444/menu?qrData="_s + branchId + u"007"_s;
    }

    void links()
    {
        QFETCH(QString, host);
        QFETCH(int, number);
        QFETCH(QString, link);
        QCOMPARE(tableQr::tableQrData(host, branchId, number).value_or(QString()), link);
    }

    void deliveryLink()
    {
        // Delivery takes no table number: its link carries 001 followed by a suffix, which sets it
        // apart from the link of table 1.
        QCOMPARE(tableQr::deliveryQrData(u"menu.kelm.mn"_s, branchId),
                 u"https://menu.kelm.mn/menu?qrData="_s + branchId + u"001-isDelivery"_s);
    }

    // The home tab's scanner reads a table's link back to its branch and table.
    void scannerReadsTablesBack_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("tableNo");
        // The link holds 007 but the scanner answers 07, so the table comes back as text padded to
        // two digits; 123 is already longer and stays as it is.
        QTest::newRow("7") << 7 << u"07"_s;
        QTest::newRow("123") << 123 << u"123"_s;
    }

    void scannerReadsTablesBack()
    {
        QFETCH(int, number);
        QFETCH(QString, tableNo);
        const QString link = tableQr::tableQrData(u"menu.kelm.mn"_s, branchId, number).value_or(QString());
        const std::optional<TableLink> read = parseTableLink(link, u"https://menu.kelm.mn"_s);
        // An unread link stops the test here, before the optional is dereferenced.
        QVERIFY(read);
        QCOMPARE(read->branchId, branchId);
        QCOMPARE(read->tableNo, tableNo);
    }

    // The picture is the link, read by a real decoder; square, brand-coloured modules on nothing.
    void imageReadsBack()
    {
        const QString link = tableQr::tableQrData(u"menu.kelm.mn"_s, branchId, 7).value_or(QString());
        const QImage code = tableQr::buildQrImage(link);
        QCOMPARE(code.size(), QSize(tableQr::qrImageSide, tableQr::qrImageSide));
        QCOMPARE(decoded(code), link);
        // A dark pixel this close to the edge means the picture brings no quiet zone of its own,
        // which is why decoded() adds one.
        QCOMPARE(code.pixelColor(5, 5), QColor(0x00, 0x39, 0x4D));  // the finder's corner
        // Walks the middle row in steps of three pixels until it meets a fully transparent one; a
        // picture with a painted background would leave this false.
        bool clear = false;
        for (int x = 0; x < code.width() && !clear; x += 3) {
            clear = code.pixelColor(x, code.height() / 2).alpha() == 0;
        }
        QVERIFY(clear);
    }

    void fileNamesAndCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << u"Төв салбар"_s << u"Төв салбар"_s;
        // Each slash turns into an underscore and the leading dots go, while dots inside the name
        // stay: the second pair survives between two underscores.
        QTest::newRow("path") << u"../../etc/passwd"_s << u"_.._etc_passwd"_s;
        QTest::newRow("reserved") << u"a\\b:c*d?e\"f<g>h|i"_s << u"a_b_c_d_e_f_g_h_i"_s;
        QTest::newRow("control") << u"Төв\nsalbar\t1"_s << u"Төв_salbar_1"_s;
        QTest::newRow("dots and blanks") << u" .Хан-Уул. "_s << u"Хан-Уул"_s;
        // Stripping dots and blanks from both ends leaves nothing, and a single underscore takes
        // the name's place so that the file name does not start with its suffix.
        QTest::newRow("nothing left") << u" ... "_s << u"_"_s;
        // The limit of 100 characters applies to the branch name alone; the suffix is added after
        // the cut, so the table's file name has 112.
        QTest::newRow("long") << QString(150, u'Ж') << QString(100, u'Ж');
    }

    void fileNamesAndCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        const Branch branch = namedBranch(name);
        const std::optional<tableQr::QrCodeTexts> table = tableQr::tableTexts(u"menu.kelm.mn"_s, branch, 7);
        QVERIFY(table);
        // The file name and the caption carry the plain number, 7, unlike the padded 007 in the
        // link.
        QCOMPARE(table->fileName, safe + u"_table_7.pdf"_s);
        QCOMPARE(table->caption, u"ШИРЭЭ - 7"_s);
        QCOMPARE(tableQr::generalTexts(u"menu.kelm.mn"_s, branch).fileName, safe + u"_general.pdf"_s);
        QCOMPARE(tableQr::generalTexts(u"menu.kelm.mn"_s, branch).caption, u"ДИНАМИК QR"_s);
        QCOMPARE(tableQr::deliveryTexts(u"menu.kelm.mn"_s, branch).fileName, safe + u"_delivery.pdf"_s);
        QCOMPARE(tableQr::deliveryTexts(u"menu.kelm.mn"_s, branch).caption, u"ХҮРГЭЛТ"_s);
        QCOMPARE(tableQr::rangeFileName(branch), safe + u"_tables.pdf"_s);
        QVERIFY(!tableQr::tableTexts(u"menu.kelm.mn"_s, branch, 1234));
    }

    void rangeRule_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("valid");
        QTest::newRow("start 0") << u"0"_s << u"10"_s << false;
        QTest::newRow("empty start") << QString() << u"10"_s << false;
        QTest::newRow("empty end") << u"1"_s << QString() << false;
        QTest::newRow("end below start") << u"5"_s << u"4"_s << false;
        QTest::newRow("one table") << u"5"_s << u"5"_s << true;
        // Both ends count, so 1 to 500 is exactly 500 tables, the most allowed. The next row fails
        // on the count alone, as 501 is still a valid table number.
        QTest::newRow("500 tables") << u"1"_s << u"500"_s << true;
        QTest::newRow("501 tables") << u"1"_s << u"501"_s << false;
        QTest::newRow("up to 999") << u"990"_s << u"999"_s << true;
        // Only six tables, yet refused: the last number may not pass 999, the largest that fits
        // the link.
        QTest::newRow("above 999") << u"995"_s << u"1000"_s << false;
        QTest::newRow("not a number") << u"a"_s << u"3"_s << false;
    }

    void rangeRule()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, valid);
        QCOMPARE(tableQr::rangeIsValid(start, end), valid);
    }

    // A range document: a 300 × 400 pt page per table in order, each with its caption, in the
    // shipped Roboto Slab.
    void rangeDocument()
    {
        // Pages are appended in table order, so the page at index 0 belongs to table 1; the
        // caption check below relies on this.
        QList<tableQr::QrPage> pages;
        for (int number = 1; number <= 20; ++number) {
            pages.append({.data = tableQr::tableQrData(u"menu.kelm.mn"_s, branchId, number).value_or(QString()),
                          .caption = tableQr::tableCaption(number)});
        }
        const Parsed<QByteArray> pdf = tableQr::buildQrPdf(pages);
        // The error is asked for only when building failed, as a successful result has none to
        // give.
        QVERIFY2(pdf, pdf ? "" : qPrintable(pdf.error().message()));
        QVERIFY(pdf->contains("RobotoSlab-Bold"));
        QVERIFY(pdf->contains("RobotoSlab-Regular"));
        // The document reads from this buffer, so the buffer is declared first and is destroyed
        // last. The data goes in before opening, since QBuffer refuses new data while it is open.
        QBuffer buffer;
        buffer.setData(*pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        // Loading from a device returns nothing, so the status is what tells whether the PDF could
        // be parsed.
        QCOMPARE(document.status(), QPdfDocument::Status::Ready);
        QCOMPARE(document.pageCount(), 20);
        for (int page = 0; page < document.pageCount(); ++page) {
            QCOMPARE(document.pagePointSize(page).toSize(), QSize(300, 400));
            const QString text = document.getAllText(page).text();
            // Only the heading's first word is looked for, so the check holds however the two
            // words are broken into lines.
            QVERIFY2(text.contains(u"ХЯЛБАР ЗАХИАЛГА"_s.split(u' ').first()), qPrintable(text));
            QVERIFY2(text.contains(u"ШИРЭЭ - %1"_s.arg(page + 1)), qPrintable(text));
            QVERIFY2(text.contains(u"Developed by Kelm"_s), qPrintable(text));
        }
    }
};

KELM_TEST(TestTableQrDocuments)
#include "tst_tableQrDocuments.moc"
