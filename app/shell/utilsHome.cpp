// The shell's ways home, which Utils offers to every layer (Utils::setRoutes).

#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "core/utilsNotifier.h"
#include "providers/deviceHub.h"
#include "providers/splashProvider.h"
#include "shell/pageFactory.h"

namespace {

QCoro::Task<void> shellRouteHome()
{
    // Only a kiosk drops the remembered customer on the way home; in other modes it stays.
    if (Utils::appMode() == AppMode::kiosk) {
        Utils::forgetEbarimtCustomer();
    }
    if (SplashProvider *splash = SplashProvider::current()) {
        splash->init();
    }
    Navigator *navigator = Navigator::root();
    // The shell is made only when there is a navigator to take it, so none is left without an
    // owner. With no registered maker the current routes stay.
    if (QWidget *shell = navigator ? createRootShell() : nullptr) {
        navigator->replaceAll(shell);
    }
    co_return;
}

QCoro::Task<void> shellChangeAppMode(AppMode mode)
{
    if (DeviceHub *hub = DeviceHub::current()) {
        // Awaited so that the route home, with its kiosk check and new shell, starts after the
        // change has finished. Without a hub the route home still runs.
        co_await hub->changeAppMode(mode);
    }
    detached(shellRouteHome(), Utils::notifier());
}

void shellRouteRestaurantCreate()
{
    if (Navigator *navigator = Navigator::root()) {
        detached(navigator->push(createPage(PageKind::restaurantCreate), RouteTransition::GrowHorizontal),
                 navigator);
    }
}

// The variable exists for its initialiser, which installs the three routes during static
// initialisation.
[[maybe_unused]] const bool routesInstalled = [] {
    Utils::setRoutes({.home = shellRouteHome, .changeAppMode = shellChangeAppMode, .restaurantCreate = shellRouteRestaurantCreate});
    return true;
}();

}  // namespace
