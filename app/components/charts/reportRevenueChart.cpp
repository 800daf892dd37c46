/*
 * Draws revenue as one line per master over the report's periods, with zooming and a shared
 * tooltip. The functions in revenueChart do the arithmetic on plain values: plot turns rows into
 * lines, others work out ranges, label places and tooltip texts. The widget keeps the current
 * plot, builds series from it in setPlot and leaves axis ranges and labels to applyRanges, which
 * runs again after each zoom change. On the x axis a period is its index in the plot's titles, so
 * clicks, labels and tooltips are all traced back to a title by rounding x.
 */
#include "components/charts/reportRevenueChart.h"

#include "core/formats.h"
#include "core/myTextFormats.h"
#include "core/theme.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHash>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QSet>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

// The view says where a double click was, in the chart's x values (the chart zooms there). It
// lives here: the Qt Charts headers are seen by the chart sources only.
class RevenueChartView : public QChartView {
    Q_OBJECT
public:
    using QChartView::QChartView;

Q_SIGNALS:
    // x may lie outside the periods, as a double click beside the plot area is reported too;
    // zoomWindow copes with that. A Q_OBJECT class declared in a source file needs the .moc
    // include at the file's end.
    void doubleClickedAt(double x);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

namespace {

const QColor gridColor(0xFFE0E0E0);
constexpr qreal lineWidth = 2.5;
constexpr qreal dotSize = 6;
constexpr int areaAlpha = 51;  // 20 %
constexpr int labelSize = 9;

// A category axis names each label once: the same text again (two "202.." periods) gets an
// invisible mark so that it still stands at its own place.
QString uniqueLabel(QSet<QString> &taken, QString label)
{
    // Each repeat gets one more mark: a third "202.." ends in two of them.
    while (taken.contains(label)) {
        label += QChar(0x200B);
    }
    taken.insert(label);
    return label;
}

// Replaces all labels of the axis. The values must ascend, because QCategoryAxis ignores a label
// whose value is not above the last one; both lists built in applyRanges do.
void setLabels(QCategoryAxis *axis, const QList<std::pair<double, QString>> &labels)
{
    for (const QString &label : axis->categoriesLabels()) {
        axis->remove(label);
    }
    QSet<QString> taken;
    for (const auto &[value, text] : labels) {
        axis->append(uniqueLabel(taken, text), value);
    }
}

QCategoryAxis *valueAxis()
{
    auto *axis = new QCategoryAxis;
    // Puts a label at its value; otherwise it would stand in the middle of the stretch between two
    // values.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    QFont font = axis->labelsFont();
    font.setPointSize(labelSize);
    axis->setLabelsFont(font);
    axis->setLabelsColor(Theme::colors().outline);
    axis->setGridLinePen(QPen(gridColor, 0.5));
    axis->setLinePen(QPen(gridColor, 1));
    return axis;
}

}  // namespace

namespace revenueChart {

QColor lineColor(int index)
{
    static const std::array<QColor, 6> colors{QColor(0xFF388E3C), QColor(0xFF1976D2), QColor(0xFFD32F2F),
                                              QColor(0xFFF57C00), QColor(0xFF7B1FA2), QColor(0xFF00796B)};
    return colors.at(std::size_t(index) % colors.size());
}

Plot plot(const QList<ReportRevenueItem> &rows, const QString &unknownMaster)
{
    Plot plot;
    QHash<QString, int> titleAt;
    QHash<QString, int> lineAt;
    bool any = false;
    // Rows are read from the last to the first, so the last row's title gets place 0 at the left
    // and the first row's title tends to the right.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const QString title = row->title();
        auto found = titleAt.constFind(title);
        if (found == titleAt.cend()) {
            // The size before the append is the new title's index.
            found = titleAt.insert(title, int(plot.titles.size()));
            plot.titles.append(title);
        }
        // Rows without a master share one line under the given name, and so does a master who
        // really has that name.
        const QString key = row->masterName.isEmpty() ? unknownMaster : row->masterName;
        auto line = lineAt.constFind(key);
        if (line == lineAt.cend()) {
            line = lineAt.insert(key, int(plot.lines.size()));
            plot.lines.append({key, lineColor(int(plot.lines.size())), {}});
        }
        plot.lines[*line].points.append(QPointF(*found, row->price));
        // The first price sets both ends, whatever they held before; without this a lowest price
        // above the starting value would be missed.
        plot.min = any ? std::min(plot.min, row->price) : row->price;
        plot.max = any ? std::max(plot.max, row->price) : row->price;
        any = true;
        plot.total += row->price;
    }
    for (Line &line : plot.lines) {
        // A master's rows can return to an earlier title, which would make the line run backwards.
        // The stable sort keeps points of the same period in reading order.
        std::stable_sort(line.points.begin(), line.points.end(),
                         [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    }
    // Only now is the number of titles final, and axisLabel shortens by it.
    for (const QString &title : std::as_const(plot.titles)) {
        plot.labels.append(axisLabel(title, plot.titles.size()));
    }
    return plot;
}

QString axisLabel(const QString &title, qsizetype titleCount)
{
    // Only the first word is used. With 11 titles "2024-01" becomes "202.."; with 10 it stays
    // whole.
    const QString word = title.section(u' ', 0, 0);
    return word.size() > 6 && titleCount > 10 ? word.left(3) + u".."_s : word;
}

Range yRange(double min, double max, bool hasLines)
{
    // Equal prices are handled first: 100 alone gives 0 to 150, while the next case would give 80
    // to 120. That next case turns 50 and 200 into 40 to 240.
    if (max == min && max > 0) {
        return {0, max * 1.5};
    }
    if (max > 0) {
        return {min > 0 ? min * 0.8 : 0, max * 1.2};
    }
    // Only zeros: 0 to 100 gives the flat line an axis with a height.
    if (max == 0 && min == 0 && hasLines) {
        return {0, 100};
    }
    if (hasLines && max == min) {
        return {min * 1.5, 0};  // all equal and below 0: a range that still has a height
    }
    return {min, max};
}

Range xRange(double maxIndex, bool hasLines, bool zoomed, Range zoom)
{
    if (hasLines && maxIndex >= 0) {
        if (zoomed) {
            return zoom;
        }
        // A single period has index 0, and 0 to 0 would have no width, so it gets 0 to 1.
        return {0, maxIndex == 0 ? 1 : maxIndex};
    }
    return {0, 1};
}

double xInterval(Range x, double maxIndex)
{
    const double upper = maxIndex <= 0 ? 1 : maxIndex;
    // About five steps of whole periods: 0 to 23 gives 4.6, so 5. The upper limit is set to 1 for
    // a maxIndex of 0, since std::clamp needs its limits in order.
    return std::clamp(std::ceil((x.high - x.low) / 5), 1.0, upper);
}

double yInterval(Range y)
{
    if (y.high > y.low) {
        // A quarter of the height, so 60 for 0 to 240. The std::max keeps the upper limit from
        // falling below the lower one of 1.
        return std::clamp((y.high - y.low) / 4, 1.0, std::max(1.0, y.high));
    }
    if (y.high == y.low && y.high > 0) {
        return y.high / 4;
    }
    return 1;
}

QList<double> yLabelValues(Range y)
{
    // Both ends and the middle: 40 to 240 gives 40, 140 and 240.
    QList<double> values{y.low, (y.low + y.high) / 2, y.high};
    if (y.low < 0 && y.high > 0) {
        values.append(0);
    }
    // unique drops only neighbours that are equal, so the sort comes first. From -100 to 100 the
    // middle is 0 already, and the added 0 goes again.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

Range zoomWindow(int centre, double maxIndex, qsizetype titleCount)
{
    const double m = maxIndex;
    if (m <= 0) {
        return {0, 1};
    }
    // With more than five titles the window is a fifth of the width but at least 2: for m = 20 it
    // is 4, and centre 10 gives 8 to 12. With fewer titles it is the whole width.
    const double w = titleCount > 5 ? std::clamp(0.2 * m, 2.0, m) : m;
    const double c = centre;
    Range zoom{std::clamp(c - w / 2, 0.0, m), std::clamp(c + w / 2, 0.0, m)};
    // A centre far outside puts both ends on the same edge. For m = 20, centre 100 gives 20 to 20;
    // the next step moves low to 19.9, and the edge rule below makes it 16 to 20.
    if (zoom.high <= zoom.low) {
        zoom.high = std::min(zoom.low + std::clamp(w, 0.1, m), m);
    }
    if (zoom.low > zoom.high - 0.1) {
        zoom.low = std::clamp(zoom.high - 0.1, 0.0, m);
    }
    // A window cut off at an edge gets its full width back: for m = 20, centre 1 gives 0 to 3 and
    // then 0 to 4.
    if (zoom.low == 0) {
        zoom.high = std::clamp(w, 0.0, m);
    } else if (zoom.high == m) {
        zoom.low = std::clamp(m - w, 0.0, m);
    }
    if (zoom.low >= zoom.high) {
        zoom.high = zoom.low + 0.1;
        if (zoom.high > m) {
            zoom.high = m;
            zoom.low = std::clamp(m - 0.1, 0.0, m);
        }
    }
    return zoom;
}

QString tooltip(const QString &key, const QString &title, double value)
{
    // The dot must stay the first character: hovered replaces exactly that one with a coloured
    // dot.
    QString text = u"● "_s;
    if (!key.isEmpty()) {
        text += key + u'\n';
    }
    return text + title + u'\n' + ExtendedDouble::toMoneyWithCurrency(value);
}

QList<TooltipEntry> tooltipEntries(const Plot &plot, qsizetype hoveredLine, QPointF point)
{
    const qsizetype at = qsizetype(std::llround(point.x()));
    const QString title = plot.titles.value(at);
    QList<TooltipEntry> entries;
    for (qsizetype i = 0; i < plot.lines.size(); ++i) {
        const Line &line = plot.lines.at(i);
        std::optional<double> value;
        if (i == hoveredLine) {
            // The hovered line shows the y that came with the pointer, as it may have several
            // points in this period. Another line shows its first point there, and a line without
            // one is left out.
            value = point.y();
        } else {
            const auto found = std::ranges::find_if(line.points, [at](QPointF p) { return std::llround(p.x()) == at; });
            if (found != line.points.end()) {
                value = found->y();
            }
        }
        if (value) {
            entries.append({line.color, tooltip(line.key, title, *value)});
        }
    }
    return entries;
}

}  // namespace revenueChart

void RevenueChartView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // From view pixels to the scene, then to the chart's own coordinates, which mapToValue
    // expects.
    const QPointF scene = mapToScene(event->position().toPoint());
    Q_EMIT doubleClickedAt(chart()->mapToValue(chart()->mapFromScene(scene)).x());
    event->accept();
}

ReportRevenueChart::ReportRevenueChart(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(chartHeight);
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    // Room for the top value's label and the last period's.
    chart->setMargins(QMargins(0, 8, 12, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setPlotAreaBackgroundPen(QPen(gridColor, 1));
    chart->setPlotAreaBackgroundBrush(Qt::transparent);
    // No series animations: Qt Charts 6.4 goes on animating a line removed by a new answer, and
    // crashes on it.
    chart->setAnimationOptions(QChart::NoAnimation);
    // The axes are made once and outlive the series, which setPlot attaches to them anew for each
    // plot.
    m_x = valueAxis();
    m_y = valueAxis();
    chart->addAxis(m_x, Qt::AlignBottom);
    chart->addAxis(m_y, Qt::AlignLeft);
    auto *view = new RevenueChartView(chart);
    m_view = view;
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet(u"background: transparent;"_s);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setAccessibleName(u"chart"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_view);
    connect(view, &RevenueChartView::doubleClickedAt, this, [this](double x) {
        // Without a line or a period there is nothing to zoom into.
        if (!m_plot.lines.isEmpty() && m_plot.maxIndex() >= 0) {
            toggleZoom(int(std::lround(x)));
        }
    });
}

QChartView *ReportRevenueChart::view() const
{
    return m_view;
}

QChart *ReportRevenueChart::chart() const
{
    return m_view->chart();
}

void ReportRevenueChart::setPlot(const revenueChart::Plot &plot)
{
    m_plot = plot;
    m_zoomed = false;
    m_tooltip.clear();
    QChart *chart = m_view->chart();
    // This deletes the old series and with them their hover connections, so no old line index can
    // reach the new plot.
    chart->removeAllSeries();
    for (qsizetype index = 0; index < m_plot.lines.size(); ++index) {
        const revenueChart::Line &line = m_plot.lines.at(index);
        // This line only bounds the filled area and is not added to the chart itself; the visible
        // stroke is a separate series.
        auto *upper = new QLineSeries;
        upper->append(line.points);
        auto *area = new QAreaSeries(upper);
        QColor fill = line.color;
        fill.setAlpha(areaAlpha);
        area->setBrush(fill);
        area->setPen(Qt::NoPen);
        auto *stroke = new QLineSeries;
        stroke->append(line.points);
        stroke->setPen(QPen(line.color, lineWidth));
        auto *dots = new QScatterSeries;
        dots->append(line.points);
        dots->setMarkerSize(dotSize);
        dots->setColor(line.color);
        dots->setBorderColor(Qt::white);
        // Later series are drawn over earlier ones, so the dots lie on the stroke and the stroke
        // on the fill. A series must be in the chart before an axis can be attached.
        for (QAbstractSeries *series : std::initializer_list<QAbstractSeries *>{area, stroke, dots}) {
            chart->addSeries(series);
            series->attachAxis(m_x);
            series->attachAxis(m_y);
        }
        // The fill is left out, so only the stroke and the dots bring up the tooltip.
        for (QXYSeries *series : {static_cast<QXYSeries *>(stroke), static_cast<QXYSeries *>(dots)}) {
            connect(series, &QXYSeries::hovered, this,
                    [this, index](const QPointF &point, bool state) { hovered(index, point, state); });
        }
    }
    applyRanges();
}

void ReportRevenueChart::toggleZoom(int centre)
{
    // The window is worked out only on the way in; zooming out just stops using it.
    if (!m_zoomed) {
        m_zoom = revenueChart::zoomWindow(centre, m_plot.maxIndex(), m_plot.titles.size());
    }
    m_zoomed = !m_zoomed;
    applyRanges();
}

void ReportRevenueChart::setZoomed(bool zoomed)
{
    if (zoomed != m_zoomed) {
        // Zooms around the middle period: a maxIndex of 23 gives centre 11.
        toggleZoom(int(m_plot.maxIndex() / 2));
    }
}

revenueChart::Range ReportRevenueChart::xShown() const
{
    return {m_x->min(), m_x->max()};
}

revenueChart::Range ReportRevenueChart::yShown() const
{
    return {m_y->min(), m_y->max()};
}

QStringList ReportRevenueChart::xLabels() const
{
    QStringList labels = m_x->categoriesLabels();
    for (QString &label : labels) {
        // Takes off the marks uniqueLabel added, so that the visible text is returned.
        label.remove(QChar(0x200B));
    }
    return labels;
}

QStringList ReportRevenueChart::yLabels() const
{
    return m_y->categoriesLabels();
}

void ReportRevenueChart::applyRanges()
{
    const bool hasLines = !m_plot.lines.isEmpty();
    const double maxIndex = m_plot.maxIndex();
    // An empty plot cannot stay zoomed, whatever toggleZoom has just set.
    if (!hasLines || maxIndex < 0) {
        m_zoomed = false;
    }
    const revenueChart::Range x = revenueChart::xRange(maxIndex, hasLines, m_zoomed, m_zoom);
    const revenueChart::Range y = revenueChart::yRange(m_plot.min, m_plot.max, hasLines);
    m_x->setRange(x.low, x.high);
    m_y->setRange(y.low, y.high);

    QList<std::pair<double, QString>> xLabels;
    const double step = revenueChart::xInterval(x, maxIndex);
    // Starts at the first multiple of the step inside the range: a window of 7.7 to 12.3 with step
    // 1 gets labels at 8 to 12. The small allowance keeps the last label when adding steps ends a
    // hair above the limit.
    for (double v = std::ceil(x.low / step) * step; v <= x.high + 1e-9; v += step) {
        const qsizetype at = std::llround(v);
        // A single period has the range 0 to 1 but no label for 1.
        if (at >= 0 && at < m_plot.labels.size()) {
            xLabels.append({v, m_plot.labels.at(at)});
        }
    }
    setLabels(m_x, xLabels);
    QList<std::pair<double, QString>> yLabels;
    for (const double v : revenueChart::yLabelValues(y)) {
        yLabels.append({v, NumberFormatting::toShortKMB(qint64(std::trunc(v)))});
    }
    setLabels(m_y, yLabels);
}

void ReportRevenueChart::hovered(qsizetype line, const QPointF &point, bool state)
{
    if (!state) {
        m_tooltip.clear();
        QToolTip::hideText();
        return;
    }
    QStringList texts;
    QStringList html;
    for (const revenueChart::TooltipEntry &entry : revenueChart::tooltipEntries(m_plot, line, point)) {
        texts.append(entry.text);
        // Escaping comes before the line breaks are put in, or the <br> tags would show as text.
        QString part = entry.text.toHtmlEscaped().replace(u'\n', u"<br>"_s);
        part.replace(0, 1, u"<b style=\"color:%1;font-size:14pt\">●</b>"_s.arg(entry.color.name()));
        html.append(part);
    }
    // The plain text is kept beside the HTML one that is shown, and is emptied when the pointer
    // leaves.
    m_tooltip = texts.join(u'\n');
    QToolTip::showText(QCursor::pos(), html.join(u"<br>"_s), m_view);
}

#include "reportRevenueChart.moc"
