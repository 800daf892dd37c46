// Utils: the kiosk's branch and the ways back to the root shell. Declared with the rest of Utils
// in core, kept here because they need the shell, its pages and the state holders.

#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "core/utilsNotifier.h"
#include "models/branch.h"
#include "providers/deviceHub.h"
#include "providers/splashProvider.h"
#include "shell/pageFactory.h"

namespace {

Branch &currentBranch()
{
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
    if (appMode() == AppMode::kiosk) {
        forgetEbarimtCustomer();
    }
    if (SplashProvider *splash = SplashProvider::current()) {
        splash->init();
    }
    Navigator *navigator = Navigator::root();
    if (QWidget *shell = navigator ? createRootShell() : nullptr) {
        navigator->replaceAll(shell);
    }
    co_return;
}

QCoro::Task<void> Utils::changeAppMode(AppMode mode)
{
    if (DeviceHub *hub = DeviceHub::current()) {
        co_await hub->changeAppMode(mode);
    }
    detached(routeHome(), notifier());
}

void Utils::routeRestaurantCreate()
{
    if (Navigator *navigator = Navigator::root()) {
        detached(navigator->push(createPage(PageKind::restaurantCreate), RouteTransition::GrowHorizontal),
                 navigator);
    }
}
