// The kit's standard dialogs as the screens open them: a message, a yes/no question (the
// kitchen's with the default buttons, the cart's removal with its brand-coloured "remove", the
// manager's sign-out with its red "logout"),
// the loading overlay while a request runs and after it failed, and the card-terminal
// settings of a kiosk.

#include "galleryScene.h"

#include "components/dialogs/databankDialog.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/dialogs/signOutQuestions.h"
#include "localize/lang.h"
#include "providers/loading.h"

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("info-dialog", {}, [](GalleryScene &scene) {
    scene.open(showInfoDialog(Lang::get(u"wrong_secret_code"_s), {.title = Lang::get(u"error"_s)}));
})
KELM_GALLERY_ENTRY("yes-no-dialog", {.mode = AppMode::chef, .role = sandbox::DemoRole::chef},
                   [](GalleryScene &scene) {
                       scene.open(showYesNoDialog({.title = Lang::get(u"order"_s) + u": #A-101"_s,
                                                   .note = Lang::get(u"ready"_s).toUpper() + u' '
                                                           + Lang::get(u"transfer_to_status"_s).toLower()}));
                   })
KELM_GALLERY_ENTRY("yes-no-dialog-remove", {.cart = true}, [](GalleryScene &scene) {
    scene.open(showYesNoDialog({.title = scene.menu().products.value(0).name,
                                .note = Lang::get(u"remove_product_from_order"_s),
                                .yesBtnTitle = Lang::get(u"remove"_s),
                                .yesBtnTitleColor = kitColors::brand}));
})
// A destructive question: its "yes" in the warning red of the theme.
KELM_GALLERY_ENTRY("yes-no-dialog-logout", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) { scene.open(askToLogout()); })
KELM_GALLERY_ENTRY("loading-dialog", {}, [](GalleryScene &scene) {
    scene.showsOverlay();
    showLoadingDialog(Lang::get(u"loading"_s));
})
KELM_GALLERY_ENTRY("loading-dialog-error", {}, [](GalleryScene &scene) {
    scene.showsOverlay();
    showLoadingDialog(QString());
    LoadingDialog::holder().setData(u"Төхөөрөмж олдсонгүй\nТөхөөрөмжийг асаагаад дахин оролдоно уу"_s, true);
})
KELM_GALLERY_ENTRY("databank-dialog", {.mode = AppMode::kiosk, .members = true},
                   [](GalleryScene &scene) { scene.open(showDatabankDialog(*scene.deviceHub())); })
