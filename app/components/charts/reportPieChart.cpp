/*
 * Shows sections as a pie with a legend, or a text when there are none. Rows given to setEntries
 * become sections with shares and colours, and setSections makes a slice of each and legend
 * entries for the first ones, then picks the page to show. Slices, sections and legend entries
 * share one index, which is what lets a touched slice find its legend entry. Pointer signals of
 * the series lead to setTouchedIndex, which restyles what is already there instead of building it
 * again.
 */
#include "components/charts/reportPieChart.h"

#include "components/widgets/myText.h"

#include <QChart>
#include <QEasingCurve>
#include <QGraphicsLayout>
#include <QChartView>
#include <QHBoxLayout>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString noDataLabel = u"Мэдээлэл байхгүй"_s;

}  // namespace

PieLegendEntry::PieLegendEntry(QColor color, const QString &text, qreal touchedBorder, QWidget *parent)
    : QWidget(parent), m_color(color), m_touchedBorder(touchedBorder)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 0, 0);  // room for the square
    m_label = new MyText(text, {.fontSize = 11, .maxLines = 2, .lineHeight = 15});
    row->addWidget(m_label, 1);
    setAccessibleName(text);
}

// Swaps in a new label of the other size, as the text style is given when a MyText is made. A
// pointer got from label() is therefore invalid after a change of state.
void PieLegendEntry::setTouched(bool touched)
{
    if (touched == m_touched) {
        return;
    }
    m_touched = touched;
    const QString text = m_label->text();
    auto *label = new MyText(text, {.fontWeight = touched ? QFont::Bold : QFont::Normal,
                                    .fontSize = touched ? 13.0 : 11.0,
                                    .maxLines = 2,
                                    .lineHeight = touched ? 17.0 : 15.0});
    // replaceWidget hands back the old layout item but leaves the old label alive, so the two are
    // deleted separately.
    delete layout()->replaceWidget(m_label, label);
    delete m_label;
    m_label = label;
    update();
}

void PieLegendEntry::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = m_touched ? 14 : 10;
    // Centred in height: 30 high, the square of 10 starts at y 10 and the touched one of 14 at y
    // 8.
    const QRectF square(0, (height() - side) / 2, side, side);
    painter.setPen(m_touched ? QPen(QColor(0x21, 0x21, 0x21), m_touchedBorder) : QPen(Qt::NoPen));
    painter.setBrush(m_color);
    painter.drawRect(square);
}

ReportPieChart::ReportPieChart(const PieLook &look, QWidget *parent) : QWidget(parent), m_look(look)
{
    // Sizes are shares of the chart's height: the pie's diameter, the hole, the push-out.
    const qreal pieSize = 2 * look.radius / look.height;
    // Page 0 is the no-data text and page 1 the pie; setSections and hasPie rely on this order of
    // adding.
    m_pages = new QStackedLayout(this);
    m_noData = new MyText(noDataLabel, {.textAlign = Qt::AlignCenter});
    auto *noData = new QWidget;
    noData->setFixedHeight(noDataHeight);
    auto *noDataLayout = new QVBoxLayout(noData);
    noDataLayout->addWidget(m_noData);
    m_pages->addWidget(noData);

    m_series = new QPieSeries;
    m_series->setPieSize(pieSize);
    m_series->setHoleSize(pieSize * look.hole / look.radius);
    auto *chart = new QChart;
    chart->addSeries(m_series);
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(150);
    chart->setAnimationEasingCurve(QEasingCurve::Linear);
    m_view = new QChartView(chart);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet(u"background: transparent;"_s);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setAccessibleName(u"pie"_s);

    m_pieRow = new QWidget;
    m_pieRow->setFixedHeight(look.height);
    auto *row = new QHBoxLayout(m_pieRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look.gap);
    row->addWidget(m_view, look.pieStretch);
    auto *legend = new QWidget;
    m_legendColumn = new QVBoxLayout(legend);
    m_legendColumn->setContentsMargins(0, 0, 0, 0);
    m_legendColumn->setSpacing(2);
    // One stretch above and one below keep the legend centred in height; setSections inserts its
    // entries between the two.
    m_legendColumn->addStretch();
    m_legendColumn->addStretch();
    row->addWidget(legend, look.legendStretch);
    m_pages->addWidget(m_pieRow);

    connect(m_series, &QPieSeries::hovered, this, [this](QPieSlice *slice, bool state) {
        setTouchedIndex(state ? int(m_series->slices().indexOf(slice)) : -1);
    });
    connect(m_series, &QPieSeries::pressed, this,
            [this](QPieSlice *slice) { setTouchedIndex(int(m_series->slices().indexOf(slice))); });
    connect(m_series, &QPieSeries::released, this, [this] { setTouchedIndex(-1); });
    // Starts on the no-data page, with no slices.
    setEntries({}, 0);
}

QColor ReportPieChart::pieColor(int index)
{
    static const std::array<QColor, 10> colors{
        QColor(0xFF42A5F5), QColor(0xFFEF5350), QColor(0xFF66BB6A), QColor(0xFFFFA726),
        QColor(0xFFAB47BC), QColor(0xFF26A69A), QColor(0xFFF06292), QColor(0xFFFFCA28),
        QColor(0xFF26C6DA), QColor(0xFF7986CB)};
    // The remainder keeps at() within the ten colours: index 13 gives colour 3. The index must not
    // be negative.
    return colors.at(std::size_t(index) % colors.size());
}

QString ReportPieChart::shareText(double value, double total)
{
    // Halves round away from zero: 1 of 8 is 12.5 and gives "13%". Each share is rounded alone, so
    // three equal ones read 33% and add up to 99. The total must not be 0, which setEntries checks
    // before calling.
    return QString::number(std::llround(value / total * 100)) + u'%';
}

void ReportPieChart::setEntries(const QList<PieEntry> &entries, double total)
{
    QList<PieSection> sections;
    // A total that is no number fails this test too.
    if (total > 0) {
        for (int i = 0; i < entries.size(); ++i) {
            // A quantity of -3 gets a section of size 3 while its legend keeps the sign. The
            // legend number is cut, not rounded: 2.7 shows as 2. A row of 0 stays in the list,
            // unlabelled and transparent, so that later rows keep their index and colour.
            const double value = std::abs(entries.at(i).qty);
            sections.append({.value = value,
                             .label = value > 0 ? shareText(value, total) : QString(),
                             .color = value > 0 ? pieColor(i) : QColor(Qt::transparent),
                             .legend = entries.at(i).name + u" ("_s
                                       + QString::number(std::trunc(entries.at(i).qty), 'f', 0) + u"ш)"_s,
                             .legendColor = pieColor(i)});
        }
    }
    setSections(sections);
}

void ReportPieChart::setSections(const QList<PieSection> &sections)
{
    // Reset before any slice is styled, since styleSlice compares with it. No signal is sent for
    // this, so a listener to touchedIndexChanged does not hear of it.
    m_touched = -1;
    m_series->clear();
    // Deleting the entries also takes them out of the column, which leaves just the two stretches
    // for the inserts below.
    qDeleteAll(m_legend);
    m_legend.clear();
    // Must be set before the loop: styleSlice reads the section from here and not from the
    // argument.
    m_sections = sections;
    if (sections.isEmpty()) {
        m_pages->setCurrentIndex(0);
        return;
    }
    for (int i = 0; i < sections.size(); ++i) {
        auto *slice = new QPieSlice(sections.at(i).label, sections.at(i).value);
        m_series->append(slice);
        styleSlice(slice, i);
        if (i < m_look.legendRows) {
            const PieSection &section = sections.at(i);
            // A section without legend text still gets an entry, with an invisible square, so the
            // entries below it keep their places.
            const QColor square = section.legend.isEmpty()       ? QColor(Qt::transparent)
                                  : section.legendColor.isValid() ? section.legendColor
                                                                  : section.color;
            auto *entry = new PieLegendEntry(square, section.legend, m_look.touchedBorder);
            // + 1 skips the upper stretch.
            m_legendColumn->insertWidget(i + 1, entry);
            m_legend.append(entry);
        }
    }
    m_pages->setCurrentIndex(1);
}

void ReportPieChart::setNoDataText(const QString &text)
{
    m_noData->setText(text);
}

bool ReportPieChart::hasPie() const
{
    return m_pages->currentIndex() == 1;
}

void ReportPieChart::setTouchedIndex(int index)
{
    // An index outside the slices counts as none, so a caller may pass one that no longer exists.
    if (index < 0 || index >= m_series->count()) {
        index = -1;
    }
    // Hovering and then pressing the same section reports it twice; the second report stops here,
    // with no labels rebuilt and no signal.
    if (index == m_touched) {
        return;
    }
    m_touched = index;
    const QList<QPieSlice *> slices = m_series->slices();
    for (int i = 0; i < slices.size(); ++i) {
        styleSlice(slices.at(i), i);
    }
    // The legend may be shorter than the pie: with five entries, touching section 7 enlarges no
    // entry and sets all of them back to normal.
    for (int i = 0; i < m_legend.size(); ++i) {
        m_legend.at(i)->setTouched(i == m_touched);
    }
    // Sent last, so a listener finds slices and legend already in the new state.
    Q_EMIT touchedIndexChanged(m_touched);
}

void ReportPieChart::styleSlice(QPieSlice *slice, int index) const
{
    const bool touched = index == m_touched;
    // The index must be valid in m_sections, which holds one section for each slice, in the same
    // order.
    const PieSection &section = m_sections.at(index);
    slice->setColor(section.color);
    slice->setBorderColor(Qt::transparent);
    slice->setBorderWidth(1);  // the gap between sections
    slice->setLabelVisible(!section.label.isEmpty());
    slice->setLabelPosition(QPieSlice::LabelInsideNormal);
    slice->setLabelColor(Qt::white);
    QFont font = slice->labelFont();
    font.setBold(true);
    font.setPixelSize(touched ? m_look.touchedLabelSize : m_look.labelSize);
    slice->setLabelFont(font);
    slice->setExploded(touched);
    // The distance is a share of the pie's radius: (65 - 55) / 55 is about 0.18, which pushes a
    // slice of radius 55 out by 10.
    slice->setExplodeDistanceFactor((m_look.touchedRadius - m_look.radius) / m_look.radius);
}
