// The member's secret code before a group with a PIN, on a kiosk.

#include "galleryScene.h"

#include "components/pin/pinDialog.h"
#include "core/navigator.h"

KELM_GALLERY_ENTRY("pin-dialog", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    scene.open(scene.navigator()->pushDialog(new PinDialog));
})
