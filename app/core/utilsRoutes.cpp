// Utils: the ways home, done as the shell installed them.

#include "core/utils.h"

namespace {

Utils::Routes &installedRoutes()
{
    static Utils::Routes routes;
    return routes;
}

}  // namespace

void Utils::setRoutes(Routes routes)
{
    installedRoutes() = std::move(routes);
}

QCoro::Task<void> Utils::routeHome()
{
    // Copied: going home may install them anew.
    if (const std::function<QCoro::Task<void>()> home = installedRoutes().home) {
        co_await home();
    }
}

QCoro::Task<void> Utils::changeAppMode(AppMode mode)
{
    if (const std::function<QCoro::Task<void>(AppMode)> change = installedRoutes().changeAppMode) {
        co_await change(mode);
    }
}

void Utils::routeRestaurantCreate()
{
    if (installedRoutes().restaurantCreate) {
        installedRoutes().restaurantCreate();
    }
}
