// The option selector of a demo product with options, on a kiosk and on a waiter's station,
// and on a kiosk with a counted option chosen (its stepper over the card).

#include "galleryScene.h"

#include "providers/dataProvider.h"
#include "widgets/menu/products/subProduct/optionCard.h"
#include "widgets/menu/products/subProduct/productOptionSelector.h"

namespace {

// Taps the first counted option that takes a tap, as a customer adding one would.
void chooseCountedOption(QWidget *top)
{
    for (OptionCard *card : top->findChildren<OptionCard *>()) {
        if (card->kind() == OptionCard::Kind::multiple && !card->item().isLocked) {
            card->click();
            return;
        }
    }
}

}  // namespace

KELM_GALLERY_ENTRY("option-selector-kiosk", {.mode = AppMode::kiosk, .menu = true}, [](GalleryScene &scene) {
    scene.open(openProductOptionSelector(*scene.provider(), scene.productWithOptions()));
})
KELM_GALLERY_ENTRY("option-selector-kiosk-counted", {.mode = AppMode::kiosk, .menu = true}, [](GalleryScene &scene) {
    scene.open(openProductOptionSelector(*scene.provider(), scene.productWithOptions(true)));
    scene.whenOpen(chooseCountedOption);
})
KELM_GALLERY_ENTRY("option-selector", {.menu = true}, [](GalleryScene &scene) {
    scene.open(openProductOptionSelector(*scene.provider(), scene.productWithOptions()));
})
