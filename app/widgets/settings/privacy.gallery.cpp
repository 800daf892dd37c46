// The terms as the settings page opens them, and as the approval step of a new business.

#include "galleryScene.h"

#include "widgets/settings/privacy.h"

KELM_GALLERY_ENTRY("privacy", {.mode = AppMode::user},
                   [](GalleryScene &scene) { scene.push(new Privacy(true, false)); })
KELM_GALLERY_ENTRY("privacy-approve", {.mode = AppMode::user},
                   [](GalleryScene &scene) { scene.push(new Privacy(false, true)); })
