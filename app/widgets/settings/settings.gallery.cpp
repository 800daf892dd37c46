// The settings page as each kind of device shows it (an owner's computer, a customer's signed
// out, and a kiosk's, opened from its ordering screen with the way back).

#include "galleryScene.h"

#include "providers/dataProvider.h"
#include "providers/themeChanger.h"
#include "widgets/common/ownerGallery.h"
#include "widgets/settings/settings.h"


namespace {

void openSettings(GalleryScene &scene, bool signedIn, bool showBack)
{
    auto *page = new Settings(showBack, showBack ? scene.branchId() : QString(), *scene.provider(),
                              scene.deviceHub(), ThemeChanger::required());
    if (signedIn) {
        signInMember(scene, page, true);
    }
    scene.push(page);
}

}  // namespace

KELM_GALLERY_ENTRY("settings-owner", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { openSettings(scene, true, false); })
KELM_GALLERY_ENTRY("settings-signed-out", {.mode = AppMode::user},
                   [](GalleryScene &scene) { openSettings(scene, false, false); })
KELM_GALLERY_ENTRY("settings-kiosk", {.mode = AppMode::kiosk, .members = true},
                   [](GalleryScene &scene) { openSettings(scene, true, true); })
