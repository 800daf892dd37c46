// The pairing screen of a device the back office does not know yet.

#include "galleryScene.h"

#include "providers/deviceHub.h"
#include "widgets/qrScreen/qrScreen.h"

KELM_GALLERY_ENTRY("pairing", {.mode = AppMode::user, .role = sandbox::DemoRole::unpaired},
                   [](GalleryScene &scene) { scene.push(new QrScreen(DeviceHub::required())); })
