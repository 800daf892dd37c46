/*
 * Queues the resumption on the application object, so it runs in that object's thread.
 */
#include "core/oncePromise.h"

#include <QCoreApplication>

namespace oncePromise {

void resumeLater(std::coroutine_handle<> waiter)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

}  // namespace oncePromise
