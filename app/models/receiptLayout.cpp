/*
 * Builds the thermal sales receipt and delivers it as a PDF, as pictures or as printer ticket
 * bytes. receiptCopies decides how many copies there are, and ReceiptPage::layOut runs the build
 * functions in print order over one ReceiptColumn, measuring on the device that will be painted or
 * on one of equal resolution. ReceiptPage::paint then draws the stored rows, one page per copy
 * however long it gets. isNoVat drops the VAT amounts, the QR code and the barcode. A failed step
 * returns its error and no partial output.
 */
#include "models/receiptLayout.h"

#include "core/codabar.h"
#include "core/config.h"
#include "core/escpos/printFonts.h"
#include "core/escpos/ticket.h"
#include "core/qrCode.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Points are millimetres * 72 / 25.4: 80 mm gives 226.77.
constexpr qreal receiptWidePt = 226.77;    // 80 mm
constexpr qreal receiptNarrowPt = 161.57;  // 57 mm
// Device units per point of the PDF: fine enough that glyph positions need no rounding.
constexpr int receiptPdfResolution = 720;

// The exact name selects the wide layout; every other printer name gets the narrow one.
bool isWideReceipt(const PrintData &data)
{
    return data.printerName == u"Pos80"_s;
}

// Two decimals whatever the value: 27.6 prints as 27.60.
QString receiptAmount(double value)
{
    return QString::number(value, 'f', 2);
}

}  // namespace

namespace {

// Goes by position. Leaving out the VAT column at index 4 moves only the last column, from 5 to 4,
// and both are right-aligned.
Qt::Alignment invoiceAlignment(qsizetype column)
{
    if (column < 2) {
        return Qt::AlignLeft;
    }
    return column == 2 ? Qt::AlignHCenter : Qt::AlignRight;
}

void buildDivider(ReceiptColumn &column)
{
    column.rule();
}

void buildInfo(ReceiptColumn &column, const escpos::PrintFonts &fonts, const PrintData &data)
{
    const QFont font = fonts.font(7);
    // The weights total 11.4 on wide paper, so the code column gets 200 * 4 / 11.4, about 70 pt.
    // The narrow set gives the labels a larger share, as they need the same room on less paper.
    const QList<qreal> weights = isWideReceipt(data) ? QList<qreal>{1, 4, 1.4, 5} : QList<qreal>{1, 2.5, 1.4, 4};
    column.flexTable(weights, {
        {{{u"ТТД:"_s, font}, {data.code, font}, {u"Огноо:"_s, font}, {data.date.value_or(QString()), font}}},
        {{}, 2},
        {{{u"Касс:"_s, font}, {data.cashierName, font}, {u"№:"_s, font}, {data.number, font}}},
    });
}

void buildHeader(ReceiptColumn &column, const escpos::PrintFonts &fonts, const PrintData &data, bool secondCopy)
{
    column.text(secondCopy ? u"БАЙГУУЛЛАГАД ОЧИХ БАРИМТ"_s : u"ИРГЭН ТАНД ОЧИХ БАРИМТ"_s, fonts.font(7, true));
    buildDivider(column);
    // A value of exactly eight characters is labelled as a phone number; "T5" gets the table
    // label.
    const QString label = data.tableNumber.size() == 8 ? u"Утас:"_s : u"ТТ:"_s;
    column.centredRuns({{label + u' ', fonts.font(14)}, {data.tableNumber, fonts.font(14, true)}});
    column.gap(4);
    buildInfo(column, fonts, data);
    column.gap(4);
    column.text(u"Худалдан авагч"_s, fonts.font(6), Qt::AlignLeft);
    buildDivider(column);
}

// The customer's code and name appear only on a VAT receipt, while the address appears on either
// kind when there is one. Its leading 2 pt spacer is there in both cases.
void buildVatInfo(ReceiptColumn &column, const escpos::PrintFonts &fonts, const PrintData &data)
{
    const QFont font = fonts.font(7);
    if (!data.isNoVat) {
        column.flexTable({1, 6}, {
            {{{u"ТТД:"_s, font}, {data.customerCode, font}}},
            {{}, 2},
            {{{u"Нэр:"_s, font}, {data.customerName, font}}},
        });
    }
    if (!data.address.isEmpty()) {
        column.flexTable({1, 6}, {{{}, 2}, {{{u"Хаяг:"_s, font}, {data.address, font}}}});
    }
}

void buildTitle(ReceiptColumn &column, const escpos::PrintFonts &fonts, const PrintData &data)
{
    column.text(data.isNoVat ? u"Бараа үйлчилгээ"_s : u"НӨАТ тооцох бараа"_s, fonts.font(7, true));
}

// Prints the items of the first fiscal block, so the list of blocks must not be empty; layOut
// checks that beforehand. Head and items are separate tables with a bar between them, and line up
// because both use the same widths.
void buildInvoice(ReceiptColumn &column, const escpos::PrintFonts &fonts, const PrintData &data)
{
    const QFont headFont = fonts.font(6);
    const QFont rowFont = fonts.font(6, true);
    QStringList head = {u"Д/д"_s, u"БАРАА, ҮЙЛЧИЛГЭЭ"_s, u"ТОО"_s, u"ҮНЭ"_s, u"НӨАТ"_s, u"БҮГД ҮНЭ"_s};
    QList<QStringList> lines;
    int number = 0;
    for (const SalePosAPIItems &item : data.salePosAPIs.first().salePosAPIItems) {
        lines.append({QString::number(++number), item.itemName, QString::number(item.qty), receiptAmount(item.price),
                      receiptAmount(item.tax), receiptAmount(item.taxPrice)});
    }
    if (data.isNoVat) {
        // The VAT column must go from the head and from every line alike, since the width loop
        // reads the lines by the head's index.
        head.removeAt(4);
        for (QStringList &line : lines) {
            line.removeAt(4);
        }
    }
    // Every column as wide as its widest cell; the item names take what is left.
    const qreal pad = column.units(2);
    QList<qreal> widths(head.size(), 0);
    for (qsizetype i = 0; i < head.size(); ++i) {
        // The padding added here is the 2 pt that the table calls below take off again; the two
        // must stay equal or cells that should fit will wrap.
        widths[i] = column.textWidth(head[i], headFont) + 2 * pad;
        for (const QStringList &line : lines) {
            widths[i] = std::max(widths[i], column.textWidth(line[i], rowFont) + 2 * pad);
        }
    }
    const qreal others = std::accumulate(widths.begin(), widths.end(), 0.0) - widths[1];
    // Index 1 is the name column. With a 200 pt body and 130 pt in the other columns it gets 70 pt
    // and longer names wrap; it never drops below 16 pt.
    widths[1] = std::max(column.body() - others, column.units(16));

    auto cells = [](const QStringList &texts, const QFont &font) {
        ReceiptTableRow row;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            row.cells.append({texts[i], font, invoiceAlignment(i)});
        }
        return row;
    };
    column.table(widths, {cells(head, headFont)}, 2, 4);
    column.bar(0.7, 0, column.body());
    QList<ReceiptTableRow> rows;
    for (const QStringList &line : lines) {
        rows.append(cells(line, rowFont));
    }
    column.table(widths, rows, 2, 4);
    column.bar(0.8, 0, column.body());
}

// Adds one row with the QR code at the left and the lottery texts in the right half. The code is
// encoded before anything is added, so data that cannot be encoded ends the layout here.
Parsed<bool> buildVatQr(ReceiptColumn &column, const escpos::PrintFonts &fonts, const PrintData &data)
{
    const SalePosAPIs &block = data.salePosAPIs.first();
    Parsed<QrCode> qr = encodeQr(block.qRData.toUtf8(), QrLevel::L);
    if (!qr) {
        return qr.error();
    }
    // Margins are left, top, right, bottom. From the 80 pt square the wide receipt keeps 72 by 72
    // pt starting at x 8, the narrow one 78 by 72 pt starting at x 0.
    const QMarginsF inset = isWideReceipt(data) ? QMarginsF(8, 4, 0, 4) : QMarginsF(0, 4, 2, 4);
    const QRectF qrBox = QRectF(0, 0, 80, 80).marginsRemoved(inset);
    const QRectF box(column.units(qrBox.x()), column.units(qrBox.y()), column.units(qrBox.width()),
                     column.units(qrBox.height()));

    const QList<ReceiptCell> right = {{u"Сугалааны дугаар"_s, fonts.font(8)},
                                      {block.lotteryNumber, fonts.font(8, true)},
                                      {receiptAmount(block.lotteryPrice), fonts.font(9, true)}};
    const qreal half = column.body() / 2;
    QList<qreal> tops;
    // The texts start 20 pt down, each 5 pt below the one before.
    qreal y = column.units(20);
    for (const ReceiptCell &cell : right) {
        // add() records no text, so a row with its own closure has to log what it draws.
        column.log(cell.text);
        tops.append(y);
        y += column.textHeight(cell.text, cell.font, half) + column.units(5);
    }
    // Takes off the gap after the last text. The row stays at least as high as the 80 pt QR
    // square, and grows when a text wraps.
    const qreal height = std::max(column.units(80), y - column.units(5));
    // The code is copied into the closure, because `qr` is gone by the time the row is painted.
    column.add(height, [=, code = *qr](QPainter &painter, qreal top) {
        code.paint(painter, box.translated(0, top));
        for (qsizetype i = 0; i < right.size(); ++i) {
            painter.setFont(right[i].font);
            painter.drawText(QRectF(half, top + tops[i], half, 1e6), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                             right[i].text);
        }
    });
    return true;
}

// Draws the bill number as Codabar bars with the number in plain text below. A number that cannot
// be encoded returns the error before any row is added.
Parsed<bool> buildBarcode(ReceiptColumn &column, const escpos::PrintFonts &fonts, const PrintData &data)
{
    const QString billNumber = data.salePosAPIs.first().billNumber;
    const Parsed<QString> modules = codabarModules(billNumber);
    if (!modules) {
        return modules.error();
    }
    const qreal width = column.body();
    // The bars are stretched to fill the body: 100 modules over 200 pt make each 2 pt wide, and a
    // longer number makes them thinner.
    const qreal module = width / modules->size();
    const qreal height = column.units(20);
    column.add(height, [module, height, bars = *modules](QPainter &painter, qreal top) {
        for (qsizetype x = 0; x < bars.size(); ++x) {
            // Neighbouring ones are separate rectangles that touch and so form one wide bar.
            if (bars[x] == u'1') {
                painter.fillRect(QRectF(x * module, top, module, height), Qt::black);
            }
        }
    });
    column.text(billNumber, fonts.mono(6));
    return true;
}

// Each amount is a pair of cells, label and value, and two pairs fill the four columns. Without
// VAT the first row has a single pair and leaves the right half empty.
void buildTotal(ReceiptColumn &column, const escpos::PrintFonts &fonts, const PrintData &data)
{
    const QFont font = fonts.font(7);
    auto pair = [&font](const QString &label, double amount) {
        return QList<ReceiptCell>{{label, font, Qt::AlignLeft}, {receiptAmount(amount), font, Qt::AlignRight}};
    };
    QList<ReceiptTableRow> rows;
    rows.append({pair(u"НИЙТ ДҮН:"_s, data.totalPrice)});
    if (!data.isNoVat) {
        rows.last().cells += pair(u" НХАТ:"_s, data.totalCityTax);
        rows.append({{}, 2});
        rows.append({pair(u"НӨАТ-гүй ДҮН:"_s, data.totalNetPrice) + pair(u" НӨАТ:"_s, data.totalTax)});
    }
    rows.append({{}, 2});
    rows.append({pair(u"БЭЛЭН БУС:"_s, data.totalNonCashAmount) + pair(u" БЭЛЭН:"_s, data.totalCashAmount)});
    // Wide paper gives four equal columns of 50 pt. On narrow paper the weights total 20, so the
    // 140 pt body gives 56 pt to the first labels and 28 pt to each other column.
    column.flexTable({isWideReceipt(data) ? 4.0 : 8.0, 4, 4, 4}, rows);
}

void buildTotalTitle(ReceiptColumn &column, const escpos::PrintFonts &fonts, const PrintData &data)
{
    column.flexTable({1, 1}, {{{{u"ТӨЛСӨН ДҮН"_s, fonts.font(10), Qt::AlignLeft},
                                {receiptAmount(data.totalPaidAmount), fonts.font(14), Qt::AlignRight}}}});
}

void buildFooter(ReceiptColumn &column, const escpos::PrintFonts &fonts)
{
    column.text(u"ТАНД БАЯРЛАЛАА!"_s, fonts.font(6, true));
    column.gap(2);
    column.text(Config::current().receiptCredit.toUpper(), fonts.font(6));
}

// The order of the calls is the order on paper. An early return leaves the column half built,
// which is harmless only because layOut then drops the page.
Parsed<bool> buildBody(ReceiptColumn &column, const escpos::PrintFonts &fonts, const PrintData &data, bool secondCopy)
{
    buildHeader(column, fonts, data, secondCopy);
    buildVatInfo(column, fonts, data);
    buildDivider(column);
    buildTitle(column, fonts, data);
    buildInvoice(column, fonts, data);
    column.gap(2);
    if (!data.isNoVat) {
        if (Parsed<bool> qr = buildVatQr(column, fonts, data); !qr) {
            return qr;
        }
        if (Parsed<bool> barcode = buildBarcode(column, fonts, data); !barcode) {
            return barcode;
        }
        buildDivider(column);
    }
    buildTotal(column, fonts, data);
    column.gap(4);
    buildTotalTitle(column, fonts, data);
    column.gap(2);
    buildFooter(column, fonts);
    return true;
}

// A picture device at `dpi`, so that fonts given in points come out at the printer's size.
QImage receiptCanvas(QSize size, int dpi)
{
    // At least one pixel each way, as a painter cannot open an empty image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    // The image stores its resolution per metre: 203 dpi becomes 7992, which reads back as 203
    // when the column asks for the logical dpi.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage has undefined pixels, so the paper has to be filled in.
    image.fill(Qt::white);
    return image;
}

}  // namespace

PrintData preparePrintData(const ReceiptChoices &choices, const QDateTime &now)
{
    PrintData data;
    data.printerName = choices.printerName;
    data.isNoVat = choices.isNoVat;
    data.printCount = choices.printCount;
    data.code = u"1234567"_s;
    data.address = u"123 Test Street, Sample City"_s;
    data.date = now.toString(u"yyyy.MM.dd HH:mm"_s);
    data.number = u"001"_s;
    data.cashierName = u"Kiosk"_s;
    data.tableNumber = u"T5"_s;
    data.billCustomerType = u"ИРГЭНД ОЧИХ БАРИМТ"_s;
    data.totalPrice = 27.6;
    data.totalCityTax = 1.0;
    data.totalTax = 1.7;
    data.totalNetPrice = 24.9;
    data.totalPaidAmount = 27.6;
    data.totalCashAmount = 27.6;
    data.totalTaxPrice = 27.6;
    SalePosAPIs block;
    // Milliseconds since the epoch give digits only, which Codabar can represent.
    block.billNumber = QString::number(now.toMSecsSinceEpoch());
    block.lotteryNumber = u"LD12345678"_s;
    block.qRData = u"DummyQRDataString"_s;
    block.salePosAPIItems = {{u"Coffee"_s, 2, 5, 0.5, 11, {}, {}},
                             {u"Toast with jam and butter"_s, 1, 10, 1, 11, {}, {}},
                             {u"Water"_s, 3, 2, 0.2, 6.6, {}, {}}};
    data.salePosAPIs = {block};
    return data;
}

// Only a count of exactly 2 adds the second copy; any other value gives one. The second always
// leaves out VAT, whatever the first does, and so has no QR code or barcode.
QList<PrintData> receiptCopies(const PrintData &data)
{
    QList<PrintData> copies = {data};
    if (data.printCount == 2) {
        PrintData organisation = data;
        organisation.isNoVat = true;
        copies.append(organisation);
    }
    return copies;
}

qreal receiptPageWidth(const QString &printerName)
{
    return printerName == u"Pos80"_s ? receiptWidePt : receiptNarrowPt;
}

// Measures and stores the rows without painting. `device` must have the resolution of the later
// painter's device, or text will not fit the heights measured here.
Parsed<ReceiptPage> ReceiptPage::layOut(const PrintData &data, bool secondCopy, const QPaintDevice &device)
{
    // The build functions take the first block without checking, so an empty list has to stop
    // here.
    if (data.salePosAPIs.isEmpty()) {
        return ParseError{u"salePosAPIs"_s, u"the receipt has no fiscal receipt block"_s};
    }
    const Parsed<escpos::PrintFonts> fonts = escpos::printFonts();
    if (!fonts) {
        return fonts.error();
    }
    ReceiptPage page;
    page.m_widthPt = receiptPageWidth(data.printerName);
    // The column writes straight into the page's rows and is gone on return. The body is narrower
    // than the paper: 200 of 226.77 pt, or 140 of 161.57.
    ReceiptColumn column(page.m_laid, device, isWideReceipt(data) ? 200 : 140);
    if (Parsed<bool> built = buildBody(column, *fonts, data, secondCopy); !built) {
        return built.error();
    }
    return page;
}

void ReceiptPage::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    // Every row in order, without paginate: the page is made as long as the receipt.
    QList<int> all(qsizetype(m_laid.rows.size()));
    std::iota(all.begin(), all.end(), 0);
    paintRows(painter, m_laid, all);
    painter.restore();
}

Parsed<QByteArray> buildPdfDocument(const PrintData &data)
{
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    // Has to come before the first layOut, which measures in the writer's units.
    writer.setResolution(receiptPdfResolution);
    writer.setCreator(u"Kelm"_s);
    // Declared after the writer and the buffer, so on an early return it is destroyed first, while
    // both still exist.
    QPainter painter;
    const QList<PrintData> copies = receiptCopies(data);
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const Parsed<ReceiptPage> page = ReceiptPage::layOut(copies[i], i > 0, writer);
        if (!page) {
            return page.error();
        }
        // Without ExactMatch Qt may replace the size with a standard one that is close to it.
        const QPageSize size(QSizeF(page->widthPt(), page->heightPt()), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
        // A layout applies to pages started after it, so it is set before begin() for the first
        // copy and before newPage() for the second.
        if (!writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()))) {
            return ParseError{QString(), u"the receipt page cannot be set up"_s};
        }
        if (i == 0 ? !painter.begin(&writer) : !writer.newPage()) {
            return ParseError{QString(), u"the receipt PDF cannot be written"_s};
        }
        page->paint(painter);
    }
    // Ending the painter completes the PDF; the buffer is not a whole document before that.
    painter.end();
    return output.data();
}

Parsed<QList<QImage>> renderReceiptPages(const PrintData &data, int dpi)
{
    // The picture's size is known only after layout, so a one-pixel canvas of the same dpi stands
    // in for measuring.
    const QImage probe = receiptCanvas(QSize(1, 1), dpi);
    QList<QImage> images;
    const QList<PrintData> copies = receiptCopies(data);
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const Parsed<ReceiptPage> page = ReceiptPage::layOut(copies[i], i > 0, probe);
        if (!page) {
            return page.error();
        }
        const qreal scale = dpi / 72.0;
        // At 203 dpi the 80 mm paper is 639 dots wide. The height is rounded up so that the last
        // row is not cut.
        QImage image = receiptCanvas(QSize(qRound(page->widthPt() * scale), qCeil(page->heightPt() * scale)), dpi);
        QPainter painter(&image);
        page->paint(painter);
        // The painter must let go of the image before it is moved into the list.
        painter.end();
        images.append(std::move(image));
    }
    return images;
}

Parsed<QByteArray> receiptTicket(const PrintData &data)
{
    // Rendered at the default dpi of renderReceiptPages, one picture per copy.
    const Parsed<QList<QImage>> pages = renderReceiptPages(data);
    if (!pages) {
        return pages.error();
    }
    return escpos::ticketFromPages(*pages);
}
