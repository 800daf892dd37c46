// The home tab of the pickup kiosk and of a customer's device, and the banner detail that a
// kiosk's banner opens (only a kiosk loads banners).

#include "galleryScene.h"

#include "providers/dataProvider.h"
#include "widgets/home/homeNew.h"

namespace {

// Waits for the provider's list to hold a banner, so that the scene shows the carousel and not the
// empty home page.
void waitForBanners(GalleryScene &scene)
{
    DataProvider *provider = scene.provider();
    scene.waitFor([provider] { return !provider->appBanners().isEmpty(); });
}

}  // namespace

KELM_GALLERY_ENTRY("home-kiosk-pickup",
                   {.mode = AppMode::kiosk, .order = OrderType::pickup, .role = sandbox::DemoRole::kioskPickup,
                    .members = true},
                   [](GalleryScene &scene) {
                       // Pushed before the wait, because the page's own first refresh asks for the
                       // banners that are waited for.
                       scene.push(new HomeNew(*scene.provider(), scene.deviceHub()));
                       waitForBanners(scene);
                   })
KELM_GALLERY_ENTRY("home", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.push(new HomeNew(*scene.provider(), scene.deviceHub())); })
KELM_GALLERY_ENTRY("banner-detail",
                   {.mode = AppMode::kiosk, .order = OrderType::pickup, .role = sandbox::DemoRole::kioskPickup,
                    .members = true},
                   [](GalleryScene &scene) {
                       scene.push(new HomeNew(*scene.provider(), scene.deviceHub()));
                       // Without banners the detail opened below would have no page to show.
                       waitForBanners(scene);
                       scene.whenOpen([](QWidget *top) {
                           // If the page on top is not a HomeNew the cast gives null and no detail
                           // is opened.
                           if (auto *home = qobject_cast<HomeNew *>(top)) {
                               // Item 0 exists by now, since the wait above ended on a list that
                               // was not empty.
                               home->showBannerDetail(0);
                           }
                       });
                   })
