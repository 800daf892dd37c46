/*
 * Draws table QR codes as fixed-size pages and writes them to a PDF or another paged device.
 * buildQrPdf loads the logo and checks the fonts, then lets paintQrPages prepare the device and
 * draw page after page through paintQrPage. All layout is in points, and paintQrPages scales the
 * painter once for each page to fit the device's resolution. Loading or painting failures come
 * back as a ParseError instead of a partial document.
 */
#include "widgets/restaurant/tableQr/tableQrPdf.h"

#include "core/qrCode.h"
#include "core/theme.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace tableQr {

namespace {

// The same name is checked in loadPdfAssets and used by slab, so the check covers the font that is
// drawn.
const QString slabFamily = u"Roboto Slab"_s;

constexpr qreal headerTop = 28;
constexpr qreal headerGap = 20;
constexpr qreal boxInset = 24;
constexpr qreal boxBorder = 2;
constexpr qreal qrSide = 210;
constexpr qreal qrSpace = 12;
constexpr qreal bandPadding = 8;
constexpr qreal footerBottom = 14;
constexpr qreal footerLogo = 20;
constexpr qreal footerGap = 8;

// Sizes in the page's units (points), whatever the device's resolution.
QFont slab(qreal size, QFont::Weight weight, qreal spacing)
{
    QFont font(slabFamily);
    font.setPixelSize(qRound(size));
    font.setWeight(weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// Draws `text` centred across `width` from `top`; the height it took.
qreal centredLine(QPainter &painter, const QString &text, const QFont &font, qreal top, qreal left, qreal width)
{
    // The height comes from the font's metrics, and callers add it to their running position to
    // place what follows.
    painter.setFont(font);
    const qreal height = QFontMetricsF(font).height();
    painter.drawText(QRectF(left, top, width, height), Qt::AlignCenter, text);
    return height;
}

void paintFooter(QPainter &painter, const PdfAssets &assets)
{
    const QString credit = u"Developed by Kelm"_s;
    const QFont font = slab(11, QFont::Normal, 0);
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(credit);
    const qreal rowWidth = footerLogo + footerGap + textWidth;
    // Logo, gap and text are centred as one row; its top is 400 - 14 - 20 = 366.
    const qreal left = (pageWidth - rowWidth) / 2;
    const qreal top = pageHeight - footerBottom - footerLogo;
    painter.drawImage(QRectF(left, top, footerLogo, footerLogo), assets.logo);
    painter.setPen(Qt::black);
    painter.setFont(font);
    // The text box gets one point more than the measured width, as slack for rounding.
    painter.drawText(QRectF(left + footerLogo + footerGap, top, textWidth + 1, footerLogo),
                     Qt::AlignLeft | Qt::AlignVCenter, credit);
}

}  // namespace

Parsed<PdfAssets> loadPdfAssets()
{
    PdfAssets assets;
    assets.logo = QImage(u":/assets/images/logo.png"_s);
    if (assets.logo.isNull()) {
        return ParseError{.path = {}, .reason = u"The logo image is missing"_s};
    }
    const QStringList styles = QFontDatabase::styles(slabFamily);
    // Qt silently substitutes another font for a missing one, so the styles are checked here
    // instead of letting the page come out in the wrong face.
    if (!styles.contains(u"Bold"_s) || !styles.contains(u"Regular"_s)) {
        return ParseError{.path = {}, .reason = u"The Roboto Slab fonts are missing"_s};
    }
    assets.family = slabFamily;
    return assets;
}

QImage buildQrImage(const QString &text)
{
    const Parsed<QrCode> code = encodeQr(text.toUtf8(), QrLevel::L);
    if (!code) {
        return {};
    }
    QImage image(qrImageSide, qrImageSide, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it has to be cleared before the code is painted
    // on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    code->paint(painter, QRectF(0, 0, qrImageSide, qrImageSide), kitColors::brand);
    return image;
}

void preparePages(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QSizeF(pageWidth, pageHeight), QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF()));
}

void paintQrPage(QPainter &painter, const PdfAssets &assets, const QImage &qr, const QString &caption)
{
    // The pen, brush, font and render hint set below are undone by the restore at the end, so the
    // caller's painter is left as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, pageWidth, pageHeight), Qt::white);
    painter.setPen(kitColors::brand);
    qreal top = headerTop;
    top += centredLine(painter, u"ХЯЛБАР ЗАХИАЛГА"_s, slab(24, QFont::Bold, 1.2), top, 0, pageWidth);
    top += headerGap;

    const QFont captionFont = slab(15, QFont::Bold, 1.5);
    // The band's height follows the caption's font, with padding above and below; the frame's
    // height is computed from it.
    const qreal bandHeight = QFontMetricsF(captionFont).height() + 2 * bandPadding;
    // The frame is 300 - 2 × 24 = 252 wide. Its height adds both borders, the space above and
    // below the code, the code and the band, so the band ends exactly at the inner edge.
    const QRectF box(boxInset, top, pageWidth - 2 * boxInset,
                     2 * boxBorder + 2 * qrSpace + qrSide + bandHeight);
    const QRectF inner = box.adjusted(boxBorder, boxBorder, -boxBorder, -boxBorder);
    // Centred in the frame, the code runs from 150 - 105 = 45 to 255 across the page.
    const QRectF qrBox(inner.center().x() - qrSide / 2, inner.top() + qrSpace, qrSide, qrSide);
    painter.drawImage(qrBox, qr);
    const QRectF band(inner.left(), qrBox.bottom() + qrSpace, inner.width(), bandHeight);
    painter.fillRect(band, kitColors::brand);
    painter.setPen(Qt::white);
    centredLine(painter, caption, captionFont, band.top() + bandPadding, band.left(), band.width());
    // The frame is drawn after the band. A pen is centred on its line, so the rectangle is moved
    // in by half the border to keep the stroke inside the box.
    painter.setPen(QPen(kitColors::brand, boxBorder));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(boxBorder / 2, boxBorder / 2, -boxBorder / 2, -boxBorder / 2));

    paintFooter(painter, assets);
    painter.restore();
}

bool paintQrPages(QPagedPaintDevice &device, const PdfAssets &assets, const QList<QrPage> &pages)
{
    // The page layout must be set before the painter begins, because beginning already opens the
    // first page.
    preparePages(device);
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // The page's units are points whatever the device's resolution.
    const qreal scale = device.logicalDpiX() / 72.0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The first page exists once the painter has begun; a new one here would leave a blank
        // page in front.
        if (i > 0) {
            device.newPage();
        }
        // The transform is cleared first, otherwise the scale would multiply from page to page. At
        // 600 dpi the factor is 600 / 72, about 8.33.
        painter.resetTransform();
        painter.scale(scale, scale);
        paintQrPage(painter, assets, buildQrImage(pages.at(i).data), pages.at(i).caption);
    }
    return painter.end();
}

Parsed<QByteArray> buildQrPdf(const QList<QrPage> &pages)
{
    const Parsed<PdfAssets> assets = loadPdfAssets();
    if (!assets) {
        return assets.error();
    }
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the bytes are returned, so nothing is still
        // writing to the buffer.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one device unit is one point, so the scale in paintQrPages is 1.
        writer.setResolution(72);
        writer.setCreator(u"Kelm"_s);
        if (!paintQrPages(writer, *assets, pages)) {
            return ParseError{.path = {}, .reason = u"The document could not be written"_s};
        }
    }
    return pdf;
}

}  // namespace tableQr
