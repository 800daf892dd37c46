// The manager's home with its settings group open, the branch's products and one product's
// detail, as a manager station opens them on the demo branch.

#include "galleryScene.h"

#include "components/tiles/defaultTileGrouped.h"
#include "models/menu.h"
#include "providers/deviceHub.h"
#include "providers/themeChanger.h"
#include "widgets/manager/managerProductDetail.h"
#include "widgets/manager/managerProducts.h"
#include "widgets/manager/managerWidget.h"

using namespace Qt::StringLiterals;

// Only this entry sets .members. The two below take their branch from scene.branchId(), while the
// home is given no branch and works on that of the device's role.
KELM_GALLERY_ENTRY("manager-settings-open", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager, .members = true},
                   [](GalleryScene &scene) {
                       // Empty options make this the mode's own page, not a branch view: there is
                       // no back button, and the device is not registered as a manager of a
                       // branch.
                       auto *home = new ManagerWidget({}, *scene.provider(), *scene.deviceHub(), ThemeChanger::required());
                       scene.push(home);
                       // tile() gives null until the tile is shown, so the scene waits for the
                       // settings group before anything tries to open it.
                       scene.waitFor([home] { return home->tile(u"settings"_s) != nullptr; });
                       scene.whenOpen([home](QWidget *) {
                           // The group is looked up afresh, and a tile of another type fails the
                           // cast and is left as it is.
                           if (auto *group = qobject_cast<DefaultTileGrouped *>(home->tile(u"settings"_s))) {
                               group->setExpanded(true);
                           }
                       });
                   })

KELM_GALLERY_ENTRY("manager-products", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) { scene.push(new ManagerProducts(scene.branchId())); })

KELM_GALLERY_ENTRY("manager-product-detail", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) {
                       // The detail page takes the whole product, so it is filled in here by hand
                       // and no product has to be loaded first.
                       Product product;
                       product.id = u"gallery-product"_s;
                       product.name = u"Цуйван"_s;
                       product.price = 12500;
                       product.refundAmount = 500;
                       product.startTime = 30600;
                       product.endTime = 79200;
                       scene.push(new ManagerProductDetail(product, scene.branchId()));
                   })
