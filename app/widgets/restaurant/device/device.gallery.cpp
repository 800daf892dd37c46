// The owner's devices list over the demo business's devices.

#include "galleryScene.h"

#include "core/utils.h"
#include "providers/dataProvider.h"
#include "widgets/restaurant/device/devices.h"

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("devices", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       const QString masterId = scene.provider()->defaultMaster()->id;
                       scene.push(new Devices(masterId, *scene.provider()));
                   })
