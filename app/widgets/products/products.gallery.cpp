// The owner's product list, the product editor and the product's branch sheets, on the demo
// business's catalogue.

#include "galleryScene.h"
#include "sandbox.h"

#include "components/tiles/defaultTileGrouped.h"
#include "core/navigator.h"
#include "models/branchProduct.h"
#include "models/product.h"
#include "providers/dataProvider.h"
#include "widgets/products/modals/branchProductSettingsModal.h"
#include "widgets/products/modals/productBranchesModal.h"
#include "widgets/products/modals/productDetailMoreModal.h"
#include "widgets/products/productDetail.h"
#include "widgets/products/products.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString businessId(GalleryScene &scene)
{
    return scene.sandbox().world().business.id;
}

// The demo catalogue's first product, loaded as the list loads it.
QCoro::Task<std::shared_ptr<Product>> firstProduct(GalleryScene &scene)
{
    const std::optional<QString> wholeCatalogue;
    const MyResult loaded = co_await scene.provider()->reqProducts(businessId(scene), wholeCatalogue);
    // A failed load and an empty catalogue both come back as a null pointer, so each caller tests
    // the product before using it.
    if (!loaded.status || scene.provider()->products().isEmpty()) {
        co_return std::shared_ptr<Product>();
    }
    // This is the provider's own shared object, not a copy, so a scene that changes it changes the
    // loaded catalogue as well.
    co_return scene.provider()->products().first();
}

// Opens the editor on a fresh product or on the demo catalogue's first one. In the stored case the
// fresh product is replaced, possibly by null, and then nothing opens.
QCoro::Task<void> editProduct(GalleryScene &scene, bool stored)
{
    std::shared_ptr<Product> product = std::make_shared<Product>();
    if (stored) {
        product = co_await firstProduct(scene);
    }
    if (product) {
        co_await openProductDetail(businessId(scene), product, *scene.provider());
    }
}

// The stored product with its second card open: every field and switch of a food product.
QCoro::Task<void> editProductOpened(GalleryScene &scene)
{
    const std::shared_ptr<Product> product = co_await firstProduct(scene);
    Navigator *navigator = Navigator::root();
    // Both are checked before the page is made, so leaving early never strands a page that no one
    // owns.
    if (!product || !navigator) {
        co_return;
    }
    auto *page = new ProductDetail(businessId(scene), product, *scene.provider());
    // Expanded before the push, so the page already has the card open when it appears.
    page->moreCard()->setExpanded(true);
    co_await navigator->push(page);
}

// Hands the sheet the whole shared product, unlike the branches scene below, which passes only its
// id.
QCoro::Task<void> productMore(GalleryScene &scene)
{
    const std::shared_ptr<Product> product = co_await firstProduct(scene);
    if (product) {
        co_await productDetailMoreModal(product, businessId(scene));
    }
}

// Loads the catalogue just to get a real product id for the sheet; without one the scene ends with
// nothing shown.
QCoro::Task<void> productBranches(GalleryScene &scene)
{
    const std::shared_ptr<Product> product = co_await firstProduct(scene);
    if (product) {
        co_await productBranchesModal(product->id, businessId(scene));
    }
}

// Builds the branch row by hand instead of loading it. Only the product id and the branch's id and
// name come from the demo data; the switches and hours are fixed, so the sheet opens with the same
// settings each time.
QCoro::Task<void> branchProductSettings(GalleryScene &scene)
{
    const std::shared_ptr<Product> product = co_await firstProduct(scene);
    if (!product) {
        co_return;
    }
    auto row = std::make_shared<BranchProduct>();
    row->branchId = scene.branch().id;
    row->branchName = scene.branch().name;
    row->productId = product->id;
    row->matched = true;
    row->isActive = true;
    // Times are given in seconds: 11 * 3600 = 39600 and 14 * 3600 = 50400, a span of three hours.
    row->startTime = 11 * 3600;
    row->endTime = 14 * 3600;
    // The row belongs to this coroutine, which stays suspended until the sheet's task completes,
    // so the row outlives the sheet's use of it.
    co_await branchProductSettingsModal(*row);
}

}  // namespace

// The lambda only creates the task and hands it to scene.open. Leaving out the branch id lists the
// whole business; the next entry passes one, which Products::refresh turns into the request's
// branch.
KELM_GALLERY_ENTRY("products-list", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(openProducts(businessId(scene))); })
KELM_GALLERY_ENTRY("products-list-branch", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(openProducts(businessId(scene), scene.branch().id)); })
// A business without products yet: the list says so above its add button.
KELM_GALLERY_ENTRY("products-list-empty", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(openProducts(u"gallery-new-business"_s)); })
KELM_GALLERY_ENTRY("product-detail-new", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(editProduct(scene, false)); })
KELM_GALLERY_ENTRY("product-detail", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(editProduct(scene, true)); })
KELM_GALLERY_ENTRY("product-detail-open", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(editProductOpened(scene)); })
KELM_GALLERY_ENTRY("product-more-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(productMore(scene)); })
KELM_GALLERY_ENTRY("product-branches-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(productBranches(scene)); })
KELM_GALLERY_ENTRY("branch-product-settings-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(branchProductSettings(scene)); })
