/*
 * Holds the manager's home as a fixed table of tiles and works out which of them a given context
 * shows. Each tile carries a plain predicate over ManagerTileContext, and shownIds walks the table
 * once, adding the rule that a tile inside a group needs its group shown. The table's order is the
 * page's order and also what makes that single walk work.
 */
#include "widgets/manager/managerTiles.h"

using namespace Qt::StringLiterals;

namespace {

bool shownAlways(const ManagerTileContext &)
{
    return true;
}

bool shownOutsideBranchView(const ManagerTileContext &context)
{
    return !context.isBranchView;
}

bool shownForStaff(const ManagerTileContext &context)
{
    return context.isBranchView || context.mode == AppMode::manager;
}

// Every type but waiter passes, including none, the context's default.
bool shownToManagers(const ManagerTileContext &context)
{
    return context.memberType != BranchMemberType::waiter;
}

bool shownWithBalances(const ManagerTileContext &context)
{
    return context.isCalcBalance;
}

bool shownWithFoodPlan(const ManagerTileContext &context)
{
    return context.isFoodPlan;
}

bool shownWithPickup(const ManagerTileContext &context)
{
    return context.isPickup;
}

bool shownWithDelivery(const ManagerTileContext &context)
{
    return context.isDelivery;
}

}  // namespace

namespace managerTiles {

const QList<ManagerTile> &table()
{
    // Built on the first call and kept, so the returned reference stays valid for callers.
    static const QList<ManagerTile> tiles{
        {u"sale"_s, {}, shownAlways},
        {u"vip_sale"_s, {}, shownAlways},
        {u"inventory"_s, {}, shownOutsideBranchView},
        {humanResources, {}, shownForStaff},
        {u"workers"_s, humanResources, shownAlways},
        {u"workplace"_s, humanResources, shownAlways},
        {u"time_balance"_s, humanResources, shownWithBalances},
        {u"time_registration"_s, humanResources, shownAlways},
        {order, {}, shownAlways},
        {u"paid"_s, order, shownAlways},
        {u"ready"_s, order, shownAlways},
        {u"completed"_s, order, shownAlways},
        {settings, {}, shownToManagers},
        {u"product"_s, settings, shownAlways},
        {u"menu_plan"_s, settings, shownWithFoodPlan},
        {u"open_or_close_hour"_s, settings, shownAlways},
        {u"isPickup"_s, settings, shownAlways},
        {u"pickupTime"_s, settings, shownWithPickup},
        {u"isDelivery"_s, settings, shownAlways},
        {u"deliveryTime"_s, settings, shownWithDelivery},
        {report, {}, shownToManagers},
        {u"sales_product"_s, report, shownAlways},
        {u"sales_revenue"_s, report, shownAlways},
        {darkMode, {}, shownOutsideBranchView},
        {u"change_language"_s, {}, shownOutsideBranchView},
        {unlink, {}, shownOutsideBranchView},
        {u"logout"_s, {}, shownAlways},
        {footer, {}, shownOutsideBranchView},
    };
    return tiles;
}

// A group added to the table must be added here too, or it is taken for a plain tile.
bool isGroup(const QString &id)
{
    return id == humanResources || id == order || id == settings || id == report;
}

QStringList shownIds(const ManagerTileContext &context)
{
    QStringList ids;
    for (const ManagerTile &tile : table()) {
        // Works only because groups precede their tiles. For a waiter "settings" is not in ids, so
        // "product" is left out although its own rule is shownAlways.
        const bool groupShown = tile.group.isEmpty() || ids.contains(tile.group);
        if (groupShown && tile.shown(context)) {
            ids.append(tile.id);
        }
    }
    return ids;
}

}  // namespace managerTiles
