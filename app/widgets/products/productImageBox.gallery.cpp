// The product picture box on the demo business's first product, and the ingredient icon
// sheets over the sandbox's icon catalogue.

#include "galleryScene.h"
#include "sandbox.h"

#include "providers/dataProvider.h"
#include "widgets/products/modals/productIngredsModal.h"
#include "widgets/products/productImageBox.h"

using namespace Qt::StringLiterals;

namespace {

// Loads the demo business's catalogue through the scene's provider and answers true only when the
// request succeeded and left at least one product. Callers may therefore take products().first()
// after a true answer without testing for an empty list. The scene is held by reference across the
// wait, so it must outlive the task.
QCoro::Task<bool> loadPictureProducts(GalleryScene &scene)
{
    const QString masterId = scene.sandbox().world().business.id;
    // Left empty on purpose: no branch id means the request is not narrowed to one branch.
    const std::optional<QString> wholeCatalogue;
    const MyResult loaded = co_await scene.provider()->reqProducts(masterId, wholeCatalogue);
    co_return loaded.status && !scene.provider()->products().isEmpty();
}

QCoro::Task<void> picturePage(GalleryScene &scene)
{
    const bool loaded = co_await loadPictureProducts(scene);
    if (loaded) {
        co_await productPicturePage(scene.provider()->products().first());
    }
}

QCoro::Task<void> ingredsSheet(GalleryScene &scene)
{
    // The loaded products are not read here; the load only decides whether the sheet opens.
    const bool loaded = co_await loadPictureProducts(scene);
    if (loaded) {
        ProductIngred chili;
        chili.name = u"chili.svg"_s;
        chili.url = scene.sandbox().backOffice().baseUrl() + u"images/ingreds/chili.svg"_s;
        chili.size = u"l"_s;
        const QList<ProductIngred> chosen{chili};
        co_await productIngredsModal(chosen);
    }
}

QCoro::Task<void> ingredsItemSheet(GalleryScene &scene)
{
    // The parts are joined as they stand, with no slash added between the base address and
    // "images/".
    const QString base = scene.sandbox().backOffice().baseUrl() + u"images/ingreds/"_s;
    // One entry carries a size and the other none, so the sheet is shown with both cases.
    auto files = std::make_shared<QList<ProductIngred>>(QList<ProductIngred>{
        {u"leaf.svg"_s, base + u"leaf.svg"_s, u"m"_s}, {u"milk.svg"_s, base + u"milk.svg"_s, std::nullopt}});
    const QString title = u"Хоолны онцлог"_s;
    co_await productIngredsItemModal(title, files, 2);
}

}  // namespace

KELM_GALLERY_ENTRY("product-picture-page", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(picturePage(scene)); })
KELM_GALLERY_ENTRY("product-ingreds-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(ingredsSheet(scene)); })
KELM_GALLERY_ENTRY("product-ingreds-item-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(ingredsItemSheet(scene)); })
