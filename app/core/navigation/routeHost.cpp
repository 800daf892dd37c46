/*
 * Shows one route's content over a barrier and moves it in and out. A single progress value from 0
 * to 1 drives both the barrier's opacity and the way the content's snapshot is painted. enter()
 * runs it up to 1, after which the live content replaces the snapshot and settled() is emitted;
 * leave() runs it back to 0 and the host deletes itself. Mouse input only drags a sheet or raises
 * signals: closing the route is up to whoever receives them.
 */
#include "core/navigation/routeHost.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

namespace {

// The size a dialog or sheet content gets within `room`: its size hint (or its own size when it
// has none), all the room in a direction its policy expands in, inside its minimum and maximum.
QSize fit(const QWidget *content, const QSize &room, bool fullWidth)
{
    const QSize hint = content->sizeHint().isValid() ? content->sizeHint() : content->size();
    const QSizePolicy policy = content->sizePolicy();

    int width = fullWidth || (policy.horizontalPolicy() & QSizePolicy::ExpandFlag) ? room.width()
                                                                                   : hint.width();
    // The minimum wins over the maximum, and the room wins over both: a hint of 200 with a minimum
    // of 300 in a room of 250 gives 250.
    width = qMin(qMax(content->minimumWidth(), qMin(width, content->maximumWidth())), room.width());

    // Asked only once the width is final, because the height of wrapped content depends on it.
    int height = content->hasHeightForWidth() ? content->heightForWidth(width) : hint.height();
    if (policy.verticalPolicy() & QSizePolicy::ExpandFlag) {
        height = room.height();
    }
    height = qMin(qMax(content->minimumHeight(), qMin(height, content->maximumHeight())),
                  room.height());
    return QSize(qMax(width, 0), qMax(height, 0));
}

}  // namespace

// The content becomes a child of the host and is deleted with it. The animation finds
// setProgress() through the property name "progress", so the two names must stay the same.
RouteHost::RouteHost(QWidget *content, const RouteStyle &style, QWidget *layer)
    : QWidget(layer),
      m_content(content),
      m_style(style),
      m_animation(new QPropertyAnimation(this, "progress", this))
{
    hide();
    if (m_style.sheetSize) {
        m_sheetFraction = m_style.sheetSize->initial;
    }
    content->setParent(this);
    content->show();
    // A content deleted by someone else takes its route with it instead of leaving a bare barrier.
    connect(content, &QObject::destroyed, this, &QObject::deleteLater);
    connect(m_animation, &QPropertyAnimation::finished, this, &RouteHost::finishTransition);
}

void RouteHost::enter(int duration)
{
    // The snapshot copies the content's geometry and picture, so the content must have its place
    // first.
    placeContent();
    // Without a duration settled() is emitted before enter() returns, so a receiver has to be
    // connected beforehand.
    if (duration <= 0) {
        m_progress = 1;
        finishTransition();
        return;
    }
    takeSnapshot();
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    animateTo(1, duration);
}

void RouteHost::leave(int duration)
{
    // finishTransition() reads this flag to choose between deleting the host and settling it.
    m_leaving = true;
    m_settled = false;
    // What lies beneath takes the clicks while this one fades away.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A route that is only partly in needs less time to go: 300 ms at progress 0.4 leaves 120 ms.
    const int remaining = qRound(duration * m_progress);
    if (remaining <= 0 || !isVisible() || !m_content) {
        m_animation->stop();
        hide();
        deleteLater();
        return;
    }
    // When leaving interrupts the entrance, the snapshot is still there and the content already
    // hidden, so the picture is reused.
    if (m_snapshot.isNull()) {
        takeSnapshot();
    }
    m_animation->setEasingCurve(QEasingCurve::InCubic);
    animateTo(0, remaining);
}

void RouteHost::setProgress(qreal progress)
{
    m_progress = progress;
    update();
}

void RouteHost::takeSnapshot()
{
    m_snapshotArea = m_content->geometry();
    m_snapshot = m_content->grab();
    m_content->hide();
}

void RouteHost::animateTo(qreal target, int duration)
{
    // Stopping midway does not emit finished(), so an interrupted entrance never settles. Starting
    // from the present progress lets the picture turn round without a jump.
    m_animation->stop();
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(target);
    m_animation->setDuration(duration);
    m_animation->start();
}

void RouteHost::finishTransition()
{
    if (m_leaving) {
        hide();
        deleteLater();
        return;
    }
    // From here on paintEvent() draws only the barrier, and onBarrier() goes by the live content's
    // geometry.
    m_snapshot = QPixmap();
    if (m_content) {
        placeContent();
        m_content->show();
    }
    m_settled = true;
    update();
    // Emitted last, so that a receiver finds the content visible and isSettled() true.
    Q_EMIT settled();
}

void RouteHost::placeContent()
{
    if (!m_content) {
        return;
    }
    switch (m_style.kind) {
    case RouteKind::Page:
        m_content->setGeometry(rect());
        break;
    case RouteKind::Dialog: {
        const QRect room = rect().marginsRemoved(m_style.margins);
        // Margins larger than the host would give a negative room; it is raised to zero before
        // fitting.
        QRect area(QPoint(), fit(m_content, room.size().expandedTo(QSize(0, 0)), false));
        area.moveCenter(room.center());
        m_content->setGeometry(area);
        break;
    }
    case RouteKind::Sheet: {
        if (m_style.sheetSize) {
            // A share of the window, so it follows the window when that is resized.
            const int sheetHeight = qRound(m_sheetFraction * height());
            m_content->setGeometry(0, height() - sheetHeight, width(), sheetHeight);
            break;
        }
        // A sheet without shares takes its height from the content and the full width, up to the
        // content's maximum width.
        const QSize size = fit(m_content, this->size(), true);
        m_content->setGeometry(0, height() - size.height(), size.width(), size.height());
        break;
    }
    }
}

bool RouteHost::event(QEvent *event)
{
    // A content without a parent layout asks its parent to place it again when its hint changes.
    if (event->type() == QEvent::LayoutRequest) {
        placeContent();
    }
    return QWidget::event(event);
}

void RouteHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

void RouteHost::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_style.barrierColor.alpha() > 0) {
        QColor barrier = m_style.barrierColor;
        // The barrier's own alpha is the end value: an alpha of 0.5 at progress 0.5 is painted as
        // 0.25.
        barrier.setAlphaF(barrier.alphaF() * m_progress);
        painter.fillRect(rect(), barrier);
    }
    if (m_snapshot.isNull()) {
        return;
    }
    const QRectF area = m_snapshotArea;
    const qreal t = m_progress;
    switch (m_style.transition) {
    case RouteTransition::None:
        break;
    case RouteTransition::Fade:
        painter.setOpacity(t);
        break;
    case RouteTransition::FadeScale:
        painter.setOpacity(t);
        // Moving the origin to the centre and back makes the picture grow from its middle instead
        // of from the host's top left corner.
        painter.translate(area.center());
        painter.scale(t, t);
        painter.translate(-area.center());
        break;
    case RouteTransition::SlideUp:
        // Starts with its top edge at the bottom of the window.
        painter.translate(0, (1 - t) * (height() - area.top()));
        break;
    case RouteTransition::SlideDown:
        // Starts one content height above its final place and comes down to it.
        painter.translate(0, -(1 - t) * area.height());
        break;
    case RouteTransition::GrowHorizontal: {
        // The picture is clipped, not stretched: with a width of 400 at progress 0.25, the middle
        // 100 pixels show.
        const qreal width = area.width() * t;
        painter.setClipRect(QRectF(area.center().x() - width / 2, area.top(), width, area.height()));
        break;
    }
    }
    painter.drawPixmap(area.topLeft(), m_snapshot);
}

bool RouteHost::onBarrier(const QPoint &position) const
{
    const QRect area = m_snapshot.isNull() && m_content ? m_content->geometry() : m_snapshotArea;
    return m_style.kind != RouteKind::Page && !area.contains(position);
}

bool RouteHost::setSheetSize(const SheetSize &size)
{
    if (m_style.kind != RouteKind::Sheet || !m_style.sheetSize) {
        return false;
    }
    // A sheet still at its opening share moves to the new one; a dragged sheet keeps its share
    // within the new limits, so 0.9 becomes 0.8 under a maximum of 0.8.
    const bool atOpening = qFuzzyCompare(m_sheetFraction, m_style.sheetSize->initial);
    m_style.sheetSize = size;
    m_sheetFraction = atOpening ? size.initial : qBound(size.min, m_sheetFraction, size.max);
    placeContent();
    return true;
}

void RouteHost::returnToMinimum()
{
    if (m_style.sheetSize) {
        m_sheetFraction = m_style.sheetSize->min;
        placeContent();
    }
}

void RouteHost::mousePressEvent(QMouseEvent *event)
{
    // The barrier swallows every click so that nothing beneath reacts. A press that reaches the
    // host from inside a draggable sheet (its grab handle, its header, anything that does not
    // take the press itself) drags the sheet.
    const bool left = event->button() == Qt::LeftButton;
    m_barrierPressed = left && onBarrier(event->position().toPoint());
    // The height must be above zero because mouseMoveEvent() divides by it.
    if (left && !m_barrierPressed && m_style.sheetSize && m_settled && height() > 0) {
        m_dragStart = event->position();
        m_dragStartFraction = m_sheetFraction;
    }
    event->accept();
}

void RouteHost::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_dragStart || !m_style.sheetSize) {
        return;
    }
    // y grows downwards, so an upward move enlarges the sheet: from 600 to 520 in a height of 800
    // adds 0.1.
    const qreal moved = (m_dragStart->y() - event->position().y()) / height();
    // The lower bound is 0 and not the minimum, so that a drag can pass below the minimum and be
    // reported on release.
    m_sheetFraction = qBound<qreal>(0, m_dragStartFraction + moved, m_style.sheetSize->max);
    placeContent();
}

void RouteHost::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_dragStart && event->button() == Qt::LeftButton) {
        m_dragStart.reset();
        if (m_style.sheetSize && m_sheetFraction < m_style.sheetSize->min) {
            // The sheet stays where it was let go until the receiver closes it or calls
            // returnToMinimum().
            Q_EMIT draggedAway();
        }
        return;
    }
    // A tap needs both the press and the release on the barrier; a press that slides onto the
    // content before release does nothing.
    if (std::exchange(m_barrierPressed, false) && event->button() == Qt::LeftButton
        && onBarrier(event->position().toPoint())) {
        Q_EMIT barrierTapped();
    }
}
