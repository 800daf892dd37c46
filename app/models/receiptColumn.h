#pragma once
// A printed page built top to bottom as rows, each measured on the device it will be painted on
// (a PDF writer, a printer or a printer-resolution picture), so the paint matches the measure.
// The thermal receipt and the A4 payment receipt lay out with the same column and table.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;

struct ReceiptCell {
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    QColor color = Qt::black;
};

// A table row, or a spacer row of `spacerPt` when it has no cells.
struct ReceiptTableRow {
    QList<ReceiptCell> cells;
    qreal spacerPt = 0;
    QColor fill = QColor();  // behind the whole row; none when invalid
};

struct ReceiptTableStyle {
    qreal padPt = 0;      // inside every cell, on every side
    qreal minPt = 0;      // the least height of a row
    qreal borderPt = 0;   // lines around every cell; none at 0
    QColor borderColor = Qt::black;
    // The first row heads the table: a page that breaks inside the table repeats it.
    bool headRepeats = false;
};

struct ReceiptRow {
    // Where a page may break: before any row; a row under a table head takes the head along.
    enum class Flow { block, tableHead, tableLine };
    qreal height = 0;  // device units
    std::function<void(QPainter &, qreal top)> paint;
    Flow flow = Flow::block;
};

// What a column has laid out.
struct ReceiptRows {
    qreal unitsPerPt = 1;
    qreal height = 0;  // device units
    std::vector<ReceiptRow> rows;
    QStringList texts;  // every text, top to bottom
};

class ReceiptColumn {
public:
    // Rows `bodyPt` wide, measured on `device`; `rows.unitsPerPt` is set from the device.
    ReceiptColumn(ReceiptRows &rows, const QPaintDevice &device, qreal bodyPt);

    qreal units(qreal points) const { return points * m_unit; }
    qreal body() const { return m_body; }
    const QPaintDevice &device() const { return m_device; }
    std::size_t rowCount() const { return m_rows.rows.size(); }

    void add(qreal height, std::function<void(QPainter &, qreal)> paint = {},
             ReceiptRow::Flow flow = ReceiptRow::Flow::block);
    void gap(qreal points) { add(units(points)); }
    void log(const QString &text) { m_rows.texts.append(text); }

    // A 0.5 pt black bar between 4 pt gaps.
    void rule();
    // A bar `points` high from `left` to `right`, centred in a band of `bandPt` (none: its own height).
    void bar(qreal points, qreal left, qreal right, const QColor &color = Qt::black, qreal bandPt = 0);

    qreal textHeight(const QString &text, const QFont &font, qreal width) const;
    qreal textWidth(const QString &text, const QFont &font) const;

    void text(const QString &text, const QFont &font, Qt::Alignment align = Qt::AlignHCenter);
    // Texts in different faces on one centred line.
    void centredRuns(const QList<ReceiptCell> &runs);
    // Columns sharing the body width by weight; cells wrap within their column.
    void flexTable(const QList<qreal> &weights, const QList<ReceiptTableRow> &rows);
    // Rows of cells in columns of the given widths (device units).
    void table(const QList<qreal> &widths, const QList<ReceiptTableRow> &rows, const ReceiptTableStyle &style);
    void table(const QList<qreal> &widths, const QList<ReceiptTableRow> &rows, qreal padPt, qreal minPt = 0)
    {
        table(widths, rows, ReceiptTableStyle{.padPt = padPt, .minPt = minPt});
    }

private:
    ReceiptRows &m_rows;
    const QPaintDevice &m_device;
    qreal m_unit;
    qreal m_body;
};

// The rows cut into pages `pageHeight` high (device units): a row that does not fit starts a new
// page, and a table line that starts one brings its table's head along. Each page is a list of
// indices into `rows.rows`.
QList<QList<int>> paginate(const ReceiptRows &rows, qreal pageHeight);
// Paints the rows at `indices` one under the other from `top`.
void paintRows(QPainter &painter, const ReceiptRows &rows, const QList<int> &indices, qreal top = 0);
