/*
 * Chooses one screen by checking for the simple stock first, then for a business already known to
 * the inventory provider, and pushes the sign-in page when neither applies.
 */
#include "widgets/inventory/inventoryOpeners.h"

#include "core/navigator.h"
#include "inventory/inventoryProvider.h"
#include "models/master.h"
#include "providers/dataProvider.h"
#include "widgets/inventory/screens/inventoryHomePage.h"
#include "widgets/inventory/screens/inventoryPage.h"
#include "widgets/simpleInventory/simpleInventoryOpeners.h"

namespace functions {

QCoro::Task<void> openInventory(DataProvider &data, InventoryProvider &inventory, std::shared_ptr<Master> master)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    // The default business serves this check alone: the code below goes on with `master`, which
    // may still be null.
    const std::shared_ptr<Master> business = master ? master : data.defaultMaster();
    if (business && business->hasSimpleInventory) {
        co_await navigator->push(makeSimpleInventoryHome(business));
        co_return;
    }
    // `known` can refer into the provider, so it is read only before the push suspends.
    if (const std::optional<IMaster> &known = inventory.master()) {
        std::shared_ptr<Master> shown = master;
        if (!shown) {
            // Only the code and the name are known: no main business id.
            shown = std::make_shared<Master>();
            shown->code = known->code;
            shown->name = known->name;
        }
        co_await navigator->push(new InventoryHomePage(shown, data, inventory));
        co_return;
    }
    co_await navigator->push(new InventoryPage(master, data, inventory));
}

}  // namespace functions
