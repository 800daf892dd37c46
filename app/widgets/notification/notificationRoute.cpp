/*
 * Decides whether a notification leads to a sale and pushes that sale's page on the root
 * navigator.
 */
#include "widgets/notification/notificationRoute.h"

#include "core/detached.h"
#include "core/navigator.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "widgets/manager/managerOpeners.h"

using namespace Qt::StringLiterals;

// Both parts are needed: a route with type none opens nothing.
bool hasRoute(const CustomNotification &notification)
{
    return !notification.route.isEmpty() && notification.type != NotificationType::none;
}

QCoro::Task<void> goRoute(CustomNotification notification)
{
    Navigator *navigator = Navigator::root();
    // Checked before the page is made, so no widget is left without an owner when there is nowhere
    // to push it.
    if (!hasRoute(notification) || !navigator) {
        co_return;
    }
    QWidget *page = makeMemberSaleDetail(notification.route, false, QString(), DataProvider::required(),
                                         DeviceHub::current());
    // The sheet stays open under the sale; nobody waits for the sale page to close.
    detached(navigator->push(page), navigator);
}
