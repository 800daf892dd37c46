/*
 * Builds the ordering and payment screens for callers elsewhere, either pushed on the root
 * navigator or handed back for the caller to push.
 */
#include "widgets/menu/menuOpeners.h"

#include "core/navigator.h"
#include "core/utils.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "widgets/menu/menuWidget.h"
#include "widgets/menu/payment/paymentWidget.h"

QCoro::Task<QVariant> openMenuPage(MenuWidgetOptions options)
{
    Navigator *navigator = Navigator::root();
    // Without a navigator the caller gets an invalid QVariant at once, and no screen is built.
    if (!navigator) {
        co_return QVariant();
    }
    co_return co_await navigator->push(
        new MenuWidget(std::move(options), DataProvider::required(), DeviceHub::current()));
}

QCoro::Task<QVariant> openPickupMenu(QString branchId)
{
    // Must come before the screen is built, since the MenuWidget constructor makes the selected
    // order type the current one.
    Utils::setSelectedOrderType(OrderType::pickup);
    MenuWidgetOptions options{.branchId = branchId, .showBackButton = true, .kioskHeader = true};
    co_return co_await openMenuPage(std::move(options));
}

QWidget *makeMenuPage(MenuWidgetOptions options, DataProvider &provider, DeviceHub *devices)
{
    return new MenuWidget(std::move(options), provider, devices);
}

QWidget *makePaymentPage(const Branch &branch, bool isVip)
{
    return new PaymentWidget(branch, isVip);
}
