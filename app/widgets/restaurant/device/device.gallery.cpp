// The owner's devices list over the demo business's devices, one device's page (a paired one and
// the spare one), and the QR code reader with its code cells and in its scan-only form. The
// kiosk's and the kitchen's settings open, with their sheets, dialog and products page.

#include "galleryScene.h"

#include "demoId.h"

#include "components/tiles/defaultTileGrouped.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/common/ownerGallery.h"
#include "widgets/common/scanDevice.h"
#include "widgets/restaurant/branch/modals/printerSelectorModal.h"
#include "widgets/restaurant/device/branchMemberPaymentMethodsModal.h"
#include "widgets/restaurant/device/deviceDetail.h"
#include "widgets/restaurant/device/devices.h"
#include "widgets/restaurant/device/sectionProducts.h"
#include "widgets/restaurant/device/tableNoDialog.h"

#include <QPointer>

#include <functional>

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("devices", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       holdOwnerMasters(scene);
                       signInOwner(scene);
                       // The default business is dereferenced without a check, so it is read after
                       // the owner has been signed in.
                       const QString masterId = scene.provider()->defaultMaster()->id;
                       scene.push(new Devices(masterId, *scene.provider()));
                   })
// A business without devices yet: the list says so above its add button.
KELM_GALLERY_ENTRY("devices-empty", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       holdOwnerMasters(scene);
                       signInOwner(scene);
                       // The owner's third business has no device yet.
                       scene.push(new Devices(sandbox::demoId(u"master"_s, u"TERELJ"_s), *scene.provider()));
                   })
KELM_GALLERY_ENTRY("device-detail", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       holdOwnerMasters(scene);
                       signInOwner(scene);
                       const QString masterId = scene.provider()->defaultMaster()->id;
                       // No branch is named here, so the page takes the business's sole branch or,
                       // once loaded, the branch of the device's first role.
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
                       // With no branch given and no role to take one from, the branch stays
                       // unchosen as long as the business has more than one.
                       scene.push(new DeviceDetail(
                           {.deviceId = u"device-spare"_s, .masterId = masterId},
                           *scene.provider()));
                   })
KELM_GALLERY_ENTRY("scan-device", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.push(new ScanDevice(false)); })
KELM_GALLERY_ENTRY("scan-device-scan-only", {.mode = AppMode::user},
                   [](GalleryScene &scene) { scene.push(new ScanDevice(true)); })

namespace {

// The demo device's page, loaded; `step` acts on it once it shows.
void openDevicePage(GalleryScene &scene, const QString &deviceId, std::function<void(DeviceDetail *)> step)
{
    // The same preparation as in the entries above, in the same order, since the business id comes
    // from the signed-in owner's data.
    holdOwnerMasters(scene);
    signInOwner(scene);
    const QString masterId = scene.provider()->defaultMaster()->id;
    auto *page = new DeviceDetail({.deviceId = deviceId, .masterId = masterId}, *scene.provider());
    scene.push(page);
    // The callbacks below run later, when the page may already be gone; the guarded pointer then
    // reads as null.
    const QPointer<DeviceDetail> held(page);
    // The page starts with an empty device and gets an id when its first load is stored, so a
    // filled id means loaded. If the load fails, the condition stays false.
    scene.waitFor([held] { return held && !held->device()->id.isEmpty(); });
    scene.whenOpen([held, step](QWidget *) {
        // Without the page the step is skipped, so a step can use its pointer unchecked.
        if (held) {
            step(held);
        }
    });
}

void expandSettings(DeviceDetail *page, const QString &key)
{
    // The key is the object name that DeviceDetail gives the section. The section is built for
    // each device and merely hidden while its role is off, so it is found in both cases; an
    // unknown key does nothing.
    if (auto *section = page->findChild<DefaultTileGrouped *>(key)) {
        section->setExpanded(true);
    }
}

}  // namespace

KELM_GALLERY_ENTRY("device-detail-kiosk", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The section shows only while the kiosk role is on, so this scene needs a
                       // demo device that has that role.
                       openDevicePage(scene, u"device-kiosk"_s,
                                      [](DeviceDetail *page) { expandSettings(page, u"kiosk_settings"_s); });
                   })
KELM_GALLERY_ENTRY("device-detail-kitchen", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The kitchen's settings belong to the chef role, hence the different key.
                       openDevicePage(scene, u"device-kitchen"_s,
                                      [](DeviceDetail *page) { expandSettings(page, u"chef_settings"_s); });
                   })
KELM_GALLERY_ENTRY("kiosk-payment-methods-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The sheet reads its rows and its size once, when it opens. Opened before
                       // the device has loaded, it would come up empty, so it has to wait for the
                       // loaded page.
                       openDevicePage(scene, u"device-kiosk"_s, [](DeviceDetail *page) {
                           // The step is a plain function and cannot await, so the sheet's
                           // coroutine is handed to detached together with the page.
                           detached(branchMemberPaymentMethodsModal::branchMemberPaymentMethodsModal(
                                        page->paymentMethods()),
                                    page);
                       });
                   })
KELM_GALLERY_ENTRY("printer-selector-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The choices, the current one and the title all come in as arguments, so
                       // no signed-in owner or device page is prepared.
                       scene.open(printerSelectorModal::selectorModal({u"80mm"_s, u"58mm"_s}, u"80mm"_s,
                                                                      Lang::get(u"printer_size"_s)));
                   })
KELM_GALLERY_ENTRY("section-tables-dialog", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(showTableNoDialog(u"3, 7, 12"_s, 1, 40)); })
KELM_GALLERY_ENTRY("section-products", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       openDevicePage(scene, u"device-kitchen"_s, [](DeviceDetail *page) {
                           // Without a root navigator the scene simply stays on the device page.
                           if (Navigator *navigator = Navigator::root()) {
                               // The products page goes on top of the device page. Its source
                               // shares ownership of the device, so the record lives on even if
                               // the page below closes first.
                               detached(navigator->push(new SectionProducts(page->sectionProducts())), page);
                           }
                       });
                   })
