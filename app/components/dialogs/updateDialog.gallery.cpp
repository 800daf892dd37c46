// The self-update's progress, as its sequence pushes it, part of the way down.

#include "galleryScene.h"

#include "components/dialogs/updateDialog.h"
#include "core/navigator.h"

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("update-dialog", {}, [](GalleryScene &scene) {
    auto *update = new Update(u"1.4.9"_s, {});
    auto *dialog = new UpdateDialog(update);
    update->setParent(dialog);
    dialog->setProgress(40);
    DialogOptions options;
    options.dismissible = false;
    scene.open(scene.navigator()->pushDialog(dialog, options));
})
