// The owner's loyalty menu, the discounts with their editors and the weekday dialog, and the
// social accounts, on the sandbox owner's demo business.

#include "galleryEntry.h"
#include "galleryScene.h"
#include "sandbox.h"
#include "widgets/common/ownerGallery.h"
#include "widgets/loyalty/discount/discountEditor.h"
#include "widgets/loyalty/discount/discounts.h"
#include "widgets/loyalty/discount/weekdaysDialog.h"
#include "widgets/loyalty/loyaltyWidget.h"
#include "widgets/loyalty/sns/masterSnsAccounts.h"

using namespace Qt::StringLiterals;

namespace {

// Shared by all six entries, so each scene is set up for the demo owner.
constexpr GallerySetup loyaltySetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

QString galleryMasterId(GalleryScene &scene)
{
    return scene.sandbox().world().business.id;
}

// The demo's group discount as the list reads it.
std::shared_ptr<Discount> galleryDiscount(GalleryScene &scene)
{
    // Wraps the demo data in an answer made by hand, so it goes through dataToDiscounts(), the
    // same reader the discount list uses.
    MyResult answer;
    answer.status = true;
    answer.data = scene.sandbox().world().owners.discounts(galleryMasterId(scene));
    QList<Discount> read = dataToDiscounts(answer).valueOr({});
    // Takes the second record. With fewer than two, or an answer that could not be read, a fresh
    // discount is used so the scene still opens. The record is a new copy, so edits on the screen
    // do not reach the list read here.
    return std::make_shared<Discount>(read.size() > 1 ? read.at(1) : Discount::fresh(galleryMasterId(scene), {}));
}

}  // namespace

KELM_GALLERY_ENTRY("loyalty-menu", loyaltySetup, [](GalleryScene &scene) {
    scene.push(new LoyaltyWidget(galleryMasterId(scene), *scene.provider()));
})

KELM_GALLERY_ENTRY("loyalty-discounts", loyaltySetup, [](GalleryScene &scene) {
    // Comes before the screen is made, because the Discounts constructor already asks for the
    // products.
    signInOwner(scene);
    scene.push(new Discounts(galleryMasterId(scene), *scene.provider()));
})

KELM_GALLERY_ENTRY("loyalty-discount-create", loyaltySetup, [](GalleryScene &scene) {
    holdOwnerMasters(scene);
    // The editor keeps a reference to the provider, so the scene's provider has to outlive the
    // screen.
    scene.push(new DiscountCreate(galleryMasterId(scene), *scene.provider()));
})

KELM_GALLERY_ENTRY("loyalty-discount-detail", loyaltySetup, [](GalleryScene &scene) {
    holdOwnerMasters(scene);
    scene.push(new DiscountDetail(galleryDiscount(scene), *scene.provider()));
})

KELM_GALLERY_ENTRY("loyalty-weekdays-dialog", loyaltySetup,
                   [](GalleryScene &scene) { scene.open(showWeekdaysDialog(62)); })

KELM_GALLERY_ENTRY("loyalty-sns-accounts", loyaltySetup, [](GalleryScene &scene) {
    signInOwner(scene);
    scene.push(new MasterSnsAccounts(galleryMasterId(scene)));
})
