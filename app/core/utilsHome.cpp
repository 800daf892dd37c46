// Utils: the device's branch and the ways back to the root shell.

#include "core/navigator.h"
#include "core/pageFactory.h"
#include "core/utils.h"
#include "models/branch.h"
#include "my_app.h"
#include "providers/deviceHub.h"
#include "providers/splashProvider.h"

namespace {

Branch &currentBranch()
{
    // Built on the first call and kept for the whole run. branch() hands out a reference to this
    // one object, so a reference taken earlier shows the values of a later setBranch().
    static Branch branch;
    return branch;
}

}  // namespace

const Branch &Utils::branch()
{
    return currentBranch();
}

void Utils::setBranch(const Branch &branch)
{
    currentBranch() = branch;
}

QCoro::Task<void> Utils::routeHome()
{
    // Done before the new shell is built, so that it starts without the last customer's receipt
    // details; outside kiosk mode they stay as they were.
    if (appMode == AppMode::kiosk) {
        ebarimtBillType = EbarimtType::person;
        ebarimtCustomerNo.clear();
        ebarimtCustomerName.clear();
    }
    if (SplashProvider *splash = SplashProvider::current()) {
        splash->init();
    }
    if (Navigator *navigator = Navigator::root()) {
        navigator->replaceAll(new MyApp);
    }
    co_return;
}

QCoro::Task<void> Utils::changeAppMode(AppMode mode)
{
    if (DeviceHub *hub = DeviceHub::current()) {
        co_await hub->changeAppMode(mode);
    }
    // routeHome() awaits nothing and QCoro tasks start at once, so it has finished when this call
    // returns.
    routeHome();
}

void Utils::routeRestaurantCreate()
{
    if (Navigator *navigator = Navigator::root()) {
        navigator->push(createPage(PageKind::restaurantCreate), RouteTransition::GrowHorizontal);
    }
}
