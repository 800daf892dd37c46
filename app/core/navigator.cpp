/*
 * Keeps a stack of routes, each a host widget in one layer over the window plus the outcome its
 * opener waits on. Pushing goes through open, which wires the host's signals, adds the route and
 * starts its transition; closing goes through remove, or removeAll for several, both using take to
 * cut the route loose first. Visibility follows from restack, which has to run after the stack or
 * a page's settled state changes. Every way off the stack completes the route's outcome. Window
 * resizes and back keys come in through the event filter.
 */
#include "core/navigator.h"

#include "core/backHandler.h"
#include "core/navigation/routeHost.h"
#include "core/navigation/routeOutcome.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {

QPointer<Navigator> &rootNavigator()
{
    static QPointer<Navigator> navigator;
    return navigator;
}

// Lengths before the navigator's scale: the toolkit's usual ones for dialogs, general dialogs
// and sheets; 200 ms for the horizontal reveal, 300 ms for a page sliding down.
int baseDuration(RouteTransition transition)
{
    switch (transition) {
    case RouteTransition::None:
        return 0;
    case RouteTransition::Fade:
        return 150;
    case RouteTransition::FadeScale:
    case RouteTransition::GrowHorizontal:
        return 200;
    case RouteTransition::SlideUp:
        return 250;
    case RouteTransition::SlideDown:
        return 300;
    }
    return 0;
}

// Holds only the outcome, never the navigator: the wait outlives both the route and the stack.
QCoro::Task<QVariant> waitFor(std::shared_ptr<RouteOutcome> outcome)
{
    // The by-value parameter lives in the coroutine's frame, which keeps the outcome alive until
    // the wait ends.
    co_return co_await *outcome;
}

bool holdsFocus(const QWidget *host)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == host || host->isAncestorOf(focus));
}

}  // namespace

Navigator::Navigator(QWidget *window) : QObject(window), m_window(window), m_layer(new QWidget(window))
{
    m_layer->setGeometry(window->rect());
    m_layer->raise();
    m_layer->show();
    window->installEventFilter(this);
    m_layer->installEventFilter(this);
}

Navigator::~Navigator()
{
    // Every wait completes with nothing; the waiters resume after the navigator is gone.
    const std::vector<Route> routes = std::exchange(m_routes, {});
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
        it->outcome->complete({});
    }
    // Destroying the hosts still emits destroyed to forget, which finds the stack already emptied
    // and does nothing.
    delete m_layer;
}

Navigator *Navigator::root()
{
    return rootNavigator();
}

void Navigator::setRoot(Navigator *navigator)
{
    rootNavigator() = navigator;
}

QCoro::Task<QVariant> Navigator::push(QWidget *page, RouteTransition transition)
{
    // open runs before the wait starts, so the route is on the stack when push returns, awaited or
    // not.
    return waitFor(open(page, {RouteKind::Page, transition, Qt::transparent, {}}, false));
}

QCoro::Task<QVariant> Navigator::pushDialog(QWidget *content, const DialogOptions &options)
{
    const RouteStyle style{RouteKind::Dialog, options.transition, options.barrierColor,
                                 options.margins};
    return waitFor(open(content, style, options.dismissible));
}

QCoro::Task<QVariant> Navigator::pushSheet(QWidget *content, const SheetOptions &options)
{
    const RouteStyle style{RouteKind::Sheet, RouteTransition::SlideUp, options.barrierColor, {},
                           options.size};
    return waitFor(open(content, style, options.dismissible));
}

QCoro::Task<QVariant> Navigator::replaceAboveFirst(QWidget *page)
{
    // With routes A, B, C this leaves A and then adds the page; on an empty stack nothing is
    // removed and the page becomes the first route.
    removeAll(1);
    return push(page);
}

void Navigator::replaceAll(QWidget *page)
{
    // This does not ask canRemove: the last page may go because a new one follows at once.
    removeAll(0);
    open(page, {RouteKind::Page, RouteTransition::None, Qt::transparent, {}}, false);
}

bool Navigator::canPop() const
{
    return !m_routes.empty() && canRemove(int(m_routes.size()) - 1);
}

bool Navigator::pop(const QVariant &result)
{
    if (!canPop()) {
        return false;
    }
    remove(int(m_routes.size()) - 1, result);
    return true;
}

bool Navigator::close(const QWidget *widget, const QVariant &result)
{
    const int index = indexOf(widget);
    if (index < 0 || !canRemove(index)) {
        return false;
    }
    remove(index, result);
    return true;
}

bool Navigator::resizeSheet(const QWidget *widget, const SheetSize &size)
{
    const int index = indexOf(widget);
    return index >= 0 && m_routes[index].host->setSheetSize(size);
}

QWidget *Navigator::top() const
{
    return m_routes.empty() ? nullptr : m_routes.back().host->content();
}

int Navigator::depth() const
{
    return int(m_routes.size());
}

void Navigator::setDurationScale(qreal scale)
{
    m_durationScale = qMax<qreal>(scale, 0);
}

std::shared_ptr<RouteOutcome> Navigator::open(QWidget *content, const RouteStyle &style,
                                              bool dismissible)
{
    auto outcome = std::make_shared<RouteOutcome>();
    // A refused push still returns an outcome, already completed, so a caller awaiting it goes on
    // at once with an invalid QVariant.
    if (!content || !m_layer || indexOf(content) >= 0) {
        qWarning("Navigator: a route needs a widget that is not on the stack already");
        outcome->complete({});
        return outcome;
    }
    auto *host = new RouteHost(content, style, m_layer);
    host->setGeometry(m_layer->rect());
    connect(host, &RouteHost::settled, this, [this, host] {
        restack();
        // The route's own focus passes into its content; a field the content gave the keyboard
        // while it came in keeps it.
        if (QApplication::focusWidget() == host && host->content()) {
            host->content()->setFocus();
        }
    });
    connect(host, &RouteHost::draggedAway, this, [this, host] {
        const int index = indexOf(host);
        if (index >= 0 && m_routes[index].dismissible) {
            remove(index, {});
        } else {
            host->returnToMinimum();
        }
    });
    connect(host, &RouteHost::barrierTapped, this, [this, host] {
        const int index = indexOf(host);
        if (index >= 0 && m_routes[index].dismissible) {
            remove(index, {});
        }
    });
    connect(host, &QObject::destroyed, this, [this, host] { forget(host); });

    // The focus widget is recorded before host->setFocus below moves it, and the route is on the
    // stack before enter, so a signal sent during that call finds it there.
    m_routes.push_back({host, outcome, dismissible, QApplication::focusWidget()});
    host->raise();
    restack();
    host->setFocus();
    host->enter(duration(style.transition));
    return outcome;
}

int Navigator::indexOf(const QWidget *widget) const
{
    if (!widget) {
        return -1;
    }
    for (int i = int(m_routes.size()) - 1; i >= 0; --i) {
        const RouteHost *host = m_routes[i].host;
        if (host == widget || host->isAncestorOf(widget)) {
            return i;
        }
    }
    return -1;
}

// Dialogs and sheets can always go; a page only while another page remains. With one page under a
// dialog, the dialog can go but the page cannot, since dialogs do not count.
bool Navigator::canRemove(int index) const
{
    if (m_routes[index].host->kind() != RouteKind::Page) {
        return true;
    }
    return std::count_if(m_routes.begin(), m_routes.end(), [](const Route &route) {
               return route.host->kind() == RouteKind::Page;
           }) > 1;
}

Navigator::Route Navigator::take(int index)
{
    Route route = m_routes[index];
    m_routes.erase(m_routes.begin() + index);
    // After this the leaving host's settled signal no longer restacks, and its destruction no
    // longer reaches forget.
    disconnect(route.host, nullptr, this, nullptr);
    return route;
}

void Navigator::remove(int index, const QVariant &result)
{
    const Route route = take(index);
    // Asked before leave and restack, since hiding widgets can move the focus.
    const bool hadFocus = holdsFocus(route.host);
    route.host->leave(duration(route.host->transition()));
    restack();
    if (hadFocus) {
        // restack has already shown the routes beneath again, so isVisible tells whether the old
        // focus widget can be used; if it is gone or hidden, the new top content gets the focus.
        QWidget *next = route.previousFocus && route.previousFocus->isVisible() ? route.previousFocus.data()
                                                                                : top();
        if (next) {
            next->setFocus();
        }
    }
    route.outcome->complete(result);
}

void Navigator::removeAll(int from)
{
    // No route beneath shows for a moment: nothing is restacked until the new page is in.
    std::vector<Route> gone;
    while (int(m_routes.size()) > from) {
        gone.push_back(take(int(m_routes.size()) - 1));
    }
    for (const Route &route : gone) {
        route.host->leave(0);
        route.outcome->complete({});
    }
}

// Handles a host destroyed while still on the stack. The destroyed signal comes from the QObject
// destructor, so the pointer is only compared, and the route is erased before restack calls into
// the hosts. The outcome is copied first because erasing drops the route's own reference.
void Navigator::forget(RouteHost *host)
{
    const auto it = std::find_if(m_routes.begin(), m_routes.end(),
                                 [host](const Route &route) { return route.host == host; });
    if (it == m_routes.end()) {
        return;
    }
    const std::shared_ptr<RouteOutcome> outcome = it->outcome;
    m_routes.erase(it);
    restack();
    outcome->complete({});
}

// Walks from the top down. With settled pages A and B and a dialog above, the dialog and B show
// and A is hidden; while B is still coming in, A shows too. Dialogs and sheets never cover
// anything.
void Navigator::restack()
{
    // Everything above the topmost page that is fully in shows; that page covers the rest.
    bool covered = false;
    for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
        it->host->setVisible(!covered);
        covered = covered || (it->host->kind() == RouteKind::Page && it->host->isSettled());
    }
}

bool Navigator::handleBackKey()
{
    if (m_routes.empty()) {
        return false;
    }
    const int index = int(m_routes.size()) - 1;
    const bool isPage = m_routes[index].host->kind() == RouteKind::Page;
    // A dialog or sheet goes only when a tap on its barrier would also close it.
    if (isPage ? !canRemove(index) : !m_routes[index].dismissible) {
        return false;
    }
    if (isPage) {
        // A page whose back button does more than close it goes back the same way.
        for (const BackHandler *handler : m_routes[index].host->findChildren<BackHandler *>()) {
            // A handler that ran uses up the key; the page stays unless the handler itself closes
            // it.
            if (handler->isShown()) {
                handler->run();
                return true;
            }
        }
    }
    remove(index, {});
    return true;
}

int Navigator::duration(RouteTransition transition) const
{
    // Nothing animates in a window that is not shown (e.g. the first page, before start-up ends).
    if (!m_layer || !m_layer->isVisible()) {
        return 0;
    }
    // At scale 0.5 a fade takes qRound(150 * 0.5) = 75 ms.
    return qRound(baseDuration(transition) * m_durationScale);
}

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_window && m_layer) {
            m_layer->setGeometry(m_window->rect());
        } else if (watched == m_layer) {
            // The layer's children are used rather than m_routes so that a host already off the
            // stack but still leaving is resized too.
            for (RouteHost *host : m_layer->findChildren<RouteHost *>(Qt::FindDirectChildrenOnly)) {
                host->setGeometry(m_layer->rect());
            }
        }
    } else if (event->type() == QEvent::KeyPress && watched == m_window) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only a key that did something is swallowed; otherwise it goes on to the window.
        if ((key == Qt::Key_Escape || key == Qt::Key_Back) && handleBackKey()) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
