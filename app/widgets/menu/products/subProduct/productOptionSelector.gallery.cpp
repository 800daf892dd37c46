// The option selector of a demo product with options, on a kiosk and on a waiter's station.

#include "galleryScene.h"

#include "providers/dataProvider.h"
#include "widgets/menu/products/subProduct/productOptionSelector.h"

KELM_GALLERY_ENTRY("option-selector-kiosk", {.mode = AppMode::kiosk, .menu = true}, [](GalleryScene &scene) {
    scene.open(openProductOptionSelector(*scene.provider(), scene.productWithOptions()));
})
KELM_GALLERY_ENTRY("option-selector", {.menu = true}, [](GalleryScene &scene) {
    scene.open(openProductOptionSelector(*scene.provider(), scene.productWithOptions()));
})
