/*
 * Counts an order's idle time down on a repeating tick, asks whether to cancel it and lets a
 * one-shot timer answer "yes" when nobody does. Pointer events seen by an application-wide filter
 * and adds to the cart put the count back to full. A tick that finds the count used up starts the
 * question coroutine, which holds the ticks until the answer is in. A closed sale deletes the tick
 * timer and leaves its generation behind, so that a change of generation can start the count
 * again. pause() and resume() work only between start() and stop().
 */
#include "widgets/menu/kioskIdleTimer.h"

#include "components/dialogs/showYesNoDialog.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "providers/dataProvider.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

bool saleIsClosed(const MemberSale &sale)
{
    return sale.orderStatus == OrderStatus::paid || sale.orderStatus == OrderStatus::ready
        || sale.orderStatus == OrderStatus::completed;
}

// The global position of a pointer event that counts as activity; none for other events.
std::optional<QPointF> activityPoint(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        return static_cast<const QSinglePointEvent *>(event)->globalPosition();
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
        return static_cast<const QHoverEvent *>(event)->globalPosition();
    default:
        return std::nullopt;
    }
}

}  // namespace

KioskIdleIntervals KioskIdleIntervals::configured()
{
    // Zero or a negative setting keeps the struct's own value: with a tick setting of 0 and an
    // answer setting of 500, the tick stays at 1000 ms and the answer comes after 500 ms.
    const Config &config = Config::current();
    KioskIdleIntervals intervals;
    if (config.kioskIdleTickMs > 0) {
        intervals.tick = std::chrono::milliseconds(config.kioskIdleTickMs);
    }
    if (config.kioskIdleAnswerMs > 0) {
        intervals.autoAnswer = std::chrono::milliseconds(config.kioskIdleAnswerMs);
    }
    return intervals;
}

KioskIdleTimer::KioskIdleTimer(DataProvider &provider, const KioskIdleIntervals &intervals,
                               QObject *parent)
    : QObject(parent), m_provider(provider), m_intervals(intervals),
      m_autoAnswer(new QTimer(this))
{
    m_autoAnswer->setSingleShot(true);
    m_autoAnswer->setInterval(intervals.autoAnswer);
    connect(m_autoAnswer, &QTimer::timeout, this, [this] {
        // Its own question only: whatever was opened over it since stays.
        if (Navigator *navigator = Navigator::root(); navigator && m_question) {
            // Closing with this value completes the dialog that ask() waits for, so the automatic
            // answer runs through the same branch as a customer's.
            navigator->close(m_question, u"yes"_s);
        }
    });
    // Taken as the baseline, so that only adds made from now on reset the count.
    m_cartAddCount = provider.cartAddCount();
    connect(&provider, &DataProvider::cartAdded, this, &KioskIdleTimer::followCartAdds);
    connect(&provider, &DataProvider::saleChanged, this, &KioskIdleTimer::followSale);
}

KioskIdleTimer::~KioskIdleTimer()
{
    if (m_screen) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void KioskIdleTimer::start()
{
    // A paused timer still has its tick object, so a start during a pause changes nothing. The
    // count is not refilled here: a caller that wants the full 30 s calls resetCountdown() first,
    // as followSale() does.
    if (m_tick || Utils::orderType() == OrderType::vip) {
        return;
    }
    m_asking = false;
    m_paused = false;
    m_tick = new QTimer(this);
    m_tick->setInterval(m_intervals.tick);
    connect(m_tick, &QTimer::timeout, this, &KioskIdleTimer::handleTimeout);
    m_tick->start();
}

void KioskIdleTimer::stop()
{
    delete m_tick;
    m_tick = nullptr;
    m_paused = false;
}

void KioskIdleTimer::pause()
{
    if (m_tick) {
        m_tick->stop();
        m_paused = true;
    }
}

void KioskIdleTimer::resume()
{
    if (m_tick && m_paused) {
        m_paused = false;
        m_asking = false;
        m_tick->start();
    }
}

void KioskIdleTimer::resetCountdown()
{
    m_countdownMs = fullCountdownMs;
}

void KioskIdleTimer::handleTimeout()
{
    if (Utils::orderType() == OrderType::vip) {
        stop();
        return;
    }
    const std::shared_ptr<MemberSale> &sale = m_provider.memberSale();
    // The generation is kept because it is the only way followSale() can tell a new order from a
    // further change to this one.
    if (sale && saleIsClosed(*sale)) {
        stop();
        m_endedSale = m_provider.saleGeneration();
        return;
    }
    // The step is fixed whatever the tick interval: 30000 / 1000 makes 30 ticks, so a 100 ms tick
    // asks after about 3 s. With an empty cart outside a pickup branch the count simply runs on
    // below zero, and m_asking keeps a second question from opening over the first.
    m_countdownMs -= tickStepMs;
    const bool pickup = Branch::current().isPickup;
    const bool hasOrder = m_provider.menu().totalQty(m_provider.saleItems()) >= 1;
    if (m_countdownMs <= 0 && (pickup || hasOrder) && !m_asking) {
        detached(ask(), this);
    }
}

QCoro::Task<void> KioskIdleTimer::ask()
{
    // The timer may be destroyed while the question is open, so no member is touched after the
    // wait until this pointer has been checked.
    const QPointer<KioskIdleTimer> self(this);
    m_asking = true;
    pause();
    Navigator *navigator = Navigator::root();
    YesNoDialogOptions options;
    options.note = Lang::get(u"cancel_sale"_s);
    QCoro::Task<QString> asking = showYesNoDialog(options);
    // The question is on top now (the dialog opens before its first wait).
    m_question = navigator ? navigator->top() : nullptr;
    m_autoAnswer->start();
    const QString answer = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    m_autoAnswer->stop();
    m_question = nullptr;
    if (answer == u"yes"_s) {
        m_provider.initSale();
        if (Branch::current().isPickup) {
            stop();
            Q_EMIT leaveRequested();
            co_return;
        }
    }
    // Reached by every answer except "yes" on a pickup branch. The count is refilled before the
    // ticks go on, or the next tick would ask again.
    m_countdownMs = fullCountdownMs;
    m_asking = false;
    resume();
}

void KioskIdleTimer::followCartAdds()
{
    if (m_provider.cartAddCount() != m_cartAddCount) {
        m_cartAddCount = m_provider.cartAddCount();
        resetCountdown();
    }
}

void KioskIdleTimer::followSale()
{
    // The sale that stopped the count has made way for a new order: count for that one,
    // held while a page or dialog is over the screen (its closing resumes the count).
    if (!m_endedSale || m_provider.saleGeneration() == *m_endedSale) {
        return;
    }
    m_endedSale.reset();
    resetCountdown();
    start();
    if (m_screen && !screenIsCurrent()) {
        pause();
    }
}

void KioskIdleTimer::watchActivity(QWidget *screen)
{
    // The filter sits on the application because pointer events go to the child widgets under the
    // pointer, not to the screen itself. A later call just swaps the watched screen.
    if (!m_screen) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    m_screen = screen;
}

bool KioskIdleTimer::screenIsCurrent() const
{
    if (!m_screen || !m_screen->isVisible()) {
        return false;
    }
    const Navigator *navigator = Navigator::root();
    const QWidget *top = navigator ? navigator->top() : nullptr;
    // The top route may be the screen itself or a page that contains it; with no route at all the
    // screen counts as current.
    return !top || top == m_screen || top->isAncestorOf(m_screen);
}

bool KioskIdleTimer::eventFilter(QObject *watched, QEvent *event)
{
    if (const std::optional<QPointF> point = activityPoint(event)) {
        if (screenIsCurrent()
            && m_screen->rect().contains(m_screen->mapFromGlobal(point->toPoint()))) {
            resetCountdown();
        }
    }
    // The event is only observed: the base returns false, so it still reaches its target.
    return QObject::eventFilter(watched, event);
}
