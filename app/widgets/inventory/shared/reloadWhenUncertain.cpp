/*
 * Ties a screen's reload to the app-wide signal about creates with a lost answer, filtered by
 * route.
 */
#include "widgets/inventory/shared/reloadWhenUncertain.h"

#include "core/creatingRoutes.h"

namespace inventoryLists {

void reloadWhenUncertain(QObject *screen, const QStringList &routes, std::function<void()> reload)
{
    // `screen` is the connection's context object: Qt drops the connection when it is destroyed,
    // so `reload` may capture it.
    QObject::connect(uncertainCreates(), &UncertainCreates::mayHaveLanded, screen,
                     [routes, reload = std::move(reload)](const QString &route, const QString &) {
                         if (routes.contains(route)) {
                             reload();
                         }
                     });
}

}  // namespace inventoryLists
