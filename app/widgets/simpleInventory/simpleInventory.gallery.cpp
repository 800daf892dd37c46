// The simple stock's screens on the owner's second demo business: the home with its balances,
// the quantity picker, the stock take's product choice and count entry, the history and the
// rights screen; and the owner's businesses stand-in that leads to them.

#include "galleryScene.h"

#include "business.h"
#include "demoStock.h"

#include "components/lists/stockLists.h"
#include "localize/lang.h"
#include "models/master.h"
#include "widgets/simpleInventory/simpleInventoryCountScreen.h"
#include "widgets/simpleInventory/simpleInventoryHistoryScreen.h"
#include "widgets/simpleInventory/simpleInventoryHome.h"
#include "widgets/simpleInventory/simpleInventoryPermissionScreen.h"
#include "widgets/simpleInventory/simpleInventoryQtyPickerModal.h"

using namespace Qt::StringLiterals;

namespace {

// Every call parses the demo data into a new Master, so two scenes never share one. If the parsing
// fails, an empty Master is returned and the pointer is never null.
std::shared_ptr<Master> stockMaster()
{
    const Parsed<Master> master = Master::fromJson(sandbox::demoStockMaster(sandbox::Business::demo()));
    return std::make_shared<Master>(master ? *master : Master());
}

// Returns a copy, because the Master it comes from may be released when this function ends.
// Without branches it is a default Branch.
Branch stockBranch()
{
    const std::shared_ptr<Master> master = stockMaster();
    return master->branches.isEmpty() ? Branch() : *master->branches.first();
}

// The quantities cover a whole number, zero, a fraction above a thousand and a negative, so one
// list shows how each is written.
QList<SimpleInventoryBalanceItem> stockBalances()
{
    return {{u"p-1"_s, u"Americano"_s, {}, 24},
            {u"p-2"_s, u"Хар цай, нимбэгтэй"_s, {}, 0},
            {u"p-3"_s, u"Цуйван"_s, {}, 1234.5},
            {u"p-4"_s, u"Бууз"_s, {}, -2}};
}

// The flags are filled by position, so a right added to the struct needs its own entry here.
SimpleInventoryMyPermission allRights()
{
    return {true, true, true, true, true, true, true};
}

}  // namespace

KELM_GALLERY_ENTRY("stock-home", {.mode = AppMode::user, .role = sandbox::DemoRole::owner}, [](GalleryScene &scene) {
    auto *home = new SimpleInventoryHome(stockMaster());
    scene.push(home);
    // The balances arrive after the push; waiting for a first row keeps the scene from being taken
    // while the list is empty.
    scene.waitFor([home] { return home->balances()->rowCount() > 0; });
})
KELM_GALLERY_ENTRY("stock-qty-picker", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The entry passed in names p-3, which has to be one of the ids in
                       // stockBalances().
                       scene.open(simpleInventoryQtyPickerModal(stockBalances(), Lang::get(u"purchases"_s),
                                                                {{u"p-3"_s, 2, 1500}}));
                   })
KELM_GALLERY_ENTRY("stock-count-choice", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.push(new SimpleInventoryCountScreen(stockBranch(), stockBalances())); })
KELM_GALLERY_ENTRY("stock-history", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.push(new SimpleInventoryHistoryScreen(stockBranch(), allRights())); })
KELM_GALLERY_ENTRY("stock-history-counts", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       auto *history = new SimpleInventoryHistoryScreen(stockBranch(), allRights());
                       // Selected before the push, so the page is on the counts from the moment it
                       // appears.
                       history->selectTab(SimpleInventoryHistoryScreen::counts);
                       scene.push(history);
                   })
KELM_GALLERY_ENTRY("stock-permissions", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.push(new SimpleInventoryPermissionScreen(stockBranch())); })
