// The ordering screen as each device shows it: the kiosk's (empty cart, and with lines in its
// cart strip), the pickup kiosk's, and the waiter's; the kiosk's idle question over it.

#include "galleryScene.h"

#include "components/dialogs/showYesNoDialog.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/menu/menuOpeners.h"
#include "widgets/menu/menuWidget.h"

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("menu-kiosk", {.mode = AppMode::kiosk, .members = true}, [](GalleryScene &scene) {
    scene.push(new MenuWidget({.branchId = QString(), .kioskHeader = true}, *scene.provider(),
                              scene.deviceHub()));
})
KELM_GALLERY_ENTRY("menu-kiosk-cart", {.mode = AppMode::kiosk, .cart = true, .members = true},
                   [](GalleryScene &scene) {
                       scene.push(new MenuWidget({.branchId = QString(), .kioskHeader = true},
                                                 *scene.provider(), scene.deviceHub()));
                   })
KELM_GALLERY_ENTRY("menu-kiosk-pickup",
                   {.mode = AppMode::kiosk, .order = OrderType::pickup, .role = sandbox::DemoRole::kioskPickup,
                    .members = true},
                   [](GalleryScene &scene) { scene.open(openPickupMenu(scene.branchId())); })
KELM_GALLERY_ENTRY("menu-waiter", {.role = sandbox::DemoRole::waiter, .cart = true, .members = true},
                   [](GalleryScene &scene) {
                       scene.open(openMenuPage({.branchId = scene.branchId(), .showBackButton = true}));
                   })
KELM_GALLERY_ENTRY("kiosk-idle-question", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    scene.open(showYesNoDialog({.note = Lang::get(u"cancel_sale"_s)}));
})
