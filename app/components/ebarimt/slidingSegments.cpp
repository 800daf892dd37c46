/*
 * Draws a segmented switch from two layers: the row paints the track and the thumb, and
 * transparent child buttons on top paint the labels and take the taps. A tap on another segment
 * goes through setValue, which stores the value, marks the button and starts the slide, and then
 * the callback is told. The animation only moves `m_thumb`, a fractional segment index that
 * paintEvent turns into a rectangle.
 */
#include "components/ebarimt/slidingSegments.h"

#include "core/theme.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

constexpr int slidingSegmentsHeight = 44;  // a finger's width on a kiosk
constexpr int slidingSegmentsInset = 3;

// A segment's label that takes the tap; the row paints the thumb behind it.
class SlidingSegmentButton : public QAbstractButton {
public:
    SlidingSegmentButton(const QString &label, QWidget *parent) : QAbstractButton(parent)
    {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setCheckable(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QFont look = font();
        look.setBold(isChecked());
        look.setPixelSize(13);
        painter.setFont(look);
        painter.setPen(Theme::colors().outline);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace

SlidingSegments::SlidingSegments(const QList<Segment> &segments, int value,
                                 std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent),
      m_segments(segments),
      m_value(value),
      m_slide(new QVariantAnimation(this)),
      m_onChanged(std::move(onChanged))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_slide->setDuration(200);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores a position between two segments, such as 0.5 halfway from the
    // first to the second, and asks for a repaint.
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &position) {
        m_thumb = position.toReal();
        update();
    });
    for (const Segment &segment : segments) {
        auto *button = new SlidingSegmentButton(segment.second, this);
        const int segmentValue = segment.first;
        connect(button, &QAbstractButton::clicked, this, [this, segmentValue] {
            if (segmentValue == m_value) {
                return;
            }
            // The value is stored before the callback runs, so code called from there already
            // reads the new choice through value(). The callback may be empty, and calling an
            // empty std::function would throw.
            setValue(segmentValue);
            if (m_onChanged) {
                m_onChanged(segmentValue);
            }
        });
        m_buttons.append(button);
    }
    // Placing the thumb first makes the slide in setValue start and end at the same segment, so
    // the row opens with its thumb already in place.
    m_thumb = indexOf(value);
    setValue(value);
}

// Does not call the callback, so a change made by code is not reported back as a tap.
void SlidingSegments::setValue(int value)
{
    m_value = value;
    const int index = indexOf(value);
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons.at(i)->setChecked(i == index);
    }
    m_slide->stop();
    // There is nothing to slide from or to when either end is hidden, so the thumb jumps.
    if (index < 0 || m_thumb < 0) {
        m_thumb = index;
        update();
        return;
    }
    // Starting from the current position lets a change in mid-slide carry on without a jump.
    m_slide->setStartValue(m_thumb);
    m_slide->setEndValue(qreal(index));
    m_slide->start();
}

QAbstractButton *SlidingSegments::segment(int value) const
{
    const int index = indexOf(value);
    return index < 0 ? nullptr : m_buttons.at(index);
}

QSize SlidingSegments::sizeHint() const
{
    return QSize(90 * int(m_segments.size()), slidingSegmentsHeight);
}

int SlidingSegments::indexOf(int value) const
{
    for (int i = 0; i < m_segments.size(); ++i) {
        if (m_segments.at(i).first == value) {
            return i;
        }
    }
    return -1;
}

// In a row 300 wide with three segments, position 1.5 starts at 150; the inset of 3 then gives a
// thumb from 153, 94 wide.
QRectF SlidingSegments::thumbRect(qreal position) const
{
    const qreal width = m_segments.isEmpty() ? 0 : qreal(this->width()) / m_segments.size();
    return QRectF(position * width, 0, width, height())
        .adjusted(slidingSegmentsInset, slidingSegmentsInset, -slidingSegmentsInset,
                  -slidingSegmentsInset);
}

void SlidingSegments::resizeEvent(QResizeEvent *)
{
    const int count = int(m_buttons.size());
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing keeps rounding from adding up: a width of 101 puts three
        // segments at 0, 33 and 67. An empty row never reaches the division.
        m_buttons.at(i)->setGeometry(width() * i / count, 0, width() / count, height());
    }
}

void SlidingSegments::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(rect(), 8, 8);
    painter.fillPath(track, QColor(0x76, 0x76, 0x80, 31));
    if (m_thumb >= 0) {
        QPainterPath thumb;
        thumb.addRoundedRect(thumbRect(m_thumb), 6, 6);
        // The theme's card colour (white in light): the labels are drawn in the theme's text colour.
        painter.fillPath(thumb, Theme::colors().onBackground);
    }
}
