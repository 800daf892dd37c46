// The inventory service's screens on the owner's demo business: the staff sign-in, the owner's
// registration for a business the service does not know, the home of an administrator and the
// choice among several businesses.

#include "galleryScene.h"

#include "business.h"
#include "demoInventory.h"
#include "demoMasters.h"
#include "sandbox.h"

#include "core/navigator.h"
#include "inventory/inventoryLogin.h"
#include "inventory/inventoryProvider.h"
#include "models/master.h"
#include "widgets/inventory/screens/inventoryHomePage.h"
#include "widgets/inventory/screens/inventoryPage.h"
#include "widgets/inventory/widgets/chooseRadioButtonModal.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// `place` is an index into the demo businesses. An index past the end gives an empty object, and a
// record that does not parse gives a blank Master, so the pointer is never null.
std::shared_ptr<Master> demoMaster(int place)
{
    const QJsonArray masters = sandbox::demoMasters(sandbox::Business::demo());
    const Parsed<Master> master = Master::fromJson(masters.at(place).toObject());
    return std::make_shared<Master>(master ? *master : Master());
}

// Makes a new provider on each call, so two entries do not share one object. It is handed out as a
// reference and not deleted here, because the pages go on using it after the entry's lambda has
// returned.
InventoryProvider &galleryInventory(GalleryScene &scene)
{
    return *new InventoryProvider(scene.window());
}

// Signs in with the demo owner's phone and only then builds the home, for the business at place 0.
// `scene` is used again after the await, so it has to outlive the sign-in.
QCoro::Task<void> openAdminHome(GalleryScene *scene)
{
    const QString phone = scene->sandbox().world().staff.owner().phone;
    co_await InventoryLogin::authenticate(phone, QString::fromUtf8(sandbox::inventoryAdminPassword));
    auto *home = new InventoryHomePage(demoMaster(0), *scene->provider(), galleryInventory(*scene));
    scene->push(home);
}

}  // namespace

KELM_GALLERY_ENTRY("inventory-sign-in", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // No business and no sign-in beforehand: the wait ends once the page has
                       // put up its login form.
                       auto *page = new InventoryPage(nullptr, *scene.provider(), galleryInventory(scene));
                       scene.push(page);
                       scene.waitFor([page] { return page->loginForm() != nullptr; });
                   })
KELM_GALLERY_ENTRY("inventory-register", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The business at place 2 leads the page to its create form, and the wait
                       // ends once that form exists.
                       auto *page = new InventoryPage(demoMaster(2), *scene.provider(), galleryInventory(scene));
                       scene.push(page);
                       scene.waitFor([page] { return page->createForm() != nullptr; });
                   })
KELM_GALLERY_ENTRY("inventory-home", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       scene.open(openAdminHome(&scene));
                       scene.waitFor([&scene] {
                           // Until the home is pushed the cast gives null and the wait goes on;
                           // after that it lasts until the home has tiles.
                           auto *home = qobject_cast<InventoryHomePage *>(scene.navigator()->top());
                           return home && !home->tileTitles().isEmpty();
                       });
                   })
KELM_GALLERY_ENTRY("inventory-choose-master", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       const QList<radioChoice::RadioItem> items{
                           {u"im-1"_s, u"Хангай зоог"_s}, {u"im-2"_s, u"Тэрэлж зоогийн газар"_s}};
                       scene.open(radioChoice::chooseRadioButtonModal(items, u"im-1"_s, u"Мастер сонгох"_s));
                   })
