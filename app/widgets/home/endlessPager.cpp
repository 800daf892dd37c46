/*
 * Keeps one fractional position, counted in pages, and lets layoutPages make, place and drop the
 * page widgets to match it. Drags and the animation move it through setPosition; a finished
 * animation or a jump ends in settle, which rounds it and reports a new page. Pages map to items
 * by remainder: with 3 items, page 7 shows item 1.
 */
#include "widgets/home/endlessPager.h"

#include "components/widgets/pullToRefresh.h"

#include <QMouseEvent>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr qreal pagerDragStart = 8;       // logical pixels before a press becomes a drag
constexpr qreal pagerFlingShare = 0.2;    // of the width: a shorter drag springs back

}  // namespace

EndlessPager::EndlessPager(PageMaker makePage, int firstPage, QWidget *parent)
    : QWidget(parent), m_makePage(std::move(makePage)), m_page(std::max(0, firstPage)),
      m_position(m_page), m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(animationMs);
    m_animation->setEasingCurve(ease());
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setPosition(value.toReal()); });
    // An animation stopped midway does not emit finished, so a move cut short by a press or a new
    // move does not settle.
    connect(m_animation, &QVariantAnimation::finished, this, &EndlessPager::settle);
}

QEasingCurve EndlessPager::ease()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1, 1));
    return curve;
}

void EndlessPager::setCount(int count)
{
    m_count = std::max(0, count);
    for (const QPointer<QWidget> &page : std::as_const(m_pages)) {
        delete page.data();
    }
    m_pages.clear();
    layoutPages();
}

void EndlessPager::remakeItems(int first, int last)
{
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        const int item = m_count > 0 ? it.key() % m_count : 0;
        if (item >= first && item <= last) {
            // Only the widget goes: the map keeps its entry with a QPointer that is now null, so
            // the loop's iterator stays valid.
            delete it.value().data();  // layoutPages makes it again
        }
    }
    layoutPages();
}

bool EndlessPager::isMoving() const
{
    return m_animation->state() == QAbstractAnimation::Running || m_dragging;
}

void EndlessPager::animateToPage(int page)
{
    m_animation->stop();
    // Starts from where the pages stand now, so a move that interrupts another does not jump.
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(qreal(std::max(0, page)));
    m_animation->start();
}

void EndlessPager::jumpToPage(int page)
{
    m_animation->stop();
    setPosition(std::max(0, page));
    settle();
}

void EndlessPager::setPosition(qreal position)
{
    m_position = std::max<qreal>(0, position);
    layoutPages();
}

void EndlessPager::settle()
{
    const int page = int(std::lround(m_position));
    m_position = page;
    layoutPages();
    if (page != m_page) {
        // Stored before the signal, so a handler that reads page() or jumps to this same page
        // finds it current and sets off no second signal.
        m_page = page;
        Q_EMIT pageChanged(page);
    }
}

void EndlessPager::layoutPages()
{
    const int first = int(std::floor(m_position));
    // The tolerance keeps a rounding remainder, such as 2.0000001, from making a neighbour page
    // that nobody would see.
    const bool between = m_position - first > 1e-6;
    QList<int> wanted;
    if (m_count > 0) {
        wanted.append(first);
        if (between) {
            wanted.append(first + 1);
        }
    }
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        // A null widget in a wanted entry counts as gone: the entry is erased here and made again
        // in the loop below.
        if (wanted.contains(it.key()) && it.value()) {
            ++it;
        } else {
            delete it.value().data();
            it = m_pages.erase(it);
        }
    }
    for (const int page : std::as_const(wanted)) {
        QPointer<QWidget> &widget = m_pages[page];
        if (!widget) {
            widget = m_makePage(page % m_count);
            widget->setParent(this);
            widget->show();
        }
        // At position 2.25 and a width of 400, page 2 lies at -100 and page 3 at 300.
        widget->setGeometry(int(std::lround((page - m_position) * width())), 0, width(), height());
    }
}

void EndlessPager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

void EndlessPager::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_dragging = false;
    m_pressX = event->position().x();
    m_animation->stop();
    m_pressPosition = m_position;
    event->accept();
}

void EndlessPager::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !canSwipe() || width() <= 0) {
        return;
    }
    const qreal dx = event->position().x() - m_pressX;
    if (!m_dragging && std::abs(dx) < pagerDragStart) {
        return;
    }
    if (!m_dragging) {
        PullToRefresh::cancelPullAround(this);  // a swipe through the pages pulls nothing
    }
    m_dragging = true;
    // Measured from the press, not from the last move. Dragging left raises the position: from
    // page 2, a dx of -100 at a width of 400 gives 2.25.
    setPosition(m_pressPosition - dx / width());
}

void EndlessPager::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        return;
    }
    m_pressed = false;
    if (!m_dragging) {
        if (m_count > 0) {
            Q_EMIT tapped(item());
        }
        return;
    }
    m_dragging = false;
    const qreal dx = event->position().x() - m_pressX;
    int target = int(std::lround(m_pressPosition));
    // At a width of 400 a drag must pass 80: from page 2, a dx of -100 goes to page 3, while 50
    // returns to page 2. A target of -1 is raised to 0 by animateToPage.
    if (std::abs(dx) > width() * pagerFlingShare) {
        target += dx < 0 ? 1 : -1;
    }
    animateToPage(target);
}
