// The catalogue's choosers over the demo business's products and branches.

#include "galleryScene.h"
#include "sandbox.h"

#include "models/master.h"
#include "providers/dataProvider.h"
#include "widgets/common/catalogue/branchModal.h"
#include "widgets/products/modals/productModal.h"
#include "widgets/products/modals/productPackagesModal.h"
#include "widgets/products/modals/subProductPickerModal.h"

using namespace Qt::StringLiterals;

namespace {

// The pickers offer the loaded catalogue: the demo business's whole one.
QCoro::Task<bool> loadProducts(GalleryScene &scene)
{
    // The products come from the sandbox's own business, and the caller learns only whether the
    // load succeeded.
    const QString masterId = scene.sandbox().world().business.id;
    const std::optional<QString> wholeCatalogue;
    const MyResult loaded = co_await scene.provider()->reqProducts(masterId, wholeCatalogue);
    co_return loaded.status;
}

// Loads before opening, because the picker copies the offered list once and would not show
// products that arrive later. When the load fails no sheet opens.
QCoro::Task<void> pickProducts(GalleryScene &scene, bool many, bool images)
{
    const bool loaded = co_await loadProducts(scene);
    // An empty catalogue needs no check here: mid(0, 1) then gives an empty list, and the picker
    // opens with nothing chosen.
    if (loaded) {
        // The first product chosen, so it leads the list marked.
        ProductHandles chosen = scene.provider()->products().mid(0, 1);
        // The picker keeps a reference to this list. It lives in the coroutine's frame, which
        // lasts across the co_await.
        co_await productModal(chosen, many, images);
    }
}

QCoro::Task<void> pickOptions(GalleryScene &scene)
{
    const bool loaded = co_await loadProducts(scene);
    if (loaded) {
        ProductHandles chosen;
        const QString title = u"Нэмэлт"_s;
        // Unset optionals narrow nothing in productPick::offeredSubProducts: no id is excluded,
        // and products with and without a type both stay.
        const std::optional<QString> excludeNone;
        const std::optional<bool> anyType;
        co_await subProductPickerModal(chosen, true, title, excludeNone, anyType);
    }
}

QCoro::Task<void> pickContainer(GalleryScene &scene)
{
    const bool loaded = co_await loadProducts(scene);
    // first() needs a non-empty list, so an empty catalogue opens no sheet.
    if (loaded && !scene.provider()->products().isEmpty()) {
        // A copy, since the sheet's clear button writes to the product it is given; the shared
        // catalogue object keeps its container id.
        Product edited = *scene.provider()->products().first();
        co_await productPackagesModal(edited);
    }
}

// Builds its business by hand, without a catalogue load: two branches under the demo business's
// id, set on the provider before the chooser opens.
QCoro::Task<void> pickBranches(GalleryScene &scene)
{
    auto business = std::make_shared<Master>();
    business->id = scene.sandbox().world().business.id;
    business->isDefault = true;
    business->branches.append(std::make_shared<Branch>(scene.branch()));
    // Starts as a copy of the scene's branch and takes its own id and name, so that the two can be
    // told apart.
    Branch pickup = scene.branch();
    pickup.id = u"gallery-pickup"_s;
    pickup.name = u"Хангай - Зайсан"_s;
    business->branches.append(std::make_shared<Branch>(pickup));
    scene.provider()->setMasters({business});
    // Holds the same Branch object as the business's list, not a copy. Index 0 exists because two
    // branches were appended above.
    BranchHandles chosen{business->branches.at(0)};
    co_await branchModal(chosen);
}

}  // namespace

// The entries run in manager mode as the demo owner and hand their task to the scene. The first
// two differ in the flags: a single choice without pictures, then several choices with them.
KELM_GALLERY_ENTRY("product-picker-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(pickProducts(scene, false, false)); })
KELM_GALLERY_ENTRY("product-picker-sheet-images", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(pickProducts(scene, true, true)); })
KELM_GALLERY_ENTRY("sub-product-picker-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(pickOptions(scene)); })
KELM_GALLERY_ENTRY("product-packages-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(pickContainer(scene)); })
KELM_GALLERY_ENTRY("branch-chooser-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(pickBranches(scene)); })
