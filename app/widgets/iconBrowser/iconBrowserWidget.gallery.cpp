// The icon browser behind the settings footer's long press, and the dialog that names a tapped
// glyph.

#include "galleryScene.h"

#include "components/dialogs/myAlertDialog.h"
#include "components/icons/myIconItem.h"
#include "core/navigator.h"
#include "widgets/iconBrowser/iconBrowserWidget.h"

KELM_GALLERY_ENTRY("icon-browser", {}, [](GalleryScene &scene) { scene.push(new IconBrowserWidget); })
KELM_GALLERY_ENTRY("icon-name-dialog", {}, [](GalleryScene &scene) {
    scene.open(scene.navigator()->pushDialog(new MyAlertDialog(iconBrowserItems().value(0).name, QString())));
})
