// The public business list a customer picks a business from.

#include "galleryScene.h"

#include "widgets/masters/masters.h"

KELM_GALLERY_ENTRY("businesses", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.push(new Masters(*scene.provider())); })
