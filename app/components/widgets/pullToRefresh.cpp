#include "components/widgets/pullToRefresh.h"

#include "components/widgets/circularProgress.h"
#include "core/detached.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

PullToRefresh::PullToRefresh(std::function<QCoro::Task<void>()> onRefresh, QWidget *parent)
    : QScrollArea(parent), m_onRefresh(std::move(onRefresh)), m_indicator(new CircularProgress(28, 2.5, std::nullopt, this))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    m_indicator->hide();
    // The pull is watched wherever the press lands in the content, before a button takes it.
    qApp->installEventFilter(this);
}

void PullToRefresh::refresh()
{
    if (m_refreshing) {
        return;
    }
    m_refreshing = true;
    placeIndicator();
    m_indicator->show();
    m_indicator->raise();
    detached(run(), this);
}

QCoro::Task<void> PullToRefresh::run()
{
    const QPointer<PullToRefresh> self(this);
    if (m_onRefresh) {
        co_await m_onRefresh();
    }
    if (!self) {
        co_return;
    }
    m_refreshing = false;
    m_indicator->hide();
    Q_EMIT refreshFinished();
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) {
        return QScrollArea::eventFilter(watched, event);
    }
    // Seen before the content's own buttons take the press, so a pull may start on them.
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || (target != viewport() && !viewport()->isAncestorOf(target))) {
        return QScrollArea::eventFilter(watched, event);
    }
    const qreal y = static_cast<QMouseEvent *>(event)->globalPosition().y();
    if (type == QEvent::MouseButtonPress) {
        if (!m_pressY && isAtTop(target)) {
            m_pressY = y;
        }
    } else if (m_pressY) {
        const bool pulled = y - *m_pressY > pullDistance;
        m_pressY.reset();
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
