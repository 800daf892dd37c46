// The e-receipt choice: the cart page's dialog on a kiosk (citizen, and an individual's
// register number on the letter keypad), the payment screen's sheet (company, invoice) and the
// question before an invoice is stored.

#include "galleryScene.h"

#include "components/ebarimt/ebarimtContent.h"
#include "components/ebarimt/bankAccountChooser.h"
#include "components/ebarimt/ebarimtDialog.h"
#include "components/ebarimt/invoiceConfirmDialog.h"
#include "components/ebarimt/slidingSegments.h"

#include "localize/lang.h"

#include <QAbstractButton>

using namespace Qt::StringLiterals;

namespace {

void chooseSegment(QWidget *top, int value)
{
    if (auto *content = qobject_cast<EbarimtContent *>(top)) {
        content->segments()->segment(value)->click();
    }
}

}  // namespace

KELM_GALLERY_ENTRY("ebarimt-dialog", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    scene.open(showEbarimtDialog(false));
})
KELM_GALLERY_ENTRY("ebarimt-dialog-letters", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    scene.open(showEbarimtDialog(false));
    scene.whenOpen([](QWidget *top) { chooseSegment(top, 3); });
})
KELM_GALLERY_ENTRY("ebarimt-sheet", {}, [](GalleryScene &scene) {
    scene.open(ebarimtModal(EbarimtType::company, QString(), true));
})
KELM_GALLERY_ENTRY("ebarimt-sheet-invoice", {}, [](GalleryScene &scene) {
    scene.open(ebarimtModal(EbarimtType::invoice, QString(), true));
})
KELM_GALLERY_ENTRY("bank-account-sheet", {}, [](GalleryScene &scene) {
    scene.open(chooseBankAccount(Lang::get(u"choose_account"_s)));
})
KELM_GALLERY_ENTRY("ebarimt-invoice-confirm", {}, [](GalleryScene &scene) {
    scene.open(confirmInvoice({u"Хангай Трейд ХХК"_s, u"5317878"_s, u"5012345678 - Хаан банк"_s}));
})
