// The keypad dialogs as their callers push them: the cart strip's quantity, the payment
// screen's cash, the cart page's pager (kiosk and counter) and customer numbers.

#include "galleryScene.h"

#include "components/numberKeys/cashChangeDialog.h"
#include "components/numberKeys/conusNumberDialog.h"
#include "components/numberKeys/customerNumberDialog.h"
#include "components/numberKeys/numberDialog.h"
#include "core/navigator.h"
#include "localize/lang.h"

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("number-dialog", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    scene.open(scene.navigator()->pushDialog(new NumberDialog(
        {.title = Lang::get(u"qty"_s), .value = u"2"_s, .maxLength = 4, .suffix = u"ш"_s})));
})
KELM_GALLERY_ENTRY("cash-dialog", {}, [](GalleryScene &scene) {
    scene.open(scene.navigator()->pushDialog(new CashChangeDialog(12500)));
})
KELM_GALLERY_ENTRY("pager-dialog-kiosk", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    scene.open(scene.navigator()->pushDialog(new ConusNumberDialog({.minimum = 1, .maximum = 30, .kiosk = true})));
})
KELM_GALLERY_ENTRY("pager-dialog", {}, [](GalleryScene &scene) {
    scene.open(scene.navigator()->pushDialog(new ConusNumberDialog({.text = u"27"_s, .minimum = 1, .maximum = 30})));
})
KELM_GALLERY_ENTRY("customer-number-dialog", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    scene.open(scene.navigator()->pushDialog(new CustomerNumberDialog(QString())));
})
