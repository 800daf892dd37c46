// The warning of a refused certificate, as the connection pushes it.

#include "galleryScene.h"

#include "core/navigator.h"
#include "core/securityAlert.h"
#include "localize/lang.h"

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("security-alert", {}, [](GalleryScene &scene) {
    DialogOptions options;
    options.dismissible = false;
    scene.open(scene.navigator()->pushDialog(new SecurityAlert(u"api.kelm.mn"_s, Lang::get(u"certificate_hash_mismatch"_s)),
                                             options));
})
