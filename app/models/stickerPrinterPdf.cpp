// The label's layout: one column of rows, measured first so that the page is exactly as tall
// as its content, then painted.

#include "models/stickerPrinter.h"

#include "core/escpos/printFonts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// 80 mm at 72 points per inch.
constexpr qreal labelWidthPt = 226.77;
// Kept on all four sides, so rows are 226.77 - 12 = 214.77 points wide.
constexpr qreal labelMarginPt = 6;
constexpr qreal labelRulePt = 0.5;
constexpr int labelNameLines = 3;
// Device units per point: fine enough that glyph positions need no rounding.
constexpr int labelResolution = 720;
// 720 / 72 gives 10 device units per point.
constexpr qreal labelUnitsPerPt = labelResolution / 72.0;

// One row of the column: its height in device units and how it paints at a given top.
struct LabelRow {
    qreal height = 0;
    // Empty for plain space, which takes up height but draws nothing.
    std::function<void(QPainter &, qreal top)> paint;
};

// Collects rows from top to bottom, fixing each row's height as it is added. height() and paint()
// walk the same list, so the page measured from one fits what the other draws. The writer is held
// by reference and must outlive the column. Paint functions run after the adding call has
// returned, so they own copies of what they need.
class LabelColumn {
public:
    // The width comes from the constants, not from the writer's page, because the page is set up
    // only after the column has been measured.
    explicit LabelColumn(QPdfWriter &device)
        : m_device(device), m_width((labelWidthPt - 2 * labelMarginPt) * labelUnitsPerPt)
    {
    }

    void space(qreal points) { m_rows.push_back({points * labelUnitsPerPt, {}}); }

    void rule()
    {
        const qreal width = m_width;
        m_rows.push_back({labelRulePt * labelUnitsPerPt, [width](QPainter &painter, qreal top) {
                              painter.fillRect(QRectF(0, top, width, labelRulePt * labelUnitsPerPt), Qt::black);
                          }});
    }

    // Left text and, when not empty, right text on one line, each centred vertically.
    void header(const QString &left, const QFont &leftFont, const QString &right, const QFont &rightFont)
    {
        // The taller font sets the row's height. An empty right text counts as 0, so its font
        // cannot stretch the row.
        const qreal height = std::max(QFontMetricsF(leftFont, &m_device).height(),
                                      right.isEmpty() ? 0.0 : QFontMetricsF(rightFont, &m_device).height());
        const qreal width = m_width;
        m_rows.push_back({height, [=](QPainter &painter, qreal top) {
                              const QRectF line(0, top, width, height);
                              painter.setFont(leftFont);
                              painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, left);
                              if (!right.isEmpty()) {
                                  painter.setFont(rightFont);
                                  painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, right);
                              }
                          }});
    }

    // Text wrapped to the column's width, at word boundaries where it can; lines after
    // `maxLines` (0: no limit) are left out.
    void text(const QString &text, const QFont &font, int maxLines = 0)
    {
        // The layout is shared because std::function needs a copyable callable and a QTextLayout
        // cannot be copied. Passing the device makes it measure with the PDF's metrics instead of
        // the screen's.
        auto layout = std::make_shared<QTextLayout>(text, font, &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        qreal height = 0;
        layout->beginLayout();
        // With maxLines at 0 the loop ends when the text runs out; with 3 it ends after three
        // lines even if text remains.
        for (int lines = 0; maxLines == 0 || lines < maxLines; ++lines) {
            QTextLine line = layout->createLine();
            if (!line.isValid()) {
                break;
            }
            // The width must be set before the height is read and the next line is created, since
            // it decides where this line breaks and so where the next one starts.
            line.setLineWidth(m_width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout->endLayout();
        m_rows.push_back({height, [layout](QPainter &painter, qreal top) {
                              layout->draw(&painter, QPointF(0, top));
                          }});
    }

    qreal height() const
    {
        qreal total = 0;
        for (const LabelRow &row : m_rows) {
            total += row.height;
        }
        return total;
    }

    void paint(QPainter &painter) const
    {
        // Starts at 0, not at the margin: the painter's origin already lies inside the page
        // margins.
        qreal top = 0;
        for (const LabelRow &row : m_rows) {
            if (row.paint) {
                row.paint(painter, top);
            }
            top += row.height;
        }
    }

private:
    QPdfWriter &m_device;
    qreal m_width;
    std::vector<LabelRow> m_rows;
};

void layOutLabel(LabelColumn &column, const escpos::PrintFonts &fonts, const StickerData &sticker)
{
    // The second of five lines shows "2/5"; an order with a single line shows no count.
    const QString count = sticker.total > 1 ? u"%1/%2"_s.arg(sticker.index).arg(sticker.total) : QString();
    column.header(u"ORDER #"_s + sticker.orderNo, fonts.font(12, true), count, fonts.font(9));
    column.space(2);
    column.text(sticker.place, fonts.font(9));
    column.space(1);
    column.text(sticker.dateText(), fonts.font(8));
    column.space(4);
    column.rule();
    column.space(4);
    // The cap keeps a very long product name from stretching the label.
    column.text(sticker.name, fonts.font(14, true), labelNameLines);
    column.space(3);
    column.text(u"x "_s + sticker.quantityText(), fonts.font(11, true));
    column.space(6);
    column.rule();
}

}  // namespace

Parsed<QByteArray> StickerPrinterService::buildPdf(const StickerData &sticker)
{
    const Parsed<escpos::PrintFonts> fonts = escpos::printFonts();
    if (!fonts) {
        return fonts.error();
    }
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    // Must come before the column is filled, because font metrics and row heights depend on the
    // device's resolution.
    writer.setResolution(labelResolution);
    writer.setCreator(u"Kelm"_s);

    LabelColumn column(writer);
    layOutLabel(column, *fonts, sticker);

    // Converts device units back to points and adds the top and bottom margins: 1200 units give
    // 120 + 12 = 132 points.
    const qreal heightPt = column.height() / labelUnitsPerPt + 2 * labelMarginPt;
    // ExactMatch keeps the measured size instead of snapping to a standard paper size close to it.
    const QPageSize pageSize(QSizeF(labelWidthPt, heightPt), QPageSize::Point, QString(), QPageSize::ExactMatch);
    const QMarginsF margins(labelMarginPt, labelMarginPt, labelMarginPt, labelMarginPt);
    // The layout has to be in place before the painter begins, as that is when the first page is
    // started.
    if (!writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, margins, QPageLayout::Point))) {
        return ParseError{QString(), u"the label page cannot be set up"_s};
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        return ParseError{QString(), u"the label PDF cannot be written"_s};
    }
    column.paint(painter);
    // Ending the painter writes the rest of the PDF into the buffer; data taken earlier would be
    // an incomplete file.
    painter.end();
    return output.data();
}
