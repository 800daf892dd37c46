/*
 * Maps an app mode and an owner flag to an ordered list of page kinds, creating no pages itself.
 */
#include "shell/mainWidgets.h"

#include "core/utils.h"
#include "models/branch.h"

QList<PageKind> buildMainWidgets(AppMode mode, bool hasMaster)
{
    if (hasMaster) {
        return {PageKind::homeNew, PageKind::restaurantWidget, PageKind::reportWidgetV2,
                PageKind::notifications, PageKind::settings};
    }
    switch (mode) {
    case AppMode::user:
    case AppMode::business: return {PageKind::homeNew, PageKind::notifications, PageKind::settings};
    case AppMode::manager:
    case AppMode::waiter: return {PageKind::managerWidget};
    case AppMode::chef: return {PageKind::chefWidget};
    case AppMode::kiosk:
        // Read at call time, so a later change of the flag takes another call to show.
        return {Branch::current().isPickup ? PageKind::homeNew : PageKind::menuWidget};
    }
    return {};
}
