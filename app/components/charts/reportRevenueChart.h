#pragma once
// The revenue chart: one line per business over the periods (x = the period's place), its area
// filled faintly, a dot at every point, a tooltip on the point under the pointer, and a double
// click that zooms to about a fifth of the periods around it and back. The arithmetic (ranges,
// labels, the zoom window) is in revenueChart so it can be read without drawing.

#include "models/reportRevenue.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

QT_FORWARD_DECLARE_CLASS(QCategoryAxis)
QT_FORWARD_DECLARE_CLASS(QChart)
QT_FORWARD_DECLARE_CLASS(QChartView)

namespace revenueChart {

struct Range {
    double low = 0;
    double high = 0;
    bool operator==(const Range &) const = default;
};

struct Line {
    QString key;  // the business
    QColor color;
    QList<QPointF> points;  // by x
};

// What a list of rows plots: the periods' titles (x = place), their axis labels, the lines.
struct Plot {
    QStringList titles;
    QStringList labels;
    QList<Line> lines;
    double min = 0;
    double max = 0;
    double total = 0;
    // x of the last period; -1 with nothing plotted.
    double maxIndex() const { return double(titles.size()) - 1; }
};

// The six line colours; business k takes colour k mod 6.
QColor lineColor(int index);
// The rows (newest first, as the answer lists them) oldest first; a row without business name
// joins the line of `unknownMaster`.
Plot plot(const QList<ReportRevenueItem> &rows, const QString &unknownMaster);
// The text before the first blank, cut to "202.." once there are more than 10 periods.
QString axisLabel(const QString &title, qsizetype titleCount);
// The value axis: some room above the highest point, and below the lowest when all are above 0.
Range yRange(double min, double max, bool hasLines);
// All periods, or the zoom window.
Range xRange(double maxIndex, bool hasLines, bool zoomed, Range zoom);
// Steps between the period labels and between the value lines.
double xInterval(Range x, double maxIndex);
double yInterval(Range y);
// The value lines that carry a label: bottom, top, their middle and zero when it is inside.
QList<double> yLabelValues(Range y);
// The zoom window around period `centre`: about a fifth of the periods, at least 2 steps; all
// of them up to 5 periods.
Range zoomWindow(int centre, double maxIndex, qsizetype titleCount);
// "● business\nperiod\n12,500₮" as the tooltip writes it (no business line without a key).
QString tooltip(const QString &key, const QString &title, double value);

struct TooltipEntry {
    QColor color;
    QString text;  // as tooltip() writes it
};
// The tooltip for a pointer on `point` of line `hoveredLine`: one entry per line with a point at
// that period, in line order; the hovered line names the hovered point.
QList<TooltipEntry> tooltipEntries(const Plot &plot, qsizetype hoveredLine, QPointF point);

}  // namespace revenueChart

class ReportRevenueChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int chartHeight = 200;

    explicit ReportRevenueChart(QWidget *parent = nullptr);

    // Draws `plot`, zoomed out.
    void setPlot(const revenueChart::Plot &plot);
    const revenueChart::Plot &shownPlot() const { return m_plot; }
    bool isZoomed() const { return m_zoomed; }
    // Zooms around period `centre`, or back to all periods when zoomed.
    void toggleZoom(int centre);
    void setZoomed(bool zoomed);
    revenueChart::Range xShown() const;
    revenueChart::Range yShown() const;
    // The labels the axes show, left to right and bottom to top.
    QStringList xLabels() const;
    QStringList yLabels() const;
    // The text of the last tooltip shown, its entries one after another; empty when none shows.
    QString tooltipText() const { return m_tooltip; }

    // A double click on it zooms.
    QChartView *view() const;
    QChart *chart() const;

private:
    void applyRanges();
    void hovered(qsizetype line, const QPointF &point, bool state);

    revenueChart::Plot m_plot;
    bool m_zoomed = false;
    revenueChart::Range m_zoom;
    QString m_tooltip;
    QChartView *m_view = nullptr;
    QCategoryAxis *m_x = nullptr;
    QCategoryAxis *m_y = nullptr;
};
