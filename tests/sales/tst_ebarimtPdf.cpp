// The A4 payment receipt read back with QtPdf: the line columns, the buyer and seller blocks,
// the totals, the QR box, lines past one page, the same page printed through the printer's PDF
// output, and the desktop's Save as.

#include "models/ebarimtPdf.h"
#include "services/shareService.h"
#include "support/testRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The name doubles as the id, so two lines of one name share an id. No unit price is set: the ones
// the tests expect follow from the total and the quantity.
MemberSaleItem saleLine(const QString &name, double qty, double priceTotal)
{
    MemberSaleItem line;
    line.id = name;
    line.itemName = name;
    line.qty = qty;
    line.priceTotal = priceTotal;
    return line;
}

// The default sale has one line, 2 for 15,000, which makes 7,500 each. The tests that look at the
// buyer, the seller or the totals change only the receipt or the branch and leave this sale as it
// is.
MemberSale pdfSale(const QList<MemberSaleItem> &items = {saleLine(u"Бууз"_s, 2, 15000)})
{
    MemberSale sale;
    sale.id = u"s1"_s;
    sale.no = 77;
    sale.date = QDateTime(QDate(2024, 5, 1), QTime(10, 15));
    sale.items = items;
    return sale;
}

// A receipt with every amount as text, as the generator takes it. The amount includes the taxes:
// 11,000 with 1,000 VAT and no city tax leaves 10,000 net. Bill type "1" is the person's receipt
// in buyerBlock, "3" the company's.
MemberSalePosApi pdfReceipt()
{
    MemberSalePosApi receipt;
    receipt.success = true;
    receipt.amount = u"11000"_s;
    receipt.vat = u"1000"_s;
    receipt.cityTax = u"0"_s;
    receipt.billType = u"1"_s;
    receipt.lottery = u"AB 12345678"_s;
    receipt.billId = u"000123456789"_s;
    receipt.merchantId = u"5000001"_s;
    receipt.qrData = u"1234567890123456789"_s;
    return receipt;
}

// No value and an empty string are different inputs here, and sellerName tries both.
Branch pdfBranch(const std::optional<QString> &masterName = u"Kelm LLC"_s)
{
    Branch branch;
    branch.id = u"b-1"_s;
    branch.name = u"Төв салбар"_s;
    branch.masterName = masterName;
    return branch;
}

// A PDF that could not be generated or loaded leaves `pages` empty, so tests compare the page
// count before they index into it; QCOMPARE returns from the slot on a mismatch.
struct ReadBack {
    QByteArray bytes;
    QStringList pages;  // each page's text
};

ReadBack readBack(const QByteArray &pdf)
{
    ReadBack back{pdf, {}};
    // The document reads through this buffer, so the buffer is declared first and destroyed last.
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready) {
        return back;
    }
    for (int page = 0; page < document.pageCount(); ++page) {
        back.pages.append(document.getAllText(page).text());
    }
    return back;
}

// Generates and reads back in one step. A generator error gives an empty ReadBack, which then
// fails the caller's page count check.
ReadBack generated(const MemberSale &sale, const MemberSalePosApi &receipt, const Branch &branch)
{
    const Parsed<QByteArray> pdf = EbarimtPdfGenerator::generate(sale, receipt, branch);
    return pdf ? readBack(*pdf) : ReadBack{};
}

// `texts` one after another in `text` (other texts may stand between them).
bool inOrder(const QString &text, const QStringList &texts)
{
    // The search goes on behind the last hit, so a text listed twice must stand there twice: the
    // "0 for 5000" row needs "5,000" once as unit price and once as line total. An empty list is
    // in order.
    qsizetype at = 0;
    for (const QString &piece : texts) {
        at = text.indexOf(piece, at);
        if (at < 0) {
            return false;
        }
        at += piece.size();
    }
    return true;
}

// Dark pixels inside `box` (points) of the first page rendered at 72 dpi.
int darkPixels(const QByteArray &pdf, int page, const QRectF &box)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    // Rendered at its size in points, the page has one pixel to a point, so `box` can be used on
    // the image without scaling.
    const QImage image = document.render(page, document.pagePointSize(page).toSize());
    int dark = 0;
    // Grown outwards to whole pixels, then clipped to the image, so pixel() is not asked outside
    // it. A box wholly off the page gives an empty area and a count of 0.
    const QRect area = box.toAlignedRect().intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The page is rendered without a background: ink is what is opaque and dark.
            const QRgb pixel = image.pixel(x, y);
            // A fully transparent pixel has colour 0, which is black to qGray; without the alpha
            // test the empty paper would count as ink.
            dark += qAlpha(pixel) > 128 && qGray(pixel) < 128 ? 1 : 0;
        }
    }
    return dark;
}

// Lays the receipt out on a throwaway writer with the generator's page layout, only to learn where
// the box lands; what the writer puts into `sink` is dropped. A failed layout and a receipt
// without a box both give nullopt, so a test that expects no box also generates the PDF to see
// that it succeeds.
std::optional<EbarimtLayout::Box> qrBoxOf(const MemberSale &sale, const MemberSalePosApi &receipt)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(720);
    writer.setPageLayout(EbarimtPdfGenerator::pageLayout());
    const Parsed<EbarimtLayout> layout = EbarimtPdfGenerator::layOut(writer, sale, receipt, pdfBranch());
    return layout ? layout->qrBox : std::nullopt;
}

}  // namespace

// Most slots generate a receipt from the builders above with one input changed, read its text back
// and look for the expected pieces in order, so the reader's line breaks and the exact positions
// do not matter. Position is checked for the QR box alone, by counting ink. The printing and
// saving slots go through ShareService, whose print file and save folder are static settings that
// outlast a slot until they are cleared.
class TestEbarimtPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One A4 page with the shipped faces embedded.
    void onePageWithTheFaces()
    {
        const Parsed<QByteArray> pdf = EbarimtPdfGenerator::generate(pdfSale(), pdfReceipt(), pdfBranch());
        // The condition keeps error() from being called on a result that holds a value.
        QVERIFY2(pdf, pdf ? "" : qPrintable(pdf.error().message()));
        // "FontFile2" is the PDF key of an embedded TrueType font program. A file that only names
        // its font, and leaves the reader to find one, would not have it.
        QVERIFY(pdf->contains("FontFile2"));
        QVERIFY(pdf->contains("NotoSans"));
        QBuffer buffer;
        buffer.setData(*pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        QCOMPARE(document.pageCount(), 1);
        // A4 is 210 x 297 mm, or 595.28 x 841.89 points, which rounds to this size.
        QCOMPARE(document.pagePointSize(0).toSize(), QSize(595, 842));
        const QString text = document.getAllText(0).text();
        QVERIFY2(inOrder(text, {u"ТӨЛБӨРИЙН БАРИМТ"_s, u"ДДТД: 000123456789"_s, u"Борлуулагчийн:"_s,
                                u"Огноо: 2024-05-01 10:15"_s, u"Бараа, ажил, үйлчилгээний нэр"_s, u"Бууз"_s,
                                u"Нийт дүн:"_s, u"Хүлээн авсан:"_s, u"Хүлээлгэн өгсөн:"_s}),
                 qPrintable(text));
    }

    // Quantity, unit price and line total; a quantity of 0 divides by 1; fractions keep two decimals.
    void lineColumns_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("total");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("2 for 15000") << 2.0 << 15000.0 << QStringList{u"2"_s, u"7,500"_s, u"15,000"_s};
        // 5,000 / 1 gives the unit price, while the quantity column still shows the real 0.
        QTest::newRow("0 for 5000") << 0.0 << 5000.0 << QStringList{u"0"_s, u"5,000"_s, u"5,000"_s};
        // 4,500 / 0.5 = 9,000: the unit price may be higher than the line total.
        QTest::newRow("0.5 kg") << 0.5 << 4500.0 << QStringList{u"0.5"_s, u"9,000"_s, u"4,500"_s};
        // 1,000 / 3 is cut to two decimals, while whole amounts show none.
        QTest::newRow("a third") << 3.0 << 1000.0 << QStringList{u"3"_s, u"333.33"_s, u"1,000"_s};
    }

    void lineColumns()
    {
        QFETCH(double, qty);
        QFETCH(double, total);
        QFETCH(QStringList, columns);
        const ReadBack back = generated(pdfSale({saleLine(u"Мах"_s, qty, total)}), pdfReceipt(), pdfBranch());
        QCOMPARE(back.pages.size(), 1);
        // The columns are looked for behind the item's name and the total's label behind the
        // columns, so the order of number, name, unit, quantity, unit price and total is checked
        // as well as the values.
        QVERIFY2(inOrder(back.pages[0], QStringList{u"1"_s, u"Мах"_s, u"ш"_s} + columns + QStringList{u"Нийт дүн:"_s}),
                 qPrintable(back.pages[0]));
    }

    // A person's receipt names only its lottery number under the buyer; a company's its
    // register number and name.
    void buyerBlock_data()
    {
        QTest::addColumn<QString>("billType");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("person") << u"1"_s << QStringList{u"Худалдан авагчийн:"_s, u"Сугалааны дугаар: AB 12345678"_s}
                                << QStringList{u"ТТД: 5317878"_s, u"НЭР: Хаан ХХК"_s};
        QTest::newRow("company") << u"3"_s
                                 << QStringList{u"Худалдан авагчийн:"_s, u"ТТД: 5317878"_s, u"НЭР: Хаан ХХК"_s}
                                 << QStringList{u"Сугалааны дугаар"_s};
    }

    void buyerBlock()
    {
        QFETCH(QString, billType);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        MemberSalePosApi receipt = pdfReceipt();
        receipt.billType = billType;
        // Both customer fields are set for both bill types, and the sample has a lottery number.
        // What is hidden is therefore held back because of the bill type, not because the receipt
        // lacks it.
        receipt.customerNo = u"5317878"_s;
        receipt.customerName = u"Хаан ХХК"_s;
        const ReadBack back = generated(pdfSale(), receipt, pdfBranch());
        QCOMPARE(back.pages.size(), 1);
        QVERIFY2(inOrder(back.pages[0], shown), qPrintable(back.pages[0]));
        for (const QString &text : hidden) {
            QVERIFY2(!back.pages[0].contains(text), qPrintable(text));
        }
    }

    // The seller is the business, or the branch when the business has no name.
    void sellerName_data()
    {
        // A QString column cannot say "no value", so a flag of its own tells the absent name from
        // the empty one.
        QTest::addColumn<bool>("hasMaster");
        QTest::addColumn<QString>("masterName");
        QTest::addColumn<QString>("name");
        QTest::newRow("business") << true << u"Kelm LLC"_s << u"НЭР: Kelm LLC"_s;
        QTest::newRow("empty") << true << QString() << u"НЭР: Төв салбар"_s;
        QTest::newRow("absent") << false << QString() << u"НЭР: Төв салбар"_s;
    }

    void sellerName()
    {
        QFETCH(bool, hasMaster);
        QFETCH(QString, masterName);
        QFETCH(QString, name);
        const std::optional<QString> master = hasMaster ? std::optional<QString>(masterName) : std::nullopt;
        const ReadBack back = generated(pdfSale(), pdfReceipt(), pdfBranch(master));
        QCOMPARE(back.pages.size(), 1);
        // The address line shows the branch's name in all three cases; only the name line changes
        // between business and branch.
        QVERIFY2(inOrder(back.pages[0], {u"Борлуулагчийн:"_s, u"ТТД: 5000001"_s, name, u"Хаяг: Төв салбар"_s}),
                 qPrintable(back.pages[0]));
    }

    // The net amount is what is left after both taxes; an unreadable amount counts as 0.
    void totals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("cityTax");
        QTest::addColumn<QStringList>("values");
        // 11,000 - 1,000 - 0 = 10,000 net.
        QTest::newRow("11,000 with VAT 1,000")
            << u"11000"_s << u"1000"_s << u"0"_s << QStringList{u"10,000₮"_s, u"1,000₮"_s, u"0₮"_s, u"11,000₮"_s};
        // 3,000 - 272.73 - 27.27 = 2,700. The net amount comes out whole and prints without
        // decimals, though both taxes keep theirs.
        QTest::newRow("fractions") << u"3000.00"_s << u"272.73"_s << u"27.27"_s
                                   << QStringList{u"2,700₮"_s, u"272.73₮"_s, u"27.27₮"_s, u"3,000₮"_s};
        // "abc" and the empty VAT both count as 0, so the net amount is 0 - 0 - 100 = -100: it may
        // go below zero and is printed so.
        QTest::newRow("unreadable") << u"abc"_s << u""_s << u"100"_s
                                    << QStringList{u"-100₮"_s, u"0₮"_s, u"100₮"_s, u"0₮"_s};
    }

    void totals()
    {
        QFETCH(QString, amount);
        QFETCH(QString, vat);
        QFETCH(QString, cityTax);
        QFETCH(QStringList, values);
        MemberSalePosApi receipt = pdfReceipt();
        receipt.amount = amount;
        receipt.vat = vat;
        receipt.cityTax = cityTax;
        const ReadBack back = generated(pdfSale(), receipt, pdfBranch());
        QCOMPARE(back.pages.size(), 1);
        const QString text = back.pages[0];
        // Labels and values take turns in the list, so each value must stand behind its own label.
        // Values alone could pass with two of them swapped.
        QVERIFY2(inOrder(text, {u"Бараа, ажил үйлчилгээний үнэ:"_s, values[0], u"Нэмэгдсэн өртгийн албан татвар:"_s,
                                values[1], u"Нийслэл хотын албан татвар:"_s, values[2], u"Нийт дүн:"_s, values[3]}),
                 qPrintable(text));
    }

    // A sale without a date prints the label alone.
    void noDate()
    {
        MemberSale sale = pdfSale();
        sale.date.reset();
        const ReadBack back = generated(sale, pdfReceipt(), pdfBranch());
        QCOMPARE(back.pages.size(), 1);
        QVERIFY(back.pages[0].contains(u"Огноо:"_s));
        // The sample's date would print as 2024-05-01, so this finds it wherever it stands on the
        // page.
        QVERIFY(!back.pages[0].contains(u"2024-"_s));
    }

    // The code stands in its box beside the totals; without QR data the box is left out.
    void qrBox()
    {
        const Parsed<QByteArray> with = EbarimtPdfGenerator::generate(pdfSale(), pdfReceipt(), pdfBranch());
        QVERIFY(with);
        // The box comes from a separate layout of the same sale and receipt, and is then looked up
        // in the generated PDF. This holds only as long as both are laid out alike.
        const std::optional<EbarimtLayout::Box> box = qrBoxOf(pdfSale(), pdfReceipt());
        QVERIFY(box);
        QCOMPARE(box->page, 0);
        QCOMPARE(box->rect.size(), QSizeF(110, 110));
        // More than a fifth of the box, 2,420 of its 12,100 pixels, must be dark. A frame or a
        // stray line would not reach that.
        QVERIFY(darkPixels(*with, 0, box->rect) > 110 * 110 / 5);

        MemberSalePosApi plain = pdfReceipt();
        plain.qrData.clear();
        QVERIFY(!qrBoxOf(pdfSale(), plain));
        const Parsed<QByteArray> without = EbarimtPdfGenerator::generate(pdfSale(), plain, pdfBranch());
        QVERIFY(without);
        // The second layout has no box to ask about, so the first one's place is used: nothing may
        // be drawn there, neither a blank code nor other text moved into the gap.
        QCOMPARE(darkPixels(*without, 0, box->rect), 0);
        // An empty page would have no dark pixels either; the total shows that the rest of the
        // receipt is still drawn.
        QVERIFY(readBack(*without).pages.first().contains(u"11,000₮"_s));
    }

    // Lines past the page go on under the table's head again; totals and signatures follow
    // the last line (60 lines fill two pages, so they open the third).
    void linesPastOnePage()
    {
        QList<MemberSaleItem> items;
        for (int i = 1; i <= 60; ++i) {
            items.append(saleLine(u"Бараа %1"_s.arg(i), 1, 1000));
        }
        const ReadBack back = generated(pdfSale(items), pdfReceipt(), pdfBranch());
        QCOMPARE(back.pages.size(), 3);
        const QString head = u"Бараа, ажил, үйлчилгээний нэр"_s;
        QVERIFY(back.pages[0].contains(u"ТӨЛБӨРИЙН БАРИМТ"_s));
        QVERIFY(!back.pages[1].contains(u"ТӨЛБӨРИЙН БАРИМТ"_s));
        QVERIFY2(inOrder(back.pages[0], {head, u"Бараа 1"_s}), qPrintable(back.pages[0]));
        // The last line stands on the second page, so the third opens with no lines left to print.
        QVERIFY2(inOrder(back.pages[1], {head, u"Бараа 60"_s}), qPrintable(back.pages[1]));
        // The table's head is repeated only where lines follow it; a page with just totals and
        // signatures goes without.
        QVERIFY2(!back.pages[2].contains(head), qPrintable(back.pages[2]));
        QVERIFY2(inOrder(back.pages[2], {u"Нийт дүн:"_s, u"Хүлээн авсан:"_s, u"Хүлээлгэн өгсөн:"_s}),
                 qPrintable(back.pages[2]));
        // Every line once, in order, its number beside it.
        const QString lines = back.pages[0] + back.pages[1];
        QStringList order;
        for (int i = 1; i <= 60; ++i) {
            // arg() fills both places marked %1, so the seventh entry is "7 Бараа 7".
            order.append(u"%1 Бараа %1"_s.arg(i));
            // "Бараа 1" is also the start of "Бараа 10" to "Бараа 19", so the character behind the
            // number is part of the search. The reader may put a space, a carriage return or a
            // line feed there; the three counts together must make exactly one.
            QCOMPARE(lines.count(u"Бараа %1 "_s.arg(i)) + lines.count(u"Бараа %1\r"_s.arg(i))
                         + lines.count(u"Бараа %1\n"_s.arg(i)),
                     1);
        }
        // simplified() turns line breaks into single spaces, so a number and its name match even
        // when the reader puts them on separate lines.
        QVERIFY2(inOrder(lines.simplified(), order), qPrintable(lines));
    }

    // Print paints the same page on the printer: its PDF output reads as the file does.
    void printGivesTheSamePage()
    {
        const QTemporaryDir folder;
        const QString output = folder.filePath(u"printed.pdf"_s);
        ShareService::setPrintFile(output);
        const MemberSale sale = pdfSale();
        const MemberSalePosApi receipt = pdfReceipt();
        const Branch branch = pdfBranch();
        // `path` stays empty, so what is printed can come only from `paint`. The lambda holds the
        // sale, receipt and branch by reference; they are declared before the document and so
        // outlive it.
        ShareDocument document{.path = {},
                               .mimeType = u"application/pdf"_s,
                               .subject = u"И-Баримт #77"_s,
                               .text = {},
                               .pageLayout = EbarimtPdfGenerator::pageLayout(),
                               .paint = [&](QPagedPaintDevice &device) {
                                   return EbarimtPdfGenerator::paint(device, sale, receipt, branch);
                               }};
        const Parsed<bool> printed = ShareService::current().share(ShareService::Action::print, document, nullptr);
        // Cleared before the first check, because a failing QVERIFY leaves the slot at once and
        // later prints would still go to this file.
        ShareService::setPrintFile(QString());
        QVERIFY2(printed, printed ? "" : qPrintable(printed.error().message()));
        // The result has two layers: no error, and the answer itself. Both must be good.
        QVERIFY(*printed);
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const ReadBack paper = readBack(file.readAll());
        const ReadBack pdf = generated(sale, receipt, branch);
        QCOMPARE(paper.pages.size(), 1);
        // The same texts; the reader may group them into lines a little differently.
        QCOMPARE(paper.pages.first().simplified(), pdf.pages.first().simplified());
    }

    // Save as copies the written document whole into the chosen folder; a document that is
    // gone fails, for Open as for Save as.
    void desktopSaveAs()
    {
        const QTemporaryDir written;
        const QTemporaryDir chosen;
        const QString path = written.filePath(u"ebarimt_77.pdf"_s);
        const Parsed<QByteArray> pdf = EbarimtPdfGenerator::generate(pdfSale(), pdfReceipt(), pdfBranch());
        QVERIFY(pdf);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(*pdf);
        // Closing flushes the bytes to disk; a copy taken earlier could come out short.
        file.close();
        ShareService::setSaveFolder(chosen.path());
        const ShareDocument document{.path = path, .mimeType = u"application/pdf"_s, .subject = {}, .text = {},
                                     .pageLayout = {}, .paint = {}};
        const Parsed<bool> saved = ShareService::current().share(ShareService::Action::saveAs, document, nullptr);
        // As with printing, the result must be free of errors and also say true.
        QVERIFY2(saved && *saved, saved ? "" : qPrintable(saved.error().message()));
        QFile copy(chosen.filePath(u"ebarimt_77.pdf"_s));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), *pdf);

        // Removes the written document, not the copy. The save folder is still set, so the
        // failures below come from the missing source and not from a missing target.
        QFile::remove(path);
        QVERIFY(!ShareService::current().share(ShareService::Action::saveAs, document, nullptr));
        QVERIFY(!ShareService::current().share(ShareService::Action::open, document, nullptr));
        ShareService::setSaveFolder(QString());
    }
};

KELM_TEST(TestEbarimtPdf)
#include "tst_ebarimtPdf.moc"
