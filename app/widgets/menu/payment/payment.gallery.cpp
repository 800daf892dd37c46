// The payment screen of a kiosk's order, and the dialogs it opens: a wallet's QR code, the
// gift card's code, the e-receipt account lookup and its confirmation.

#include "galleryScene.h"

#include "core/navigator.h"
#include "localize/lang.h"
#include "widgets/menu/payment/ebarimtAttach.h"
#include "widgets/menu/payment/modals/qrDialog.h"
#include "widgets/menu/payment/modals/voucherDialog.h"
#include "widgets/menu/payment/paymentWidget.h"

using namespace Qt::StringLiterals;

// The two payment scenes show the same screen, once in kiosk mode and once with the waiter role.
// The screen is pushed as a page, while the dialogs below go through pushDialog, whose result is
// handed to scene.open.
KELM_GALLERY_ENTRY("payment", {.mode = AppMode::kiosk, .cart = true, .members = true},
                   [](GalleryScene &scene) { scene.push(new PaymentWidget(scene.branch(), false)); })
KELM_GALLERY_ENTRY("payment-waiter", {.role = sandbox::DemoRole::waiter, .cart = true, .members = true},
                   [](GalleryScene &scene) { scene.push(new PaymentWidget(scene.branch(), false)); })
KELM_GALLERY_ENTRY("qr-dialog", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    // With empty holders the dialog has no sale or hub to follow, so it stays until it is tapped
    // away.
    scene.open(scene.navigator()->pushDialog(
        new QrDialog(u"Хаан банк апп-р уншуулна уу"_s, u"KELM-DEMO-12-0001"_s, PaymentHolders{})));
})
KELM_GALLERY_ENTRY("gift-card-dialog", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    scene.open(scene.navigator()->pushDialog(new VoucherDialog(Lang::get(u"enter_the_PROMO_code_for_the_gift_card"_s))));
})
KELM_GALLERY_ENTRY("ebarimt-lookup-keypad", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    scene.open(scene.navigator()->pushDialog(new EbarimtLookupKeypad));
})
KELM_GALLERY_ENTRY("ebarimt-attach-confirm", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    // The confirmation is opened directly with its three texts, so it can be seen without going
    // through the lookup first.
    scene.open(scene.navigator()->pushDialog(
        new EbarimtValidation(u"99112233"_s, u"bat@khangai.mn"_s, u"GALLERY-RECEIPT-QR"_s)));
})
