/*
 * Stores a route's first result and posts the waiting coroutine's resumption to the application's
 * event loop.
 */
#include "core/navigation/routeOutcome.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

void RouteOutcome::complete(const QVariant &value)
{
    if (m_done) {
        return;
    }
    m_done = true;
    m_value = value;
    if (m_waiter) {
        resumeLater();
    }
}

void RouteOutcome::resumeLater()
{
    // The captured shared pointer keeps the outcome alive until the queued call runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = shared_from_this()] {
            if (auto waiter = std::exchange(self->m_waiter, {})) {
                waiter.resume();
            }
        },
        Qt::QueuedConnection);
}
