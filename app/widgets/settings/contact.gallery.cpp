// The contact page of a signed-in member, and the empty VAT settings page.

#include "galleryScene.h"

#include "providers/dataProvider.h"
#include "widgets/settings/contact.h"
#include "widgets/settings/vatSettings.h"

KELM_GALLERY_ENTRY("contact", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.push(new Contact(scene.provider()->member())); })
KELM_GALLERY_ENTRY("vat-settings", {.mode = AppMode::user},
                   [](GalleryScene &scene) { scene.push(new VatSettings); })
