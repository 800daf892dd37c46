/*
 * Lets the user change one numeric field of a master record with a slider, showing the value in a
 * small painted badge. The lookSlider functions convert between field values and slider positions,
 * which lie two units apart. Each user move writes the field, updates the badge and calls the
 * optional changed callback; only the end of a move sends the field through saveLook. The row
 * works on the caller's record through a pointer, so that record must outlive the row.
 */
#include "widgets/menuSettings/sliderRow.h"

#include "components/snackBar/snackBar.h"
#include "core/detached.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace lookSlider {

// The highest slider position, not the number of stops: a range of 2 to 30 gives 14, which makes
// 15 stops.
int ticks(double minimum, double maximum)
{
    return int(std::lround((maximum - minimum) / 2));
}

int position(double value, double minimum, double maximum)
{
    // A value outside the range is shown at the nearest end; the stored number is not touched.
    const double shown = std::clamp(value, minimum, maximum);
    // Halves round up here, so with a minimum of 2 a stored 7 gives 2.5 and lands on position 3,
    // which valueAt reads back as 8. Converting a value to a position and back can therefore
    // change it.
    return int(std::lround((shown - minimum) / 2));
}

double valueAt(int position, double minimum)
{
    return minimum + 2.0 * position;
}

}  // namespace lookSlider

// Both parameters are taken by value, so the coroutine holds its own copies while the request is
// pending instead of references into the row.
QCoro::Task<MyResult> saveLook(Master record, QString field)
{
    co_return co_await record.requestUpdate(field);
}

LookBadge::LookBadge(Kind kind, double value, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_value(value)
{
    // Two squares of 40 side by side: the picture on the left, the number on the right.
    setFixedSize(80, 40);
    setAccessibleName(text());
}

void LookBadge::setValue(double value)
{
    // Slider handlers can report the same value several times for one move; a repeat costs no
    // repaint.
    if (value == m_value)
        return;
    m_value = value;
    setAccessibleName(text());
    update();
}

QString LookBadge::text() const
{
    return ExtendedDouble::toMoney(m_value);
}

void LookBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The page's text colour, so the picture reads on both themes.
    const QColor ink = palette().color(QPalette::WindowText);
    const QRectF picture(0, 0, 40, 40);
    const QRectF box(40, 0, 40, 40);
    QPen line(ink, 1.5);
    if (m_kind == Kind::padding) {
        // Two bars as far apart as the gap, the gap shaded; wider gaps are cut at the box.
        const double gap = std::min(m_value, 30.0);
        // The bars sit evenly about the picture's centre at x 20: a gap of 10 puts them at 15 and
        // 25, and the cap of 30 at 5 and 35. The number beside them still shows the full value.
        const double left = picture.center().x() - gap / 2;
        QColor shade = ink;
        shade.setAlpha(60);
        p.fillRect(QRectF(left, 8, gap, 24), shade);
        p.setPen(line);
        p.drawLine(QPointF(left, 6), QPointF(left, 34));
        p.drawLine(QPointF(left + gap, 6), QPointF(left + gap, 34));
        // The number at the end is drawn with the pen each branch leaves behind: the text colour
        // here, white over the accent box in the other branch.
        p.setPen(ink);
    } else {
        const QRectF square(10, 10, 22, 22);
        // The square's side is 22, so at the cap the curve runs from its bottom left corner to its
        // top right one.
        const double r = std::min(m_value, 22.0);
        QPainterPath path;
        path.moveTo(square.left(), square.bottom());
        path.lineTo(square.left(), square.top() + r);
        // The arc's box is twice the radius, and the sweep runs clockwise from the left side to
        // the top. Only this corner is rounded.
        path.arcTo(QRectF(square.left(), square.top(), 2 * r, 2 * r), 180, -90);
        path.lineTo(square.topRight());
        path.lineTo(square.bottomRight());
        path.closeSubpath();
        p.setPen(line);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(kitColors::accent);
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 6, 6);
        p.setPen(Qt::white);
    }
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(16);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, text());
}

LookSliderRow::LookSliderRow(Options options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // The field is a pointer to member, so the same row can edit any number of the record that has
    // the matching type.
    const double stored = (*m_options.master).*m_options.field;
    m_badge = new LookBadge(m_options.badge, stored);
    row->addWidget(m_badge);
    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setObjectName(m_options.fieldKey);
    m_slider->setMinimumHeight(24);
    // Named by the section the number belongs to.
    static const QHash<QString, QString> names{{u"productPadding"_s, u"product_padding"_s},
                                               {u"groupPadding"_s, u"category_padding"_s},
                                               {u"productRadius"_s, u"radius_product"_s},
                                               {u"groupRadius"_s, u"radius_menu_category"_s}};
    // A key missing from the table is looked up under its own name.
    m_slider->setAccessibleName(Lang::get(names.value(m_options.fieldKey, m_options.fieldKey)));
    m_slider->setRange(0, lookSlider::ticks(m_options.minimum, m_options.maximum));
    // A page step then equals a single step: one position, or two units of the value.
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setValue(lookSlider::position(stored, m_options.minimum, m_options.maximum));
    row->addWidget(m_slider, 1);
    // Only a move by the user writes: showing a stored 0 at 2 changes nothing.
    // A key or a click on the groove moves by whole steps and counts as a release; a drag is
    // followed through sliderMoved and sent once, on sliderReleased.
    connect(m_slider, &QSlider::actionTriggered, this, [this](int action) {
        // Drag moves arrive here as well and are left to the sliderMoved handler below.
        if (action == QAbstractSlider::SliderMove)
            return;
        // Qt emits actionTriggered before value() takes the new position, so reading it at once
        // would give the old one. The zero timer waits for the event loop, and with this as its
        // context it does not fire once the row is gone.
        QTimer::singleShot(0, this, [this] {
            const double value = lookSlider::valueAt(m_slider->value(), m_options.minimum);
            (*m_options.master).*m_options.field = value;
            m_badge->setValue(value);
            if (m_options.changed)
                m_options.changed();
            // While the handle is held down, saving is left to sliderReleased.
            if (!m_slider->isSliderDown())
                detached(release(), this);
        });
    });
    connect(m_slider, &QSlider::sliderMoved, this, [this](int position) {
        // Uses the position the signal carries, because Qt emits sliderMoved before value()
        // follows.
        const double value = lookSlider::valueAt(position, m_options.minimum);
        (*m_options.master).*m_options.field = value;
        m_badge->setValue(value);
        if (m_options.changed)
            m_options.changed();
    });
    connect(m_slider, &QSlider::sliderReleased, this, [this] { detached(release(), this); });
}

// Brings the row in line with a record changed elsewhere. The badge shows the stored number
// exactly, even where the handle can only stand at the nearest step.
void LookSliderRow::sync()
{
    const double stored = (*m_options.master).*m_options.field;
    m_badge->setValue(stored);
    // With signals blocked the handle moves without running the handlers above, which would write
    // the rounded value back into the record.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(lookSlider::position(stored, m_options.minimum, m_options.maximum));
}

QCoro::Task<void> LookSliderRow::release()
{
    // The row may be destroyed while the request is pending, so after the await only this guarded
    // pointer tells whether there is still a window to show a message in.
    const QPointer<LookSliderRow> self(this);
    const double value = lookSlider::valueAt(m_slider->value(), m_options.minimum);
    (*m_options.master).*m_options.field = value;
    m_badge->setValue(value);
    if (m_options.changed)
        m_options.changed();
    // The field is written before this line because the request takes its copy of the record here.
    const MyResult result = co_await saveLook(*m_options.master, m_options.fieldKey);
    // The value stays either way; a failure is said, not undone.
    if (!result.status && self) {
        // A missing or blank message falls back to the general error text.
        const QString said = result.message.value_or(QString());
        SnackBar::show(self->window(), said.trimmed().isEmpty() ? Lang::get(u"error"_s) : said);
    }
}
