// The restaurant page, its business switcher and the table QR screen with its sheets, on the
// sandbox owner's demo businesses.

#include "galleryEntry.h"
#include "galleryScene.h"
#include "sandbox.h"
#include "shell/pageFactory.h"
#include "widgets/common/ownerGallery.h"
#include "widgets/restaurant/restaurantsModal.h"
#include "widgets/restaurant/tableQr/tableQrWidget.h"

namespace {

constexpr GallerySetup restaurantSetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

}  // namespace

KELM_GALLERY_ENTRY("page-businesses", restaurantSetup, [](GalleryScene &scene) {
    holdOwnerMasters(scene);
    // The page reads the businesses again on open: asked by anyone but the owner (a sign-in an
    // earlier entry left), the answer is no business at all.
    signInOwner(scene);
    scene.push(createPage(PageKind::restaurantWidget));
})

KELM_GALLERY_ENTRY("restaurants-sheet", restaurantSetup, [](GalleryScene &scene) {
    holdOwnerMasters(scene);
    signInOwner(scene);
    scene.open(showRestaurantsModel(*scene.provider()));
})

KELM_GALLERY_ENTRY("table-qr", restaurantSetup, [](GalleryScene &scene) {
    auto *screen = new TableQrWidget(scene.sandbox().world().business.id, *scene.provider());
    scene.push(screen);
    scene.waitFor([screen] { return screen->chosenBranch().has_value(); });
    scene.whenOpen([screen](QWidget *) { screen->setRange(1, 24); });
})

KELM_GALLERY_ENTRY("table-qr-range-sheet", restaurantSetup, [](GalleryScene &scene) {
    auto *screen = new TableQrWidget(scene.sandbox().world().business.id, *scene.provider());
    scene.push(screen);
    scene.waitFor([screen] { return screen->chosenBranch().has_value(); });
    scene.whenOpen([screen](QWidget *) { detached(screen->askRange(), screen); });
})

KELM_GALLERY_ENTRY("table-qr-sheet", restaurantSetup, [](GalleryScene &scene) {
    auto *screen = new TableQrWidget(scene.sandbox().world().business.id, *scene.provider());
    scene.push(screen);
    scene.waitFor([screen] { return screen->chosenBranch().has_value(); });
    scene.whenOpen([screen](QWidget *) { detached(screen->showQr(7), screen); });
})
