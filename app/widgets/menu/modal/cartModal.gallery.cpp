// The cart page with two plain lines and a set, on a kiosk, a pickup kiosk and a waiter's
// station.

#include "galleryScene.h"

#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "widgets/menu/modal/cartModal.h"

// Registers three gallery scenes that all open the same cart page and differ only in the options
// given to the macro. Each goes through cartModal instead of building CartPage directly, so
// loading the branch under the overlay is part of what the scene runs.
KELM_GALLERY_ENTRY("cart-page-kiosk", {.mode = AppMode::kiosk, .cart = true, .members = true},
                   [](GalleryScene &scene) {
                       scene.open(cartModal(scene.branchId(), scene.provider(), scene.deviceHub()));
                   })
KELM_GALLERY_ENTRY("cart-page-pickup",
                   {.mode = AppMode::kiosk, .order = OrderType::pickup, .role = sandbox::DemoRole::kioskPickup,
                    .cart = true, .members = true},
                   [](GalleryScene &scene) {
                       scene.open(cartModal(scene.branchId(), scene.provider(), scene.deviceHub()));
                   })
KELM_GALLERY_ENTRY("cart-page-waiter", {.role = sandbox::DemoRole::waiter, .cart = true, .members = true},
                   [](GalleryScene &scene) {
                       // No mode is set for this scene, so it runs in whatever the options default
                       // to; the waiter role is what sets it apart.
                       scene.open(cartModal(scene.branchId(), scene.provider(), scene.deviceHub()));
                   })
