// The kitchen screen with a busy kitchen's orders (more than a window holds), the first a
// waiter's order for a VIP table, the same after the cook switched the theme with the screen
// open, and the branch's kitchen orders that the manager opens.

#include "demoSales.h"
#include "galleryScene.h"
#include "sandbox.h"

#include "providers/chefHub.h"
#include "providers/deviceHub.h"
#include "providers/themeChanger.h"
#include "widgets/chef/allChefOrders.h"
#include "widgets/chef/chefOrderWidget.h"
#include "widgets/chef/chefWidget.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int busyKitchenOrders = 30;
constexpr int paidStatus = 5;

// Until the orders have come, the grid shows none.
void waitForCards(GalleryScene &scene)
{
    QWidget *window = scene.window();
    scene.waitFor([window] { return !window->findChildren<ChefOrderWidget *>().isEmpty(); });
}

// A waiter's order for VIP table 8, the first the kitchen lists: the longest place a card shows
// ("VIP ширээ: 8"), which must show whole. Taken once for every entry of the sandbox.
void takeVipTableOrder(GalleryScene &scene)
{
    constexpr int vipType = 4;
    const QString table = u"8"_s;
    sandbox::DemoWorld &world = scene.sandbox().world();
    const auto taken = [&table](const QJsonValue &sale) {
        return sale[u"orderType"_s].toInt() == vipType && sale[u"tableNo"_s].toString() == table;
    };
    if (std::any_of(world.sales.begin(), world.sales.end(), taken)) {
        return;
    }
    QJsonObject order = sandbox::demoPaidOrder(world.business, world.catalogue, QDateTime::currentDateTime(),
                                               world.nextSaleNo());
    order[u"orderType"_s] = vipType;
    order[u"tableNo"_s] = table;
    world.sales.prepend(order);
}

void makeKitchenBusy(GalleryScene &scene)
{
    takeVipTableOrder(scene);
    sandbox::KitchenFeed *feed = scene.sandbox().kitchenFeed();
    const auto paid = [&scene] {
        int count = 0;
        for (const QJsonValue sale : scene.sandbox().world().sales) {
            count += sale[u"orderStatus"_s].toInt() == paidStatus;
        }
        return count;
    };
    while (feed && paid() < busyKitchenOrders) {
        feed->payNextOrder();
    }
}

void openKitchen(GalleryScene &scene)
{
    makeKitchenBusy(scene);
    scene.push(new ChefWidget(ChefHub::required(), DeviceHub::required(), ThemeChanger::required()));
    waitForCards(scene);
}

}  // namespace

KELM_GALLERY_ENTRY("kitchen", {.mode = AppMode::chef, .role = sandbox::DemoRole::chef, .members = true},
                   [](GalleryScene &scene) { openKitchen(scene); })
KELM_GALLERY_ENTRY("kitchen-theme-switched", {.mode = AppMode::chef, .role = sandbox::DemoRole::chef, .members = true},
                   [](GalleryScene &scene) {
                       // Opened in the other theme; the cook's switch brings this one back.
                       ThemeChanger::current()->toggleTheme();
                       openKitchen(scene);
                       scene.whenOpen([](QWidget *) { ThemeChanger::current()->toggleTheme(); });
                   })
KELM_GALLERY_ENTRY("kitchen-branch-orders", {.mode = AppMode::manager, .role = sandbox::DemoRole::chef},
                   [](GalleryScene &scene) {
                       makeKitchenBusy(scene);
                       scene.push(new AllChefOrders(OrderStatus::paid, scene.branchId(), DeviceHub::required()));
                       waitForCards(scene);
                   })
