// The menu look pages on the sandbox owner's default business: the hub, the gaps and radii,
// both template choosers, the colours with the wheel, and an enlarged template drawing.

#include "core/metrics.h"
#include "galleryEntry.h"
#include "galleryScene.h"
#include "sandbox.h"
#include "widgets/common/ownerGallery.h"
#include "widgets/menuSettings/lookScreens.h"
#include "widgets/menuSettings/menuColors.h"
#include "widgets/menuSettings/menuSettings.h"
#include "widgets/menuSettings/sketches/sketchTile.h"

namespace {

// Shared by all eight entries below, so each page is shown to the same role in the same mode.
constexpr GallerySetup lookSetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

// Calls holdOwnerMasters() before asking the provider for the default business. If there is none,
// an empty record stands in, so the pages built from this get a non-null pointer.
std::shared_ptr<Master> heldMaster(GalleryScene &scene)
{
    holdOwnerMasters(scene);
    std::shared_ptr<Master> master = scene.provider()->defaultMaster();
    return master ? master : std::make_shared<Master>();
}

}  // namespace

KELM_GALLERY_ENTRY("menu-settings", lookSetup, [](GalleryScene &scene) {
    scene.push(new MenuSettings(heldMaster(scene), *scene.provider()));
})

KELM_GALLERY_ENTRY("menu-padding", lookSetup, [](GalleryScene &scene) {
    scene.push(new MenuPaddingSettings(heldMaster(scene)));
})

KELM_GALLERY_ENTRY("menu-radius", lookSetup, [](GalleryScene &scene) {
    scene.push(new MenuRadiusSettings(heldMaster(scene)));
})

KELM_GALLERY_ENTRY("menu-category-sketches", lookSetup, [](GalleryScene &scene) {
    scene.push(new CategorySketches(heldMaster(scene)));
})

KELM_GALLERY_ENTRY("menu-product-sketches", lookSetup, [](GalleryScene &scene) {
    scene.push(new ProductSketches(heldMaster(scene), ProductGroup()));
})

KELM_GALLERY_ENTRY("menu-colors", lookSetup, [](GalleryScene &scene) {
    scene.push(new MenuColorSettings(heldMaster(scene)));
})

KELM_GALLERY_ENTRY("menu-color-picker", lookSetup, [](GalleryScene &scene) {
    // Takes no business and no start colour, so the wheel opens at its own default.
    scene.push(new MenuColorPicker());
})

KELM_GALLERY_ENTRY("menu-sketch-view", lookSetup, [](GalleryScene &scene) {
    SketchMetrics thumbnail;
    // Half of the width that remains after 48 is taken off: a 400 wide screen gives (400 - 48) / 2
    // = 176.
    thumbnail.width = (utils::screenMaxWidth() - 48) / 2;
    thumbnail.radius = 8;
    thumbnail.padding = 8;
    // This one is a dialog, so it goes through open() where the other entries push a page.
    scene.open(sketchViewDialog(SketchKind::productDynamic, thumbnail));
})
