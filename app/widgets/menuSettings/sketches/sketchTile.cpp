/*
 * Paints one laid-out template drawing and turns mouse input into a tap, a scroll or a long press.
 * The metrics produce the layout, and painting, dragging and the wheel all read that layout
 * together with one scroll offset, which scrollBy keeps within range. A press starts the
 * long-press timer; a drag stops it, and either a drag or a completed long press keeps the release
 * from counting as a tap. A long press on a thumbnail opens a second tile, scaled to fit a dialog.
 */
#include "widgets/menuSettings/sketches/sketchTile.h"

#include "components/icons/icons.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QPainterPath roundedPath(const QRectF &r, double radius, bool roundLeft)
{
    QPainterPath path;
    if (roundLeft) {
        path.addRoundedRect(r, radius, radius);
        return path;
    }
    // Square on the left, rounded on the right: the button leans on the frame's edge.
    const double k = std::min({radius, r.width() / 2, r.height() / 2});
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - k, r.top());
    // Qt measures angles counterclockwise from three o'clock, so 90 with a sweep of -90 runs
    // clockwise from the top of the corner to its right side.
    path.arcTo(QRectF(r.right() - 2 * k, r.top(), 2 * k, 2 * k), 90, -90);
    path.lineTo(r.right(), r.bottom() - k);
    path.arcTo(QRectF(r.right() - 2 * k, r.bottom() - 2 * k, 2 * k, 2 * k), 0, -90);
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}

}  // namespace

SketchTile::SketchTile(SketchKind kind, const SketchMetrics &metrics, std::function<void(int)> onTap,
                       QWidget *parent)
    : QWidget(parent), m_kind(kind), m_metrics(metrics), m_layout(sketchBlocks(kind, metrics)),
      m_onTap(std::move(onTap))
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(longPressMs);
    connect(&m_longPress, &QTimer::timeout, this, &SketchTile::longPressed);
    setFixedSize(sizeHint());
    updateAccessibleName();
}

void SketchTile::setMetrics(const SketchMetrics &metrics)
{
    // Compared before m_metrics is overwritten, since the old width is gone afterwards.
    const bool resize = metrics.width != m_metrics.width;
    m_metrics = metrics;
    m_layout = sketchBlocks(m_kind, m_metrics);
    // A zero step only clamps the kept offset to the new layout. If the cards drop from ten rows
    // to two and now fit the frame, the offset returns to 0.
    scrollBy(0);
    if (resize && !m_fit)
        setFixedSize(sizeHint());
    updateAccessibleName();
    update();
}

void SketchTile::setFitToBox(bool fit)
{
    m_fit = fit;
    if (fit) {
        // The constructor's setFixedSize pinned both limits; they must be lifted before a parent
        // layout can stretch the tile.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(sizeHint());
    }
    update();
}

QSize SketchTile::sizeHint() const
{
    // Rounded up, so a fractional width is not cut off at the right and bottom.
    const int side = int(std::ceil(m_metrics.width));
    return {side, side};
}

// Widget pixels per layout unit. Outside fit mode it is 1; a drawing 1200 wide in a box of 800
// gives about 0.67. The width test also prevents a division by zero.
double SketchTile::scale() const
{
    if (!m_fit || m_metrics.width <= 0)
        return 1;
    return std::min(width(), height()) / m_metrics.width;
}

void SketchTile::updateAccessibleName()
{
    QString name = tr("template %1").arg(m_metrics.index + 1);
    if (m_metrics.isSelected)
        name += tr(", selected");
    setAccessibleName(name);
}

void SketchTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = scale();
    if (m_fit) {
        const double side = m_metrics.width * s;
        // Centres the square in a box that may not be square. This comes before the scaling, so
        // the offset is in widget pixels.
        p.translate((width() - side) / 2, (height() - side) / 2);
    }
    p.scale(s, s);
    p.setPen(Qt::NoPen);

    const QRectF tile = m_layout.tile;
    QColor ground = sketch::tileGrey;
    if (sketch::hasBackground(m_kind) && m_metrics.backgroundColor)
        ground = *m_metrics.backgroundColor;
    p.setBrush(ground);
    // Outlined, so a grey or transparent tile still stands out of the page.
    p.setPen(QPen(Theme::colors().outline, 1));
    // Half a pixel inwards, so the 1 wide outline falls inside the tile instead of being cut at
    // its edge.
    p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.setPen(Qt::NoPen);

    p.setBrush(sketch::frameGrey);
    p.drawRoundedRect(m_layout.frame, 4, 4);

    p.save();
    QPainterPath clip;
    clip.addRoundedRect(m_layout.frame, 4, 4);
    // The clip is set before the translation, so it stays on the frame while the blocks move
    // beneath it. The restore below removes both, or the selection band would be clipped and
    // shifted too.
    p.setClipPath(clip);
    if (m_layout.scroll == Qt::Vertical)
        p.translate(0, -m_scroll);
    else
        p.translate(-m_scroll, 0);
    for (const SketchBlock &block : m_layout.blocks) {
        p.setBrush(Qt::white);
        p.drawPath(roundedPath(block.rect, block.radius, block.roundLeft));
        if (!block.icon.isNull())
            Icons::paint(p, block.rect, block.icon, block.iconSize, block.iconColor);
    }
    p.restore();

    if (m_metrics.isSelected) {
        const QRectF band(tile.left(), tile.bottom() - 24, tile.width(), 24);
        QPainterPath path;
        path.moveTo(band.topLeft());
        path.lineTo(band.topRight());
        path.lineTo(band.right(), band.bottom() - 8);
        // The arc's square is 16 wide, giving the band the same corner radius of 8 as the tile it
        // covers.
        path.arcTo(QRectF(band.right() - 16, band.bottom() - 16, 16, 16), 0, -90);
        path.lineTo(band.left() + 8, band.bottom());
        path.arcTo(QRectF(band.left(), band.bottom() - 16, 16, 16), 270, -90);
        path.closeSubpath();
        const QColor stripColor = sketch::themedStrip(m_kind) ? Theme::colors().onPrimary : sketch::strip;
        p.setBrush(stripColor);
        p.drawPath(path);
        Icons::paint(p, band, Icons::tick, 20, Qt::white);
    }
}

void SketchTile::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_dragged = false;
    m_longPressDone = false;
    m_pressAt = event->position();
    m_pressScroll = m_scroll;
    m_longPress.start();
}

void SketchTile::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF moved = event->position() - m_pressAt;
    // Below 8 pixels of movement the press still counts as a tap or long press. Once passed,
    // m_dragged stays set until the next press, so moving back does not make it a tap again.
    if (!m_dragged && moved.manhattanLength() < 8)
        return;
    m_dragged = true;
    m_longPress.stop();
    const double along = m_layout.scroll == Qt::Vertical ? moved.y() : moved.x();
    // The distance is measured from the press, so every move starts again from the offset held
    // then; adding to the current offset would count earlier movement twice.
    m_scroll = m_pressScroll;
    // Dragging towards the end reveals later blocks, hence the minus sign. Dividing by the scale
    // keeps the blocks under the pointer: at scale 0.5 a drag of 10 pixels moves 20 layout units.
    scrollBy(-along / scale());
}

void SketchTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    m_longPress.stop();
    if (m_dragged || m_longPressDone)
        return;
    if (m_onTap)
        m_onTap(m_metrics.index);
}

void SketchTile::wheelEvent(QWheelEvent *event)
{
    if (!m_layout.scrolls)
        return QWidget::wheelEvent(event);
    const QPoint delta = event->angleDelta();
    // A plain vertical wheel also moves the horizontal strips; the sideways delta counts only when
    // there is no vertical one.
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    const double before = m_scroll;
    // One usual wheel notch reports 120 and moves the blocks 20 layout units.
    scrollBy(-steps / 120.0 * 20);
    // At an end the page behind scrolls on.
    if (m_scroll == before)
        event->ignore();
    else
        event->accept();
}

void SketchTile::scrollBy(double delta)
{
    const double room = m_layout.scroll == Qt::Vertical ? m_layout.frame.height()
                                                        : m_layout.frame.width();
    // Content shorter than the frame gives 0, which pins the offset to the start. An extent of 392
    // in a frame 160 high allows 232.
    const double most = m_layout.scrolls ? std::max(0.0, m_layout.extent - room) : 0.0;
    const double next = std::clamp(m_scroll + delta, 0.0, most);
    if (next != m_scroll) {
        m_scroll = next;
        update();
    }
}

void SketchTile::longPressed()
{
    // Set before the thumbnail test, so a long hold on an enlarged copy does not end as a tap
    // either.
    m_longPressDone = true;
    if (!m_metrics.isThumbnail)
        return;
    emit enlarging();
    detached(sketchViewDialog(m_kind, m_metrics), this);
}

// The thumbnail's metrics are taken by value, so the coroutine does not depend on the tile that
// was pressed.
QCoro::Task<void> sketchViewDialog(SketchKind kind, SketchMetrics thumbnail)
{
    Navigator *navigator = Navigator::root();
    if (!navigator)
        co_return;
    const double boxWidth = utils::screenMaxWidth();
    auto *box = new QWidget;
    box->setObjectName(u"sketchView"_s);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(u"#sketchView { background: #F7F8FA; border-radius: 8px; }"_s);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // It gets no tap callback, and enlarged clears isThumbnail, so a long press on it cannot open
    // a further copy.
    auto *copy = new SketchTile(kind, sketch::enlarged(thumbnail, boxWidth), {}, box);
    copy->setFitToBox(true);
    layout->addWidget(copy);
    const int side = int(boxWidth);
    box->setFixedSize(side, side);
    co_await navigator->pushDialog(box);
}
