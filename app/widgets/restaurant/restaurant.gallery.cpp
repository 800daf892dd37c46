// The restaurant page and its business switcher, on the sandbox owner's demo businesses.

#include "galleryEntry.h"
#include "galleryScene.h"
#include "shell/pageFactory.h"
#include "widgets/restaurant/restaurantsModal.h"

namespace {

constexpr GallerySetup ownerSetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

}  // namespace

KELM_GALLERY_ENTRY("page-businesses", ownerSetup,
                   [](GalleryScene &scene) { scene.push(createPage(PageKind::restaurantWidget)); })

KELM_GALLERY_ENTRY("restaurants-sheet", ownerSetup,
                   [](GalleryScene &scene) { scene.open(showRestaurantsModel(*scene.provider())); })
