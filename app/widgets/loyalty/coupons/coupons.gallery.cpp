// The gift-card groups, the create screen, the cards of the demo's mixed group (in selection
// mode too) and the status chooser, on the sandbox owner's demo business.

#include "galleryEntry.h"
#include "galleryScene.h"
#include "sandbox.h"
#include "widgets/common/ownerGallery.h"
#include "widgets/loyalty/coupons/coupon.h"
#include "widgets/loyalty/coupons/couponChooseStatus.h"
#include "widgets/loyalty/coupons/couponCreate.h"
#include "widgets/loyalty/coupons/couponDetail.h"

using namespace Qt::StringLiterals;

namespace {

constexpr GallerySetup couponsSetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

QString couponsMasterId(GalleryScene &scene)
{
    return scene.sandbox().world().business.id;
}

// The demo's group of forty cards in every status, as the list reads it.
GiftCardGroup galleryGroup(GalleryScene &scene)
{
    MyResult answer;
    answer.status = true;
    answer.data = scene.sandbox().world().owners.giftcardGroups(couponsMasterId(scene));
    // A reply that can't be read becomes an empty list here, so the scene still opens.
    const QList<GiftCardGroup> groups = dataToGiftcardGroup(answer).valueOr({});
    // last() needs a non-empty list, so with no groups a default GiftCardGroup takes its place.
    return groups.isEmpty() ? GiftCardGroup{} : groups.last();
}

}  // namespace

KELM_GALLERY_ENTRY("loyalty-coupons", couponsSetup, [](GalleryScene &scene) {
    signInOwner(scene);
    auto *list = new Coupon(couponsMasterId(scene));
    scene.push(list);
    // The scene counts as ready only when the list reports its load done; going on earlier could
    // catch it without its groups.
    scene.waitFor([list] { return list->isLoaded(); });
})

KELM_GALLERY_ENTRY("loyalty-coupon-create", couponsSetup, [](GalleryScene &scene) {
    holdOwnerMasters(scene);
    scene.push(new CouponCreate(couponsMasterId(scene)));
})

KELM_GALLERY_ENTRY("loyalty-coupon-detail", couponsSetup, [](GalleryScene &scene) {
    signInOwner(scene);
    auto *detail = new CouponDetail(galleryGroup(scene));
    scene.push(detail);
    scene.waitFor([detail] { return detail->isLoaded(); });
})

KELM_GALLERY_ENTRY("loyalty-coupon-selecting", couponsSetup, [](GalleryScene &scene) {
    signInOwner(scene);
    auto *detail = new CouponDetail(galleryGroup(scene));
    scene.push(detail);
    // This condition acts as well as tests: it can run several times, and the first run that finds
    // cards loaded also makes the selection. The empty check must come before first(), which needs
    // a card. The first card must be one that can be selected, because a long press on an expired
    // one (status 3) leaves isSelect() false and the wait unmet.
    scene.waitFor([detail] {
        if (!detail->isLoaded() || detail->cards().isEmpty()) {
            return false;
        }
        // Press only while nothing is selected, so a later run doesn't long press the same card
        // again.
        if (!detail->isSelect()) {
            detail->longPressCard(detail->cards().first().id);
        }
        return detail->isSelect();
    });
})

KELM_GALLERY_ENTRY("loyalty-coupon-status-sheet", couponsSetup,
                   [](GalleryScene &scene) { scene.open(couponChooseStatus(1, true)); })
