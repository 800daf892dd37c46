#include "components/widgets/pullToRefresh.h"

#include "components/widgets/circularProgress.h"
#include "components/widgets/thinScrollBar.h"
#include "core/detached.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoroFuture>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

PullToRefresh::PullToRefresh(std::function<QCoro::Task<void>()> onRefresh, QWidget *parent)
    : QScrollArea(parent), m_onRefresh(std::move(onRefresh)), m_indicator(new CircularProgress(28, 2.5, std::nullopt, this))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Content wider than the page is a fault of the content, shown by the layout check as
    // clipped, not a second direction to scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ThinScrollBar(Qt::Vertical));
    m_indicator->hide();
    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, [this] {
        if (!m_refreshing) {
            m_indicator->hide();
        }
    });
    // The pull is watched wherever the press lands in the content, before a button takes it.
    qApp->installEventFilter(this);
}

void PullToRefresh::refresh()
{
    if (m_refreshing) {
        return;
    }
    m_refreshing = true;
    m_pullShown = false;
    m_hide.stop();
    m_indicator->setProgress(std::nullopt);
    placeIndicator();
    m_indicator->show();
    m_indicator->raise();
    m_spinning.start();
    auto ended = std::make_shared<QPromise<void>>();
    ended->start();
    m_running = ended->future();
    detached(run(std::move(ended)), this);
}

QCoro::Task<void> PullToRefresh::refreshed()
{
    refresh();
    // A copy: the area may close while the refresh runs, and the joiner still resumes.
    QFuture<void> running = m_running;
    co_await running;
}

void PullToRefresh::reload()
{
    if (m_refreshing) {
        m_again = true;
        return;
    }
    refresh();
}

QCoro::Task<void> PullToRefresh::run(std::shared_ptr<QPromise<void>> ended)
{
    const QPointer<PullToRefresh> self(this);
    do {
        m_again = false;  // alive here: the first turn runs from refresh(), the others only while self
        // A copy in this frame: a coroutine lambda's captures live in its closure, which must
        // outlive the area when the area closes while the refresh runs.
        const std::function<QCoro::Task<void>()> onRefresh = m_onRefresh;
        if (onRefresh) {
            co_await onRefresh();
        }
    } while (self && m_again);
    if (self) {
        m_refreshing = false;
        const auto shown = std::chrono::milliseconds(m_spinning.elapsed());
        if (shown < shortestSpin) {
            m_hide.start(shortestSpin - shown);
        } else {
            m_indicator->hide();
        }
        Q_EMIT refreshFinished();
    }
    ended->finish();
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!press && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove) {
        return QScrollArea::eventFilter(watched, event);
    }
    // Seen before the content's own buttons take the press, so a pull may start on them.
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || (target != viewport() && !viewport()->isAncestorOf(target))) {
        if (type == QEvent::MouseButtonRelease && target && m_pressY) {
            cancelPull();  // let go elsewhere (a dialog the press opened took it)
        }
        return QScrollArea::eventFilter(watched, event);
    }
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const qreal y = mouse->globalPosition().y();
    if (type == QEvent::MouseMove) {
        // A mouse's drag or a finger's, which Qt hands on as a mouse's.
        if (m_pressY && (mouse->buttons() & Qt::LeftButton)) {
            followPull(y - *m_pressY);
        }
    } else if (press) {
        // A press a child ignored comes again to its parent: the first one decides.
        if (mouse->timestamp() == 0 || mouse->timestamp() != m_pressTime) {
            m_pressY = isAtTop(target) ? std::optional<qreal>(y) : std::nullopt;
            m_pressTime = mouse->timestamp();
        }
    } else if (m_pressY) {
        const bool pulled = y - *m_pressY > pullDistance;
        m_pressY.reset();
        endPull();
        if (pulled) {
            // A pull is not a tap: the button it started on lets go without a click.
            if (auto *button = qobject_cast<QAbstractButton *>(target)) {
                button->setDown(false);
            }
            refresh();
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void PullToRefresh::cancelPull()
{
    m_pressY.reset();
    endPull();
}

void PullToRefresh::cancelPullAround(const QWidget *inside)
{
    for (const QWidget *outer = inside; outer; outer = outer->parentWidget()) {
        if (auto *area = qobject_cast<PullToRefresh *>(const_cast<QWidget *>(outer))) {
            area->cancelPull();
        }
    }
}

std::optional<qreal> PullToRefresh::pullProgress() const
{
    return m_pullShown ? m_indicator->progress() : std::nullopt;
}

void PullToRefresh::followPull(qreal pulled)
{
    if (m_refreshing) {
        return;
    }
    // A press that trembles is no pull yet.
    if (pulled < QApplication::startDragDistance()) {
        endPull();
        return;
    }
    const qreal progress = qMin(pulled / pullDistance, 1.0);
    m_indicator->setProgress(progress);
    // From just above the top edge down to where the spinner stands.
    const QSize size = m_indicator->sizeHint();
    const int top = qRound(-size.height() + (16 + size.height()) * progress);
    m_indicator->setGeometry((width() - size.width()) / 2, top, size.width(), size.height());
    m_hide.stop();
    m_indicator->show();
    m_indicator->raise();
    m_pullShown = true;
}

void PullToRefresh::endPull()
{
    if (!m_pullShown) {
        return;
    }
    m_pullShown = false;
    if (!m_refreshing) {
        m_indicator->hide();
        m_indicator->setProgress(std::nullopt);
    }
}

bool PullToRefresh::isAtTop(const QWidget *target) const
{
    // A list of the content's own that is scrolled down takes the drag to scroll back up.
    for (const QWidget *inside = target; inside && inside != this; inside = inside->parentWidget()) {
        const auto *list = qobject_cast<const QAbstractScrollArea *>(inside);
        if (list && list->verticalScrollBar()->value() != list->verticalScrollBar()->minimum()) {
            return false;
        }
    }
    return verticalScrollBar()->value() == verticalScrollBar()->minimum();
}

void PullToRefresh::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    placeIndicator();
}

void PullToRefresh::placeIndicator()
{
    const QSize size = m_indicator->sizeHint();
    m_indicator->setGeometry((width() - size.width()) / 2, 16, size.width(), size.height());
}
