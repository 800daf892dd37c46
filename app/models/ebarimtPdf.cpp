/*
 * Builds the A4 receipt as measured rows first and paints them afterwards. generate sets up a PDF
 * writer and hands it to paint, which calls layOut and then draws the rows page by page. Within
 * layOut the a4 functions append to one ReceiptColumn, so the order of those calls is the order on
 * the sheet. Each block is measured in the units of the target device, and its paint function
 * keeps copies of what it needs because it runs after layOut has returned. A failure in fonts,
 * logo, QR code or page setup comes back as a ParseError.
 */
#include "models/ebarimtPdf.h"

#include "core/formats.h"
#include "core/myTextFormats.h"
#include "core/escpos/printFonts.h"
#include "core/qrCode.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal a4Margin = 32;  // points
// Device units per point of the file: fine enough that glyph positions need no rounding.
constexpr int a4PdfResolution = 720;
// The side of the QR picture in pixels. Its size on paper is a4QrBox, to which a4BottomRow scales
// the picture.
constexpr int a4QrPixels = 300;
// In points. layOut reports the same size in qrBox, so the drawn code and the reported box change
// together.
constexpr qreal a4QrBox = 110;
constexpr qreal a4TotalsWidth = 260;
constexpr qreal a4TotalsValueWidth = 80;
constexpr qreal a4PartyGap = 16;
constexpr qreal a4CellPad = 4;

const QColor a4TableBorder(0xBD, 0xBD, 0xBD);
const QColor a4TableHead(0x61, 0x61, 0x61);

// The two Noto Sans faces shipped with the program, registered once; italic is the regular
// face slanted.
struct A4Fonts {
    escpos::PrintFonts faces;

    QFont font(qreal points, bool isBold = false, bool italic = false) const
    {
        QFont font = faces.font(points, isBold);
        font.setItalic(italic);
        return font;
    }
};

Parsed<A4Fonts> a4Fonts()
{
    // Filled only once both faces are registered. After a failure it stays empty, so the next call
    // tries again.
    static std::optional<A4Fonts> loaded;
    if (loaded) {
        return *loaded;
    }
    const Parsed<QString> regular = escpos::registerPrintFont(u":/assets/fonts/NotoSans-Regular.ttf"_s);
    if (!regular) {
        return regular.error();
    }
    const Parsed<QString> bold = escpos::registerPrintFont(u":/assets/fonts/NotoSans-Bold.ttf"_s);
    if (!bold) {
        return bold.error();
    }
    loaded = A4Fonts{{*regular, *bold, *regular}};
    return *loaded;
}

// Amounts and quantities: grouped thousands, up to two decimals where there is a fraction.
QString a4Number(double value)
{
    return utils::formatter.format(value);
}

// As the receipt card reads it: grouping commas dropped, unreadable as 0.
double a4Amount(const QString &text)
{
    return ExtendedString::toDouble(text);
}

// Scales `size` to the largest rectangle of the same proportions inside `box` and centres it
// there. A 300 × 300 picture in an 80 × 40 box becomes 40 × 40, starting 20 from the left edge. An
// empty size has no proportions to keep and gets the whole box.
QRectF a4Fitted(const QSizeF &size, const QRectF &box)
{
    if (size.isEmpty()) {
        return box;
    }
    const QSizeF scaled = size.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled};
}

// The sale, receipt and branch are references, so this lives no longer than the layOut call that
// makes it. A paint function must capture the values it uses, as a4Header does with the logo, and
// not this struct.
struct A4Inputs {
    const MemberSale &sale;
    const MemberSalePosApi &receipt;
    const Branch &branch;
    A4Fonts fonts;
    QImage logo;
    QImage qr;  // null without QR data
};

// A block of lines one under the other within `width`: measured once, painted from a corner.
struct A4Lines {
    QList<ReceiptCell> lines;
    QList<qreal> heights;
    qreal width = 0;

    qreal height() const { return std::accumulate(heights.begin(), heights.end(), 0.0); }
    // `corner` is a copy that moves down by each line's measured height. The text wraps at the
    // same `width` it was measured with; another width here could break lines differently and
    // overrun the heights.
    void paint(QPainter &painter, QPointF corner) const
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            painter.setFont(lines[i].font);
            painter.setPen(lines[i].color);
            painter.drawText(QRectF(corner.x(), corner.y(), width, heights[i]),
                             lines[i].align | Qt::AlignVCenter | Qt::TextWordWrap, lines[i].text);
            corner.ry() += heights[i];
        }
    }
};

// Measures each line at `width` and keeps the heights beside the lines, index for index, as
// A4Lines::paint expects.
A4Lines a4Lines(ReceiptColumn &column, const QList<ReceiptCell> &lines, qreal width)
{
    A4Lines block{lines, {}, width};
    for (const ReceiptCell &line : lines) {
        column.log(line.text);
        block.heights.append(column.textHeight(line.text, line.font, width));
    }
    return block;
}

void a4Header(ReceiptColumn &column, const A4Inputs &in)
{
    const QString title = u"ТӨЛБӨРИЙН БАРИМТ"_s;
    const QFont titleFont = in.fonts.font(16, true);
    const QStringList order{u"ТЕГ-ын даргын 2020 оны 01 дүгээр сарын 03-ны"_s,
                            u"өдрийн А/02 дугаар тушаалын 3 дугаар хавсралт"_s};
    const QFont orderFont = in.fonts.font(7);
    // The block is as wide as the longer of the two lines. One point is added below so that
    // neither line has to wrap at exactly its own measured width.
    const qreal orderWidth = std::max(column.textWidth(order[0], orderFont), column.textWidth(order[1], orderFont));
    const A4Lines right = a4Lines(column, {{order[0], orderFont, Qt::AlignRight}, {order[1], orderFont, Qt::AlignRight}},
                                  orderWidth + column.units(1));
    column.log(title);
    const QRectF logoBox(0, 0, column.units(80), column.units(40));
    const qreal titleHeight = column.textHeight(title, titleFont, column.body());
    // The row is as high as its tallest part, so the centring offsets in the paint function cannot
    // be negative. A 40 pt logo in a 50 pt row starts 5 pt down.
    const qreal height = std::max({logoBox.height(), titleHeight, right.height()});
    const qreal body = column.body();
    column.add(height, [=, logo = in.logo](QPainter &painter, qreal top) {
        painter.drawImage(a4Fitted(logo.size(), logoBox.translated(0, top + (height - logoBox.height()) / 2)), logo);
        // The title sits in the middle of the room between the logo and the order's lines.
        const qreal rightLeft = body - right.width;
        painter.setFont(titleFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(logoBox.right(), top, rightLeft - logoBox.right(), height), Qt::AlignCenter, title);
        right.paint(painter, {rightLeft, top + (height - right.height()) / 2});
    });
}

// Gives a bold title followed by one labelled line for each value that is not empty, in the order
// of `rows`. The caller therefore hides a line by passing an empty text, and with no values the
// block is the title alone.
A4Lines a4PartyBlock(ReceiptColumn &column, const A4Fonts &fonts, qreal width, const QString &title,
                     const QString &name, const QString &taxNo, const QString &address, const QString &lottery = {})
{
    const QFont font = fonts.font(9);
    QList<ReceiptCell> lines{{title, fonts.font(10, true)}};
    const std::pair<QString, QString> rows[] = {
        {u"ТТД: "_s, taxNo}, {u"Сугалааны дугаар: "_s, lottery}, {u"НЭР: "_s, name}, {u"Хаяг: "_s, address}};
    for (const auto &[label, value] : rows) {
        if (!value.isEmpty()) {
            lines.append({label + value, font});
        }
    }
    return a4Lines(column, lines, width);
}

void a4Parties(ReceiptColumn &column, const A4Inputs &in)
{
    const qreal gap = column.units(a4PartyGap);
    // Two equal halves with the gap between them: on the A4 page the body is about 531 pt, so each
    // side gets (531 - 16) / 2 = 257.5 pt.
    const qreal half = (column.body() - gap) / 2;
    // An absent and an empty master name both fall back to the branch's name. The dereference is
    // reached only when a name is present.
    const QString sellerName = in.branch.masterName.value_or(QString()).isEmpty() ? in.branch.name
                                                                                   : *in.branch.masterName;
    const A4Lines seller = a4PartyBlock(column, in.fonts, half, u"Борлуулагчийн:"_s, sellerName,
                                        in.receipt.merchantId, in.branch.name);
    // A person is named by the lottery number only; anyone else by register number and name.
    const bool person = in.receipt.billType == u"1"_s;
    const A4Lines buyer = person ? a4PartyBlock(column, in.fonts, half, u"Худалдан авагчийн:"_s, QString(), QString(),
                                                QString(), in.receipt.lottery)
                                 : a4PartyBlock(column, in.fonts, half, u"Худалдан авагчийн:"_s,
                                                in.receipt.customerName, in.receipt.customerNo, QString());
    // The row takes the height of the taller block, and both blocks start at its top.
    column.add(std::max(seller.height(), buyer.height()), [=](QPainter &painter, qreal top) {
        seller.paint(painter, {0, top});
        buyer.paint(painter, {half + gap, top});
    });
}

// Collects the head and the item lines as rows, derives the column widths from their words and
// passes both to the column as one table. The heads, the two alignment arrays, the texts of a line
// and `fixed` are matched by index, so a new column needs an entry in each of them.
void a4ItemsTable(ReceiptColumn &column, const A4Inputs &in)
{
    const QFont headFont = in.fonts.font(9, true);
    const QStringList heads{u"Д/Д"_s, u"Бараа, ажил, үйлчилгээний нэр"_s, u"Код"_s, u"Хэмжих\nнэгж"_s,
                            u"Тоо,\nхэмжээ"_s, u"Нэгжийн үнэ"_s, u"Бүгд үнэ"_s};
    const Qt::Alignment headAlign[] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter,
                                       Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight};
    const Qt::Alignment lineAlign[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter,
                                       Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight};
    QList<ReceiptTableRow> rows;
    ReceiptTableRow head{.cells = {}, .spacerPt = 0, .fill = a4TableHead};
    for (qsizetype i = 0; i < heads.size(); ++i) {
        head.cells.append({heads[i], headFont, headAlign[i], Qt::white});
    }
    rows.append(head);
    const QFont font = in.fonts.font(9);
    int position = 0;
    for (const MemberSaleItem &item : in.sale.items) {
        // The unit price is worked back from the line total: 4500 for 3 pieces gives 1500. A
        // quantity of 0 divides by 1 instead, so the line shows its total as the unit price.
        const double unit = item.priceTotal / (item.qty == 0 ? 1 : item.qty);
        // These follow the order of `heads`. The code column is left empty, and the position
        // counts from 1.
        const QStringList texts{QString::number(++position), item.itemName, QString(), u"ш"_s, a4Number(item.qty),
                                a4Number(unit), a4Number(item.priceTotal)};
        ReceiptTableRow line;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            line.cells.append({texts[i], font, lineAlign[i]});
        }
        rows.append(line);
    }
    // The narrow columns widen to hold their longest word ("Хэмжих" in bold does not fit 36 pt
    // less the cell margins); the names take what is left.
    const QList<qreal> fixed{24, -1, 44, 36, 36, 64, 64};
    const qreal pad = column.units(a4CellPad);
    QList<qreal> widths;
    qreal taken = 0;
    static const QRegularExpression space(u"\\s+"_s);
    for (qsizetype i = 0; i < fixed.size(); ++i) {
        qreal width = 0;
        if (fixed[i] >= 0) {
            width = column.units(fixed[i]);
            for (const ReceiptTableRow &row : std::as_const(rows)) {
                // Splitting at white space also splits the heads at their line breaks, so a
                // two-line head asks for the width of its longer word and not of the whole text.
                // Both cell margins and one device unit of slack are added to the word.
                for (const QString &word : row.cells[i].text.split(space, Qt::SkipEmptyParts)) {
                    width = std::max(width, column.textWidth(word, row.cells[i].font) + 2 * pad + 1);
                }
            }
        }
        widths.append(width);
        taken += width;
    }
    // The names keep at least 40 pt, even when the other columns have taken more than the body
    // leaves.
    widths[1] = std::max(column.body() - taken, column.units(40));
    column.table(widths, rows,
                 {.padPt = a4CellPad, .minPt = 0, .borderPt = 0.5, .borderColor = a4TableBorder, .headRepeats = true});
}

// The totals' rows from the top: a rule, or a label and its value.
struct A4TotalRow {
    QString label = QString();
    double value = 0;
    qreal gapPt = 0;   // a gap row
    bool rule = false;
};

// The QR code at the left, the totals at the right; the bottom row's index is returned.
int a4BottomRow(ReceiptColumn &column, const A4Inputs &in)
{
    const double amount = a4Amount(in.receipt.amount);
    const double vat = a4Amount(in.receipt.vat);
    const double cityTax = a4Amount(in.receipt.cityTax);
    // The net price is what remains of the amount after both taxes: 11200 with 1000 VAT and 200
    // city tax shows 10000. The taxes come from texts, and one that cannot be read counts as 0,
    // which leaves its share in the net price.
    const QList<A4TotalRow> totals{
        {.rule = true},
        {.label = u"Бараа, ажил үйлчилгээний үнэ:"_s, .value = amount - vat - cityTax},
        {.gapPt = 3},
        {.label = u"Нэмэгдсэн өртгийн албан татвар:"_s, .value = vat},
        {.gapPt = 3},
        {.label = u"Нийслэл хотын албан татвар:"_s, .value = cityTax},
        {.rule = true},
        {.label = u"Нийт дүн:"_s, .value = amount},
    };
    const QFont labelFont = in.fonts.font(9);
    const QFont valueFont = in.fonts.font(9, true);
    const qreal width = column.units(a4TotalsWidth);
    const qreal valueWidth = column.units(a4TotalsValueWidth);
    // What is left for the labels beside the values and an 8 pt space: 260 - 80 - 8 = 172 pt.
    const qreal labelWidth = width - valueWidth - column.units(8);
    // A totals row with its formatted value and its place. `top` counts from the top of the whole
    // block, so the paint function just adds the row's position on the page.
    struct Placed {
        A4TotalRow row;
        QString value;
        qreal top = 0;
        qreal height = 0;
    };
    QList<Placed> placed;
    qreal y = 0;
    for (const A4TotalRow &row : totals) {
        Placed item{row, QString(), y, 0};
        if (row.rule) {
            item.height = column.units(16);
        } else if (row.gapPt > 0) {
            item.height = column.units(row.gapPt);
        } else {
            // Only label rows get a value text. The paint function relies on this: a row that is
            // no rule and has an empty value is a gap and draws nothing.
            item.value = a4Number(row.value) + u"₮"_s;
            column.log(row.label);
            column.log(item.value);
            item.height = std::max(column.textHeight(row.label, labelFont, labelWidth),
                                   column.textHeight(item.value, valueFont, valueWidth));
        }
        y += item.height;
        placed.append(item);
    }
    const bool hasQr = !in.qr.isNull();
    const qreal qrSide = column.units(a4QrBox);
    // The QR code and the totals share one row, so they stay on the same page. Without a code the
    // height is that of the totals alone.
    const qreal height = std::max(y, hasQr ? qrSide : 0);
    const qreal left = column.body() - width;
    const qreal hairline = column.units(0.5);
    column.add(height, [=, qr = in.qr](QPainter &painter, qreal top) {
        if (hasQr) {
            painter.drawImage(a4Fitted(qr.size(), QRectF(0, top, qrSide, qrSide)), qr);
        }
        for (const Placed &item : placed) {
            const qreal at = top + item.top;
            // The line is centred in its 16 pt row: a 0.5 pt line starts (16 - 0.5) / 2 = 7.75 pt
            // down.
            if (item.row.rule) {
                painter.fillRect(QRectF(left, at + (item.height - hairline) / 2, width, hairline), Qt::black);
            } else if (!item.value.isEmpty()) {
                painter.setPen(Qt::black);
                painter.setFont(labelFont);
                painter.drawText(QRectF(left, at, labelWidth, item.height), Qt::AlignRight | Qt::AlignVCenter,
                                 item.row.label);
                painter.setFont(valueFont);
                painter.drawText(QRectF(left + width - valueWidth, at, valueWidth, item.height),
                                 Qt::AlignRight | Qt::AlignVCenter, item.value);
            }
        }
    });
    // Must be taken right after the add above, while this row is still the last. layOut looks for
    // this index in the pages to place qrBox.
    return int(column.rowCount()) - 1;
}

// Adds two signature lines, for the receiving and the handing side. Each is a row with the label
// at the left, the name field at the right edge and dots between them, followed by a small caption
// and a gap.
void a4Signatures(ReceiptColumn &column, const A4Inputs &in)
{
    const QFont font = in.fonts.font(9);
    const QFont caption = in.fonts.font(8, false, true);
    const QString dots(55, u'.');
    const QString name = u"  /............................../"_s;
    for (const QString &label : {u"Хүлээн авсан:"_s, u"Хүлээлгэн өгсөн:"_s}) {
        const QString labelText = label + u"  "_s;
        column.log(labelText);
        column.log(dots);
        column.log(name);
        const qreal labelWidth = column.textWidth(labelText, font);
        const qreal nameWidth = column.textWidth(name, font);
        const qreal body = column.body();
        // Measured for the target device, because the font's height in units depends on its
        // resolution.
        const qreal height = QFontMetricsF(font, &column.device()).height();
        column.add(height, [=](QPainter &painter, qreal top) {
            painter.setPen(Qt::black);
            painter.setFont(font);
            painter.drawText(QRectF(0, top, labelWidth, height), Qt::AlignLeft | Qt::AlignVCenter, labelText);
            // The dots get the room between label and name and are clipped at its end, so they do
            // not run into the name field. On a narrow body the room stops at 0 instead of going
            // negative.
            const qreal free = std::max(0.0, body - labelWidth - nameWidth);
            painter.drawText(QRectF(labelWidth, top, free, height), Qt::AlignLeft | Qt::AlignVCenter, dots);
            painter.drawText(QRectF(body - nameWidth, top, nameWidth, height), Qt::AlignLeft | Qt::AlignVCenter, name);
        });
        column.text(u"(гарын үсэг)  (нэр)"_s, caption, Qt::AlignHCenter);
        column.gap(8);
    }
}

}  // namespace

// layOut adds the same a4Margin to the place of the QR code, so qrBox fits a device that uses this
// page layout.
QPageLayout EbarimtPdfGenerator::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(a4Margin, a4Margin, a4Margin, a4Margin), QPageLayout::Point);
}

Parsed<QImage> EbarimtPdfGenerator::qrImage(const QString &text)
{
    const Parsed<QrCode> code = encodeQr(text.toUtf8(), QrLevel::M);
    if (!code) {
        return code.error();
    }
    QImage image(a4QrPixels, a4QrPixels, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the white ground has to be filled in before the code
    // is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    code->paint(painter, QRectF(image.rect()));
    // Painting ends before the picture is handed out, so no painter is still active on it.
    painter.end();
    return image;
}

Parsed<EbarimtLayout> EbarimtPdfGenerator::layOut(const QPagedPaintDevice &device, const MemberSale &sale,
                                                  const MemberSalePosApi &receipt, const Branch &branch)
{
    const Parsed<A4Fonts> fonts = a4Fonts();
    if (!fonts) {
        return fonts.error();
    }
    const QImage logo(u":/assets/images/ebarimt.png"_s);
    if (logo.isNull()) {
        return ParseError{QString(), u"the e-receipt mark cannot be loaded"_s};
    }
    QImage qr;
    // A receipt without QR data is still laid out: the picture stays null, the left of the bottom
    // row stays blank and qrBox is not set.
    if (!receipt.qrData.isEmpty()) {
        Parsed<QImage> image = qrImage(receipt.qrData);
        if (!image) {
            return image.error();
        }
        qr = *image;
    }
    const A4Inputs in{sale, receipt, branch, *fonts, logo, qr};

    EbarimtLayout layout;
    // Converts between device units and points. At 720 units per inch this is 10, so a body 5310
    // units wide is 531 pt.
    const qreal unitsPerPt = device.logicalDpiX() / 72.0;
    const qreal bodyPt = device.width() / unitsPerPt;
    if (bodyPt < 200 || device.height() <= 0) {
        return ParseError{QString(), u"the page is too small for the receipt"_s};
    }
    // The column writes into layout.rows, which therefore has to exist before it and is complete
    // only after a4Signatures.
    ReceiptColumn column(layout.rows, device, bodyPt);
    a4Header(column, in);
    column.gap(8);
    column.bar(1, 0, column.body(), Qt::black, 16);
    column.gap(8);
    column.text(u"ДДТД: "_s + receipt.billId, fonts->font(9), Qt::AlignLeft);
    column.gap(8);
    a4Parties(column, in);
    column.gap(4);
    // A sale without a date keeps the line with its label and nothing after it.
    const QString date = sale.date ? sale.date->toString(u"yyyy-MM-dd HH:mm"_s) : QString();
    column.text(u"Огноо: "_s + date, fonts->font(10, true), Qt::AlignRight);
    column.gap(6);
    a4ItemsTable(column, in);
    column.gap(8);
    const int bottom = a4BottomRow(column, in);
    column.gap(24);
    a4Signatures(column, in);

    layout.pages = paginate(layout.rows, device.height());
    if (!qr.isNull()) {
        // Finds the page that holds the bottom row and adds up the heights of the rows listed
        // before it on that page. With 10 units per point and 4000 units above it, the box starts
        // 32 + 400 = 432 pt from the top edge and 32 pt from the left.
        for (int page = 0; page < layout.pages.size(); ++page) {
            qreal top = 0;
            for (int index : layout.pages[page]) {
                if (index == bottom) {
                    layout.qrBox = EbarimtLayout::Box{
                        page, QRectF(a4Margin, a4Margin + top / unitsPerPt, a4QrBox, a4QrBox)};
                }
                top += layout.rows.rows[std::size_t(index)].height;
            }
        }
    }
    return layout;
}

Parsed<int> EbarimtPdfGenerator::paint(QPagedPaintDevice &device, const MemberSale &sale,
                                       const MemberSalePosApi &receipt, const Branch &branch)
{
    // The layout comes before the painter begins, so a layout failure leaves the device without
    // any drawing.
    const Parsed<EbarimtLayout> layout = layOut(device, sale, receipt, branch);
    if (!layout) {
        return layout.error();
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return ParseError{QString(), u"the receipt cannot be painted on this device"_s};
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaled pictures keep hard pixel edges, so the modules of the QR code are not blurred.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (qsizetype page = 0; page < layout->pages.size(); ++page) {
        // The device already stands on its first page when painting begins. A new page is asked
        // for only between pages; one before the first would leave a blank sheet.
        if (page > 0 && !device.newPage()) {
            return ParseError{QString(), u"the receipt's next page cannot be started"_s};
        }
        paintRows(painter, layout->rows, layout->pages[page]);
    }
    // Ending the painter completes the PDF in the writer's output, which generate reads as soon as
    // this returns.
    painter.end();
    return int(layout->pages.size());
}

Parsed<QByteArray> EbarimtPdfGenerator::generate(const MemberSale &sale, const MemberSalePosApi &receipt,
                                                 const Branch &branch)
{
    // Declared before the writer so that it outlives it, since the writer holds a pointer to this
    // buffer.
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setResolution(a4PdfResolution);
    writer.setCreator(u"Kelm"_s);
    writer.setTitle(u"И-Баримт #"_s + QString::number(sale.no));
    // The page layout has to be set before paint, because layOut takes the width and height of the
    // page from the device.
    if (!writer.setPageLayout(pageLayout())) {
        return ParseError{QString(), u"the A4 page cannot be set up"_s};
    }
    const Parsed<int> painted = paint(writer, sale, receipt, branch);
    if (!painted) {
        return painted.error();
    }
    return output.data();
}
