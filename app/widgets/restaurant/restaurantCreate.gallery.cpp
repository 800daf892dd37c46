// Creating a business and the sheets of its profile (social accounts, bank account, e-receipt
// registration), on the sandbox owner's demo business.

#include "galleryEntry.h"
#include "galleryScene.h"
#include "models/master.h"
#include "providers/dataProvider.h"
#include "sandbox.h"
#include "widgets/common/ownerGallery.h"
#include "widgets/common/sns/masterSnsDetailModal.h"
#include "widgets/common/sns/snsTypeModal.h"
#include "widgets/restaurant/modals/bankInfoModal.h"
#include "widgets/restaurant/modals/banksModal.h"
#include "widgets/restaurant/modals/masterSnsModal.h"
#include "widgets/restaurant/modals/vatInfoModal.h"
#include "widgets/restaurant/restaurantCreate.h"
#include "widgets/restaurant/restaurantCreated.h"

using namespace Qt::StringLiterals;

namespace {

// Shared by the entries below, so they all run in user mode as the demo owner.
constexpr GallerySetup createSetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

// Sets only the type and the address; the other fields keep their defaults.
MasterSns galleryAccount(SnsType type, const QString &url)
{
    MasterSns account;
    account.type = type;
    account.url = url;
    return account;
}

// The hold comes before the provider is asked, so the default business is read from what the hold
// put in place.
std::shared_ptr<Master> heldBusiness(GalleryScene &scene)
{
    holdOwnerMasters(scene);
    return scene.provider()->defaultMaster();
}

}  // namespace

// The record is filled through master() before the form is pushed. No logo is chosen and no terms
// are approved, so the scene has the logo hint visible and the create button inactive.
KELM_GALLERY_ENTRY("restaurant-create", createSetup, [](GalleryScene &scene) {
    auto *form = new RestaurantCreate();
    form->master()->nameForCreate = u"Green leaf cafe"_s;
    form->master()->mail = u"hello@greenleaf.mn"_s;
    form->master()->snsAccounts = {galleryAccount(SnsType::facebook, u"https://facebook.com/greenleaf"_s)};
    scene.push(form);
})

KELM_GALLERY_ENTRY("restaurant-created", createSetup, [](GalleryScene &scene) {
    // Comes before the page is built, because the page's constructor already starts the creation.
    signInOwner(scene);
    Master typed;
    typed.nameForCreate = u"Green leaf cafe"_s;
    typed.bussinessType = BussinessType::restaurant();
    // A zero settle time spares the scene the pause before the congratulation.
    auto *page = new RestaurantCreated(typed, std::chrono::milliseconds(0));
    scene.push(page);
    // The page passes through its "creating" state first; the wait makes the scene show the
    // finished one.
    scene.waitFor([page] { return page->isCreated(); });
})

KELM_GALLERY_ENTRY("sns-accounts-sheet", createSetup, [](GalleryScene &scene) {
    // A record of its own, not the demo owner's business: the sheet needs only the accounts put on
    // it here.
    auto master = std::make_shared<Master>();
    master->snsAccounts = {galleryAccount(SnsType::facebook, u"https://facebook.com/greenleaf"_s),
                           galleryAccount(SnsType::website, u"https://greenleaf.mn"_s)};
    scene.open(masterSnsModal(master));
})

KELM_GALLERY_ENTRY("sns-accounts-sheet-empty", createSetup, [](GalleryScene &scene) {
    // A default record has no accounts, which gives the sheet its empty state.
    scene.open(masterSnsModal(std::make_shared<Master>()));
})

KELM_GALLERY_ENTRY("sns-detail-sheet", createSetup, [](GalleryScene &scene) {
    scene.open(masterSnsDetailModal(galleryAccount(SnsType::instagram, u"https://instagram.com/greenleaf"_s)));
})

KELM_GALLERY_ENTRY("sns-detail-sheet-new", createSetup, [](GalleryScene &scene) {
    // A default account stands for one not yet filled in, where the entry above opens an existing
    // one.
    scene.open(masterSnsDetailModal(MasterSns()));
})

KELM_GALLERY_ENTRY("sns-type-sheet", createSetup, [](GalleryScene &scene) {
    scene.open(snsTypeModal(SnsType::youtube));
})

KELM_GALLERY_ENTRY("bank-info-sheet", createSetup, [](GalleryScene &scene) {
    scene.open(bankInfoModal(heldBusiness(scene)));
})

KELM_GALLERY_ENTRY("banks-sheet", createSetup, [](GalleryScene &scene) {
    // The list is passed in ready made. The current bank is given by its name, not its id, so the
    // text below has to match one of these names exactly; here it matches the second.
    const QList<Bank> banks{{u"bank-1"_s, u"Хаан банк"_s, u"050000"_s},
                            {u"bank-2"_s, u"Голомт банк"_s, u"150000"_s},
                            {u"bank-3"_s, u"Худалдаа хөгжлийн банк"_s, u"040000"_s},
                            {u"bank-4"_s, u"Хас банк"_s, u"320000"_s}};
    scene.open(banksModal(banks, u"Голомт банк"_s));
})

KELM_GALLERY_ENTRY("vat-info-sheet", createSetup, [](GalleryScene &scene) {
    const std::shared_ptr<Master> master = heldBusiness(scene);
    // Set before the sheet opens, so that it starts with VAT receipts on whatever the demo
    // business holds. The next entry forces the opposite.
    master->giveVat = true;
    scene.open(vatInfoModal(master));
})

KELM_GALLERY_ENTRY("vat-info-sheet-off", createSetup, [](GalleryScene &scene) {
    const std::shared_ptr<Master> master = heldBusiness(scene);
    master->giveVat = false;
    scene.open(vatInfoModal(master));
})
