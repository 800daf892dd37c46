// The catalogue's hub of a business that sells options.

#include "galleryScene.h"
#include "sandbox.h"

#include "widgets/products/productsHub.h"

KELM_GALLERY_ENTRY("products-hub", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(openProductsHub(scene.sandbox().world().business.id)); })
