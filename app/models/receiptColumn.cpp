/*
 * Lays out printed content as rows stacked from the top, cuts the rows into pages and paints them.
 * Each layout call measures its content on the device, then gives add a height and a closure that
 * draws at a given top; nothing is painted until paintRows runs. The closures hold copies of what
 * they draw, so the rows stay usable after the column is gone. paginate looks at heights and flow,
 * and returns the index lists that paintRows takes.
 */
#include "models/receiptColumn.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <numeric>

// Keeps references, so `rows` and `device` must outlive the column. m_body is computed from m_unit
// and relies on m_unit being declared first. At 720 dpi a point is 10 units, so a 200 pt body is
// 2000 units wide.
ReceiptColumn::ReceiptColumn(ReceiptRows &rows, const QPaintDevice &device, qreal bodyPt)
    : m_rows(rows), m_device(device), m_unit(device.logicalDpiX() / 72.0), m_body(bodyPt * m_unit)
{
    m_rows.unitsPerPt = m_unit;
}

// The only place that grows the rows, which keeps the total height equal to the sum of the row
// heights.
void ReceiptColumn::add(qreal height, std::function<void(QPainter &, qreal)> paint, ReceiptRow::Flow flow)
{
    m_rows.rows.push_back({height, std::move(paint), flow});
    m_rows.height += height;
}

void ReceiptColumn::rule()
{
    gap(4);
    bar(0.5, 0, m_body);
    gap(4);
}

void ReceiptColumn::bar(qreal points, qreal left, qreal right, const QColor &color, qreal bandPt)
{
    const qreal height = units(points);
    // The band is never thinner than the bar, so the default of 0 gives a row exactly as high as
    // the bar.
    const qreal band = std::max(height, units(bandPt));
    add(band, [=](QPainter &painter, qreal top) {
        painter.fillRect(QRectF(left, top + (band - height) / 2, right - left, height), color);
    });
}

qreal ReceiptColumn::textHeight(const QString &text, const QFont &font, qreal width) const
{
    const QFontMetricsF metrics(font, &m_device);
    // The huge height leaves wrapping limited by the width alone.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text);
    // Empty text still takes one line.
    return std::max(metrics.height(), bounds.height());
}

qreal ReceiptColumn::textWidth(const QString &text, const QFont &font) const
{
    return QFontMetricsF(font, &m_device).horizontalAdvance(text);
}

void ReceiptColumn::text(const QString &text, const QFont &font, Qt::Alignment align)
{
    log(text);
    // A local copy: using m_body inside the closure would capture `this`, and the closure may run
    // after the column is gone.
    const qreal width = m_body;
    const qreal height = textHeight(text, font, width);
    add(height, [=](QPainter &painter, qreal top) {
        painter.setFont(font);
        painter.drawText(QRectF(0, top, width, height), align | Qt::AlignVCenter | Qt::TextWordWrap, text);
    });
}

void ReceiptColumn::centredRuns(const QList<ReceiptCell> &runs)
{
    QList<qreal> widths;
    qreal height = 0;
    for (const ReceiptCell &run : runs) {
        log(run.text);
        widths.append(textWidth(run.text, run.font));
        height = std::max(height, QFontMetricsF(run.font, &m_device).height());
    }
    // Half of what the runs leave free goes to the left. Runs of 300 and 500 units in a body of
    // 2000 start at 600. They are not wrapped.
    const qreal left = (m_body - std::accumulate(widths.begin(), widths.end(), 0.0)) / 2;
    add(height, [runs, widths, left, height](QPainter &painter, qreal top) {
        qreal x = left;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            painter.setFont(runs[i].font);
            painter.drawText(QRectF(x, top, widths[i], height), Qt::AlignLeft | Qt::AlignVCenter, runs[i].text);
            x += widths[i];
        }
    });
}

void ReceiptColumn::flexTable(const QList<qreal> &weights, const QList<ReceiptTableRow> &rows)
{
    // The weights must not add up to 0. In a 200 pt body, weights 1 and 6 give about 28.6 and
    // 171.4 pt.
    const qreal total = std::accumulate(weights.begin(), weights.end(), 0.0);
    QList<qreal> widths;
    for (qreal weight : weights) {
        widths.append(m_body * weight / total);
    }
    table(widths, rows, 0);
}

// A row may have fewer cells than there are columns, but not more, because `widths` is indexed by
// cell.
void ReceiptColumn::table(const QList<qreal> &widths, const QList<ReceiptTableRow> &rows,
                          const ReceiptTableStyle &style)
{
    const qreal pad = units(style.padPt);
    const qreal border = units(style.borderPt);
    const QColor borderColor = style.borderColor;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const ReceiptTableRow &row = rows[r];
        if (row.cells.isEmpty()) {
            gap(row.spacerPt);
            continue;
        }
        qreal height = units(style.minPt);
        for (qsizetype i = 0; i < row.cells.size(); ++i) {
            log(row.cells[i].text);
            // The tallest cell sets the row's height. The padding is taken off the width before
            // wrapping and added back to the height, matching the box painted below.
            height = std::max(height, textHeight(row.cells[i].text, row.cells[i].font, widths[i] - 2 * pad) + 2 * pad);
        }
        ReceiptRow::Flow flow = ReceiptRow::Flow::block;
        if (style.headRepeats) {
            flow = r == 0 ? ReceiptRow::Flow::tableHead : ReceiptRow::Flow::tableLine;
        }
        add(height, [=](QPainter &painter, qreal top) {
            qreal x = 0;
            if (row.fill.isValid()) {
                // The fill covers only the columns that have cells in this row.
                const qreal all = std::accumulate(widths.begin(), widths.begin() + row.cells.size(), 0.0);
                painter.fillRect(QRectF(0, top, all, height), row.fill);
            }
            for (qsizetype i = 0; i < row.cells.size(); ++i) {
                const ReceiptCell &cell = row.cells[i];
                painter.setFont(cell.font);
                painter.setPen(cell.color);
                const QRectF box(x + pad, top + pad, widths[i] - 2 * pad, height - 2 * pad);
                painter.drawText(box, cell.align | Qt::AlignVCenter | Qt::TextWordWrap, cell.text);
                if (border > 0) {
                    painter.save();
                    painter.setPen(QPen(borderColor, border));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(QRectF(x, top, widths[i], height));
                    painter.restore();
                }
                x += widths[i];
            }
            // Rows such as those of text() set a font but no pen, so the last cell's colour must
            // not carry over to them.
            painter.setPen(Qt::black);
        }, flow);
    }
}

QList<QList<int>> paginate(const ReceiptRows &rows, qreal pageHeight)
{
    QList<QList<int>> pages{{}};
    qreal used = 0;
    int head = -1;  // the head of the table being laid out
    for (int i = 0; i < int(rows.rows.size()); ++i) {
        const ReceiptRow &row = rows.rows[std::size_t(i)];
        // Any other flow ends the current table, and a gap row counts as one.
        if (row.flow != ReceiptRow::Flow::tableLine) {
            head = row.flow == ReceiptRow::Flow::tableHead ? i : -1;
        }
        // With nothing used yet a row is placed whatever its height, so one taller than the page
        // gets a page and the loop still moves on.
        if (used > 0 && used + row.height > pageHeight) {
            // A head never stays alone at the foot of a page.
            if (row.flow == ReceiptRow::Flow::tableLine && pages.last().size() > 1 && pages.last().last() == head) {
                pages.last().removeLast();
            }
            pages.append(QList<int>());
            used = 0;
            if (row.flow == ReceiptRow::Flow::tableLine && head >= 0) {
                pages.last().append(head);
                used += rows.rows[std::size_t(head)].height;
            } else if (row.height == 0 || row.paint == nullptr) {
                // A gap does not open a page.
                continue;
            }
        }
        pages.last().append(i);
        used += row.height;
    }
    // A gap that caused the last break was dropped and left its new page empty.
    if (pages.size() > 1 && pages.last().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

void paintRows(QPainter &painter, const ReceiptRows &rows, const QList<int> &indices, qreal top)
{
    for (int index : indices) {
        const ReceiptRow &row = rows.rows[std::size_t(index)];
        if (row.paint) {
            row.paint(painter, top);
        }
        top += row.height;
    }
}
