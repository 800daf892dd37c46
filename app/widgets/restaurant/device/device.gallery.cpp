// The owner's devices list over the demo business's devices, one device's page (a paired one and
// the spare one), and the QR code reader with its code cells and in its scan-only form.

#include "galleryScene.h"

#include "providers/dataProvider.h"
#include "widgets/restaurant/ownerGallery.h"
#include "widgets/restaurant/device/deviceDetail.h"
#include "widgets/restaurant/device/devices.h"
#include "widgets/restaurant/device/scanDevice.h"

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("devices", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       holdOwnerMasters(scene);
                       signInOwner(scene);
                       const QString masterId = scene.provider()->defaultMaster()->id;
                       scene.push(new Devices(masterId, *scene.provider()));
                   })
KELM_GALLERY_ENTRY("device-detail", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       holdOwnerMasters(scene);
                       signInOwner(scene);
                       const QString masterId = scene.provider()->defaultMaster()->id;
                       scene.push(new DeviceDetail({.deviceId = u"device-counter"_s, .masterId = masterId},
                                                   *scene.provider()));
                   })
// The spare computer as it is about to be paired from the restaurant page: in no branch, none
// chosen yet, its roles waiting for one.
KELM_GALLERY_ENTRY("device-detail-spare", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       holdOwnerMasters(scene);
                       signInOwner(scene);
                       const QString masterId = scene.provider()->defaultMaster()->id;
                       scene.push(new DeviceDetail(
                           {.deviceId = u"device-spare"_s, .masterId = masterId},
                           *scene.provider()));
                   })
KELM_GALLERY_ENTRY("scan-device", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.push(new ScanDevice(false)); })
KELM_GALLERY_ENTRY("scan-device-scan-only", {.mode = AppMode::user},
                   [](GalleryScene &scene) { scene.push(new ScanDevice(true)); })
