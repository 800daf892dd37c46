// The kitchen screen with the sandbox's orders, and the branch's kitchen orders that the
// manager opens.

#include "galleryScene.h"

#include "widgets/chef/allChefOrders.h"
#include "widgets/chef/chefOrderWidget.h"
#include "widgets/chef/chefWidget.h"

namespace {

// Until the orders have come, the grid shows none.
void waitForCards(GalleryScene &scene)
{
    QWidget *window = scene.window();
    scene.waitFor([window] { return !window->findChildren<ChefOrderWidget *>().isEmpty(); });
}

}  // namespace

KELM_GALLERY_ENTRY("kitchen", {.mode = AppMode::chef, .role = sandbox::DemoRole::chef, .members = true},
                   [](GalleryScene &scene) {
                       scene.push(new ChefWidget);
                       waitForCards(scene);
                   })
KELM_GALLERY_ENTRY("kitchen-branch-orders", {.mode = AppMode::manager, .role = sandbox::DemoRole::chef},
                   [](GalleryScene &scene) {
                       scene.push(new AllChefOrders(OrderStatus::paid, scene.branchId()));
                       waitForCards(scene);
                   })
